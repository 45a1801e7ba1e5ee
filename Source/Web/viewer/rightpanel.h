// The right panel of a request: the user box, the search form of the page, the global links
// with their counts, and the links and tasks that the registration list of the page leaves.
#pragma once

#include <QString>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace TOVViewer {

class RightPanel : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  web::Html BuildRightPanel(bool bOnline);
  web::Html freshRightPanel(bool bOnline);
  // The counts of the right panel's links (kept, freshness.h).
  qint64 unreadDocuments();
  qint64 openActions();
  web::Html ShowUserInfo();
  web::Html ShowLinks();
  web::Html ShowMustReadLinks();
  web::Html ShowMyActionsLinks();
  web::Html msfuncMyFavoritesRow();
  // The blocks of the registration list's links and tasks; empty on other pages.
  web::Html ShowLocalLinks();
  web::Html ShowTasks();
  web::Html msfuncMyRegistrationsRow();
  web::Html msfuncMyDraftsRow();
  web::Html msfuncRejectedRow();
  web::Html msfuncAwaitingApprovalRow();
  web::Html msfuncApprovedByMeRow();
  web::Html msfuncRejectedByMeRow();
  web::Html msfuncCompletedRow();
  web::Html msfuncDynamicRow();
  web::Html msfuncNewRegistrationRow();

 private:
  QString registrationLinksKey() const;
};

}  // namespace TOVViewer
