// The web session's values as the viewer keeps them: each value's name and type declared once
// (sv::UserNo is a number, sv::Online a flag, sv::ConnectionString a text), read and written
// through ViewerSession by its key. The values stay under their names in the session's store.
#pragma once

#include <QString>
#include <QVariant>
#include <type_traits>

#include "Source/Web/host/values.h"

namespace TOVViewer {

// A value of the session, read as T.
template <typename T>
struct SessionKey {
  explicit SessionKey(QString n) : name(std::move(n)), hash(web::Values::hashOf(name)) {}
  QString name;
  std::size_t hash;  // of the name, made once: some sixty look-ups a request
  web::Values::Named named() const { return {name, hash}; }
};

namespace sv {
using namespace Qt::StringLiterals;
// The log-on: the user, the data connection and its engine, the administrator's right.
inline const SessionKey<bool> Online{u"Online"_s};
inline const SessionKey<qint64> UserNo{u"UserNo"_s};
inline const SessionKey<QString> UserId{u"UserId"_s};
inline const SessionKey<QString> UserName{u"UserName"_s};
inline const SessionKey<bool> Admin{u"Admin"_s};
inline const SessionKey<QString> ConnectionString{u"ConnectionString"_s};
inline const SessionKey<bool> SQLServer{u"SQLServer"_s};
inline const SessionKey<QString> DatabaseName{u"DatabaseName"_s};
inline const SessionKey<QString> Location{u"Location"_s};
// The language and the theme.
inline const SessionKey<qint64> LanguageId{u"LanguageId"_s};
inline const SessionKey<QString> LanguageName{u"LanguageName"_s};
inline const SessionKey<QString> CSSName{u"CSSName"_s};
// The navigation: the module, the left panel's kept menu, the address history, the page's
// record, its sort, and a comment's save pending.
inline const SessionKey<qint64> ModuleId{u"ModuleId"_s};
inline const SessionKey<QString> Menu{u"Menu"_s};
inline const SessionKey<QString> CurrentURL{u"CurrentURL"_s};
inline const SessionKey<QString> PreviousURL{u"PreviousURL"_s};
inline const SessionKey<QString> PreviousPreviousURL{u"PreviousPreviousURL"_s};
inline const SessionKey<QString> SeqNumber{u"SeqNumber"_s};
inline const SessionKey<QString> SortColumn{u"SortColumn"_s};
inline const SessionKey<bool> SortAsc{u"SortAsc"_s};
inline const SessionKey<bool> Update{u"Update"_s};
// The search panel: the text, and its subfolders and all-folders boxes.
inline const SessionKey<QString> SF{u"SF"_s};
inline const SessionKey<bool> SSF{u"SSF"_s};
inline const SessionKey<bool> SA{u"SA"_s};
// The registration page last opened, which its form's post must match.
inline const SessionKey<qint64> RegistrationView{u"RegistrationView"_s};
inline const SessionKey<qint64> RegistrationFolder{u"RegistrationFolder"_s};
inline const SessionKey<qint64> RegistrationDataStructure{u"RegistrationDataStructure"_s};
inline const SessionKey<qint64> RegistrationSeqNumber{u"RegistrationSeqNumber"_s};
inline const SessionKey<qint64> RegistrationParent{u"RegistrationParent"_s};
inline const SessionKey<qint64> RegistrationForm{u"RegistrationForm"_s};
inline const SessionKey<qint64> RegistrationUser{u"RegistrationUser"_s};
inline const SessionKey<QString> RegistrationContext{u"RegistrationContext"_s};
}  // namespace sv

class ViewerSession {
 public:
  explicit ViewerSession(web::SessionState& values) : values_(values) {}

  template <typename T>
  T get(const SessionKey<T>& key) const {
    if constexpr (std::is_same_v<T, bool>)
      return values_.flag(key.named());
    else if constexpr (std::is_same_v<T, qint64>)
      return values_.number(key.named());
    else
      return values_.text(key.named());
  }
  // The value as text, whatever its type ("" when it is not there).
  template <typename T>
  QString text(const SessionKey<T>& key) const {
    return values_.text(key.named());
  }
  template <typename T, typename V>
  void set(const SessionKey<T>& key, const V& value) const {
    static_assert(std::is_convertible_v<V, T>, "a session value of another type");
    values_.set(key.name, value);
  }
  // A value that changes with every page: it goes to the store with the session's next write.
  template <typename T, typename V>
  void pass(const SessionKey<T>& key, const V& value) const {
    static_assert(std::is_convertible_v<V, T>, "a session value of another type");
    values_.setPassing(key.named(), value);
  }
  // The classic reader of a value by its name, as text ("" when it is not there).
  QString GetSessionVariable(const QString& sName) const { return values_.text(sName); }
  // The store itself, for the viewer's own marks (the pending message, the pending export).
  web::SessionState& values() const { return values_; }

 private:
  web::SessionState& values_;
};

}  // namespace TOVViewer
