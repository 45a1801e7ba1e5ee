// The VB conventions of the COM stand-in: conversions and their errors, comparison, the error
// codes, late binding, the ProgID registry, sessions and the keyed collection.
#include <gtest/gtest.h>

#include <QDateTime>
#include <limits>
#include <numeric>

#include "platform/com/collection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/com/variant.h"
#include "platform/testing/errors.h"

namespace {

using com::Variant;

using fixture::errorOf;

// ---- conversions -------------------------------------------------------------------------

struct LongCase {
  Variant in;
  // Compared only where error is 0; in the failing rows it is just a filler.
  std::int32_t out;
  int error;  // 0: converts
};

TEST(Conversions, ToLongFollowsVb) {
  // The rows at 2147483647 and 2147483648 pin the upper end of the range: the largest Long
  // converts and the next number raises 6 instead of wrapping. Empty converts to 0, whereas both
  // the plain Null and the typed one raise 94.
  const LongCase cases[] = {
      {Variant(), 0, 0},
      {com::Null(), 0, com::vb::InvalidUseOfNull},
      {Variant(QStringLiteral(" 42 ")), 42, 0},
      {Variant(2.5), 2, 0},   // half to even
      {Variant(3.5), 4, 0},
      {Variant(-2.5), -2, 0},
      {Variant(true), -1, 0},
      {Variant(QStringLiteral("True")), -1, 0},
      {Variant(QStringLiteral("&H10")), 16, 0},
      {Variant(QStringLiteral("abc")), 0, com::vb::TypeMismatch},
      {Variant(QStringLiteral("")), 0, com::vb::TypeMismatch},
      {Variant(2147483647.0), 2147483647, 0},
      {Variant(2147483648.0), 0, com::vb::Overflow},
      {Variant(qlonglong(-2147483649LL)), 0, com::vb::Overflow},
      {Variant(QMetaType(QMetaType::Int)), 0, com::vb::InvalidUseOfNull},  // a typed database Null
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.toString().toStdString());
    // Set anew for each row, so a result left from the row before cannot satisfy the check.
    std::int32_t got = 0;
    // errorOf gives 0 when nothing is raised, so this one comparison serves the rows that convert
    // and those that fail.
    EXPECT_EQ(errorOf([&] { got = com::toLong(c.in); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(got, c.out);
    }
  }
}

TEST(Conversions, NarrowTypesOverflow) {
  // An Integer is a signed 16-bit number and a Byte runs from 0 to 255; the failing values lie
  // just one outside these ranges.
  EXPECT_EQ(com::toInteger(Variant(32767)), 32767);
  EXPECT_EQ(errorOf([] { com::toInteger(Variant(32768)); }), com::vb::Overflow);
  EXPECT_EQ(errorOf([] { com::toInteger(Variant(-32769)); }), com::vb::Overflow);
  EXPECT_EQ(com::toByte(Variant(255)), 255);
  EXPECT_EQ(errorOf([] { com::toByte(Variant(256)); }), com::vb::Overflow);
  EXPECT_EQ(errorOf([] { com::toByte(Variant(-1)); }), com::vb::Overflow);
}

TEST(Conversions, TextBoolAndDate) {
  EXPECT_EQ(com::toText(Variant()), QString());
  // The strict conversion raises on Null, where textOf gives an empty text for it (see
  // NullIsNotEmpty).
  EXPECT_EQ(errorOf([] { com::toText(com::Null()); }), com::vb::InvalidUseOfNull);
  EXPECT_EQ(com::toText(Variant(true)), QStringLiteral("True"));
  EXPECT_EQ(com::toText(Variant(1.5)), QStringLiteral("1.5"));
  EXPECT_EQ(com::toText(Variant(3.0)), QStringLiteral("3"));
  // A large Double is written with a capital E and a signed exponent, not with all its digits.
  EXPECT_EQ(com::toText(Variant(1e20)), QStringLiteral("1E+20"));
  EXPECT_EQ(com::toText(Variant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)))), QStringLiteral("2024-02-29 13:05:09"));
  // A time of exactly midnight is left out of the text; the line above shows the same day with its
  // time.
  EXPECT_EQ(com::toText(Variant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))), QStringLiteral("2024-02-29"));

  EXPECT_FALSE(com::toBool(Variant()));
  EXPECT_TRUE(com::toBool(Variant(QStringLiteral("true"))));
  EXPECT_TRUE(com::toBool(Variant(-1)));
  // Text that is a number counts by its value, so "0" is False; "yes" is neither a number nor True
  // or False and raises 13.
  EXPECT_FALSE(com::toBool(Variant(QStringLiteral("0"))));
  EXPECT_EQ(errorOf([] { com::toBool(Variant(QStringLiteral("yes"))); }), com::vb::TypeMismatch);
  EXPECT_EQ(errorOf([] { com::toBool(com::Null()); }), com::vb::InvalidUseOfNull);

  EXPECT_EQ(com::toDate(Variant(QStringLiteral("2024-02-29 10:00:00"))), QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
  // A number is a count of days from 1899-12-30 with the time as the fraction: day 45351 is 29
  // February 2024 and .5 is noon.
  EXPECT_EQ(com::toDate(Variant(45351.5)), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
  // February 2024 has 29 days; the 30th is refused, not carried over to 1 March.
  EXPECT_EQ(errorOf([] { com::toDate(Variant(QStringLiteral("2024-02-30"))); }), com::vb::TypeMismatch);
  EXPECT_EQ(errorOf([] { com::toDate(com::Null()); }), com::vb::InvalidUseOfNull);
  // The reverse way: one day after day 0, and 6 hours are a quarter of a day, hence 1.25.
  EXPECT_DOUBLE_EQ(com::toOleDate(QDateTime(QDate(1899, 12, 31), QTime(6, 0))), 1.25);
}

TEST(Conversions, NullIsNotEmpty) {
  EXPECT_TRUE(com::isEmpty(Variant()));
  EXPECT_FALSE(com::isNull(Variant()));
  EXPECT_TRUE(com::isNull(com::Null()));
  EXPECT_FALSE(com::isEmpty(com::Null()));
  // A QVariant that has a type but no value counts as Null; only one without a type is Empty.
  EXPECT_TRUE(com::isNull(Variant(QMetaType(QMetaType::QString))));
  EXPECT_EQ(com::varType(Variant()), com::VarType::Empty);
  EXPECT_EQ(com::varType(com::Null()), com::VarType::Null);
  // textOf, longOf and boolOf give the type's default for Null, where toText, toLong and toBool
  // raise 94.
  EXPECT_EQ(com::textOf(com::Null()), QString());
  EXPECT_EQ(com::longOf(com::Null()), 0);
  EXPECT_FALSE(com::boolOf(com::Null()));
}

TEST(Conversions, CurrencyKeepsFourDecimals) {
  const com::Currency c = com::toCurrency(Variant(QStringLiteral("12.34567")));
  // The amount is held in ten-thousandths: 12.34567 is 123456.7 of them, rounded to 123457, which
  // reads back as 12.3457.
  EXPECT_EQ(c.scaled, 123457);
  EXPECT_EQ(com::toText(QVariant::fromValue(c)), QStringLiteral("12.3457"));
  EXPECT_EQ(com::varType(QVariant::fromValue(c)), com::VarType::Currency);
}

TEST(Comparison, FollowsVbOrder) {
  // result is negative, zero or positive as a sorts before, with or after b, and nullopt when no
  // order exists because one side is Null. text asks for the comparison that ignores letter case;
  // without it "A" sorts before "a" by character code.
  struct Case { Variant a, b; std::optional<int> result; bool text; };
  const Case cases[] = {
      {Variant(2), Variant(10.5), -1, false},
      {Variant(QStringLiteral("b")), Variant(QStringLiteral("a")), 1, false},
      {Variant(QStringLiteral("A")), Variant(QStringLiteral("a")), -1, false},
      {Variant(QStringLiteral("A")), Variant(QStringLiteral("a")), 0, true},
      {Variant(QStringLiteral("Æble")), Variant(QStringLiteral("æble")), 0, true},
      {Variant(5), Variant(QStringLiteral("5")), -1, false},  // a number sorts before text
      {Variant(), Variant(0), 0, false},
      {Variant(), Variant(QString()), 0, false},
      {com::Null(), Variant(1), std::nullopt, false},
      {Variant(true), Variant(-1), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.toString().toStdString() + " vs " + c.b.toString().toStdString());
    EXPECT_EQ(com::compare(c.a, c.b, c.text), c.result);
  }
  // Two Nulls are not equal either, so a test for Null has to use isNull.
  EXPECT_FALSE(com::equals(com::Null(), com::Null()));
}

// ---- error codes -------------------------------------------------------------------------

TEST(Errors, ObjectCodesAndPlainReRaise) {
  const com::Error e = com::Error::object(1005, QStringLiteral("changed"), QStringLiteral("TOVSDocument"));
  // vbObjectError is -2147221504, and adding 1005 gives this number; the next line checks the same
  // bits as unsigned, where 1005 is 0x3ED.
  EXPECT_EQ(e.number(), -2147220499);  // 0x80040000 + 1005 as a signed 32-bit value
  EXPECT_EQ(static_cast<std::uint32_t>(e.number()), 0x800403EDu);
  EXPECT_TRUE(e.isObjectError());
  EXPECT_EQ(e.code(), 1005);
  const com::Error plain = e.plain();
  EXPECT_EQ(plain.number(), 1005);
  EXPECT_EQ(plain.description(), QStringLiteral("changed"));
  EXPECT_EQ(plain.source(), QStringLiteral("TOVSDocument"));
  EXPECT_FALSE(plain.isObjectError());
  // 1005 is outside the object range, so code() returns it as it is and does not subtract
  // vbObjectError again.
  EXPECT_EQ(plain.code(), 1005);
  EXPECT_EQ(com::Error::runtime(13).description(), QStringLiteral("Type mismatch"));
}

// ---- late binding ------------------------------------------------------------------------

class Sample : public QObject {
  Q_OBJECT
  Q_PROPERTY(int SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QString ToString READ toString)
  Q_PROPERTY(QVariant Modified MEMBER modified_)
 public:
  int seqNumber() const { return seq_; }
  // The parameter is an int, so a late-bound put has to convert its value first: the text "x" and
  // Null both fail before this setter could store them.
  void setSeqNumber(int n) { seq_ = n; }
  QString toString() const { return QStringLiteral("D1 - Manual"); }
  // Neither parameter is a QVariant, so a call may leave out neither of them.
  Q_INVOKABLE int Add(int a, int b) { return a + b; }
  // An omitted second argument arrives as Empty, which is how the method tells a call with one
  // argument from a call with two.
  Q_INVOKABLE QVariant Echo(const QVariant& a, const QVariant& optional) {
    return com::isEmpty(optional) ? a : QVariant(a.toString() + optional.toString());
  }
  // The elements are 16-bit numbers, so a list of Variants cannot be handed over as it is; each
  // element has to be converted.
  Q_INVOKABLE int Sum(const QList<std::int16_t>& numbers) { return std::accumulate(numbers.begin(), numbers.end(), 0); }
  Q_INVOKABLE void Fail() { throw com::Error::object(1003, QStringLiteral("duplicate")); }
  // More arguments than QMetaMethod::invoke passes, of mixed kinds.
  Q_INVOKABLE QString Long(const QList<std::int32_t>& numbers, bool a, bool b, std::uint8_t kind, const QString& s1,
                           const QString& s2, const QString& s3, std::int16_t port, const QString& from, bool ssl,
                           bool auth, const QString& user, const QVariant& last) {
    // Every argument goes into one text, separated by bars, so that a lost, swapped or wrongly
    // converted argument shows in a single comparison. The flags appear as 1 and 0.
    QStringList parts;
    for (std::int32_t n : numbers) parts << QString::number(n);
    return QStringList{parts.join(u','), QString::number(a), QString::number(b), QString::number(kind), s1, s2, s3,
                       QString::number(port), from, QString::number(ssl), QString::number(auth), user, last.toString()}
        .join(u'|');
  }
  // ByRef parameters: a count, a flag, a text and a Variant, next to one passed by value.
  Q_INVOKABLE int Bump(std::int32_t& n, bool& flag, QString& text, QVariant& any, std::int16_t step) {
    // The first three results depend on what came in, so a test sees both that the caller's value
    // arrived and that the changed one went back. step is passed by value and stays as the caller
    // gave it.
    n += step;
    flag = !flag;
    text += u'!';
    any = QStringLiteral("set");
    return n;
  }

 private:
  int seq_ = 0;
  // Bound to the property directly and typed as a Variant, so it can hold Null and Empty as well
  // as values.
  QVariant modified_;
};

// Declares the base's read-only ToString again, writable.
class WritableSample : public Sample {
  Q_OBJECT
  Q_PROPERTY(QString ToString READ text WRITE setText)
 public:
  QString text() const { return text_; }
  void setText(const QString& s) { text_ = s; }

 private:
  // Separate from the fixed text that the base's toString returns, so a read shows which of the
  // two declarations was used.
  QString text_;
};

TEST(LateBinding, ADerivedDeclarationOfAPropertyOverridesTheBase) {
  WritableSample s;
  // The class now has two properties of this name. A look-up that stopped at the base's one would
  // raise 438 here, since that one has no WRITE.
  com::put(&s, u"tostring", QStringLiteral("own"));
  EXPECT_EQ(com::get(&s, u"ToString").toString(), QStringLiteral("own"));
}

TEST(LateBinding, NamesIgnoreCaseUnlessExact) {
  Sample s;
  com::put(&s, u"seqnumber", 7);
  EXPECT_EQ(com::get(&s, u"SEQNUMBER").toInt(), 7);
  EXPECT_EQ(com::get(&s, u"tostring").toString(), QStringLiteral("D1 - Manual"));
  EXPECT_EQ(com::get(&s, u"SeqNumber", com::Match::Exact).toInt(), 7);
  // The same spelling that put accepted above is an unknown member once Exact is asked.
  EXPECT_EQ(errorOf([&] { com::get(&s, u"seqnumber", com::Match::Exact); }), com::vb::NotSupported);
  // has finds methods as well as properties, and follows the same case rule.
  EXPECT_TRUE(com::has(&s, u"ADD"));
  EXPECT_FALSE(com::has(&s, u"add", com::Match::Exact));
}

TEST(LateBinding, UnknownOrReadOnlyMemberRaises438) {
  Sample s;
  EXPECT_EQ(errorOf([&] { com::get(&s, u"NoSuch"); }), com::vb::NotSupported);
  EXPECT_EQ(errorOf([&] { com::put(&s, u"NoSuch", 1); }), com::vb::NotSupported);
  // The property exists but cannot be written; the caller gets the same 438 as for a name that
  // does not exist.
  EXPECT_EQ(errorOf([&] { com::put(&s, u"ToString", QStringLiteral("x")); }), com::vb::NotSupported);
  EXPECT_EQ(errorOf([&] { com::call(&s, u"NoSuch"); }), com::vb::NotSupported);
  // 91 is VB's "Object variable not set", raised for a null object before any member is looked
  // for. The vb namespace has no constant for it, hence the bare number.
  EXPECT_EQ(errorOf([&] { com::get(nullptr, u"SeqNumber"); }), 91);
}

TEST(LateBinding, CallsConvertArgumentsAndPassErrorsThrough) {
  Sample s;
  // The text "2" is converted to the int parameter, so the sum is 5 and not a type mismatch.
  EXPECT_EQ(com::call(&s, u"add", {QStringLiteral("2"), 3}).toInt(), 5);
  EXPECT_EQ(com::call(&s, u"Echo", {QStringLiteral("a")}).toString(), QStringLiteral("a"));
  EXPECT_EQ(com::call(&s, u"Echo", {QStringLiteral("a"), QStringLiteral("b")}).toString(), QStringLiteral("ab"));
  // Only trailing QVariant parameters may be left out; the missing one here is an int, so the call
  // raises 450.
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Add", {1}); }), com::vb::WrongArguments);
  // One argument for two parameters again: the wrong count decides the error, although the
  // argument is also of an unsuitable type.
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Add", {QVariant::fromValue(QDate())}); }), com::vb::WrongArguments);
  EXPECT_EQ(errorOf([&] { com::put(&s, u"SeqNumber", QStringLiteral("x")); }), com::vb::TypeMismatch);
  // Null has its own error, 94, distinct from the 13 that unsuitable text gives for the same
  // property.
  EXPECT_EQ(errorOf([&] { com::put(&s, u"SeqNumber", com::Null()); }), com::vb::InvalidUseOfNull);
  // An error raised inside the method reaches the caller with its number unchanged, not replaced
  // by a late-binding error.
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Fail"); }), com::vbObjectError + 1003);
}

// VB's ByRef: a list passed as a variable receives what the method left in its reference
// parameters, converted to the parameter's type; a list passed as a value is left alone.
TEST(LateBinding, ByRefParametersWriteBackIntoTheCallersList) {
  Sample s;
  // The first argument is text on purpose, to show that the value written back has the parameter's
  // type and not the caller's.
  QVariantList args{QStringLiteral("4"), false, QStringLiteral("a"), QVariant(), 3};
  EXPECT_EQ(com::call(&s, u"Bump", args).toInt(), 7);
  // 4 + 3 is 7, the flag is turned, the text has grown and the Variant is set; the last place
  // belongs to the by-value step and still holds 3.
  EXPECT_EQ(args, (QVariantList{7, true, QStringLiteral("a!"), QStringLiteral("set"), 3}));
  EXPECT_EQ(args.at(0).metaType().id(), QMetaType::Int);
  // The second call starts from what the first wrote back: 7 + 3 is 10, and the flag turns from
  // true to false.
  EXPECT_EQ(com::call(&s, u"Bump", args).toInt(), 10);
  EXPECT_EQ(args.at(1), QVariant(false));
  // Being const, the list selects the overload that does not write back: the method returns 1 + 1,
  // yet the first element remains 1.
  const QVariantList fixed{1, false, QString(), QVariant(), 1};
  EXPECT_EQ(com::call(&s, u"Bump", fixed).toInt(), 2);
  EXPECT_EQ(fixed.at(0), QVariant(1));
  QVariantList tooFew{1, false};
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Bump", tooFew); }), com::vb::WrongArguments);
  // A call refused for its count leaves the caller's list as it was, and does not add the missing
  // arguments to it.
  EXPECT_EQ(tooFew, (QVariantList{1, false}));
  QVariantList wrong{QStringLiteral("x"), false, QString(), QVariant(), 1};
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Bump", wrong); }), com::vb::TypeMismatch);
}

TEST(LateBinding, CallsTakeMoreThanTenArguments) {
  Sample s;
  // Twelve arguments for thirteen parameters. The numbers are wrapped in a QVariant of their own
  // so that they count as one argument; the port comes as text and two of the flags as numbers,
  // which the call must convert.
  QVariantList args{QVariant(QVariantList{3, 1}), true, false, 2, QStringLiteral("p"), QStringLiteral("q"),
                    QStringLiteral("10.0.0.1"), QStringLiteral("587"), QStringLiteral("a@b"), 1, 0, QStringLiteral("u")};
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Long", args); }), 0) << "the Variant at the end may be left out";
  // The omitted last argument arrives as Empty and adds nothing after the final bar.
  EXPECT_EQ(com::call(&s, u"Long", args).toString(), QStringLiteral("3,1|1|0|2|p|q|10.0.0.1|587|a@b|1|0|u|"));
  // This becomes the thirteenth argument only because the calls above did not leave their
  // filled-in Empty in the list; otherwise it would be one too many.
  args << QStringLiteral("end");
  EXPECT_TRUE(com::call(&s, u"Long", args).toString().endsWith(QLatin1String("|u|end")));
  // A fourteenth argument has no parameter to go to, and surplus arguments are refused, not
  // dropped.
  args << 1;
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Long", args); }), com::vb::WrongArguments);
}

// A VB array reaches a parameter that is a list of numbers element by element.
TEST(LateBinding, ArraysBecomeTypedLists) {
  Sample s;
  // The outer list is the argument list and the inner one the array. Without this wrapping, three
  // elements would be taken for three arguments.
  const auto array = [](const QVariantList& elements) { return QVariantList{QVariant(elements)}; };
  EXPECT_EQ(com::call(&s, u"Sum", array({1, QStringLiteral("2"), 3.0})).toInt(), 6);
  // An empty array is a valid argument and gives an empty list, so the sum is 0.
  EXPECT_EQ(com::call(&s, u"Sum", array({})).toInt(), 0);
  // One element that cannot be converted fails the whole call; it is not skipped or taken as 0.
  EXPECT_EQ(errorOf([&] { com::call(&s, u"Sum", array({1, QStringLiteral("x")})); }), com::vb::TypeMismatch);
}

TEST(LateBinding, VariantPropertiesKeepNullAndDynamicPropertiesWork) {
  Sample s;
  // A property typed as a Variant takes Null as it is, whereas the int property SeqNumber raises
  // 94 for it.
  com::put(&s, u"modified", com::Null());
  EXPECT_TRUE(com::isNull(com::get(&s, u"Modified")));
  QObject plain;
  plain.setProperty("LanguageId", 5000);
  EXPECT_EQ(com::get(&plain, u"languageid").toInt(), 5000);
  // The name is matched to the existing property, so this writes LanguageId and does not add a
  // second one in capitals. The next line reads it through Qt, which does respect letter case.
  com::put(&plain, u"LANGUAGEID", 0);
  EXPECT_EQ(plain.property("LanguageId").toInt(), 0);
  // A dynamic property must exist already: put raises 438 for an unknown name and does not create
  // it, as setProperty would.
  EXPECT_EQ(errorOf([&] { com::put(&plain, u"Other", 1); }), com::vb::NotSupported);
}

// ---- ProgIDs and sessions ----------------------------------------------------------------

class Entry : public com::Object {
  Q_OBJECT
  Q_PROPERTY(QString CurrentUserId READ currentUserId WRITE setCurrentUserId)
 public:
  explicit Entry(com::Session& s) : com::Object(s) {}
  // The value lives in the session and not in this object, so every Entry of one session reads and
  // writes the same user.
  QString currentUserId() const { return session().values(QStringLiteral("TOVCTest")).currentUserId; }
  void setCurrentUserId(const QString& id) { session().values(QStringLiteral("TOVCTest")).currentUserId = id; }
};

// Runs while the program loads, so the tests below can create the class by ProgID without
// registering it themselves.
COM_REGISTER_CLASS("TOVCTest.Application", Entry);

TEST(Registry, CreatesByProgIdIgnoringCase) {
  com::Session s;
  auto o = com::create(QStringLiteral("tovctest.APPLICATION"), s);
  // An ASSERT, because the next check dereferences the pointer.
  ASSERT_NE(o, nullptr);
  // Entry stands in an unnamed namespace, which does not appear in its class name.
  EXPECT_STREQ(o->metaObject()->className(), "Entry");
  try {
    com::create(QStringLiteral("TOVCNothing.Application"), s);
    // Reached only if create returned; without it the test would pass when no error is raised.
    FAIL() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::CannotCreateObject);
    // The message quotes the ProgID as the caller wrote it, not the lower-case key used for the
    // look-up.
    EXPECT_TRUE(e.description().contains(QStringLiteral("TOVCNothing.Application")));
  }
}

TEST(Registry, StandInReplacesAndUnregisters) {
  com::Session s;
  // The factory may ignore the session and return any QObject; the registry does not require a
  // com::Object.
  com::registerClass(QStringLiteral("TOVCStandIn.Thing"), [](com::Session&) { return std::make_unique<QObject>(); });
  EXPECT_TRUE(com::isRegistered(QStringLiteral("tovcstandin.thing")));
  // The registry is shared by the whole process, so this also keeps the entry from reaching other
  // tests. The name may differ in case from the registered one.
  com::unregisterClass(QStringLiteral("TOVCStandIn.Thing"));
  EXPECT_EQ(errorOf([&] { com::create(QStringLiteral("TOVCStandIn.Thing"), s); }), com::vb::CannotCreateObject);
}

TEST(Sessions, ObjectsShareTheirSessionOnly) {
  // Declared before the objects and so destroyed after them: a com::Object keeps a plain pointer
  // to its session and does not own it.
  com::Session first;
  com::Session second;
  auto a1 = com::create(QStringLiteral("TOVCTest.Application"), first);
  auto a2 = com::create(QStringLiteral("TOVCTest.Application"), first);
  auto b = com::create(QStringLiteral("TOVCTest.Application"), second);
  com::put(a1.get(), u"CurrentUserId", QStringLiteral("anna"));
  com::put(b.get(), u"CurrentUserId", QStringLiteral("bo"));
  // a2 was never given a user itself; it reads what a1 stored in the session they share.
  EXPECT_EQ(com::get(a2.get(), u"CurrentUserId").toString(), QStringLiteral("anna"));
  EXPECT_EQ(com::get(b.get(), u"CurrentUserId").toString(), QStringLiteral("bo"));
  EXPECT_EQ(first.values(QStringLiteral("tovctest")).currentUserId, QStringLiteral("anna"));
  // find only looks, so asking for an unused component gives null; values would create an entry
  // for it.
  EXPECT_EQ(second.find(QStringLiteral("TOVCOther")), nullptr);
}

}  // namespace (closed for a class of a component's namespace)

namespace TOVCTest {
// Its named namespace is what the tests need: the class name is "TOVCTest::Document", from which
// componentOf takes the part before the "::".
class Document : public com::Object {
  Q_OBJECT
 public:
  explicit Document(com::Session& s) : com::Object(s) {}
};
}  // namespace TOVCTest

namespace {

TEST(Sessions, AnObjectBelongsToTheComponentOfItsNamespaceAndToItsSession) {
  com::Session s;
  TOVCTest::Document d(s);
  Entry e(s);
  QObject plain;
  EXPECT_EQ(com::componentOf(&d), QStringLiteral("TOVCTest"));
  // A class name without "::" belongs to no component, although the object does live in a session.
  EXPECT_EQ(com::componentOf(&e), QString());
  EXPECT_EQ(com::componentOf(nullptr), QString());
  EXPECT_EQ(com::sessionOf(&d), &s);
  // A plain QObject is not a com::Object, so the cast inside sessionOf gives null and the result
  // is null.
  EXPECT_EQ(com::sessionOf(&plain), nullptr);
}

TEST(Sessions, SetAllReachesComponentsMadeLater) {
  com::Session s;
  com::LogonValues v;
  v.languageId = 5000;
  v.currentUserNumber = 3;
  // Creates component A before setAll, so that A is overwritten in place, while B below is first
  // made afterwards from the stored defaults.
  s.values(QStringLiteral("A")).languageId = 0;
  s.setAll(v);
  EXPECT_EQ(s.values(QStringLiteral("A")).languageId, 5000);
  EXPECT_EQ(s.values(QStringLiteral("B")).currentUserNumber, 3);
  // Set again (as before every request), with a component's own text changed in between and
  // texts that are the same but not shared: every component reads the new values.
  v.connectionString = QStringLiteral("Data Source=a.db");
  v.currentUserId = QStringLiteral("reader");
  s.setAll(v);
  // Only A's copy changes here; the defaults and B keep "reader". The next setAll has to bring A
  // back in line.
  s.values(QStringLiteral("A")).currentUserId = QStringLiteral("changed");
  s.values(QStringLiteral("A")).extra.insert(QStringLiteral("Module"), 1);
  com::LogonValues next = v;
  // fromUtf8 makes a text with storage of its own. For the user id below this gives equal text
  // that is not shared, which take() must handle as well as a changed one.
  next.connectionString = QString::fromUtf8("Data Source=b.db");
  next.currentUserId = QString::fromUtf8("reader");
  next.dataPath = QStringLiteral("/docs");
  s.setAll(next);
  // A and B exist by now and are updated in place; C is first made in this loop and copies the
  // defaults.
  for (const char* c : {"A", "B", "C"}) {
    const com::LogonValues& got = s.values(QString::fromLatin1(c));
    EXPECT_EQ(got.connectionString, u"Data Source=b.db") << c;
    EXPECT_EQ(got.currentUserId, u"reader") << c;
    EXPECT_EQ(got.dataPath, u"/docs") << c;
    // extra is replaced as a whole and not merged, so the Module entry that A added is gone.
    EXPECT_TRUE(got.extra.isEmpty()) << c;
  }
}

// ---- collection --------------------------------------------------------------------------

TEST(CollectionTest, PositionKeyAndErrors) {
  com::Collection<QString> c;
  c.Add(QStringLiteral("first"), QStringLiteral("K1"));
  // An item without a key is counted and can be reached by its position.
  c.Add(QStringLiteral("second"));
  c.Add(QStringLiteral("third"), QStringLiteral("k3"));
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1), QStringLiteral("first"));
  EXPECT_EQ(c.Item(QStringLiteral("K3")), QStringLiteral("third"));
  EXPECT_EQ(errorOf([&] { c.Add(QStringLiteral("dup"), QStringLiteral("k1")); }), com::vb::DuplicateKey);
  // Positions run from 1 to Count, so 0 and 4 are the nearest invalid ones for three items.
  EXPECT_EQ(errorOf([&] { c.Item(0); }), com::vb::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { c.Item(4); }), com::vb::SubscriptOutOfRange);
  // An unknown key raises 5, not the 9 of a position out of range.
  EXPECT_EQ(errorOf([&] { c.Item(QStringLiteral("nokey")); }), com::vb::InvalidProcedureCall);
  c.Remove(QStringLiteral("k1"));
  // The items behind a removed one move up, so the second item is now at position 1.
  EXPECT_EQ(c.Item(1), QStringLiteral("second"));
  QStringList order;
  for (const QString& s : c) order << s;
  EXPECT_EQ(order, (QStringList{QStringLiteral("second"), QStringLiteral("third")}));
  c.Add(QStringLiteral("again"), QStringLiteral("K1"));  // a removed key is free again
  EXPECT_EQ(c.Count(), 3);
}

// Keys that clash and keys that do not, in the six languages of the system and beyond: the
// hashed index must agree with the case-insensitive comparison it replaced.
TEST(CollectionTest, KeysClashAsTheCaseInsensitiveComparisonSays) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    bool clash;
  };
  // Letters are compared one by one: the capital sharp s equals the small one, but "ß" does not
  // match "SS", and an accent makes a different letter.
  const Case cases[] = {
      {u"Æble", u"æble", true},          {u"ØST", u"øst", true},           {u"Åbo", u"åBO", true},
      {u"Õun", u"õUN", true},            {u"Šokk", u"šokk", true},         {u"Élan", u"élan", true},
      {u"Œuvre", u"œuvre", true},        {u"Äpfel", u"äpfel", true},       {u"Straße", u"STRASSE", false},
      {u"ẞ", u"ß", true},                {u"Niño", u"NIÑO", true},         {u"Nino", u"Niño", false},
      {u"Σ", u"ς", true},                {u"İ", u"i", false},              {u"Key1", u"Key10", false},
      {u"a", u"á", false},
  };
  for (const Case& c : cases) {
    const QString a = QString::fromUtf16(c.first), b = QString::fromUtf16(c.second);
    SCOPED_TRACE(qPrintable(a + u'/' + b));
    // Checks the row itself against Qt's comparison first, so that a wrong expectation is not
    // mistaken for an error of the collection.
    ASSERT_EQ(a.compare(b, Qt::CaseInsensitive) == 0, c.clash);
    com::Collection<int> col;
    col.Add(1, a);
    EXPECT_EQ(col.Exists(b), c.clash);
    EXPECT_EQ(errorOf([&] { col.Add(2, b); }), c.clash ? com::vb::DuplicateKey : 0);
    // With a clash the second Add was refused and b still finds the first item, 1; without one it
    // finds its own item, 2.
    EXPECT_EQ(col.Item(b), c.clash ? 1 : 2);
    EXPECT_EQ(col.Item(a), 1);
  }
}

// Items added unchecked are found by key, under the case rule, only once a look-up needs them;
// every other member then behaves as if they had been added with Add. A key given as a prefix
// and a number is that text.
TEST(CollectionTest, UncheckedItemsAreFoundByKeyAsAddedOnes) {
  com::Collection<int> c;
  for (int i = 1; i <= 5; ++i)
    if (i % 2) c.addUnique(i, QStringLiteral("Key"), i);
    else c.addUnique(i, QStringLiteral("Key%1").arg(i));
  c.Add(6);  // no key
  c.addUnique(7, QStringLiteral("Æble"));
  EXPECT_EQ(c.Count(), 7);
  // The first look-up by key, which has to take in all items added so far, including the one
  // without a key.
  EXPECT_EQ(c.Item(QStringLiteral("KEY3")), 3);
  EXPECT_EQ(c.Item(QStringLiteral("æBLE")), 7);
  EXPECT_EQ(errorOf([&] { c.Add(0, QStringLiteral("key5")); }), com::vb::DuplicateKey);
  c.addUnique(8, QStringLiteral("Key8"));  // after the index was built: taken in at the next look-up
  EXPECT_TRUE(c.Exists(QStringLiteral("key8")));
  EXPECT_EQ(errorOf([&] { c.Add(0, QStringLiteral("KEY8")); }), com::vb::DuplicateKey);
  c.addUnique(9, QStringLiteral("Key9"));
  c.Remove(QStringLiteral("key2"));  // unindexed items behind the removed one move up too
  EXPECT_EQ(c.Item(QStringLiteral("Key9")), 9);
  // Key9 was ninth and has moved to position 8, because Key2 in front of it was removed.
  EXPECT_EQ(c.Item(8), 9);
  EXPECT_EQ(c.keyAt(2), QStringLiteral("Key3"));
  EXPECT_FALSE(c.Exists(QStringLiteral("Key2")));
  c.addUnique(10, QStringLiteral("Nr"), -12);
  // A negative number keeps its sign in the key: "Nr" and -12 make "Nr-12".
  EXPECT_EQ(c.Item(QStringLiteral("NR-12")), 10);
  EXPECT_EQ(errorOf([&] { c.Add(0, QStringLiteral("key1")); }), com::vb::DuplicateKey);
  c.Clear();
  c.addUnique(1, QStringLiteral("Key1"));
  // Clear must drop the indexed keys as well as the items, or Key9 would still be found here.
  EXPECT_EQ(errorOf([&] { c.Item(QStringLiteral("Key9")); }), com::vb::InvalidProcedureCall);
  EXPECT_EQ(c.Item(QStringLiteral("key1")), 1);
}

// Removing from the middle keeps the order and moves the keys behind it with their items.
TEST(CollectionTest, RemoveKeepsOrderAndTheKeysBehind) {
  com::Collection<int> c;
  for (int i = 1; i <= 1000; ++i) c.Add(i, QStringLiteral("Key%1").arg(i));
  c.Remove(QStringLiteral("KEY500"));
  // An int removes by position, not by key: this takes away the first item, whose value is 1.
  c.Remove(1);
  EXPECT_EQ(c.Count(), 998);
  EXPECT_EQ(c.Item(1), 2);
  // The values 2 to 499 fill positions 1 to 498, and 500 is gone, so position 499 holds 501.
  EXPECT_EQ(c.Item(499), 501);
  EXPECT_EQ(c.Item(QStringLiteral("key501")), 501);
  EXPECT_EQ(c.Item(QStringLiteral("Key1000")), 1000);
  EXPECT_EQ(c.keyAt(499), QStringLiteral("Key501"));
  EXPECT_FALSE(c.Exists(QStringLiteral("Key500")));
  int previous = 0;
  for (int v : c) {
    // Strictly rising values show that the two removals left the rest in the order of adding, with
    // none repeated.
    EXPECT_GT(v, previous);
    previous = v;
  }
  c.Clear();
  EXPECT_FALSE(c.Exists(QStringLiteral("Key2")));
  // The key was in use before Clear and is free again, in any letter case.
  c.Add(7, QStringLiteral("key2"));
  EXPECT_EQ(c.Item(QStringLiteral("KEY2")), 7);
}

}  // namespace

#include "com_tests.moc"
