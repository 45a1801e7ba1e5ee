// The search form of the list that msWebPage names (none for other pages): each form posts its
// search text and check boxes to the module's search page. And the employee lists' object view
// selector.
#pragma once

#include <QString>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace TOVViewer {

class SearchForms : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  web::Html ShowSearchForm();
  web::Html ShowSearchDocumentForm(const QString& sSearchPage);
  web::Html ShowSearchRegistrationForm(const QString& sSearchPage);
  web::Html ShowSearchEmployeeForm();
  web::Html ShowSearchRoleForm();
  web::Html ShowSearchQualificationForm();
  web::Html ShowSearchWordForm();
  web::Html ShowSearchRequirementForm();
  web::Html ShowSearchNewsForm();
  // The employee lists' form that posts "ObjectViews" (1 simple list, 2 all users, 3 gallery)
  // back to the same page; the button shows sButtonImage.
  web::Html BuildObjectViewSelect(std::int16_t iCurrentView, const QString& sButtonImage);
  // The object view of this request: the posted "ObjectViews" when it is a number, else OBJVW.
  std::int16_t ObjectViewOfRequest() const;

 private:
  web::Html searchForm(const char* name, bool heading, const QString& page, const QString& extra, std::int16_t title,
                       const web::Html& boxes);
};

}  // namespace TOVViewer
