// The alert service as the configuration utility controls it: the systemd unit
// sorvani-alert.service, queried, started and stopped through systemctl, behind an interface
// that tests replace.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace alertservice {

inline const QString kUnit = QStringLiteral("sorvani-alert.service");

// What a status query found.
struct Status {
  enum class Kind {
    NoManager,    // no service manager to talk to (no systemd, no bus, no systemctl)
    NotFound,     // the manager knows no such unit
    QueryFailed,  // the manager answered, but not with the unit's state
    Known,        // activeState holds the unit's state ("active", "inactive", ...)
  };
  Kind kind = Kind::NoManager;
  QString activeState;
};

class Service {
 public:
  virtual ~Service() = default;
  virtual Status query() = 0;
  // Ask the manager to start or stop the unit, without waiting for it to get there. A refusal
  // is not reported: the next query tells the outcome.
  virtual void start() = 0;
  virtual void stop() = 0;
};

// The unit through systemctl (an argument list, never a shell), which waits at most
// `waitSeconds` for each call.
class Systemd : public Service {
 public:
  explicit Systemd(QString systemctl = QStringLiteral("systemctl"), int waitSeconds = 30);
  Status query() override;
  void start() override;
  void stop() override;

 private:
  QString systemctl_;
  int waitSeconds_;
};

// How the tab shows a status: the text, its colour, and the buttons' states (nothing: as they
// are). The text numbers go through `text` (the utility's texts).
struct Display {
  QString text;
  QColor colour;
  std::optional<bool> startEnabled;
  std::optional<bool> stopEnabled;
};
Display displayOf(const Status& status, const std::function<QString(int)>& text);

}  // namespace alertservice
