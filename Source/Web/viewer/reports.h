// Module Reports of the web viewer: the builders of the report tables of every list page (the
// table and row frames, header cells with sort links, one builder per kind of data cell). Each
// returns HTML and reads nothing of the request; every value, class, link and text is escaped.
#pragma once

#include <QString>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "platform/com/variant.h"

namespace TOVViewer::Reports {

// Format codes of a cell's text: 1 bold, 2 italic, 3 underlined, any other none.
inline constexpr std::int32_t kFormatNormal = 0;
inline constexpr std::int32_t kFormatBold = 1;

// ---- Frames.
web::Html gfuncBeginReportTable(std::int16_t iCellPadding, std::int16_t iCellSpacing);
web::Html gfuncEndReportTable();
web::Html gfuncBeginHeaderRow();
web::Html gfuncEndHeaderRow();
web::Html gfuncBeginReportRow();
web::Html gfuncEndReportRow();
// Sets the tags of the format code; leaves both as they are for a code without tags.
void gprocFormatTags(std::int32_t iFormat, web::Html& sOpen, web::Html& sClose);

// ---- Header cells.
web::Html gfuncIconHeaderCell(const QString& sIcon);
// The header of a column: its caption (or icon) linking to the list sorted by it, ascending, or
// descending when it is the current column and ascending now (compared exactly). The sorted
// column shows the sort icon. A column not sortable is no link.
web::Html gfuncSortHeaderCell(const QString& sSortColumn, bool bSortAsc, const QString& sColumn,
                              std::int32_t iLanguageOffset, const QString& sCaption, const QString& sToolTip,
                              const QString& sBaseLink, bool bSortable, const QString& sIcon = {});

// ---- Data cells. A Null or Empty value writes nothing; every value is text.
web::Html gfuncNowrapCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat);
web::Html gfuncCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat, bool bNowrap);
web::Html gfuncSpanCell(const com::Variant& vValue, const QString& sClass, std::int16_t iColSpan, std::int32_t iFormat);
// The value cut to 500 characters and "..." when longer.
web::Html gfuncLongTextSpanCell(const com::Variant& vValue, const QString& sClass, std::int16_t iColSpan,
                                std::int32_t iFormat);
// The value cut to 100 characters and "..." when longer.
web::Html gfuncShortTextCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat);
web::Html gfuncLinkCell(const com::Variant& vValue, const QString& sClass, const QString& sLink,
                        const QString& sToolTip, std::int32_t iFormat);
web::Html gfuncCheckMarkCell(bool bChecked, const QString& sClass);
// "Yes" (a link when a link is given) or "No" (a link only with bLinkNo).
web::Html gfuncYesNoCell(bool bValue, std::int32_t iLanguageOffset, const QString& sClass, const QString& sLink,
                         const QString& sToolTip, bool bLinkNo, std::int32_t iFormat);
// A mailto link of the address; a value that is no mail address is a plain cell.
web::Html gfuncMailCell(const com::Variant& vValue, const QString& sClass);
// The file-type icon of a document linking to sLink, the document's "DA" page by its record
// number: the file text picks the icon only and never becomes part of the link.
web::Html gfuncDocumentIconCell(const QString& sFile, const QString& sLink, const QString& sAltText,
                                const QString& sDatabaseName, bool bNewWindow, bool bHTMLNewWindow,
                                bool bRegistration);
web::Html gfuncIconLinkCell(const QString& sLink, const QString& sIcon, const QString& sAltText);
web::Html gfuncSizedIconLinkCell(const QString& sIcon, const QString& sLink, const QString& sAltText,
                                 std::int16_t iSize);
// A picture with its caption under it; sPicture is the picture's address as it is (the
// portrait handler's), not a resource name.
web::Html gfuncPictureCell(const QString& sPicture, const QString& sCaption, const QString& sLink,
                           const QString& sAltText, std::int16_t iCellWidth, std::int16_t iHeight,
                           std::int16_t iWidth);

// The icon of a document's file: by the registration flag, a hyperlink, or the extension
// (exact case). Whether it opens as an HTML file is set in bHtml.
QString documentIcon(const QString& sFile, bool bRegistration, bool& bHtml);

// A mail address with one "@", a dot in the domain and no blank, quote or angle bracket.
bool isMailAddress(const QString& s);

}  // namespace TOVViewer::Reports
