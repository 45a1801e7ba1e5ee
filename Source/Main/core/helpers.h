// Small stateless helpers the windows share: the status of a document, rich-text properties
// as HTML, text tests, unit conversions, dates as text and pictures of the shared lists.
#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "Source/Main/core/obj.h"
#include "platform/com/error.h"

namespace GFUNC {

// "Approved", "Valid", "Historic", or "Draft" with " - Ready for approval" (Status 4) or
// " - Sent to approval" (Status 3).
QString gfuncStatusText(const TOV::Obj& object, std::uint8_t program);
// The same text from a stored Status (Null and Empty count as 0), for the lists that hold the
// value rather than the object.
QString statusText(const QVariant& status, std::uint8_t program);
// The programs whose objects' Status is a document's approval state.
bool isDocumentProgram(std::uint8_t program);
// Blue-green-red: in drafts blue for Status 4, red for 3, else black; black elsewhere.
std::int32_t gfuncStatusColor(const TOV::Obj& object, std::uint8_t program);
// The stored rich text of a property as the windows show it: a small default paragraph when
// it is empty, the HTML companion property when it is stored in the other format.
QString gfuncPropertyHTML(const TOV::Obj& object, const QString& property, const QString& stored);
// The plain-text twin of a rich-text property ("Description" gives "DescriptionText"); any other
// name is its own twin.
QString gfuncCompanionProperty(const QString& property);

bool gfuncIsURL(const QString& text);
bool gfuncContainsDigit(const QString& text);
QString gfuncStripBackslash(const QString& path);
QString gfuncRemoveChar(const QString& text, const QString& character);
bool gfuncValidName(const QString& name, bool lenient);
// Unit 1 counts characters (120 twips) or lines (240 twips), unit 4 is twips; a result above
// 32767 raises overflow (6). A height of 0 or less counts as 1.
std::int16_t gfuncWidthToTwips(std::int32_t width, std::int16_t unit = 1);
std::int16_t gfuncHeightToTwips(std::int32_t& height, std::int16_t unit = 1);
// "#RRGGBB" of a blue-green-red colour; a colour outside 0..&HFFFFFF raises 5.
QString gfuncColorToHTML(std::int64_t color);
// "MM-dd-yy" and the time in the long time format of the locale in force, without a time
// zone; "" for no date.
QString gfuncFormatDateTime(const QDateTime& date);
// Picture n of the small or the large shared icon list; a null pixmap when there is none.
QPixmap gfuncImageListPicture(int n, bool small);

// The table walks of the HTML editors, over any element picture with tagName() and
// parentElement() (the edit surface's). The nearest TD or TH from the element itself up;
// nothing when the chain of parents ends first.
template <class Element>
Element gfuncParentTableCell(const Element& element) {
  for (Element e = element; !e.isNull(); e = e.parentElement()) {
    const QString tag = e.tagName().toUpper();
    if (tag == QLatin1String("TD") || tag == QLatin1String("TH")) return e;
  }
  return Element();
}
// The nearest TABLE above the element. Callers pass only elements inside a table; for any other
// the walk runs off the top of the document, and that raises 91, as it does without an object.
template <class Element>
Element gfuncParentTable(const Element& element) {
  for (Element e = element.parentElement(); !e.isNull(); e = e.parentElement())
    if (e.tagName().toUpper() == QLatin1String("TABLE")) return e;
  throw com::Error::runtime(91, QStringLiteral("Object variable or With block variable not set"));
}

// Whether a registration form's workflow lacks mail texts: step 1's approval text, or a later
// step's approval or rejection text, shorter than 15 characters. Reads the form's steps again.
bool gfuncWorkflowTextsIncomplete(QObject* document);

}  // namespace GFUNC
