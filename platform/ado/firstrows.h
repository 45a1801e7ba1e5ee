// The first rows of a folder's list, for a caller that shows them before the rest is read: while
// a FirstRows lives on a thread, the first statement of that folder's list which the thread
// opens (the collections' stored query with the parameter Number = folder, no ADO filter and no
// sort on its rows) reads at most `rows` rows, in the statement's own order. The data layer's
// list readers take the cap (take()); every other statement of the thread reads all its rows.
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

 private:
  FirstRows* outer_;
  std::int32_t folder_;
  int rows_;
  bool taken_ = false;
};

}  // namespace ado
