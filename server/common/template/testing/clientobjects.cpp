// The client object of the server tests.
#include "server/common/template/testing/clientobjects.h"

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace servertest {

// Builds the object that a test hands to a server: bag items with a loaded and a current value,
// beside dynamic properties read by name. Loading writes both values of an item, while Bag::set
// writes Value alone on an item already there, so the two differ after a user's change. quiet,
// logIn, load and columns return the object, so that calls can be chained.
TOVCProperty::TOVProperty& Bag::add(const QString& name, const QVariant& loaded, int tovType, bool userDefined) {
  TOVCProperty::TOVProperty* p = bag_.Add(name, tovType, userDefined);
  p->setValue(loaded);
  p->setBeforeValue(loaded);
  return *p;
}

QVariant Bag::value(const QString& name) const {
  const auto* p = find(name);
  return p ? p->Value() : QVariant();
}

void Bag::set(const QString& name, const QVariant& value) {
  auto* p = find(name);
  if (!p) p = &add(name);
  p->setValue(value);
}

template <class Base>
ClientObject<Base>& ClientObject<Base>::quiet(const QString& connectionString, int objectId) {
  this->setProperty("ConnectionString", connectionString);
  this->setProperty("SeqNumber", 0);
  // Null, not an invalid QVariant: that would remove the member.
  this->setProperty("Modified", com::Null());
  this->setProperty("Created", com::Null());
  this->setProperty("LogOperations", false);
  this->setProperty("LanguageId", 5000);
  this->setProperty("ObjectId", objectId);
  this->setProperty("toString", QStringLiteral("test object"));
  this->setProperty("CurrentUserId", QStringLiteral("Admin"));
  this->setProperty("CurrentUserName", QStringLiteral("Admin"));
  this->setProperty("Viewer", false);
  return *this;
}

// Overwrites log-in members that quiet has set and leaves SeqNumber, ObjectId and the dates alone,
// so it can follow a constructor that has already called quiet.
template <class Base>
ClientObject<Base>& ClientObject<Base>::logIn(const QString& connectionString, int languageId, bool logOperations) {
  with("ConnectionString", connectionString);
  with("CurrentUser", 7);
  with("CurrentUserId", QStringLiteral("ann"));
  with("CurrentUserName", QStringLiteral("Ann Berg"));
  with("LanguageId", languageId);
  with("LogOperations", logOperations);
  with("Viewer", false);
  return *this;
}

template <class Base>
ClientObject<Base>& ClientObject<Base>::load(const std::vector<std::pair<QString, QVariant>>& row) {
  for (const auto& [name, value] : row) {
    // Reusing the item lets columns() or an earlier load come first without a second item of the
    // same name.
    if (auto* p = bag_.find(name)) {
      p->setValue(value);
      p->setBeforeValue(value);
    } else {
      bag_.add(name, value);
    }
    // The bag item alone is not enough for code that reads the plain member. A field named
    // "seqnumber" still sets SeqNumber here.
    if (name.compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) == 0) this->setProperty("SeqNumber", value);
    if (name.compare(QLatin1String("Modified"), Qt::CaseInsensitive) == 0) this->setProperty("Modified", value);
  }
  return *this;
}

template <class Base>
void ClientObject<Base>::loadRow(const ado::Recordset& rs) {
  // Value can be read only on a current row; before the first or after the last one, just the
  // names and types of the fields are used.
  const bool row = !rs.Bof() && !rs.Eof();
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const ado::Field f = fields.Item(i);
    // Unlike load, this adds without looking for an item of that name, so it expects a bag that
    // does not hold these fields yet.
    bag_.add(f.Name(), row ? f.Value() : QVariant(), f.Type());
  }
}

template <class Base>
ClientObject<Base>& ClientObject<Base>::columns(const QStringList& names) {
  for (const QString& n : names)
    if (!bag_.find(n)) bag_.add(n);
  return *this;
}

void logOn(com::Session& s, const QString& connectionString, std::int32_t number, const QString& id,
           const QString& name) {
  com::LogonValues v;
  v.connectionString = connectionString;
  v.currentUserNumber = number;
  v.currentUserId = id;
  v.currentUserName = name;
  v.languageId = 5000;
  v.logOperations = true;
  s.setAll(v);
}

// The member definitions are in this file and the header declares both instantiations extern, so a
// further base needs its line here too, or its tests do not link.
template class ClientObject<QObject>;
template class ClientObject<com::Object>;

}  // namespace servertest
