// Module Menus of the web viewer.
#include "Source/Web/viewer/menus.h"

#include "Source/Web/viewer/main.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVViewer::Menus {

using web::Html;

// Leaves the DIV, the table and its row open. The cells of the item builders follow directly, and
// gfuncEndHorzMenuBar closes the three in reverse order.
Html gfuncBeginHorzMenuBar() {
  return Html::lit("<!-- START HORIZONTAL MENU  -->\r\n") + gfuncHorzMenuScript() +
         Html::lit("\r\n<DIV ID=\"divMenuBar\"><TABLE class=\"navbar\" ID=\"tblMenuBar\" BORDER=\"0\"><TR>");
}

Html gfuncEndHorzMenuBar() { return Html::lit("</TR></TABLE></DIV>"); }

// A full cell, since it stands between the item cells in the same row.
Html gfuncMenuBarSeparator() { return Html::lit("<TD>|</TD>"); }

// The text goes in twice, as the value of data-help and as the visible caption, each through the
// escaping of its own place.
Html gfuncHorzMenuBarItem(const QString& text, const QString& link) {
  return Html::lit("<TD class=\"simplehorzmenubaritem\"") + Html::attr(QStringLiteral("data-help"), text) +
         Html::lit("><a") + Html::attr(QStringLiteral("href"), link) + Html::lit(">") + text + Html::lit("</A></TD>");
}

// The token travels in the hidden field JXToken. The button has no name, so the browser sends
// nothing for it and the token is the only field posted.
Html gfuncHorzMenuBarFormItem(const QString& text, const QString& action, const QString& token) {
  return Html::lit("<TD class=\"simplehorzmenubaritem\"") + Html::attr(QStringLiteral("data-help"), text) +
         Html::lit("><form class=\"menubarform\" method=\"post\"") + Html::attr(QStringLiteral("action"), action) +
         Html::lit("><input type=\"hidden\" name=\"JXToken\"") + Html::attr(QStringLiteral("value"), token) +
         Html::lit("><button type=\"submit\">") + text + Html::lit("</button></form></TD>");
}

// Used by the openings of both bars, so a new script name has to be changed only here.
Html gfuncHorzMenuScript() {
  return Html::lit("<script type=\"text/javascript\"") +
         Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(QStringLiteral("scripts/menubar.js"))) +
         Html::lit("></script>");
}

}  // namespace TOVViewer::Menus

// ---------------------------------------------------------------- module bar

namespace TOVViewer::Menus {

// Opens the same DIV, table and row as gfuncBeginHorzMenuBar; only the comment in front differs.
Html gfuncBeginACMenuBar() {
  return Html::lit("<!-- START AC MENU  -->\r\n") + gfuncHorzMenuScript() +
         Html::lit("\r\n<DIV ID=\"divMenuBar\"><TABLE class=\"navbar\" ID=\"tblMenuBar\" BORDER=\"0\"><TR>");
}

// Can share the main bar's ending because both openings nest alike; a change to the nesting of one
// opening needs the same change in the other.
Html gfuncEndACMenuBar() { return gfuncEndHorzMenuBar(); }

// Selection changes nothing but the class: the current module's cell is still a link.
Html gfuncACMenuBarItem(const QString& text, const QString& link, bool selected) {
  return Html::lit("<TD") +
         Html::attr(QStringLiteral("class"),
                    selected ? QStringLiteral("simpleACmenubaritemSelected") : QStringLiteral("simpleACmenubaritem")) +
         Html::attr(QStringLiteral("data-help"), text) + Html::lit("><a") + Html::attr(QStringLiteral("href"), link) +
         Html::lit(">") + text + Html::lit("</A></TD>");
}

// ---------------------------------------------------------------- left panel

namespace {

// A folder's status text: its description, or its name when it has none.
QString folderHelp(const ado::Recordset& rs) {
  const QString description = com::textOf(rs.value(QStringLiteral("Description")));
  return gfuncStatusText(description.isEmpty() ? com::textOf(rs.value(QStringLiteral("Name"))) : description);
}

// The postfix appears with mark 2 only: "Inbox" with "(3)" becomes a bold Inbox followed by a blue
// (3). With other marks it is dropped, whatever the caller passed.
Html markedCaption(const QString& caption, std::uint8_t bMark, const QString& sNamePostfix) {
  switch (bMark) {
    case 1: return Html::lit("<i>") + caption + Html::lit("</i>");
    case 2:
      return Html::lit("<b>") + caption + Html::lit("</b> <font style=\"color:blue\">") + sNamePostfix +
             Html::lit("</font>");
    // Here no markup stands beside the caption to join it to, so it is turned into escaped Html
    // explicitly. Marks above 2 end up here as well.
    default: return Html::text(caption);
  }
}

Html folderIcon(const QString& sImageName) {
  // Without this test an empty name would give an image whose source is the bare folder
  // "resources/".
  if (sImageName.isEmpty()) return {};
  return Html::lit("<img border=\"0\"") + Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(sImageName)) +
         Html::lit(" width=\"14\" height=\"14\" alt=\"\">");
}

}  // namespace

QString gfuncStatusText(const QString& text) {
  QString s = text;
  // remove() works in place, hence the copy above. The pair CR LF goes without a space in its
  // stead: "a\r\nb" becomes "ab".
  s.remove(u'\'').remove(u'"').remove(QStringLiteral("\r\n"));
  return s;
}

Html gfuncVertMenuScript() {
  return Html::lit("<script type=\"text/javascript\"") +
         Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(QStringLiteral("scripts/menu.js"))) +
         Html::lit("></script>");
}

// Leaves the table open for the rows of gfuncFlatMenuTopFolder and gfuncFlatMenuItem;
// gfuncEndFlatMenu closes it.
Html gfuncBeginFlatMenu() {
  return Html::lit("<!-- Start Vertical Menu -->\r\n") + gfuncVertMenuScript() +
         Html::lit("\r\n<table class=\"flatmenu\" border=\"0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"1\">");
}

Html gfuncEndFlatMenu() { return Html::lit("</table><!-- End Vertical FlatMenu -->"); }

// Gives a complete row, with a small table inside its cell to hold the picture beside the name.
// Nothing stays open, so the module's folders follow as further rows of the same outer table.
Html gfuncFlatMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL, const QString& sImageName,
                            const QString& sNamePostfix) {
  return Html::lit("<tr><td class=\"simplebasecolor\"") + Html::attr(QStringLiteral("data-help"), gfuncStatusText(desc)) +
         Html::lit("><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                   "width=\"100%\" height=\"12\"><tr><td height=\"16\"><img border=\"0\"") +
         Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(sImageName)) +
         Html::lit(" width=\"16\" height=\"16\" alt=\"\"></td><td width=\"100%\" style=\"padding-left: 2px\" "
                   "height=\"12\"><b><font size=\"1\"><a class=\"simplemenulink\"") +
         Html::attr(QStringLiteral("href"), sURL) + Html::lit("> ") + Name +
         Html::lit("</a></font></b><font style=\"color:blue\">") + sNamePostfix +
         Html::lit("</font></td></tr></table></td></tr>");
}

// Also a complete row: subfolders are not nested in it but follow as rows of their own, and only
// the leading spaces show the depth. Main::gfuncIndent writes one more than the number given, so
// indentation 0 gives one space and 2 gives three.
Html gfuncFlatMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                       const QString& sImageName, const QString& sNamePostfix) {
  return Html::lit("<tr><td height=\"16\" class=\"simplebasecolor\" data-click=\"link\"") +
         Html::attr(QStringLiteral("data-help"), folderHelp(rs)) + Html::lit(">") + Main::gfuncIndent(indentation) +
         Html::lit("<a class=\"simplemenulink\"") + Html::attr(QStringLiteral("href"), sURL) + Html::lit(">") +
         markedCaption(com::textOf(rs.value(QStringLiteral("Name"))), bMark, sNamePostfix) + folderIcon(sImageName) +
         Html::lit("</a></td></tr>\r\n");
}

// The id "treemenu" and the data-tree attribute belong to the list that tree.js works on, so a
// change to either has to be made with that script in view.
Html gfuncBeginTreeMenu() {
  return Html::lit("<!-- Start Vertical TreeMenu -->\r\n<script type=\"text/javascript\"") +
         Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(QStringLiteral("scripts/tree.js"))) +
         Html::lit("></script><ul id=\"treemenu\" class=\"treeview\" data-tree=\"persist\" style=\"margin-left:0px\">");
}

// Closes only the outermost list; the lists and items opened by the entries must be closed before
// it.
Html gfuncEndTreeMenu() { return Html::lit("</ul><!-- End Vertical TreeMenu -->"); }

// Unlike the flat version this leaves its list item and an inner list open, so that the module's
// folders nest inside; the caller has to close both after them. The picture and the postfix are
// accepted to match the parameters of gfuncFlatMenuTopFolder, and ignored.
Html gfuncTreeMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL, const QString&,
                            const QString&) {
  return Html::lit("<li><b><a class=\"simplemenulink\"") + Html::attr(QStringLiteral("data-help"), gfuncStatusText(desc)) +
         Html::attr(QStringLiteral("href"), sURL) + Html::lit("> ") + Name + Html::lit("</a></b><ul>");
}

// The depth is ignored, since the nesting of the lists shows it. Each item ends with an open inner
// list for its subfolders, also when the folder has none, so every call needs its closing list and
// item tags after the subfolders. A missing pair would put the next sibling one level too deep.
Html gfuncTreeMenuItem(const ado::Recordset& rs, int, const QString& sURL, std::uint8_t bMark,
                       const QString& sImageName, const QString& sNamePostfix) {
  return Html::lit("<li><a class=\"simplemenulink\"") + Html::attr(QStringLiteral("data-help"), folderHelp(rs)) +
         Html::attr(QStringLiteral("href"), sURL) + Html::lit(">") +
         markedCaption(com::textOf(rs.value(QStringLiteral("Name"))), bMark, sNamePostfix) + folderIcon(sImageName) +
         Html::lit("</a>\r\n<ul>");
}

}  // namespace TOVViewer::Menus
