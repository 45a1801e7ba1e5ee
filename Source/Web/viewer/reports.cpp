// Module Reports of the web viewer: report tables and their cells.
#include "Source/Web/viewer/reports.h"

#include <QRegularExpression>
#include <array>

#include "Source/Web/viewer/main.h"

namespace TOVViewer::Reports {

using web::Html;

namespace {

// Text numbers handed to Main::gfuncGetText together with the caller's language offset, so the
// words themselves are not fixed here.
constexpr std::int16_t kTextYes = 486;
constexpr std::int16_t kTextNo = 487;
constexpr std::int16_t kTextClickToSort = 492;

// The value as the cell shows it, wrapped in the tags of the format code.
Html formatted(const com::Variant& v, std::int32_t iFormat) {
  // Both start empty because gprocFormatTags leaves them untouched for a code without tags; the
  // value then stands alone between two empty pieces.
  Html open, close;
  gprocFormatTags(iFormat, open, close);
  return open + com::format(v) + close;
}

// For content that is already markup, such as a finished link: it goes in as Html, and the format
// tags end up around the whole of it, as in <b><a ...>...</a></b>.
Html formatted(const Html& content, std::int32_t iFormat) {
  Html open, close;
  gprocFormatTags(iFormat, open, close);
  return open + content + close;
}

// Measures the formatted text before any tags are added, so a cut can't split markup. With length
// 100, a text of 100 characters comes back as the original value, while one of 101 becomes its
// first 100 plus the dots, 103 in all.
com::Variant cut(const com::Variant& v, int length) {
  const QString s = com::format(v);
  if (s.size() <= length) return v;
  return s.left(length) + QStringLiteral("...");
}

Html classAttr(const QString& sClass) { return sClass.isEmpty() ? Html() : Html::attr(QStringLiteral("class"), sClass); }

// Leaves the img tag open on purpose: callers append their own attributes, such as alt or align,
// and must write the closing ">" themselves. The one size serves as both width and height.
Html icon(const QString& file, const QString& size) {
  return Html::lit("<img border=\"0\"") + Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(file)) +
         Html::attr(QStringLiteral("width"), size) + Html::attr(QStringLiteral("height"), size);
}

struct IconOfExtension {
  const char* extension;
  const char* icon;
};
// Extensions stand without the dot and in lower case, as documentIcon compares them exactly. The
// array takes its length from the list, so a new entry needs no count changed.
constexpr std::array kIcons{
    IconOfExtension{"txt", "text.ico"},  IconOfExtension{"doc", "word.ico"},   IconOfExtension{"docx", "word.ico"},
    IconOfExtension{"xls", "excel.ico"}, IconOfExtension{"xlsx", "excel.ico"}, IconOfExtension{"ppt", "powerpoint.ico"},
    IconOfExtension{"pptx", "powerpoint.ico"}, IconOfExtension{"tov", "jx.ico"}, IconOfExtension{"rtf", "jx.ico"},
    IconOfExtension{"htm", "html.ico"},  IconOfExtension{"html", "html.ico"}, IconOfExtension{"tif", "tif.ico"},
    IconOfExtension{"tiff", "tif.ico"},  IconOfExtension{"vsd", "vsd.ico"},   IconOfExtension{"pps", "pps.ico"},
    IconOfExtension{"pdf", "pdf.ico"},
};

}  // namespace

// ---- Frames

Html gfuncBeginReportTable(std::int16_t iCellPadding, std::int16_t iCellSpacing) {
  // Writes only the opening tag; the caller adds the rows and ends with gfuncEndReportTable.
  return Html::lit("<table") + Html::attr(QStringLiteral("cellPadding"), QString::number(iCellPadding)) +
         Html::attr(QStringLiteral("cellSpacing"), QString::number(iCellSpacing)) + Html::lit(" border=\"0\">");
}
Html gfuncEndReportTable() { return Html::lit("</table>"); }
// Header and data rows use the same tag; what sets them apart is the th or td of the cells put
// inside.
Html gfuncBeginHeaderRow() { return Html::lit("<tr>"); }
Html gfuncEndHeaderRow() { return Html::lit("</tr>"); }
Html gfuncBeginReportRow() { return Html::lit("<tr>"); }
Html gfuncEndReportRow() { return Html::lit("</tr>"); }

void gprocFormatTags(std::int32_t iFormat, Html& sOpen, Html& sClose) {
  switch (iFormat) {
    case 1: sOpen = Html::lit("<b>"), sClose = Html::lit("</b>"); break;
    case 2: sOpen = Html::lit("<i>"), sClose = Html::lit("</i>"); break;
    case 3: sOpen = Html::lit("<u>"), sClose = Html::lit("</u>"); break;
    default: break;
  }
}

// ---- Header cells

Html gfuncIconHeaderCell(const QString& sIcon) {
  return Html::lit("<th class=\"reportth\">") + icon(sIcon, QStringLiteral("16")) + Html::lit("></th>");
}

// Builds a small table inside the th so that the sort icon and the caption sit side by side in
// cells of their own. sSortColumn is the bare column name, with the direction given apart in
// bSortAsc.
Html gfuncSortHeaderCell(const QString& sSortColumn, bool bSortAsc, const QString& sColumn,
                         std::int32_t iLanguageOffset, const QString& sCaption, const QString& sToolTip,
                         const QString& sBaseLink, bool bSortable, const QString& sIcon) {
  QString title = sToolTip.isEmpty() ? sCaption : sToolTip;
  if (bSortable) title += QLatin1Char(' ') + Main::gfuncGetText(kTextClickToSort, iLanguageOffset);
  const bool current = sSortColumn == sColumn;
  // The link carries the next state, not the present one. For column "Name" sorted ascending it is
  // "-Name"; when sorted descending, or when another column is current, it is "Name".
  const QString sortValue = current && bSortAsc ? QLatin1Char('-') + sColumn : sColumn;
  Html h = Html::lit(
      "<th nowrap class=\"reportth\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
      "style=\"border-collapse: collapse\" bordercolor=\"#111111\" width=\"100%\" height=\"12\"><tr>");
  // The icon shows the present direction, the opposite of what a click on the link asks for.
  if (current)
    h += Html::lit("<td height=\"16\">") + icon(bSortAsc ? QStringLiteral("SortAsc.ico") : QStringLiteral("SortDesc.ico"), QStringLiteral("14")) +
         Html::lit(" align=\"middle\"></td>");
  // The anchor is written even for a column that can't be sorted; without an href it is no link
  // but still carries the title.
  h += Html::lit("<td><b><a") + Html::attr(QStringLiteral("title"), title) +
       Html::lit(" style=\"color: white; text-decoration: none;\"");
  // The parameter is appended directly to sBaseLink with nothing put between them here, so the two
  // must fit together as they are.
  if (bSortable) h += Html::attr(QStringLiteral("href"), sBaseLink + Main::gfuncSortColumnParam(sortValue));
  h += Html::lit(">");
  // An icon replaces the visible caption, which then survives only in the title, and there only if
  // no tooltip was given.
  if (!sIcon.isEmpty())
    h += icon(sIcon, QStringLiteral("16")) + Html::lit(" align=\"middle\">");
  else
    h += sCaption;
  return h + Html::lit("</a></b></td></tr></table></th>");
}

// ---- Data cells

Html gfuncNowrapCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat) {
  return Html::lit("<td") + classAttr(sClass) + Html::lit(" nowrap>") + formatted(vValue, iFormat) + Html::lit("</td>");
}

Html gfuncCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat, bool bNowrap) {
  return Html::lit("<td") + (bNowrap ? Html::lit(" nowrap") : Html()) + classAttr(sClass) + Html::lit(">") +
         formatted(vValue, iFormat) + Html::lit("</td>");
}

Html gfuncSpanCell(const com::Variant& vValue, const QString& sClass, std::int16_t iColSpan, std::int32_t iFormat) {
  return Html::lit("<td") + classAttr(sClass) + Html::lit(" nowrap") +
         Html::attr(QStringLiteral("colspan"), QString::number(iColSpan)) + Html::lit(">") + formatted(vValue, iFormat) +
         Html::lit("</td>");
}

// Unlike gfuncSpanCell this omits nowrap, so the long text can break over several lines.
Html gfuncLongTextSpanCell(const com::Variant& vValue, const QString& sClass, std::int16_t iColSpan,
                           std::int32_t iFormat) {
  return Html::lit("<td") + classAttr(sClass) + Html::attr(QStringLiteral("colspan"), QString::number(iColSpan)) +
         Html::lit(">") + formatted(cut(vValue, 500), iFormat) + Html::lit("</td>");
}

Html gfuncShortTextCell(const com::Variant& vValue, const QString& sClass, std::int32_t iFormat) {
  return Html::lit("<td") + classAttr(sClass) + Html::lit(">") + formatted(cut(vValue, 100), iFormat) +
         Html::lit("</td>");
}

Html gfuncLinkCell(const com::Variant& vValue, const QString& sClass, const QString& sLink, const QString& sToolTip,
                   std::int32_t iFormat) {
  // Built as Html so that the overload of formatted for finished markup is chosen, which keeps the
  // anchor's tags intact.
  const Html a = Html::lit("<a") + Html::attr(QStringLiteral("title"), sToolTip) +
                 Html::attr(QStringLiteral("href"), sLink) + Html::lit(">") + com::format(vValue) + Html::lit("</a>");
  return Html::lit("<td nowrap") + classAttr(sClass) + Html::lit(">") + formatted(a, iFormat) + Html::lit("</td>");
}

// HTML reads checked as true by its mere presence, whatever its value, so it has to be left out
// entirely for false. The box is disabled and serves as display only.
Html gfuncCheckMarkCell(bool bChecked, const QString& sClass) {
  return Html::lit("<td align=\"center\"") + classAttr(sClass) + Html::lit("><input type=\"checkbox\" disabled") +
         (bChecked ? Html::lit(" checked") : Html()) + Html::lit("></td>");
}

Html gfuncYesNoCell(bool bValue, std::int32_t iLanguageOffset, const QString& sClass, const QString& sLink,
                    const QString& sToolTip, bool bLinkNo, std::int32_t iFormat) {
  const QString text = Main::gfuncGetText(bValue ? kTextYes : kTextNo, iLanguageOffset);
  Html content;
  // An empty sLink gives plain text for either value. With a link, true is always linked, while
  // false is linked only if bLinkNo is set.
  if (!sLink.isEmpty() && (bValue || bLinkNo))
    content = Html::lit("<a") + Html::attr(QStringLiteral("title"), sToolTip) +
              Html::attr(QStringLiteral("href"), sLink) + Html::lit(">") + text + Html::lit("</a>");
  else
    content = Html::text(text);
  return Html::lit("<td align=\"center\"") + classAttr(sClass) + Html::lit(">") + formatted(content, iFormat) +
         Html::lit("</td>");
}

bool isMailAddress(const QString& s) {
  // Static, so the pattern is built once and reused. The part after the last dot can't be empty or
  // hold a dot itself, so a domain without a dot or ending in one fails.
  static const QRegularExpression address(QStringLiteral("^[^@\\s\"'<>()\\[\\]\\\\,;:]+@[^@\\s\"'<>()\\[\\]\\\\,;:]+\\.[^@\\s\"'<>()\\[\\]\\\\,;:.]+$"));
  return address.match(s).hasMatch();
}

Html gfuncMailCell(const com::Variant& vValue, const QString& sClass) {
  const QString s = com::format(vValue);
  // The fallback cell may wrap, whereas the cell with a mail link is nowrap.
  if (s.isEmpty() || !isMailAddress(s)) return gfuncCell(vValue, sClass, kFormatNormal, false);
  return Html::lit("<td nowrap") + classAttr(sClass) + Html::lit("><a title=\"Send mail\"") +
         Html::attr(QStringLiteral("href"), QStringLiteral("mailto:") + s) + Html::lit(">") + s + Html::lit("</a></td>");
}

// The order of the tests decides: registration wins over everything, and a hyperlink wins over its
// ending, so one ending in ".html" gets the hyperlink icon and bHtml stays false.
QString documentIcon(const QString& sFile, bool bRegistration, bool& bHtml) {
  bHtml = false;
  if (bRegistration) {
    bHtml = true;
    return QStringLiteral("registration.ico");
  }
  if (Main::gfuncIsHyperlink(sFile)) return QStringLiteral("hyperlink.ico");
  // Without a dot lastIndexOf gives -1, so mid starts at 0 and the whole name counts as the
  // extension: "pdf" gets the PDF icon. "a.b.doc" gives "doc"; a name ending in a dot gives an
  // empty text and the unknown icon.
  const QString extension = sFile.mid(sFile.lastIndexOf(QLatin1Char('.')) + 1);
  for (const IconOfExtension& e : kIcons) {
    if (extension != QLatin1String(e.extension)) continue;
    bHtml = extension.startsWith(QLatin1String("htm"));
    return QString::fromLatin1(e.icon);
  }
  return QStringLiteral("unknown.ico");
}

Html gfuncDocumentIconCell(const QString& sFile, const QString& sLink, const QString& sAltText,
                           const QString& /*sDatabaseName*/, bool bNewWindow, bool bHTMLNewWindow, bool bRegistration) {
  // An empty cell is still written, so the cells after it keep their columns.
  if (sFile.isEmpty()) return Html::lit("<td></td>");
  bool html = false;
  const QString file = documentIcon(sFile, bRegistration, html);
  // bHTMLNewWindow affects only what documentIcon reports as HTML: htm and html files and
  // registrations. bNewWindow applies to every kind.
  const bool blank = bNewWindow || (bHTMLNewWindow && html);
  return Html::lit("<td><a") + (blank ? Html::lit(" target=\"_blank\"") : Html()) +
         Html::attr(QStringLiteral("href"), sLink) + Html::lit(">") + icon(file, QStringLiteral("16")) +
         Html::attr(QStringLiteral("alt"), sAltText) + Html::lit("></a></td>");
}

// The link comes first here but the icon comes first in gfuncSizedIconLinkCell. Both are QString,
// so the compiler won't notice a mix-up.
Html gfuncIconLinkCell(const QString& sLink, const QString& sIcon, const QString& sAltText) {
  return gfuncSizedIconLinkCell(sIcon, sLink, sAltText, 16);
}

Html gfuncSizedIconLinkCell(const QString& sIcon, const QString& sLink, const QString& sAltText, std::int16_t iSize) {
  return Html::lit("<td><a") + Html::attr(QStringLiteral("href"), sLink) + Html::lit(">") +
         icon(sIcon, QString::number(iSize)) + Html::attr(QStringLiteral("alt"), sAltText) + Html::lit("></a></td>");
}

// Writes its own img tag instead of calling icon, which would turn sPicture into a resource path
// and force equal width and height. The caption follows the closed anchor and is not part of the
// link. Note that iHeight comes before iWidth.
Html gfuncPictureCell(const QString& sPicture, const QString& sCaption, const QString& sLink, const QString& sAltText,
                      std::int16_t iCellWidth, std::int16_t iHeight, std::int16_t iWidth) {
  return Html::lit("<td align=\"center\"") + Html::attr(QStringLiteral("width"), QString::number(iCellWidth)) +
         Html::lit("><a") + Html::attr(QStringLiteral("href"), sLink) + Html::lit("><img border=\"1\"") +
         Html::attr(QStringLiteral("src"), sPicture) + Html::attr(QStringLiteral("width"), QString::number(iWidth)) +
         Html::attr(QStringLiteral("height"), QString::number(iHeight)) + Html::attr(QStringLiteral("alt"), sAltText) +
         Html::lit(" style=\"border-color:black\"></a><br>") + sCaption + Html::lit("</td>");
}

}  // namespace TOVViewer::Reports
