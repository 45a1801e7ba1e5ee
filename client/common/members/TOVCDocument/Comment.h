// The members of TOVCDocument.Comment that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Comment {

inline constexpr char kProgId[] = "TOVCDocument.Comment";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Document{u"Document", kProperty};
inline constexpr Member VersionInfo{u"VersionInfo", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member Comments{u"Comments", kProperty};
inline constexpr Member CommentEnabled{u"CommentEnabled", kProperty};
inline constexpr Member ResponseEnabled{u"ResponseEnabled", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member TOVUser{u"TOVUser", kProperty};
inline constexpr Member CommentUserId{u"CommentUserId", kProperty};
inline constexpr Member CommentUserName{u"CommentUserName", kProperty};
inline constexpr Member CommentDate{u"CommentDate", kProperty};
inline constexpr Member Comment{u"Comment", kProperty};
inline constexpr Member CommentPreview{u"CommentPreview", kProperty};
inline constexpr Member ResponsePreview{u"ResponsePreview", kProperty};
inline constexpr Member Responser{u"Responser", kProperty};
inline constexpr Member ResponserId{u"ResponserId", kProperty};
inline constexpr Member ResponserName{u"ResponserName", kProperty};
inline constexpr Member ResponseDate{u"ResponseDate", kProperty};
inline constexpr Member Response{u"Response", kProperty};
inline constexpr Member NotifyAuthorFooter{u"NotifyAuthorFooter", kProperty};
inline constexpr Member ChangesString{u"ChangesString", kProperty};
inline constexpr Member CommentString{u"CommentString", kProperty};
inline constexpr Member DocumentDataString{u"DocumentDataString", 1};
inline constexpr Member NewCommentNotificationString{u"NewCommentNotificationString", 1};
inline constexpr Member ResponseToCommentNotificationString{u"ResponseToCommentNotificationString", 1};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};

inline constexpr Member kAll[] = {Document, VersionInfo, CurrentUser, Comments, CommentEnabled, ResponseEnabled,
    Modified, ModifiedBy, Name, TOVUser, CommentUserId, CommentUserName, CommentDate, Comment, CommentPreview,
    ResponsePreview, Responser, ResponserId, ResponserName, ResponseDate, Response, NotifyAuthorFooter,
    ChangesString, CommentString, DocumentDataString, NewCommentNotificationString,
    ResponseToCommentNotificationString, Save, Delete, GetRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Comment
