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

struct ProgIdMembers {
  const char* progId;
  std::span<const Member> members;  // its own
  std::span<const Member> shared = {};  // those of its kind in the template
};

inline constexpr ProgIdMembers kProgIds[] = {
    {members::TOVCActivity::Application::kProgId, members::TOVCActivity::Application::kAll},
    {members::TOVCApplication::Application::kProgId, members::TOVCApplication::Application::kAll},
    {members::TOVCApplication::UserSettings::kProgId, members::TOVCApplication::UserSettings::kAll},
    {members::TOVCDataAnalysis::Application::kProgId, members::TOVCDataAnalysis::Application::kAll, members::TOVCDataAnalysis::Application::kShared},
    {members::TOVCDataAnalysis::Folder::kProgId, members::TOVCDataAnalysis::Folder::kAll, members::TOVCDataAnalysis::Folder::kShared},
    {members::TOVCDataAnalysis::Folders::kProgId, members::TOVCDataAnalysis::Folders::kAll, members::TOVCDataAnalysis::Folders::kShared},
    {members::TOVCDataAnalysis::Registration::kProgId, members::TOVCDataAnalysis::Registration::kAll, members::TOVCDataAnalysis::Registration::kShared},
    {members::TOVCDataAnalysis::Registrations::kProgId, members::TOVCDataAnalysis::Registrations::kAll, members::TOVCDataAnalysis::Registrations::kShared},
    {members::TOVCDatabase::Application::kProgId, members::TOVCDatabase::Application::kAll, members::TOVCDatabase::Application::kShared},
    {members::TOVCDatabase::Database::kProgId, members::TOVCDatabase::Database::kAll, members::TOVCDatabase::Database::kShared},
    {members::TOVCDatabase::Databases::kProgId, members::TOVCDatabase::Databases::kAll, members::TOVCDatabase::Databases::kShared},
    {members::TOVCDatabase::Folder::kProgId, members::TOVCDatabase::Folder::kAll, members::TOVCDatabase::Folder::kShared},
    {members::TOVCDatabase::Folders::kProgId, members::TOVCDatabase::Folders::kAll, members::TOVCDatabase::Folders::kShared},
    {members::TOVCDocument::Action::kProgId, members::TOVCDocument::Action::kAll, members::TOVCDocument::Action::kShared},
    {members::TOVCDocument::Actions::kProgId, members::TOVCDocument::Actions::kAll, members::TOVCDocument::Actions::kShared},
    {members::TOVCDocument::ApplicationApproved::kProgId, members::TOVCDocument::ApplicationApproved::kAll, members::TOVCDocument::ApplicationApproved::kShared},
    {members::TOVCDocument::ApplicationDraft::kProgId, members::TOVCDocument::ApplicationDraft::kAll, members::TOVCDocument::ApplicationDraft::kShared},
    {members::TOVCDocument::ApplicationHistoric::kProgId, members::TOVCDocument::ApplicationHistoric::kAll, members::TOVCDocument::ApplicationHistoric::kShared},
    {members::TOVCDocument::ApplicationValid::kProgId, members::TOVCDocument::ApplicationValid::kAll, members::TOVCDocument::ApplicationValid::kShared},
    {members::TOVCDocument::Approval::kProgId, members::TOVCDocument::Approval::kAll, members::TOVCDocument::Approval::kShared},
    {members::TOVCDocument::Approvals::kProgId, members::TOVCDocument::Approvals::kAll, members::TOVCDocument::Approvals::kShared},
    {members::TOVCDocument::Comment::kProgId, members::TOVCDocument::Comment::kAll, members::TOVCDocument::Comment::kShared},
    {members::TOVCDocument::Comments::kProgId, members::TOVCDocument::Comments::kAll, members::TOVCDocument::Comments::kShared},
    {members::TOVCDocument::Document::kProgId, members::TOVCDocument::Document::kAll, members::TOVCDocument::Document::kShared},
    {members::TOVCDocument::Documents::kProgId, members::TOVCDocument::Documents::kAll, members::TOVCDocument::Documents::kShared},
    {members::TOVCDocument::Folder::kProgId, members::TOVCDocument::Folder::kAll, members::TOVCDocument::Folder::kShared},
    {members::TOVCDocument::Folders::kProgId, members::TOVCDocument::Folders::kAll, members::TOVCDocument::Folders::kShared},
    {members::TOVCDocument::WorkflowStep::kProgId, members::TOVCDocument::WorkflowStep::kAll, members::TOVCDocument::WorkflowStep::kShared},
    {members::TOVCDocument::WorkflowSteps::kProgId, members::TOVCDocument::WorkflowSteps::kAll, members::TOVCDocument::WorkflowSteps::kShared},
    {members::TOVCField::Application::kProgId, members::TOVCField::Application::kAll, members::TOVCField::Application::kShared},
    {members::TOVCField::Field::kProgId, members::TOVCField::Field::kAll, members::TOVCField::Field::kShared},
    {members::TOVCField::Fields::kProgId, members::TOVCField::Fields::kAll, members::TOVCField::Fields::kShared},
    {members::TOVCField::Folder::kProgId, members::TOVCField::Folder::kAll, members::TOVCField::Folder::kShared},
    {members::TOVCField::Folders::kProgId, members::TOVCField::Folders::kAll, members::TOVCField::Folders::kShared},
    {members::TOVCHandbook::Application::kProgId, members::TOVCHandbook::Application::kAll, members::TOVCHandbook::Application::kShared},
    {members::TOVCHandbook::Folder::kProgId, members::TOVCHandbook::Folder::kAll, members::TOVCHandbook::Folder::kShared},
    {members::TOVCHandbook::Folders::kProgId, members::TOVCHandbook::Folders::kAll, members::TOVCHandbook::Folders::kShared},
    {members::TOVCHandbook::HandbookCopy::kProgId, members::TOVCHandbook::HandbookCopy::kAll, members::TOVCHandbook::HandbookCopy::kShared},
    {members::TOVCHandbook::HandbookCopys::kProgId, members::TOVCHandbook::HandbookCopys::kAll, members::TOVCHandbook::HandbookCopys::kShared},
    {members::TOVCHandbookDocument::Application::kProgId, members::TOVCHandbookDocument::Application::kAll, members::TOVCHandbookDocument::Application::kShared},
    {members::TOVCHandbookDocument::Folder::kProgId, members::TOVCHandbookDocument::Folder::kAll, members::TOVCHandbookDocument::Folder::kShared},
    {members::TOVCHandbookDocument::Folders::kProgId, members::TOVCHandbookDocument::Folders::kAll, members::TOVCHandbookDocument::Folders::kShared},
    {members::TOVCHandbookDocument::HandbookDocument::kProgId, members::TOVCHandbookDocument::HandbookDocument::kAll, members::TOVCHandbookDocument::HandbookDocument::kShared},
    {members::TOVCHandbookDocument::HandbookDocuments::kProgId, members::TOVCHandbookDocument::HandbookDocuments::kAll, members::TOVCHandbookDocument::HandbookDocuments::kShared},
    {members::TOVCHandbookUser::Application::kProgId, members::TOVCHandbookUser::Application::kAll, members::TOVCHandbookUser::Application::kShared},
    {members::TOVCHandbookUser::Folder::kProgId, members::TOVCHandbookUser::Folder::kAll, members::TOVCHandbookUser::Folder::kShared},
    {members::TOVCHandbookUser::Folders::kProgId, members::TOVCHandbookUser::Folders::kAll, members::TOVCHandbookUser::Folders::kShared},
    {members::TOVCHandbookUser::HandbookUser::kProgId, members::TOVCHandbookUser::HandbookUser::kAll, members::TOVCHandbookUser::HandbookUser::kShared},
    {members::TOVCHandbookUser::HandbookUsers::kProgId, members::TOVCHandbookUser::HandbookUsers::kAll, members::TOVCHandbookUser::HandbookUsers::kShared},
    {members::TOVCLog::Application::kProgId, members::TOVCLog::Application::kAll, members::TOVCLog::Application::kShared},
    {members::TOVCLog::Folder::kProgId, members::TOVCLog::Folder::kAll, members::TOVCLog::Folder::kShared},
    {members::TOVCLog::Folders::kProgId, members::TOVCLog::Folders::kAll, members::TOVCLog::Folders::kShared},
    {members::TOVCLog::Log::kProgId, members::TOVCLog::Log::kAll, members::TOVCLog::Log::kShared},
    {members::TOVCLog::Logs::kProgId, members::TOVCLog::Logs::kAll, members::TOVCLog::Logs::kShared},
    {members::TOVCNews::Application::kProgId, members::TOVCNews::Application::kAll, members::TOVCNews::Application::kShared},
    {members::TOVCNews::Folder::kProgId, members::TOVCNews::Folder::kAll, members::TOVCNews::Folder::kShared},
    {members::TOVCNews::Folders::kProgId, members::TOVCNews::Folders::kAll, members::TOVCNews::Folders::kShared},
    {members::TOVCNews::NewsItem::kProgId, members::TOVCNews::NewsItem::kAll, members::TOVCNews::NewsItem::kShared},
    {members::TOVCNews::NewsItems::kProgId, members::TOVCNews::NewsItems::kAll, members::TOVCNews::NewsItems::kShared},
    {members::TOVCPermission::Permission::kProgId, members::TOVCPermission::Permission::kAll},
    {members::TOVCProperty::TOVProperties::kProgId, members::TOVCProperty::TOVProperties::kAll},
    {members::TOVCQualification::Application::kProgId, members::TOVCQualification::Application::kAll, members::TOVCQualification::Application::kShared},
    {members::TOVCQualification::Folder::kProgId, members::TOVCQualification::Folder::kAll, members::TOVCQualification::Folder::kShared},
    {members::TOVCQualification::Folders::kProgId, members::TOVCQualification::Folders::kAll, members::TOVCQualification::Folders::kShared},
    {members::TOVCQualification::Qualification::kProgId, members::TOVCQualification::Qualification::kAll, members::TOVCQualification::Qualification::kShared},
    {members::TOVCQualification::Qualifications::kProgId, members::TOVCQualification::Qualifications::kAll, members::TOVCQualification::Qualifications::kShared},
    {members::TOVCRelationship::Relationship::kProgId, members::TOVCRelationship::Relationship::kAll},
    {members::TOVCRelationship::Relationships::kProgId, members::TOVCRelationship::Relationships::kAll},
    {members::TOVCRight::Application::kProgId, members::TOVCRight::Application::kAll, members::TOVCRight::Application::kShared},
    {members::TOVCRight::Folder::kProgId, members::TOVCRight::Folder::kAll, members::TOVCRight::Folder::kShared},
    {members::TOVCRight::Folders::kProgId, members::TOVCRight::Folders::kAll, members::TOVCRight::Folders::kShared},
    {members::TOVCRight::Right::kProgId, members::TOVCRight::Right::kAll, members::TOVCRight::Right::kShared},
    {members::TOVCRight::Rights::kProgId, members::TOVCRight::Rights::kAll, members::TOVCRight::Rights::kShared},
    {members::TOVCRight::User::kProgId, members::TOVCRight::User::kAll, members::TOVCRight::User::kShared},
    {members::TOVCRight::Users::kProgId, members::TOVCRight::Users::kAll, members::TOVCRight::Users::kShared},
    {members::TOVCRole::Application::kProgId, members::TOVCRole::Application::kAll, members::TOVCRole::Application::kShared},
    {members::TOVCRole::Folder::kProgId, members::TOVCRole::Folder::kAll, members::TOVCRole::Folder::kShared},
    {members::TOVCRole::Folders::kProgId, members::TOVCRole::Folders::kAll, members::TOVCRole::Folders::kShared},
    {members::TOVCRole::Role::kProgId, members::TOVCRole::Role::kAll, members::TOVCRole::Role::kShared},
    {members::TOVCRole::Roles::kProgId, members::TOVCRole::Roles::kAll, members::TOVCRole::Roles::kShared},
    {members::TOVCUser::Application::kProgId, members::TOVCUser::Application::kAll, members::TOVCUser::Application::kShared},
    {members::TOVCUser::Folder::kProgId, members::TOVCUser::Folder::kAll, members::TOVCUser::Folder::kShared},
    {members::TOVCUser::Folders::kProgId, members::TOVCUser::Folders::kAll, members::TOVCUser::Folders::kShared},
    {members::TOVCUser::User::kProgId, members::TOVCUser::User::kAll, members::TOVCUser::User::kShared},
    {members::TOVCUser::Users::kProgId, members::TOVCUser::Users::kAll, members::TOVCUser::Users::kShared},
    {members::TOVCView::View::kProgId, members::TOVCView::View::kAll},
    {members::TOVCView::Views::kProgId, members::TOVCView::Views::kAll},
    {members::TOVCRequirement::Application::kProgId, members::TOVCRequirement::Application::kAll, members::TOVCRequirement::Application::kShared},
    {members::TOVCRequirement::Folder::kProgId, members::TOVCRequirement::Folder::kAll, members::TOVCRequirement::Folder::kShared},
    {members::TOVCRequirement::Folders::kProgId, members::TOVCRequirement::Folders::kAll, members::TOVCRequirement::Folders::kShared},
    {members::TOVCRequirement::Requirement::kProgId, members::TOVCRequirement::Requirement::kAll, members::TOVCRequirement::Requirement::kShared},
    {members::TOVCRequirement::Requirements::kProgId, members::TOVCRequirement::Requirements::kAll, members::TOVCRequirement::Requirements::kShared},
    {members::TOVCWordlist::Application::kProgId, members::TOVCWordlist::Application::kAll, members::TOVCWordlist::Application::kShared},
    {members::TOVCWordlist::Folder::kProgId, members::TOVCWordlist::Folder::kAll, members::TOVCWordlist::Folder::kShared},
    {members::TOVCWordlist::Folders::kProgId, members::TOVCWordlist::Folders::kAll, members::TOVCWordlist::Folders::kShared},
    {members::TOVCWordlist::Wordlist::kProgId, members::TOVCWordlist::Wordlist::kAll, members::TOVCWordlist::Wordlist::kShared},
    {members::TOVCWordlist::Wordlists::kProgId, members::TOVCWordlist::Wordlists::kAll, members::TOVCWordlist::Wordlists::kShared},
};

}  // namespace members
