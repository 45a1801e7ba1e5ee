// The members of TOVCActivity.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCActivity::Application {

inline constexpr char kProgId[] = "TOVCActivity.Application";

inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member HideAnniversaries{u"HideAnniversaries", kProperty};
inline constexpr Member HideBirthdays{u"HideBirthdays", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member CurrentDBName{u"CurrentDBName", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member GetNumberOfUsers{u"GetNumberOfUsers", 0};
inline constexpr Member GetNumberOfRoles{u"GetNumberOfRoles", 0};
inline constexpr Member GetNumberOfRequirements{u"GetNumberOfRequirements", 0};
inline constexpr Member GetNumberOfQualifications{u"GetNumberOfQualifications", 0};
inline constexpr Member GetNumberOfHandbooks{u"GetNumberOfHandbooks", 0};
inline constexpr Member GetNumberOfRegistrations{u"GetNumberOfRegistrations", 0};
inline constexpr Member GetNumberOfNews{u"GetNumberOfNews", 0};
inline constexpr Member GetNumberOfDocuments{u"GetNumberOfDocuments", 0};
inline constexpr Member GetDocuments{u"GetDocuments", 1};
inline constexpr Member GetWorkAnniversaries{u"GetWorkAnniversaries", 1};
inline constexpr Member GetBirthDays{u"GetBirthDays", 1};
inline constexpr Member GetActions{u"GetActions", 1};
inline constexpr Member GetMonthActivities{u"GetMonthActivities", 2};

inline constexpr Member kAll[] = {ObjectId, Viewer, CurrentUser, LanguageId, HideAnniversaries, HideBirthdays,
    LogOperations, SQLServer, ToString, CurrentUserId, CurrentUserName, CurrentDBName, ConnectionString,
    ProgramFolder, GetNumberOfUsers, GetNumberOfRoles, GetNumberOfRequirements, GetNumberOfQualifications,
    GetNumberOfHandbooks, GetNumberOfRegistrations, GetNumberOfNews, GetNumberOfDocuments, GetDocuments,
    GetWorkAnniversaries, GetBirthDays, GetActions, GetMonthActivities};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCActivity::Application
