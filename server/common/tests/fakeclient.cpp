// The small client objects of the server tests.
#include "fakeclient.h"

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace fake {
namespace {
// Stands in for the client objects that the servers read by property name. An object owns a bag,
// the bag owns its items, and an item stores raw values and converts them when they are read.
bool isReadOnlyName(const QString& n) {
  for (const char* r : {"Image", "SeqNumber", "Created", "CreatedBy", "Modified", "ModifiedBy", "FolderName"})
    if (n.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return true;
  return false;
}
bool isText(int t) { return t == 129 || t == 130 || t == 200 || t == 202 || t == 203; }
}  // namespace

// name_ is declared before readOnly_, so it is already filled when the check reads it; the
// parameter has been moved from by then.
Item::Item(QString name, int tovType, bool userDefined)
    : name_(std::move(name)), tovType_(tovType), readOnly_(isReadOnlyName(name_)), userDefined_(userDefined) {}

QVariant Item::converted(const QVariant& v) const {
  // Type 11 turns both Empty and Null into False, while an Empty text stays Empty and only a Null
  // text becomes "".
  if (com::isEmpty(v)) return tovType_ == 11 ? QVariant(false) : v;
  if (com::isNull(v)) {
    if (tovType_ == 11) return false;
    if (isText(tovType_)) return QStringLiteral("");
  }
  return v;
}

QObject* Bag::Item(const QVariant& index) const {
  if (com::isNumericType(index)) {
    const int i = index.toInt();
    // Position 1 is items_[0]; 0 and count() + 1 give nullptr.
    return i >= 1 && i <= count() ? items_[static_cast<size_t>(i - 1)].get() : nullptr;
  }
  return find(index.toString());
}

fake::Item& Bag::add(const QString& name, int tovType, const QVariant& loaded, bool userDefined) {
  items_.push_back(std::make_unique<fake::Item>(name, tovType, userDefined));
  items_.back()->setValue(loaded);
  // Both values start equal, so a new item counts as unchanged until setValue is called.
  items_.back()->setBeforeValue(loaded);
  return *items_.back();
}

fake::Item* Bag::find(const QString& name) const {
  for (const auto& i : items_)
    if (i->name().compare(name, Qt::CaseInsensitive) == 0) return i.get();
  return nullptr;
}

QVariant Object::bagValue(const QString& name) const {
  const auto* i = const_cast<Object*>(this)->bag_.find(name);
  return i ? i->value() : QVariant();
}

void Object::setBagValue(const QString& name, const QVariant& v) {
  if (auto* i = bag_.find(name)) i->setValue(v);
}

void Object::loadRow(const ado::Recordset& rs) {
  // The fields are there even without a row, so a new object still gets an item for each column,
  // with an empty value.
  const bool row = !rs.Bof() && !rs.Eof();
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const ado::Field f = fields.Item(i);
    bag_.add(f.Name(), f.Type(), row ? f.Value() : QVariant());
  }
}

Object& Object::logIn(const QString& connectionString, int languageId, bool logOperations) {
  with("ConnectionString", connectionString);
  with("CurrentUser", 7);
  with("CurrentUserId", QStringLiteral("ann"));
  with("CurrentUserName", QStringLiteral("Ann Berg"));
  with("LanguageId", languageId);
  with("LogOperations", logOperations);
  with("Viewer", false);
  return *this;
}

}  // namespace fake
