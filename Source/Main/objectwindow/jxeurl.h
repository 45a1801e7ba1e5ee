// Internal links ("jxe://..."): the link text, opening the linked object, and the link builders
// of the task cards.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace TOV {

// A reference to a business object, a folder or a list in one text that an HTML page can hold.
class JXEURL {
 public:
  std::int32_t ListType = 0;
  std::int32_t URLOperation = 0;
  std::uint8_t ProgramId = 0;
  std::int32_t SeqNumber = 0;
  std::int32_t Folder = 0;
  std::uint8_t ObjectId = 0;
  std::int32_t ObjectNumber = 0;
  QDateTime FromDate;  // null: the zero date

  // Builds the text from the fields and keeps it.
  QString Address();
  // The text of a link with these fields.
  static QString addressOf(std::int32_t list, std::int32_t operation, std::uint8_t program, std::int32_t seq,
                           std::int32_t folder, std::uint8_t objectId, std::int32_t objectNumber,
                           const QDateTime& from = {});
  // Parses a link text into the fields; a text with fewer than ten "/" fields or a field that
  // does not convert raises 13 (type mismatch) and keeps the old address.
  void setAddress(const QString& text);
  const QString& storedAddress() const { return address_; }

  // Opens the linked object in the object window: only a "jxe:" link to a module of the table,
  // only at the user's permission 1 or above for that module and folder, read-only below 3.
  // A link that names nothing, or any error of the components, opens nothing and says nothing.
  void OpenObject();

 private:
  QString address_;
};

// The date as links carry it, in one fixed form without "/" ("yyyyMMddTHHmmss"); the zero date
// is 18991230T000000.
QString linkDateText(const QDateTime& d);
// False when the text is not in that form.
bool parseLinkDate(const QString& text, QDateTime& out);

}  // namespace TOV

namespace GFUNC {
// The links of the task cards: an action of a document, a user, a document that became valid.
QString gfuncDocumentURL(std::int32_t document, std::int32_t action);
QString gfuncFolderURL(std::int32_t seqNumber, std::int32_t folder);
QString gfuncListURL(std::int32_t recordNumber);
}  // namespace GFUNC
