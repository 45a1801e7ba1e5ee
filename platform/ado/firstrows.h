// The first rows of a folder's list, for a caller that shows them before the rest is read: while
// a FirstRows lives on a thread, the first statement of that folder's list which the thread
// opens (the collections' stored query with the parameter Number = folder, no ADO filter and no
// sort on its rows) reads at most `rows` rows, in the statement's own order: the order in which
// the whole statement gives them. The data layer's list readers take the cap (take()); every
// other statement of the thread reads all its rows.
#pragma once

#include <cstdint>

namespace ado {

class FirstRows {
 public:
  FirstRows(std::int32_t folder, int rows);
  ~FirstRows();
  FirstRows(const FirstRows&) = delete;
  FirstRows& operator=(const FirstRows&) = delete;

  // Whether a list statement took the cap (its rows may then be only the first of the list).
  bool taken() const { return taken_; }

  // The cap for the list of folder `folder` opened now on this thread (0: none); it is taken
  // once, by the first list of that folder.
  static int take(std::int32_t folder);

  // For an engine: whether the statement it runs now on this thread, reading at most `rows`
  // rows, is the one that took the cap (asked once, by the first run after the take). A server
  // that would plan a statement with a row limit for its first rows alone plans that one as it
  // plans the whole statement, so that the rows are the whole list's first, in its order.
  static bool ofWholeList(int rows);

 private:
  FirstRows* outer_;
  std::int32_t folder_;
  int rows_;
  bool taken_ = false;
  bool running_ = false;  // taken, and its statement not yet run
};

}  // namespace ado
