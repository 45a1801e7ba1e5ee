// TOVMain's workspace of the Online and PrinterFriendly items: the pending message or the print
// bar, then the page that the page code names.
#include <array>

#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/tovmain.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;

namespace {

// The viewer's own text for a page that is not in this version yet.
constexpr std::int16_t kTextNotAvailable = 1605;

// The page codes of the workspace with a page of their own, in the order they are tested. The
// pages not built yet say so; any other code is an object list.
enum class Page {
  StartPage, Help, About, NotYet, File, Document, NewComment, User, OwnUser, Word, Role, Qualification, Requirement,
  Comment, Action, UserSetup, SiteSetup, News, SignRead, Registrations
};
struct PageCode {
  const char* code;
  Page page;
};
constexpr std::array kPages{
    PageCode{"DA", Page::File},     PageCode{"DD", Page::Document},    PageCode{"NDC", Page::NewComment},
    PageCode{"UD", Page::User},       PageCode{"UDE", Page::OwnUser},    PageCode{"WD", Page::Word},
    PageCode{"RD", Page::Role},       PageCode{"QD", Page::Qualification}, PageCode{"RQD", Page::Requirement},
    PageCode{"CC", Page::Comment},    PageCode{"MAD", Page::Action},     PageCode{"MP", Page::UserSetup},
    PageCode{"SA", Page::SiteSetup},     PageCode{"ND", Page::News},        PageCode{"NL", Page::StartPage},
    PageCode{"NS", Page::StartPage},  PageCode{"Help", Page::Help},      PageCode{"AboutJX", Page::About},
    PageCode{"SDR", Page::SignRead},
    PageCode{"FORL", Page::Registrations},    PageCode{"DREGL", Page::Registrations},
    PageCode{"REGL", Page::Registrations},    PageCode{"AWREGL", Page::Registrations},
    PageCode{"AREGL", Page::Registrations},   PageCode{"ALLREGL", Page::Registrations},
    PageCode{"MRREGL", Page::Registrations},  PageCode{"RREGL", Page::Registrations},
    PageCode{"ADYREGL", Page::Registrations}, PageCode{"REGSCH", Page::Registrations},
};

const PageCode* pageCodeOf(const QString& code) {
  for (const PageCode& p : kPages)
    if (sameName(code, p.code)) return &p;
  return nullptr;
}

}  // namespace

Html TOVMain::BuildWorkspace(bool bOnlineWebItem) {
  workspaceBuilt_ = true;
  // A comment posted from its form is saved before the list of the page, and before the
  // message of the page is taken.
  if (!pageCodeOf(msWebPage) && ctx_.session.flag(u"Update"_s)) UpdateNewComment();
  // The answers of the registration page that stand alone.
  if (msWebPage.compare(u"DA"_s, Qt::CaseInsensitive) == 0) {
    if (!filePage_) filePage_ = documentFilePage();
    if (filePage_->alone) return filePage_->html;
  }
  Html prefix;
  if (!msMessage.isEmpty()) {
    prefix = msMessage;  // a whole paragraph already
    msMessage.clear();
  } else if (bOnlineWebItem) {
    prefix = BuildPrinterFriendlyLink();
  }
  return prefix + pageOfCode(msWebPage);
}

Html TOVMain::pageOfCode(const QString& code) {
  if (const PageCode* p = pageCodeOf(code)) {
    switch (p->page) {
      case Page::StartPage: return ShowStartPage();
      case Page::Help: return ShowOnLineHelpPage();
      case Page::About: return ShowAboutPage();
      case Page::NotYet: return notAvailablePage();
      case Page::File: return ShowDocumentFile();
      case Page::Document: return ShowDocumentDetails();
      case Page::NewComment: return ShowNewComment();
      case Page::User: return ShowUserDetails(false);
      case Page::OwnUser: return ShowUserDetails(true);
      case Page::Word: return ShowWordDetails();
      case Page::Role: return ShowRoleDetails();
      case Page::Qualification: return ShowQualificationDetails();
      case Page::Requirement: return ShowRequirementDetails();
      case Page::Comment: return ShowCommentDetails();
      case Page::Action: return ShowActionDetails();
      case Page::UserSetup: return ShowUserSetup();
      case Page::SiteSetup: return ShowAdminSetup();
      case Page::News: return ShowNewsDetails();
      case Page::SignRead: return ShowSignDocRead();
      case Page::Registrations: return ListRegistrations();
    }
  }
  // A comment whose save was refused shows its form again.
  if (refusedComment_) return ShowNewComment();
  return ListObjects();
}

Html TOVMain::notAvailablePage() const { return Main::gfuncInformationParagraph(text(kTextNotAvailable)); }

}  // namespace TOVViewer
