// TOVCApplication.UserSettings: the personal settings of one user (the user's TOVUserSetting
// row of the application settings database), read and written by the TOVSApplication server
// through this object's members.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "client/TOVCApplication/settings.h"
#include "platform/com/object.h"

namespace TOVCApplication {

class UserSettings : public com::Object {
  Q_OBJECT
  Q_CLASSINFO("com.alias:UserSettings", "LoadUserSettings")
  TOVC_SHARED_SETTINGS
  TOVC_SETTING(QString, DatabaseName)
  TOVC_SETTING_AS(QString, CSSName, "UserSettings.CSSName")
  TOVC_SETTING(std::int32_t, TOVUser)  // the user's record number, the key of the row
  TOVC_SETTING_AS(std::int32_t, Number, "UserSettings.Number")
  TOVC_SETTING(QString, LanguageName)
  TOVC_SETTING(std::int32_t, LanguageId)
  TOVC_SETTING(bool, LargeButtons)
  TOVC_SETTING(bool, WarnBeforeDelete)
  TOVC_SETTING(std::int16_t, StartPageActivitityPeriod)
  TOVC_SETTING(bool, Log)
  TOVC_SETTING(bool, ShowToolTip)
  TOVC_SETTING(bool, ShowTipOfTheDay)
  TOVC_SETTING(bool, FavoritesExpanded)
  TOVC_SETTING(bool, ShowStartPage)
  TOVC_SETTING(bool, DontShowAlreadyLoggedOn)
  TOVC_SETTING(std::int32_t, Language)  // record number of the language
  TOVC_SETTING(std::int32_t, Database)  // record number of the database in the catalogue

 public:
  explicit UserSettings(com::Session& session, QObject* parent = nullptr) : com::Object(session, parent) {}

  // The member UserSettings, by that name too (C++ keeps the name for the class, so typed
  // callers name it LoadUserSettings, as on the server): the settings of the user TOVUser from
  // the row; a user without a row gets the defaults of a new user.
  Q_INVOKABLE void LoadUserSettings();
  // The settings into the user's row, made at the first save.
  Q_INVOKABLE void UpdateUserSettings();
};

}  // namespace TOVCApplication
