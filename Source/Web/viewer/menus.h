// Module Menus of the web viewer: the pieces of the main menu bar (opening, closing, entry,
// separator and its script). The bar's behaviour comes from resources/scripts/menubar.js, so no
// page carries inline script.
#pragma once

#include <QString>

#include "Source/Web/host/html.h"

namespace TOVViewer::Menus {

// The comment "START HORIZONTAL MENU", the bar's script, then the bar's DIV "divMenuBar",
// TABLE "tblMenuBar" of class "navbar" and its row.
web::Html gfuncBeginHorzMenuBar();
web::Html gfuncEndHorzMenuBar();
web::Html gfuncMenuBarSeparator();
// One cell of class "simplehorzmenubaritem" linking `link`; the text is shown escaped.
web::Html gfuncHorzMenuBarItem(const QString& text, const QString& link);
// The script element that loads the bars' script file.
web::Html gfuncHorzMenuScript();

}  // namespace TOVViewer::Menus
