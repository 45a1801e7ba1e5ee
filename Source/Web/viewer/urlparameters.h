// The page address's parameters of a request, each by its classic reader. A present parameter
// that is empty or no number raises 13, one outside its type 6; a missing one reads as 0, False
// or "".
#pragma once

#include <QString>
#include <cstdint>

#include "Source/Web/host/request.h"

namespace TOVViewer {

class UrlParameters {
 public:
  explicit UrlParameters(const web::Request& request) : request_(request) {}
  QString GetWebPageFromURL() const;
  std::uint8_t GetModuleFromURL() const;
  QString GetSortColumnFromURL() const;
  QString GetFromValueFromURL() const;
  QString GetAttachedFileFromURL() const;
  bool GetRegistrationAttachmentFromURL() const;
  std::int16_t GetRegistrationViewFromURL() const;
  std::int32_t GetRegistrationFolderFromURL() const;
  std::int32_t GetRegistrationDataStructureFromURL() const;
  std::int32_t GetRegistrationSeqNumberFromURL() const;
  std::int32_t GetRegistrationParentFromURL() const;
  bool GetExportToExcelFromURL() const;
  std::int16_t GetObjectViewFromURL() const;
  std::int32_t GetDocumentForActionFromURL() const;
  QString GetLanguageFromURL() const;
  QString GetDatabaseFromURL() const;

 private:
  const web::Request& request_;
};

}  // namespace TOVViewer
