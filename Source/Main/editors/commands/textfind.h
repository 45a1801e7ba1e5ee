// Find and replace in a text box, as the find dialog asks the editor windows for them. The window
// keeps the state; its caret moves keep searchPosition at the caret. Positions count characters
// from 0, each paragraph break as one.
#pragma once

#include <QString>
#include <functional>

class QTextEdit;

namespace editors {

struct FindState {
  QString searchText;
  QString replaceText;
  bool matchWord = false;
  bool matchCase = false;
  bool wholeFile = true;
  int searchPosition = 0;  // where the next search starts
  int regionStart = 0;     // the selected region taken as the scope; regionEnd 0 for none
  int regionEnd = 0;
};

// An editor window as its find dialog (frmFindText) reaches it: the dialog hands over the search
// text, the replace text and the options, then asks for a find or a replace. The window keeps the
// state in find_.
class FindHost {
 public:
  void mprocSetSearchText(const QString& sText) { find_.searchText = sText; }
  void mprocSetReplaceText(const QString& sText) { find_.replaceText = sText; }
  void mprocSetMatchWord(bool b) { find_.matchWord = b; }
  void mprocSetMatchCase(bool b) { find_.matchCase = b; }
  void mprocSearchWholeFile(bool b) { find_.wholeFile = b; }
  const FindState& findState() const { return find_; }

  // Takes a selection over lines as the region and shows the scope in the open dialog; the
  // 1-based position of the selection's first line break, 0 for none.
  virtual int mifuncMultiLineSelection() = 0;
  virtual bool mbfuncFindText() = 0;
  // An editor that does not replace (the HTML editor's source view) only finds.
  virtual bool replacesText() const { return false; }
  virtual bool mbfuncReplaceText() { return false; }
  virtual void mprocReplaceAllText() {}

 protected:
  ~FindHost() = default;
  FindState find_;
};

// Takes a selection over more than one line as the region. Returns the 1-based position of the
// first line break in the selected text, 0 when there is none (no region then).
int takeSelectedRegion(const QTextEdit& box, FindState& state);

// Selects the next match from searchPosition up to the end of the scope; true when found. Not
// found: notFound runs once and the next search starts again at the top of the scope (the
// region's start, or the text's start).
bool findNext(QTextEdit& box, FindState& state, const std::function<void()>& notFound);

// The selection, when it is the search text (in letter case only with matchCase), becomes the
// replace text and the region end moves by the change in length; then the next match is found.
// A read-only box only finds.
bool replaceNext(QTextEdit& box, FindState& state, const std::function<void()>& notFound);

// Replaces from searchPosition to the end of the scope, ending at the first search that finds
// nothing.
void replaceAll(QTextEdit& box, FindState& state, const std::function<void()>& notFound);

}  // namespace editors
