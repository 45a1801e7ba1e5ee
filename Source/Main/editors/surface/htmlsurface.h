// The HTML edit surface: the design surface of the HTML editors and of the object window's HTML
// fields, in place of the DHTML editing control. A page of Qt WebEngine with an editable body
// and a kernel of our own in a script world apart; no script of a document ever runs, and the
// page fetches nothing but files of the folders it is given.
//
// The page runs in another process, so nothing here waits for it. The kernel sends a state at
// every selection change and edit, and the questions (queryStatus, the selected element, the
// font ...) are answered from the last one. Writes (commands, a new body, a paste) are sent in
// the order they are made; isSettled() tells when the state answers all of them. The body is
// sent after every write and, while the user types, a moment after the typing stops; bodyHtml()
// is the last body sent, and flushBody() asks for the body of this instant.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "Source/Main/editors/surface/decmd.h"
#include "Source/Main/editors/surface/htmlelement.h"

class QPrinter;
class QWebEngineView;

namespace editors {

namespace detail {
class SurfaceParts;
}

enum class SelectionKind { None, Text, Control };

class HtmlSurface : public QWidget {
  Q_OBJECT
 public:
  explicit HtmlSurface(QWidget* parent = nullptr);
  ~HtmlSurface() override;

  // The folders whose files a document may show (pictures, style sheets, fonts); the first is
  // the base of relative addresses. Everything else the page would fetch is refused. The base
  // is taken when the page starts (at the first turn of the event loop).
  void setLocalFolders(const QStringList& folders);
  QStringList localFolders() const;

  // ExecCommand. The GET commands answer from the last state; FINDTEXT, and FONT and HYPERLINK
  // unless told not to prompt, open the surface's dialogs; the others are sent to the page.
  // A disabled command does nothing there. Raises 5 for a command the surface does not have and
  // for a table with rows or columns outside 1 to kMaxTableRowsOrCols.
  QVariant command(int id, int option = OLECMDEXECOPT_DODEFAULT, const QVariant& value = {});
  // QueryStatus: 0 for a command the surface does not have, 1 while the page is not ready.
  int queryStatus(int id) const;
  // A command of the document by name: "ATOMICSELECTION" with True makes field spans (the
  // attribute atomicselection="true") selected as a whole. False for a name it does not know.
  bool documentCommand(const QString& name, const QVariant& value);

  // The inner HTML of the body as last sent, without anything of the kernel's.
  QString bodyHtml() const;
  void setBodyHtml(const QString& html);
  // The whole document: the head and body attributes of the text last set, around the body.
  QString documentHtml() const;
  // Takes the body of a whole document (its head is kept as text, never shown or run).
  void setDocumentHtml(const QString& html);
  // Waits (the event loop runs) until the page has sent the body of this instant; false when
  // it did not come in time or the page is gone, and bodyHtml() is then the last body sent.
  bool flushBody(int timeoutMs = 5000);
  // Inserts HTML at the selection, replacing what is selected (pasteHTML).
  void pasteHtml(const QString& html);

  SelectionKind selectionKind() const;
  // The element at the selection: the control of a control selection, else the element that
  // holds the start of the selection (the body when there is none).
  HtmlElement selectedElement() const;
  QString selectedText() const;
  // The address of the link around the selection, "" when there is none.
  QString selectedLink() const;
  // The font name, HTML size (1 to 7, 0 when mixed) and block format name at the selection.
  QString fontName() const;
  int fontSize() const;
  QString blockFormat() const;
  // The names SETBLOCKFMT takes and GETBLOCKFMT gives.
  static QStringList blockFormatNames();

  // Writes to an element of the last state; an element the document no longer holds is left.
  void setElementAttribute(const HtmlElement& element, const QString& name, const QString& value);
  void removeElementAttribute(const HtmlElement& element, const QString& name);
  // The text a TEXTAREA starts with; the option (from 0) a SELECT starts on, by its "selected"
  // attribute (none outside its options); one property of an element's style ("" removes it).
  void setElementText(const HtmlElement& element, const QString& text);
  void selectElementOption(const HtmlElement& element, int index);
  void setElementStyle(const HtmlElement& element, const QString& name, const QString& value);
  // Selects the element: a control whole, anything else its contents; and scrolls to it.
  void selectElement(const HtmlElement& element);
  // Selects, the same way, the n-th (from 0) element of the tag whose id is `id` ("" for none),
  // in document order; nothing when the document has fewer.
  void selectElement(const QString& tag, const QString& id, int n);
  // Selects the next match from the selection on (wrapping at the end); `done` gets whether
  // one was found.
  void findText(const QString& text, bool matchCase, bool backwards, std::function<void(bool)> done);

  bool showBorders() const;
  void setShowBorders(bool on);
  // Marks of paragraphs, line breaks and hidden elements (never part of the HTML).
  bool showDetails() const;
  void setShowDetails(bool on);

  // The menu of the next right click: set while showContextMenu is handled; "" makes a
  // separator, state 2 a greyed item. The chosen item comes as contextMenuAction(index).
  // Without items no menu shows.
  void setContextMenu(const QStringList& strings, const QList<int>& states);

  // Prints the document, with the print dialog first when asked (Cancel prints nothing).
  void printDocument(bool prompt);
  // Prints on that printer, which must live until printFinished.
  void print(QPrinter* printer);

  bool isReady() const;
  bool isSettled() const;
  // False once the page's process ended; reload() starts it again with the last body.
  bool isAlive() const;
  void reload();
  QWebEngineView* view() const;

 signals:
  // The initial document, and each body or document set, is in place; for a set one, bodyHtml()
  // is then its body as the page wrote it.
  void documentComplete();
  // A new state: the selection or the document changed.
  void displayChanged();
  void showContextMenu(int x, int y);
  void contextMenuAction(int index);
  // The page's process ended; the message says so to the user, the body stays as last sent.
  void renderProcessFailed(const QString& message);
  void printFinished(bool ok);

 private:
  friend class detail::SurfaceParts;
  std::unique_ptr<detail::SurfaceParts> p_;
};

}  // namespace editors
