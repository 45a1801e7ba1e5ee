// Every ProgID's member header, and the table of them that the members test walks.
#pragma once

#include <span>

#include "client/common/members/TOVCActivity/Application.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCDataAnalysis/Folders.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDatabase/Application.h"
#include "client/common/members/TOVCDatabase/Database.h"
#include "client/common/members/TOVCDatabase/Databases.h"
#include "client/common/members/TOVCDatabase/Folder.h"
#include "client/common/members/TOVCDatabase/Folders.h"
#include "client/common/members/TOVCDocument/Action.h"
#include "client/common/members/TOVCDocument/Actions.h"
#include "client/common/members/TOVCDocument/ApplicationApproved.h"
#include "client/common/members/TOVCDocument/ApplicationDraft.h"
#include "client/common/members/TOVCDocument/ApplicationHistoric.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCDocument/Approval.h"
#include "client/common/members/TOVCDocument/Approvals.h"
#include "client/common/members/TOVCDocument/Comment.h"
#include "client/common/members/TOVCDocument/Comments.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/TOVCField/Application.h"
#include "client/common/members/TOVCField/Field.h"
#include "client/common/members/TOVCField/Fields.h"
#include "client/common/members/TOVCField/Folder.h"
#include "client/common/members/TOVCField/Folders.h"
#include "client/common/members/TOVCHandbook/Application.h"
#include "client/common/members/TOVCHandbook/Folder.h"
#include "client/common/members/TOVCHandbook/Folders.h"
#include "client/common/members/TOVCHandbook/HandbookCopy.h"
#include "client/common/members/TOVCHandbook/HandbookCopys.h"
#include "client/common/members/TOVCHandbookDocument/Application.h"
#include "client/common/members/TOVCHandbookDocument/Folder.h"
#include "client/common/members/TOVCHandbookDocument/Folders.h"
#include "client/common/members/TOVCHandbookDocument/HandbookDocument.h"
#include "client/common/members/TOVCHandbookDocument/HandbookDocuments.h"
#include "client/common/members/TOVCHandbookUser/Application.h"
#include "client/common/members/TOVCHandbookUser/Folder.h"
#include "client/common/members/TOVCHandbookUser/Folders.h"
#include "client/common/members/TOVCHandbookUser/HandbookUser.h"
#include "client/common/members/TOVCHandbookUser/HandbookUsers.h"
#include "client/common/members/TOVCLog/Application.h"
#include "client/common/members/TOVCLog/Folder.h"
#include "client/common/members/TOVCLog/Folders.h"
#include "client/common/members/TOVCLog/Log.h"
#include "client/common/members/TOVCLog/Logs.h"
#include "client/common/members/TOVCNews/Application.h"
#include "client/common/members/TOVCNews/Folder.h"
#include "client/common/members/TOVCNews/Folders.h"
#include "client/common/members/TOVCNews/NewsItem.h"
#include "client/common/members/TOVCNews/NewsItems.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/TOVCQualification/Application.h"
#include "client/common/members/TOVCQualification/Folder.h"
#include "client/common/members/TOVCQualification/Folders.h"
#include "client/common/members/TOVCQualification/Qualification.h"
#include "client/common/members/TOVCQualification/Qualifications.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCRelationship/Relationships.h"
#include "client/common/members/TOVCRight/Application.h"
#include "client/common/members/TOVCRight/Folder.h"
#include "client/common/members/TOVCRight/Folders.h"
#include "client/common/members/TOVCRight/Right.h"
#include "client/common/members/TOVCRight/Rights.h"
#include "client/common/members/TOVCRight/User.h"
#include "client/common/members/TOVCRight/Users.h"
#include "client/common/members/TOVCRole/Application.h"
#include "client/common/members/TOVCRole/Folder.h"
#include "client/common/members/TOVCRole/Folders.h"
#include "client/common/members/TOVCRole/Role.h"
#include "client/common/members/TOVCRole/Roles.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/Folder.h"
#include "client/common/members/TOVCUser/Folders.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/TOVCUser/Users.h"
#include "client/common/members/TOVCView/View.h"
#include "client/common/members/TOVCView/Views.h"
#include "client/common/members/TOVCRequirement/Application.h"
#include "client/common/members/TOVCRequirement/Folder.h"
#include "client/common/members/TOVCRequirement/Folders.h"
#include "client/common/members/TOVCRequirement/Requirement.h"
#include "client/common/members/TOVCRequirement/Requirements.h"
#include "client/common/members/TOVCWordlist/Application.h"
#include "client/common/members/TOVCWordlist/Folder.h"
#include "client/common/members/TOVCWordlist/Folders.h"
#include "client/common/members/TOVCWordlist/Wordlist.h"
#include "client/common/members/TOVCWordlist/Wordlists.h"

namespace members {

// Collects the kMembers rows of the class headers into one compile-time table, so a test can walk
// the classes without naming them. A row carries the ProgID, the class's own list and, where the
// class has one, the list shared by its kind. A new class needs both its include and a row here:
// an include alone still compiles, but the walk passes the class by. TOVCProperty.TOVProperty is
// included without a row because it has no ProgID; the generator reaches it through the Add of
// TOVCProperty.TOVProperties. Rows follow the order of the includes, which is not strictly
// alphabetical.
inline constexpr ProgIdMembers kProgIds[] = {
    members::TOVCActivity::Application::kMembers,
    members::TOVCApplication::Application::kMembers,
    members::TOVCApplication::UserSettings::kMembers,
    members::TOVCDataAnalysis::Application::kMembers,
    members::TOVCDataAnalysis::Folder::kMembers,
    members::TOVCDataAnalysis::Folders::kMembers,
    members::TOVCDataAnalysis::Registration::kMembers,
    members::TOVCDataAnalysis::Registrations::kMembers,
    members::TOVCDatabase::Application::kMembers,
    members::TOVCDatabase::Database::kMembers,
    members::TOVCDatabase::Databases::kMembers,
    members::TOVCDatabase::Folder::kMembers,
    members::TOVCDatabase::Folders::kMembers,
    members::TOVCDocument::Action::kMembers,
    members::TOVCDocument::Actions::kMembers,
    members::TOVCDocument::ApplicationApproved::kMembers,
    members::TOVCDocument::ApplicationDraft::kMembers,
    members::TOVCDocument::ApplicationHistoric::kMembers,
    members::TOVCDocument::ApplicationValid::kMembers,
    members::TOVCDocument::Approval::kMembers,
    members::TOVCDocument::Approvals::kMembers,
    members::TOVCDocument::Comment::kMembers,
    members::TOVCDocument::Comments::kMembers,
    members::TOVCDocument::Document::kMembers,
    members::TOVCDocument::Documents::kMembers,
    members::TOVCDocument::Folder::kMembers,
    members::TOVCDocument::Folders::kMembers,
    members::TOVCDocument::WorkflowStep::kMembers,
    members::TOVCDocument::WorkflowSteps::kMembers,
    members::TOVCField::Application::kMembers,
    members::TOVCField::Field::kMembers,
    members::TOVCField::Fields::kMembers,
    members::TOVCField::Folder::kMembers,
    members::TOVCField::Folders::kMembers,
    members::TOVCHandbook::Application::kMembers,
    members::TOVCHandbook::Folder::kMembers,
    members::TOVCHandbook::Folders::kMembers,
    members::TOVCHandbook::HandbookCopy::kMembers,
    members::TOVCHandbook::HandbookCopys::kMembers,
    members::TOVCHandbookDocument::Application::kMembers,
    members::TOVCHandbookDocument::Folder::kMembers,
    members::TOVCHandbookDocument::Folders::kMembers,
    members::TOVCHandbookDocument::HandbookDocument::kMembers,
    members::TOVCHandbookDocument::HandbookDocuments::kMembers,
    members::TOVCHandbookUser::Application::kMembers,
    members::TOVCHandbookUser::Folder::kMembers,
    members::TOVCHandbookUser::Folders::kMembers,
    members::TOVCHandbookUser::HandbookUser::kMembers,
    members::TOVCHandbookUser::HandbookUsers::kMembers,
    members::TOVCLog::Application::kMembers,
    members::TOVCLog::Folder::kMembers,
    members::TOVCLog::Folders::kMembers,
    members::TOVCLog::Log::kMembers,
    members::TOVCLog::Logs::kMembers,
    members::TOVCNews::Application::kMembers,
    members::TOVCNews::Folder::kMembers,
    members::TOVCNews::Folders::kMembers,
    members::TOVCNews::NewsItem::kMembers,
    members::TOVCNews::NewsItems::kMembers,
    members::TOVCPermission::Permission::kMembers,
    members::TOVCProperty::TOVProperties::kMembers,
    members::TOVCQualification::Application::kMembers,
    members::TOVCQualification::Folder::kMembers,
    members::TOVCQualification::Folders::kMembers,
    members::TOVCQualification::Qualification::kMembers,
    members::TOVCQualification::Qualifications::kMembers,
    members::TOVCRelationship::Relationship::kMembers,
    members::TOVCRelationship::Relationships::kMembers,
    members::TOVCRight::Application::kMembers,
    members::TOVCRight::Folder::kMembers,
    members::TOVCRight::Folders::kMembers,
    members::TOVCRight::Right::kMembers,
    members::TOVCRight::Rights::kMembers,
    members::TOVCRight::User::kMembers,
    members::TOVCRight::Users::kMembers,
    members::TOVCRole::Application::kMembers,
    members::TOVCRole::Folder::kMembers,
    members::TOVCRole::Folders::kMembers,
    members::TOVCRole::Role::kMembers,
    members::TOVCRole::Roles::kMembers,
    members::TOVCUser::Application::kMembers,
    members::TOVCUser::Folder::kMembers,
    members::TOVCUser::Folders::kMembers,
    members::TOVCUser::User::kMembers,
    members::TOVCUser::Users::kMembers,
    members::TOVCView::View::kMembers,
    members::TOVCView::Views::kMembers,
    members::TOVCRequirement::Application::kMembers,
    members::TOVCRequirement::Folder::kMembers,
    members::TOVCRequirement::Folders::kMembers,
    members::TOVCRequirement::Requirement::kMembers,
    members::TOVCRequirement::Requirements::kMembers,
    members::TOVCWordlist::Application::kMembers,
    members::TOVCWordlist::Folder::kMembers,
    members::TOVCWordlist::Folders::kMembers,
    members::TOVCWordlist::Wordlist::kMembers,
    members::TOVCWordlist::Wordlists::kMembers,
};

}  // namespace members
