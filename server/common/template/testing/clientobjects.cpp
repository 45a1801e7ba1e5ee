// The test client objects.
#include "server/common/template/testing/clientobjects.h"

#include "platform/com/variant.h"

namespace servertest {

QObject* Bag::Item(const QVariant& index) const {
  if (index.typeId() == QMetaType::Int || index.typeId() == QMetaType::LongLong) {
    const int i = index.toInt();
    return i >= 1 && i <= Count() ? items_[static_cast<size_t>(i - 1)].get() : nullptr;
  }
  return find(index.toString());
}

Property& Bag::add(const QString& name, const QVariant& value, bool userDefined) {
  auto p = std::make_unique<Property>();
  p->name = name;
  p->value = value;
  p->beforeValue = value;
  p->userDefined = userDefined;
  static const QStringList readOnly{"Image",    "SeqNumber",  "Created",   "CreatedBy",
                                    "Modified", "ModifiedBy", "FolderName"};
  p->readOnly = readOnly.contains(name, Qt::CaseInsensitive);
  items_.push_back(std::move(p));
  return *items_.back();
}

Property* Bag::find(const QString& name) const {
  for (const auto& p : items_)
    if (p->name.compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

QVariant Bag::value(const QString& name) const {
  const Property* p = find(name);
  return p ? p->value : QVariant();
}

void Bag::set(const QString& name, const QVariant& value) {
  Property* p = find(name);
  if (!p) p = &add(name);
  p->value = value;
}

Object::Object(const QString& connectionString, int objectId) {
  setProperty("ConnectionString", connectionString);
  setProperty("SeqNumber", 0);
  // Null, not an invalid QVariant: that would remove the member.
  setProperty("Modified", com::Null());
  setProperty("Created", com::Null());
  setProperty("LogOperations", false);
  setProperty("LanguageId", 5000);
  setProperty("ObjectId", objectId);
  setProperty("toString", QStringLiteral("test object"));
  setProperty("CurrentUserId", QStringLiteral("Admin"));
  setProperty("CurrentUserName", QStringLiteral("Admin"));
  setProperty("Viewer", false);
}

Object& Object::columns(const QStringList& names) {
  for (const QString& n : names)
    if (!bag_.find(n)) bag_.add(n);
  return *this;
}

Object& Object::load(const std::vector<std::pair<QString, QVariant>>& row) {
  for (const auto& [name, value] : row) {
    if (Property* p = bag_.find(name)) {
      p->value = value;
      p->beforeValue = value;
    } else {
      bag_.add(name, value);
    }
    if (name.compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) == 0) setProperty("SeqNumber", value);
    if (name.compare(QLatin1String("Modified"), Qt::CaseInsensitive) == 0) setProperty("Modified", value);
  }
  return *this;
}

}  // namespace servertest
