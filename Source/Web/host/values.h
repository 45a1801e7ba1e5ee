// The viewer's Application and Session variables: named values of any type whose names match
// without regard to case. Booleans count as on only when their text is "True" (any case).
// The Application values are an immutable snapshot that the set-up replaces whole, so no
// request ever reads half old and half new values.
#pragma once

#include <QJsonObject>
#include <QMap>
#include <map>
#include <QSet>
#include <QString>
#include <QVariant>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <mutex>

namespace web {

// Whether two names are the same without regard to case, as QString::compare with
// Qt::CaseInsensitive tells: ASCII names (the viewer's) four characters at a time, others
// through Qt's case folding.
bool sameNameNoCase(QStringView a, QStringView b);

// A name-to-value map with case-blind names and the readers the pages' comparisons use.
class Values {
 public:
  // A name with its hash, made once (the viewer's session keys): looked up without hashing it
  // again. `hash` is hashOf(text).
  struct Named {
    const QString& text;
    std::size_t hash;
  };
  static std::size_t hashOf(QStringView name) { return NoCaseHash{}(name); }

  QVariant value(const QString& name) const {
    const QVariant* v = find(name);
    return v ? *v : QVariant();
  }
  // The value itself, or nullptr when it is not set.
  const QVariant* find(const QString& name) const {
    const auto it = map_.find(QStringView(name));
    return it == map_.end() ? nullptr : &it->second;
  }
  bool contains(const QString& name) const { return map_.find(QStringView(name)) != map_.end(); }
  const QVariant* find(Named name) const {
    const auto it = map_.find(name);
    return it == map_.end() ? nullptr : &it->second;
  }
  // The value as text; "" when it is not set.
  QString text(const QString& name) const { return textOf(find(name)); }
  QString text(Named name) const { return textOf(find(name)); }
  // The value as a whole number; 0 when it is not set or not a number.
  qint64 number(const QString& name) const { return numberOf(find(name)); }
  qint64 number(Named name) const { return numberOf(find(name)); }
  // True when the value, as text, is "True" in any case ("1" and "-1" count too).
  bool flag(const QString& name) const { return flagOf(find(name)); }
  bool flag(Named name) const { return flagOf(find(name)); }
  // Sets the value; returns whether it changed.
  bool set(const QString& name, const QVariant& value) { return set(Named{name, hashOf(name)}, value); }
  bool set(Named name, const QVariant& value);
  void remove(const QString& name) {
    if (const auto it = map_.find(QStringView(name)); it != map_.end()) map_.erase(it);
  }

  // Each value under its name as first set, with its JSON type (bool, number, text).
  QJsonObject toJson() const;
  static Values fromJson(const QJsonObject& json);

 protected:
  // Names compared without regard to case, with no copy made for a look-up. Every request
  // looks up some thirty values, so ASCII names (all of the viewer's) are compared and hashed
  // four characters at a time; others go through Qt's case folding.
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const;
    bool operator()(Named a, QStringView b) const { return (*this)(QStringView(a.text), b); }
    bool operator()(QStringView a, Named b) const { return (*this)(a, QStringView(b.text)); }
  };
  struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(QStringView s) const;
    std::size_t operator()(Named n) const { return n.hash; }
  };

 private:
  static QString textOf(const QVariant* v);
  static qint64 numberOf(const QVariant* v);
  static bool flagOf(const QVariant* v);
  std::unordered_map<QString, QVariant, NoCaseHash, NoCaseEqual> map_;  // the name as first set -> value
};

class Application : public Values {};

// The Application snapshot of the process: read by every request, replaced whole by the set-up.
class ApplicationStore {
 public:
  ApplicationStore() : current_(std::make_shared<const Application>()) {}
  std::shared_ptr<const Application> current() const {
    std::lock_guard lock(mutex_);
    return current_;
  }
  void replace(std::shared_ptr<const Application> next) {
    std::lock_guard lock(mutex_);
    current_ = std::move(next);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Application> current_;
};

// The Session variables of one web session. A name that holds "password" is never kept: the
// session is stored in the database and must hold no password.
class SessionState : public Values {
 public:
  bool set(const QString& name, const QVariant& value);
  // A value that changes with every page (the address history): kept, and stored with the
  // session's next write, but on its own it writes nothing.
  void setPassing(const QString& name, const QVariant& value) { setPassing(Named{name, hashOf(name)}, value); }
  void setPassing(Named name, const QVariant& value);
  // The values as the store keeps them: a connection string's password item is left out (the
  // web class builds the string again from the configuration). Without the passing values it
  // is what decides whether the row must be written.
  QJsonObject toStoredJson(bool withPassing = true) const;
  // A stored form without the values that are passing in this state: what a row read from the
  // store (which does not tell them apart) is compared by.
  QJsonObject withoutPassing(QJsonObject stored) const;
  bool changed() const { return changed_; }
  void markSaved() { changed_ = false; }

 private:
  bool changed_ = false;
  std::unordered_set<QString, NoCaseHash, NoCaseEqual> passing_;  // names, compared as the values' are
};

}  // namespace web
