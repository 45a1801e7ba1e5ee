// The members of TOVCLog.Log that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCLog::Log {

inline constexpr char kProgId[] = "TOVCLog.Log";

inline constexpr Member TOVProperties{u"TOVProperties", kProperty};
inline constexpr Member SeqNumber{u"SeqNumber", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Image{u"Image", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member OperationDate{u"OperationDate", kProperty};
inline constexpr Member OperatedBy{u"OperatedBy", kProperty};
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Folder, OperationDate, OperatedBy, Enabled,
    Relationships, Save, Delete};

}  // namespace members::TOVCLog::Log
