// One request of the viewer: what its events, actions and pages hand each other while the page
// is made. TOVMain holds one; every page is built from it, and nothing of it outlives the request
// (what does is in the web session).
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "Source/Web/host/html.h"
#include "Source/Web/host/webclass.h"
#include "Source/Web/viewer/freshness.h"

namespace TOVViewer {

// The links and step rights that the registration list of the current folder leaves for the
// right panel.
struct RegistrationLinks {
  QString newRegistration, mine, drafts, awaitingApproval, approvedByMe, rejectedByMe, rejected, completed, dynamic;
  bool firstStepUser = false;
  bool approverStepUser = false;
};

// The "DA" page decided before the template: a redirect, or its workspace.
struct FilePage {
  bool redirected = false;
  web::Html html;
  bool alone = false;  // the workspace without the pending message or the print bar
  QString formFile;    // a registration form's file that is missing or cannot be read
};

// The message for the next workspace or log-on page as its text, so that a redirect can carry
// it to the next request.
struct PageMessage {
  QString text;
  bool error = false;
  QString warning;
};

// An entry object that this request took from the web session's kept ones or made, given back
// when the request ends.
struct EntryUse {
  QString progId;
  std::unique_ptr<QObject>* slot;
  Counters built;
};

struct ViewerRequest {
  // What the process keeps: the factory's, or `ownKept` for a TOVMain made without one.
  ViewerKept* kept = nullptr;
  std::unique_ptr<ViewerKept> ownKept;
  // The web item whose template is written.
  web::Item item = web::Item::None;
  // The record number of the page (the event name of the link), the page code and the message
  // of the next workspace or log-on page (a whole paragraph).
  QString seqNumber;
  QString webPage;
  web::Html message;
  PageMessage messageText;
  // The left panel's menu while it is built.
  web::Html menu;
  // The change counters this request's kept parts are taken under.
  Counters counters;
  RegistrationLinks links;
  // The captions of the awaiting-approval and rejected links, with their counts.
  QString awaitingApprovalCaption, rejectedCaption;
  // The file page of "DA", once it is decided.
  std::optional<FilePage> filePage;
  // The page that an action asks to show in place of the post's page code.
  QString pageAfterAction;
  // The comment whose save was refused, shown again in the new-comment form.
  std::optional<QString> refusedComment;
  // The own-details post whose save was refused, shown again in the form.
  bool ownDetailsRefused = false;
  // Where the registration save sends the browser ("" to show the page).
  QString saveReturn;
  // The request was answered (a redirect) before any page.
  bool answered = false;
  // A page part is being built to be kept: its user's token is a mark.
  bool keeping = false;
  bool workspaceBuilt = false;
  // The user's part of every kept key, made once.
  mutable QString userKey;
  std::vector<EntryUse> entries;
};

}  // namespace TOVViewer
