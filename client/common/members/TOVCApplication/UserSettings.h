// The members of TOVCApplication.UserSettings that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCApplication::UserSettings {

inline constexpr char kProgId[] = "TOVCApplication.UserSettings";

inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};
inline constexpr Member ApplicationsConnectionString{u"ApplicationsConnectionString", kProperty};
inline constexpr Member DatabasesConnectionString{u"DatabasesConnectionString", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member DatabaseName{u"DatabaseName", kProperty};
inline constexpr Member CSSName{u"CSSName", kProperty};
inline constexpr Member TOVUser{u"TOVUser", kProperty};
inline constexpr Member Number{u"Number", kProperty};
inline constexpr Member LanguageName{u"LanguageName", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LargeButtons{u"LargeButtons", kProperty};
inline constexpr Member WarnBeforeDelete{u"WarnBeforeDelete", kProperty};
inline constexpr Member StartPageActivitityPeriod{u"StartPageActivitityPeriod", kProperty};
inline constexpr Member Log{u"Log", kProperty};
inline constexpr Member ShowToolTip{u"ShowToolTip", kProperty};
inline constexpr Member ShowTipOfTheDay{u"ShowTipOfTheDay", kProperty};
inline constexpr Member FavoritesExpanded{u"FavoritesExpanded", kProperty};
inline constexpr Member ShowStartPage{u"ShowStartPage", kProperty};
inline constexpr Member DontShowAlreadyLoggedOn{u"DontShowAlreadyLoggedOn", kProperty};
inline constexpr Member Language{u"Language", kProperty};
inline constexpr Member Database{u"Database", kProperty};
inline constexpr Member LoadUserSettings{u"LoadUserSettings", 0};
inline constexpr Member UpdateUserSettings{u"UpdateUserSettings", 0};

inline constexpr Member kAll[] = {AppConnectionString, ApplicationsConnectionString, DatabasesConnectionString,
    Viewer, DatabaseName, CSSName, TOVUser, Number, LanguageName, LanguageId, LargeButtons, WarnBeforeDelete,
    StartPageActivitityPeriod, Log, ShowToolTip, ShowTipOfTheDay, FavoritesExpanded, ShowStartPage,
    DontShowAlreadyLoggedOn, Language, Database, LoadUserSettings, UpdateUserSettings};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCApplication::UserSettings
