// Module Menus of the web viewer: the pieces of the main menu bar and the module bar, and the
// flat and tree styles of the left panel's menu. Their behaviour comes from the files in
// resources/scripts (menubar.js, menu.js, tree.js), so no page carries inline script.
#pragma once

#include <QString>

#include "Source/Web/host/html.h"

namespace ado {
class Recordset;
}

namespace TOVViewer::Menus {

// The comment "START HORIZONTAL MENU", the bar's script, then the bar's DIV "divMenuBar",
// TABLE "tblMenuBar" of class "navbar" and its row.
web::Html gfuncBeginHorzMenuBar();
web::Html gfuncEndHorzMenuBar();
web::Html gfuncMenuBarSeparator();
// One cell of class "simplehorzmenubaritem" linking `link`; the text is shown escaped.
web::Html gfuncHorzMenuBarItem(const QString& text, const QString& link);
// The same cell as a small form that posts to `action` with the session's form token: an entry
// that acts (the log-off), which no link can trigger.
web::Html gfuncHorzMenuBarFormItem(const QString& text, const QString& action, const QString& token);
// The script element that loads the bars' script file.
web::Html gfuncHorzMenuScript();

// ---- The module bar: the main bar's opening under the comment "START AC MENU", and its cells
// of class "simpleACmenubaritem", or "simpleACmenubaritemSelected" for the current module.
web::Html gfuncBeginACMenuBar();
web::Html gfuncEndACMenuBar();
web::Html gfuncACMenuBarItem(const QString& text, const QString& link, bool selected);

// ---- The left panel's menu. An entry's status text rides in data-help; names and
// descriptions are shown escaped. A folder's mark: 0 plain, 1 italic, 2 bold with the postfix.
web::Html gfuncBeginFlatMenu();
web::Html gfuncEndFlatMenu();
web::Html gfuncFlatMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL,
                                 const QString& sImageName, const QString& sNamePostfix);
web::Html gfuncFlatMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                            const QString& sImageName, const QString& sNamePostfix);
// The flat menu's script element (hover colour, status text, a click in a cell follows its link).
web::Html gfuncVertMenuScript();
// The tree: nested lists under the list "treemenu" of class "treeview", which tree.js makes a
// tree the user opens and closes.
web::Html gfuncBeginTreeMenu();
web::Html gfuncEndTreeMenu();
web::Html gfuncTreeMenuTopFolder(const QString& Name, const QString& desc, const QString& sURL,
                                 const QString& sImageName, const QString& sNamePostfix);
web::Html gfuncTreeMenuItem(const ado::Recordset& rs, int indentation, const QString& sURL, std::uint8_t bMark,
                            const QString& sImageName, const QString& sNamePostfix);
// A status text without apostrophes, double quotes and line breaks.
QString gfuncStatusText(const QString& text);

}  // namespace TOVViewer::Menus
