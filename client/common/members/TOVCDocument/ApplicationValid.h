// The members of TOVCDocument.ApplicationValid that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::ApplicationValid {

inline constexpr char kProgId[] = "TOVCDocument.ApplicationValid";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member NotifyWhenCommentAdded{u"NotifyWhenCommentAdded", kProperty};
inline constexpr Member NotifyWhenResponseAdded{u"NotifyWhenResponseAdded", kProperty};
inline constexpr Member MailSystem{u"MailSystem", kProperty};
inline constexpr Member IPAddress{u"IPAddress", kProperty};
inline constexpr Member Port{u"Port", kProperty};
inline constexpr Member From{u"From", kProperty};
inline constexpr Member ProfilePassword{u"ProfilePassword", kProperty};
inline constexpr Member ProfileName{u"ProfileName", kProperty};
inline constexpr Member DebugMode{u"DebugMode", kProperty};
inline constexpr Member RequiredReading{u"RequiredReading", kProperty};
inline constexpr Member Favorites{u"Favorites", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member Search{u"Search", 7};
inline constexpr Member NumberOfUnreadDocuments{u"NumberOfUnreadDocuments", 0};
inline constexpr Member GetNumberOfUnreadDocumentsBefore{u"GetNumberOfUnreadDocumentsBefore", 1};
inline constexpr Member MyUnreadDocuments{u"MyUnreadDocuments", 1};
inline constexpr Member MyUnreadDocumentsAfter{u"MyUnreadDocumentsAfter", 2};
inline constexpr Member MyUnreadDocumentsBefore{u"MyUnreadDocumentsBefore", 2};
inline constexpr Member GetMyUnreadDocumentBeforeDateFrom{u"GetMyUnreadDocumentBeforeDateFrom", 1};
inline constexpr Member MyFavorites{u"MyFavorites", 1};
inline constexpr Member GetNumberOfMyFavorites{u"GetNumberOfMyFavorites", 0};
inline constexpr Member ViewAllActions{u"ViewAllActions", 0};
inline constexpr Member ViewAllActionsAfter{u"ViewAllActionsAfter", 0};
inline constexpr Member ViewAllActionsBefore{u"ViewAllActionsBefore", 0};
inline constexpr Member GetNumberOfActions{u"GetNumberOfActions", 0};
inline constexpr Member GetNumberOfActionsAfter{u"GetNumberOfActionsAfter", 1};
inline constexpr Member ClearReadStatus{u"ClearReadStatus", 0};
inline constexpr Member GetDocumentsCount{u"GetDocumentsCount", 0};
inline constexpr Member GetDocumentsStageCount{u"GetDocumentsStageCount", 1};
inline constexpr Member GetDocumentsAttachmentTypeCount{u"GetDocumentsAttachmentTypeCount", 1};
inline constexpr Member GetDocumentsCustomTemplateCount{u"GetDocumentsCustomTemplateCount", 0};
inline constexpr Member GetDocumentsCreated{u"GetDocumentsCreated", 1};
inline constexpr Member GetDocumentsActivities{u"GetDocumentsActivities", 1};
inline constexpr Member GetDocumentsApproved{u"GetDocumentsApproved", 1};
inline constexpr Member GetDocumentsSentToHistoric{u"GetDocumentsSentToHistoric", 1};
inline constexpr Member GetDocumentsSentToApproval{u"GetDocumentsSentToApproval", 1};

inline constexpr Member kAll[] = {NotifyWhenCommentAdded, NotifyWhenResponseAdded, MailSystem, IPAddress, Port,
    From, ProfilePassword, ProfileName, DebugMode, RequiredReading, Favorites, ObjectId, ToString, Search,
    NumberOfUnreadDocuments, GetNumberOfUnreadDocumentsBefore, MyUnreadDocuments, MyUnreadDocumentsAfter,
    MyUnreadDocumentsBefore, GetMyUnreadDocumentBeforeDateFrom, MyFavorites, GetNumberOfMyFavorites,
    ViewAllActions, ViewAllActionsAfter, ViewAllActionsBefore, GetNumberOfActions, GetNumberOfActionsAfter,
    ClearReadStatus, GetDocumentsCount, GetDocumentsStageCount, GetDocumentsAttachmentTypeCount,
    GetDocumentsCustomTemplateCount, GetDocumentsCreated, GetDocumentsActivities, GetDocumentsApproved,
    GetDocumentsSentToHistoric, GetDocumentsSentToApproval};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::ApplicationValid
