// Module Menus of the web viewer.
#include "Source/Web/viewer/menus.h"

#include "Source/Web/viewer/main.h"

namespace TOVViewer::Menus {

using web::Html;

Html gfuncBeginHorzMenuBar() {
  return Html::lit("<!-- START HORIZONTAL MENU  -->\r\n") + gfuncHorzMenuScript() +
         Html::lit("\r\n<DIV ID=\"divMenuBar\"><TABLE class=\"navbar\" ID=\"tblMenuBar\" BORDER=\"0\"><TR>");
}

Html gfuncEndHorzMenuBar() { return Html::lit("</TR></TABLE></DIV>"); }

Html gfuncMenuBarSeparator() { return Html::lit("<TD>|</TD>"); }

Html gfuncHorzMenuBarItem(const QString& text, const QString& link) {
  return Html::lit("<TD class=\"simplehorzmenubaritem\"") + Html::attr(QStringLiteral("data-help"), text) +
         Html::lit("><a") + Html::attr(QStringLiteral("href"), link) + Html::lit(">") + text + Html::lit("</A></TD>");
}

Html gfuncHorzMenuScript() {
  return Html::lit("<script type=\"text/javascript\"") +
         Html::attr(QStringLiteral("src"), Main::gfuncResourcePath(QStringLiteral("scripts/menubar.js"))) +
         Html::lit("></script>");
}

}  // namespace TOVViewer::Menus
