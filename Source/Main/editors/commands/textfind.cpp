/*
 * Searches and replaces in a text box, one step at a time, over a FindState the caller keeps
 * between calls. replaceAll repeats replaceNext, which ends in findNext, so one search decides
 * both the scope limit and when a run stops. searchPosition carries the progress from one call to
 * the next.
 */
#include "Source/Main/editors/commands/textfind.h"

#include <QTextDocument>
#include <QTextEdit>

namespace editors {

namespace {

bool inRegion(const FindState& s) { return !s.wholeFile && s.regionEnd > 0; }

int scopeStart(const FindState& s) { return inRegion(s) ? s.regionStart : 0; }

}  // namespace

int takeSelectedRegion(const QTextEdit& box, FindState& state) {
  state.regionStart = state.regionEnd = 0;
  const QTextCursor c = box.textCursor();
  // The box gives paragraph breaks in a selection as U+2029.
  const QString selected = c.selectedText();
  if (selected.isEmpty()) return 0;
  int r = 0;
  for (int i = 0; i < selected.size(); ++i)
    if (selected[i] == QChar::ParagraphSeparator || selected[i] == u'\n' || selected[i] == QChar::LineSeparator) {
      // With "ab", a break and "c" selected, the break has index 2, so 3 is returned.
      r = i + 1;
      break;
    }
  if (r == 0) return 0;
  state.regionStart = c.selectionStart();
  state.regionEnd = c.selectionEnd();
  return r;
}

bool findNext(QTextEdit& box, FindState& state, const std::function<void()>& notFound) {
  if (state.searchText.isEmpty()) return false;
  QTextDocument::FindFlags flags;
  if (state.matchWord) flags |= QTextDocument::FindWholeWords;
  if (state.matchCase) flags |= QTextDocument::FindCaseSensitively;
  QTextDocument* doc = box.document();
  // characterCount includes the final paragraph separator: "abc" gives 4, so the end is 3.
  const int end = inRegion(state) ? state.regionEnd : doc->characterCount() - 1;
  const int from = std::max(state.searchPosition, scopeStart(state));
  QTextCursor found;
  if (state.searchText.size() <= end - from) {
    QTextCursor start(doc);
    start.setPosition(std::clamp(from, 0, doc->characterCount() - 1));
    found = doc->find(state.searchText, start, flags);
  }
  if (found.isNull() || found.selectionEnd() > end) {
    state.searchPosition = scopeStart(state);
    if (notFound) notFound();
    return false;
  }
  const int f = found.selectionStart();
  box.setTextCursor(found);
  // Written after setTextCursor, since the window's caret handling may change it too.
  state.searchPosition = f + static_cast<int>(state.searchText.size());
  return true;
}

bool replaceNext(QTextEdit& box, FindState& state, const std::function<void()>& notFound) {
  if (state.searchText.isEmpty()) return false;
  QTextCursor c = box.textCursor();
  const QString selected = c.selectedText();
  const bool same = state.matchCase ? selected == state.searchText
                                    : selected.toUpper() == state.searchText.toUpper();
  // Without a matching selection the call only selects the next match; a second call then replaces
  // it.
  if (!same || box.isReadOnly()) return findNext(box, state, notFound);
  const int start = c.selectionStart();
  const int oldLength = c.selectionEnd() - start;
  c.insertText(state.replaceText);
  box.setTextCursor(c);
  // A region ending at 30 ends at 32 once "cat" becomes "horse", so its last matches stay in
  // scope.
  if (inRegion(state) && start < state.regionEnd)
    state.regionEnd += static_cast<int>(state.replaceText.size()) - oldLength;
  // Going on behind the inserted text keeps "a" replaced by "aa" from matching again without end.
  state.searchPosition = c.position();
  return findNext(box, state, notFound);
}

void replaceAll(QTextEdit& box, FindState& state, const std::function<void()>& notFound) {
  // The box is not repainted for each replacement.
  const bool updates = box.updatesEnabled();
  box.setUpdatesEnabled(false);
  // Each round replaces the match that the round before selected; in a read-only box the rounds
  // merely step through the matches.
  while (replaceNext(box, state, notFound)) {
  }
  box.setUpdatesEnabled(updates);
}

}  // namespace editors
