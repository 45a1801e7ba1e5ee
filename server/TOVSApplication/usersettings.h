// TOVSApplication.UserSettings: the settings of one user (one TOVUserSetting row of the
// application settings database), loaded into and saved from the client's settings object `o`.
#pragma once

#include <QObject>

namespace TOVSApplication {

class UserSettings : public QObject {
  Q_OBJECT
 public:
  UserSettings() = default;

  // Takes the language and the database from their names when the names are found, then
  // writes the user's row, creating it at the first save. A member of the wrong type raises and
  // nothing is written; a failure of the write is raised as its plain code.
  void UpdateUserSettings(QObject* o);
  // The member UserSettings (C++ keeps that name for the class): assigns the user's
  // settings to o, with the database's name; a user without a row gets the five defaults of a
  // new user and keeps every other value.
  void LoadUserSettings(QObject* o);
};

}  // namespace TOVSApplication
