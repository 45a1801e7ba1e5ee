// Opening things for the user: a business object in the object window, a document's stored
// file, links, the maker's web pages and the help documents, each handed to the desktop only
// when it is safe to open.
#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

#include "Source/Main/core/obj.h"

class QWidget;

namespace GPROC {

// The user's level (0 none .. 5 delete) for the module and folder; 0 when it cannot be read.
std::int32_t gfuncUserPermission(std::uint8_t program, std::int32_t folder);

// The path of a bare file name inside the folder, or empty when the name is not one (".",
// "..", a folder part, an absolute path), the folder does not exist, or a link in the folder
// leads out of it.
QString gfuncFileInFolder(const QString& folder, const QString& name);
// The full path of a stored file name inside the documents folder, or empty when the name is
// not a bare file name there.
QString gfuncDocumentFilePath(const QString& storedName);
// How a document's HTML file is opened: not as a form (0), as a registration form (1), as a
// dynamic registration form (2).
enum HtmlFormKind { NoForm = 0, Form = 1, DynamicForm = 2 };
// Opens the document's stored file, or with readOnly a read-only copy of it in a temporary
// folder (the stored file keeps its permissions); a read-only opening then marks the document
// read. A file whose kind has a built-in editor (gprocSetFileEditor) opens there when the
// editor takes it, any other file with the system's program. A missing or refused file name
// shows why and returns false.
bool gprocOpenDocumentFile(const TOV::Obj& document, bool readOnly, HtmlFormKind form = NoForm);
// The built-in editor of a kind of file (by its suffix, in lower case), put in place by the
// library holding it: it opens the file (the document's own, or its read-only copy), modally,
// and returns true; false leaves the file to the desktop (the editor's setting is off).
using FileEditor = std::function<bool(const QString& path, bool readOnly, const TOV::Obj& document, HtmlFormKind form)>;
void gprocSetFileEditor(const QString& suffix, FileEditor editor);
bool gfuncHasFileEditor(const QString& suffix);
// Opens a stored link: http, https and mailto at once, any other scheme only after the user
// agreed; "javascript:" and an unparsable text never. False when nothing was opened.
bool gprocOpenLink(const QString& link);

// The machine settings that hold the base addresses of the maker's web site: one for Danish
// ("da" exactly), one for every other language. A new installation leaves both empty.
inline constexpr char kDanishWebSite[] = "DanishWebSite";
inline constexpr char kInternationalWebSite[] = "InternationalWebSite";
// The name of the setting the language in force needs, and its value ("" when not configured).
QString gfuncWebSiteSetting();
QString gfuncWebSiteAddress();
// The documentation page (the base address and "/documentation.aspx") and the home page. An
// empty setting opens nothing (its tools are disabled); one that is not an http or https
// address is refused with a message.
void gprocOpenWebDocumentation();
void gprocShowHelp();
void gprocOpenHomePage();
// The documents of the help folder. A missing one opens nothing and says nothing; a name that
// is not a file of the help folder (a language name with "/" or "..", a folder) is refused
// with a message.
void gprocOpenWhatsNew();
void gprocOpenRegistrationScenario();

// What hands a URL to the desktop (QDesktopServices::openUrl); tests put a recorder in place.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl& url);

}  // namespace GPROC
