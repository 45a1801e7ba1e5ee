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
#include <memory>
#include <mutex>

namespace web {

// A name-to-value map with case-blind names and the readers the Parts' comparisons use.
class Values {
 public:
  QVariant value(const QString& name) const {
    const auto it = map_.find(QStringView(name));
    return it == map_.end() ? QVariant() : it->second;
  }
  bool contains(const QString& name) const { return map_.find(QStringView(name)) != map_.end(); }
  // The value as text; "" when it is not set.
  QString text(const QString& name) const;
  // The value as a whole number; 0 when it is not set or not a number.
  qint64 number(const QString& name) const;
  // True when the value, as text, is "True" in any case ("1" and "-1" count too).
  bool flag(const QString& name) const;
  // Sets the value; returns whether it changed.
  bool set(const QString& name, const QVariant& value);
  void remove(const QString& name) {
    if (const auto it = map_.find(QStringView(name)); it != map_.end()) map_.erase(it);
  }

  // Each value under its name as first set, with its JSON type (bool, number, text).
  QJsonObject toJson() const;
  static Values fromJson(const QJsonObject& json);

 private:
  // Names compared without regard to case, with no copy made for a look-up.
  // Names equal without regard to case (as QStringView::compare folds them), by a quick path
  // for ASCII names, which all of the viewer's are; the hash folds alike.
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const {
      if (a.size() != b.size()) return false;
      for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if ((x | y) >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
      }
      return true;
    }
  };
  struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(QStringView s) const {
      std::size_t h = 14695981039346656037ull;
      for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t u = s[i].unicode();
        if (u < 0x80) {
          if (u >= 'A' && u <= 'Z') u += 32;
        } else if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
          u = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(u), s[++i].unicode()));
        } else {
          u = QChar::toCaseFolded(u);
        }
        h = (h ^ u) * 1099511628211ull;
      }
      return h;
    }
  };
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
  void setPassing(const QString& name, const QVariant& value);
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
  QSet<QString> passing_;  // lower-case names
};

}  // namespace web
