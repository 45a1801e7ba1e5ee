// The property bag: the read conversion by stored kind and type, the read-only name rule,
// keys without regard to case against the exact PropertyExists, the missing-item rules, and
// the late-bound use that the servers make of it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "client/TOVCProperty/tovproperties.h"
#include "platform/ado/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/com/storedvalue.h"
#include "platform/com/variant.h"
#include "platform/testing/errors.h"

namespace {

using com::Variant;
using TOVCProperty::TOVProperties;
using TOVCProperty::TOVProperty;

using fixture::errorOf;

// Collects the warnings of the bag while a test runs.
class Warnings {
 public:
  // Qt has one message handler for the whole process, so the one replaced is kept and put back by
  // the destructor. The list is emptied here because it is static and would otherwise carry over
  // the messages of an earlier instance.
  Warnings() { previous_ = qInstallMessageHandler(&Warnings::handle); seen().clear(); }
  ~Warnings() { qInstallMessageHandler(previous_); }
  // The handler is a plain function pointer with no object behind it, so the list has to be
  // reachable without an instance.
  static QStringList& seen() {
    static QStringList s;
    return s;
  }

 private:
  // The category must match exactly, so lines of "sorvani.TOVCProperty.bag" are not collected.
  // Messages of other categories are dropped while an instance lives, not passed to the previous
  // handler.
  static void handle(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    if (QLatin1String(ctx.category) == QLatin1String("sorvani.TOVCProperty")) seen().push_back(msg);
  }
  QtMessageHandler previous_;
};

// Text for failure messages. Empty and Null are tested first because toString would show both as
// blank.
QString describe(const Variant& v) {
  if (com::isEmpty(v)) return QStringLiteral("Empty");
  if (com::isNull(v)) return QStringLiteral("Null");
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(v.typeName()), v.toString());
}

TEST(GetValue, ConvertsByStoredKindAndTovType) {
  QObject someObject;
  const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
  const Variant currency = QVariant::fromValue(com::Currency{123456});
  const Variant bytes = QByteArray("\x01\x02", 2);
  const Variant list = QVariantList{1, 2};
  // A typed null: the variant has the type QString but no value. It must take the Null path of the
  // conversion, not the Empty one, and so read as "".
  const Variant dbNullText = Variant(QMetaType::fromType<QString>());  // a Null from the database
  struct Case {
    const char* what;
    Variant stored;
    int tovType;
    Variant expected;
    const char* warning;  // the logged text, or nullptr
  };
  // Each row gives the stored value, the type code, the value read and the warning. The same
  // currency value shows how the last steps are ordered: under adCurrency it reaches the warning
  // and reads as stored, while under adLongVarBinary it becomes Null before the warning is
  // reached. Empty text in a boolean stays "", since only Empty and Null are turned into False.
  const Case cases[] = {
      {"new boolean", Variant(), ado::adBoolean, Variant(false), nullptr},
      {"new integer", Variant(), ado::adInteger, Variant(), nullptr},
      {"new text", Variant(), ado::adVarWChar, Variant(), nullptr},
      {"null boolean", com::Null(), ado::adBoolean, Variant(false), nullptr},
      {"null char", com::Null(), ado::adChar, Variant(QStringLiteral("")), nullptr},
      {"null wchar", com::Null(), ado::adWChar, Variant(QStringLiteral("")), nullptr},
      {"null varchar", com::Null(), ado::adVarChar, Variant(QStringLiteral("")), nullptr},
      {"null varwchar", com::Null(), ado::adVarWChar, Variant(QStringLiteral("")), nullptr},
      {"null long wchar", com::Null(), ado::adLongVarWChar, Variant(QStringLiteral("")), nullptr},
      {"database null text", dbNullText, ado::adVarWChar, Variant(QStringLiteral("")), nullptr},
      {"null long ansi text stays", com::Null(), ado::adLongVarChar, com::Null(), nullptr},
      {"null integer", com::Null(), ado::adInteger, com::Null(), nullptr},
      {"null date", com::Null(), ado::adDate, com::Null(), nullptr},
      {"integer", Variant(42), ado::adInteger, Variant(42), nullptr},
      {"64-bit from SQLite", Variant(qlonglong(7)), ado::adInteger, Variant(qlonglong(7)), nullptr},
      {"16-bit", Variant(short(-3)), ado::adSmallInt, Variant(short(-3)), nullptr},
      {"byte", Variant(static_cast<uchar>(200)), ado::adUnsignedTinyInt, Variant(static_cast<uchar>(200)), nullptr},
      {"double", Variant(2.5), ado::adDouble, Variant(2.5), nullptr},
      {"boolean", Variant(true), ado::adBoolean, Variant(true), nullptr},
      {"text", Variant(QStringLiteral("Plan")), ado::adVarWChar, Variant(QStringLiteral("Plan")), nullptr},
      {"empty text in a boolean", Variant(QStringLiteral("")), ado::adBoolean, Variant(QStringLiteral("")), nullptr},
      {"date", Variant(when), ado::adDBTimeStamp, Variant(when), nullptr},
      {"invalid date", Variant(QDateTime()), ado::adDate, Variant(), nullptr},
      {"object", com::fromObject(&someObject), ado::adVariant, com::fromObject(&someObject), nullptr},
      {"currency", currency, ado::adCurrency, currency, "Unsupported type: 6"},
      {"currency in long binary", currency, ado::adLongVarBinary, com::Null(), nullptr},
      {"bytes in long binary", bytes, ado::adLongVarBinary, com::Null(), nullptr},
      {"bytes in varbinary", bytes, ado::adVarBinary, bytes, "Unsupported type: 204"},
      {"array", list, ado::adVariant, list, "Unsupported type: 12"},
  };
  TOVProperties bag;
  // All rows go into one bag with their description as the key, so two descriptions that differ
  // only in letter case would make Add raise 457.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TOVProperty* p = bag.Add(QString::fromLatin1(c.what), c.tovType);
    p->setValue(c.stored);
    p->setBeforeValue(c.stored);
    // Value, BeforeValue and a direct GetValue must agree, as all three end in the same
    // conversion. The stored value was set through both setters above, which convert nothing.
    for (const auto& read : std::initializer_list<std::function<Variant()>>{
             [&] { return p->Value(); }, [&] { return p->BeforeValue(); }, [&] { return p->GetValue(c.stored); }}) {
      // A new collector for each read, so that one read's warning is not counted against the next.
      const Warnings warnings;
      const Variant got = read();
      // The type is compared separately because QVariant's == converts between numeric types: a
      // qlonglong 7 equals an int 7, and a changed type would pass unnoticed.
      EXPECT_EQ(got.metaType(), c.expected.metaType()) << describe(got).toStdString();
      // Needed beside the other two checks: a null QString and "" have the same type and compare
      // equal, and only this tells them apart.
      EXPECT_EQ(com::isNull(got), com::isNull(c.expected));
      EXPECT_TRUE(got == c.expected) << describe(got).toStdString();
      EXPECT_EQ(Warnings::seen(), c.warning ? QStringList{QString::fromLatin1(c.warning)} : QStringList());
    }
  }
  // Reads through the default member by key; the row described as "object" is still in the bag
  // after the loop.
  EXPECT_EQ(com::toObject(bag.value(QStringLiteral("object"))), &someObject);
}

TEST(Add, ReadOnlyExactlyForTheBookkeepingNames) {
  struct Case {
    const char* name;
    bool userDefined;
    bool readOnly;
  };
  // "image" and "ModifiedByX" show that the whole name must match, letter case included. "Image"
  // with userDefined set shows that the two flags are independent.
  const Case cases[] = {
      {"Image", true, true},  // both read-only and user-defined
      {"SeqNumber", false, true},  {"Created", false, true},     {"CreatedBy", false, true},
      {"Modified", false, true},   {"ModifiedBy", false, true},  {"FolderName", false, true},
      {"image", true, false},      {"Name", false, false},       {"ModifiedByX", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A bag for each case, because "Image" and "image" would be the same key in one bag.
    TOVProperties bag;
    const TOVProperty* p = bag.Add(QString::fromLatin1(c.name), ado::adVarWChar, c.userDefined);
    EXPECT_EQ(p->ReadOnly(), c.readOnly);
    EXPECT_EQ(p->UserDefined(), c.userDefined);
    EXPECT_EQ(p->Key(), QString::fromLatin1(c.name));
    EXPECT_EQ(p->name(), QString::fromLatin1(c.name));
    EXPECT_EQ(p->TovType(), ado::adVarWChar);
  }
}

TEST(Add, KeyTakenInAnyCaseFailsAndLeavesTheBag) {
  TOVProperties bag;
  // The lower-case name takes the key without being a read-only name, so the flag tells later
  // whether the refused Add replaced this property.
  bag.Add(QStringLiteral("seqnumber"), ado::adInteger);
  EXPECT_FALSE(bag.Item(1)->ReadOnly());
  EXPECT_EQ(errorOf([&] { bag.Add(QStringLiteral("SeqNumber"), ado::adInteger); }), com::vb::DuplicateKey);
  // Refused before a property is made, so the count below is still 1.
  EXPECT_EQ(errorOf([&] { bag.Add(QString(), ado::adInteger); }), com::vb::InvalidProcedureCall);
  EXPECT_EQ(bag.Count(), 1);
  EXPECT_FALSE(bag.Item(QStringLiteral("SEQNUMBER"))->ReadOnly());
}

TEST(Lookup, ItemIgnoresCasePropertyExistsDoesNot) {
  TOVProperties bag;
  TOVProperty* seq = bag.Add(QStringLiteral("SeqNumber"), ado::adInteger);
  bag.Add(QStringLiteral("Name"), ado::adVarWChar);

  EXPECT_EQ(bag.Item(QStringLiteral("seqnumber")), seq);
  EXPECT_EQ(bag.Item(1), seq);
  // A double counts as a number and so as a position, here the second.
  EXPECT_EQ(bag.Item(2.0)->name(), QStringLiteral("Name"));
  EXPECT_TRUE(bag.PropertyExists(QStringLiteral("SeqNumber")));
  EXPECT_FALSE(bag.PropertyExists(QStringLiteral("seqnumber")));

  // Key is a field of the property: PropertyExists follows it, Item keeps the key of Add.
  seq->setKey(QStringLiteral("Number"));
  EXPECT_TRUE(bag.PropertyExists(QStringLiteral("Number")));
  EXPECT_FALSE(bag.PropertyExists(QStringLiteral("SeqNumber")));
  // setKey changes only the property's own field; the bag's hash still has the folded key
  // "seqnumber", and "Number" was never entered in it.
  EXPECT_EQ(bag.Item(QStringLiteral("SeqNumber")), seq);
  EXPECT_EQ(bag.Item(QStringLiteral("Number")), nullptr);
}

TEST(Lookup, MissingItemsGiveNothingMissingRemovesRaise) {
  TOVProperties bag;
  bag.Add(QStringLiteral("Id"), ado::adVarWChar);
  bag.Add(QStringLiteral("Name"), ado::adVarWChar);
  bag.Add(QStringLiteral("Status"), ado::adInteger);
  // With three properties, 0, 4 and -1 lie just outside or below the positions 1 to 3. The Boolean
  // must not pass for position 1, and Empty and Null name nothing.
  for (const Variant& index : {Variant(QStringLiteral("Nope")), Variant(0), Variant(4), Variant(-1), Variant(true),
                               Variant(), com::Null()})
    EXPECT_EQ(bag.Item(index), nullptr) << describe(index).toStdString();

  // Remove asks the collection directly instead of going through Item, so its errors are not
  // swallowed: 5 for an unknown key, 9 for a position past the end.
  EXPECT_EQ(errorOf([&] { bag.Remove(QStringLiteral("Nope")); }), com::vb::InvalidProcedureCall);
  EXPECT_EQ(errorOf([&] { bag.Remove(4); }), com::vb::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { bag.value(QStringLiteral("Nope")); }), 91);  // the default member on nothing
  EXPECT_EQ(errorOf([&] { bag.setValue(QStringLiteral("Nope"), 1); }), 91);
  EXPECT_EQ(bag.Count(), 3);

  // The shared pointer has to be taken before the removal. Item returns a plain pointer, which
  // would dangle once the bag lets go of the property.
  std::shared_ptr<TOVProperty> kept = bag.Item(QStringLiteral("name"))->shared_from_this();
  bag.Remove(QStringLiteral("NAME"));
  EXPECT_EQ(bag.Item(QStringLiteral("Name")), nullptr);
  EXPECT_EQ(bag.Item(2)->name(), QStringLiteral("Status"));  // positions close up
  EXPECT_EQ(kept->name(), QStringLiteral("Name"));           // a held reference outlives removal
  // Removing by position must also drop the key from the hash; the next line looks the property up
  // by key to prove it.
  bag.Remove(1);
  EXPECT_EQ(bag.Item(QStringLiteral("Id")), nullptr);
  // Only Status was left after the two removals, so this Add brings the count to 2.
  bag.Add(QStringLiteral("name"), ado::adVarWChar);  // the key is free again
  EXPECT_EQ(bag.Count(), 2);
}

// The way the servers and the user interface reach a bag: by ProgID, by member names in any
// case, walking positions, and writing through the default member.
TEST(LateBound, ServersWalkTheBagByName) {
  com::Session session;
  // The ProgID is found in any letter case. The owner must outlive the plain pointer taken from
  // it, as every later call goes through that pointer.
  auto owner = com::create(QStringLiteral("tovcproperty.tovproperties"), session);
  QObject* bag = owner.get();
  for (const auto& [name, type] : {std::pair{"SeqNumber", ado::adInteger}, std::pair{"Name", ado::adVarWChar},
                                   std::pair{"Approved", ado::adBoolean}})
    com::call(bag, QStringLiteral("Add"), {QString::fromLatin1(name), type});
  // Image is read-only by its name and user-defined by the argument, so the save loop below has
  // two reasons to pass over it.
  QObject* image = com::toObject(com::call(bag, QStringLiteral("add"), {QStringLiteral("Image"), 3, true}));
  EXPECT_TRUE(com::get(image, QStringLiteral("readonly")).toBool());

  // A loader sets both values; an edit sets Value only.
  auto* typed = qobject_cast<TOVProperties*>(bag);
  for (const char* name : {"SeqNumber", "Name", "Approved"}) {
    QObject* p = com::toObject(com::get(bag, QStringLiteral("Item"), {QString::fromLatin1(name)}));
    // Approved, a Boolean column, is given the number 7. A number reads as stored whatever the
    // type code, so its BeforeValue stays 7.
    com::put(p, QStringLiteral("BeforeValue"), name == QLatin1String("Name") ? Variant(QStringLiteral("Plan")) : Variant(7));
    com::put(p, QStringLiteral("Value"), com::get(p, QStringLiteral("beforevalue")));
  }
  // Found under "name" although it was added as "Name". Only Value changes, so BeforeValue still
  // reads "Plan".
  typed->setValue(QStringLiteral("name"), QStringLiteral("Plan B"));
  // Null in a Boolean reads as False, which differs from the 7 in BeforeValue, so Approved counts
  // as changed.
  com::put(com::toObject(com::get(bag, QStringLiteral("Item"), {QStringLiteral("Approved")})), QStringLiteral("Value"),
           com::Null());

  QStringList written, changed;
  const int count = com::get(bag, QStringLiteral("count")).toInt();
  // Positions start at 1 and the last one equals the count.
  for (int i = 1; i <= count; ++i) {
    QObject* p = com::toObject(com::get(bag, QStringLiteral("Item"), {i}));
    const QString name = com::get(p, QStringLiteral("Name")).toString();
    // SeqNumber drops out as read-only and Image under both flags, which leaves Name and Approved.
    if (com::get(p, QStringLiteral("ReadOnly")).toBool() || com::get(p, QStringLiteral("UserDefined")).toBool()) continue;
    written << name + u'=' + com::format(com::get(p, QStringLiteral("Value")));
    // Both sides are the converted values, not the stored ones: for Approved this compares 7 with
    // False, not 7 with Null.
    if (!com::equals(com::get(p, QStringLiteral("BeforeValue")), com::get(p, QStringLiteral("Value")))) changed << name;
  }
  EXPECT_EQ(written, (QStringList{QStringLiteral("Name=Plan B"), QStringLiteral("Approved=False")}));
  EXPECT_EQ(changed, (QStringList{QStringLiteral("Name"), QStringLiteral("Approved")}));

  // The walk applies no filter: SeqNumber and Image, skipped above, appear here too, in the order
  // they were added.
  QStringList order;
  for (const Variant& p : com::call(bag, QStringLiteral("NewEnum")).toList())
    order << com::get(com::toObject(p), QStringLiteral("Key")).toString();
  EXPECT_EQ(order, (QStringList{QStringLiteral("SeqNumber"), QStringLiteral("Name"), QStringLiteral("Approved"),
                                QStringLiteral("Image")}));
  // A missing name gives a null object to a late-bound caller as well, not an error.
  EXPECT_EQ(com::toObject(com::get(bag, QStringLiteral("Item"), {QStringLiteral("missing")})), nullptr);
  EXPECT_EQ(errorOf([] {
              com::Session s;
              com::create(QStringLiteral("TOVCProperty.TOVProperty"), s);  // made only by Add
            }),
            com::vb::CannotCreateObject);
}

// A property that its object offers to read only refuses a late-bound let with 438 and keeps its
// value; the object's own code still writes it, in C++ or through the typed seam the servers use.
TEST(LateBound, AGetOnlyPropertyRefusesALetButNotItsOwnComponents) {
  TOVProperties bag;
  TOVProperty* open = bag.Add(QStringLiteral("Name"), ado::adVarWChar);
  TOVProperty* held = bag.Add(QStringLiteral("RegistrationTable"), ado::adVarWChar);
  // Set before the value on purpose: setValue does not look at the flag, so the next line still
  // writes.
  held->setGetOnly(true);
  held->setValue(QStringLiteral("TOVRegistrationX1Y2"));
  // An error of 0 stands for a call that raised nothing. The last column is the value expected
  // after the attempt: the new text for the ordinary property, the old one for the get-only one.
  const struct {
    TOVProperty* p;
    const char* what;
    int error;
    const char* after;
  } cases[] = {{open, "an ordinary property", 0, "TOVUser"}, {held, "a get-only one", 438, "TOVRegistrationX1Y2"}};
  for (const auto& c : cases) {
    // com::put reaches the WRITE accessor of the Value property, which is letValue and not
    // setValue; that is where the flag is checked.
    EXPECT_EQ(errorOf([&] { com::put(c.p, QStringLiteral("Value"), QStringLiteral("TOVUser")); }), c.error) << c.what;
    EXPECT_EQ(c.p->Value().toString(), QLatin1String(c.after)) << c.what;
    // The before-value stays the loaders' and the servers' to set.
    EXPECT_EQ(errorOf([&] { com::put(c.p, QStringLiteral("BeforeValue"), QStringLiteral("x")); }), 0) << c.what;
  }
  // The cast to the interface works because TOVProperty names it in Q_INTERFACES. storeValue calls
  // setValue and so passes by the get-only check.
  qobject_cast<com::StoredValue*>(held)->storeValue(QStringLiteral("TOVRegistrationX1Y3"));
  EXPECT_EQ(held->Value().toString(), QStringLiteral("TOVRegistrationX1Y3"));
}

}  // namespace
