// What the logged-on user may do in a folder of a viewer module, walked down from the module's
// level as the left panel walks it: every page and action that names a record asks it first.
#pragma once

#include <QHash>
#include <cstdint>

namespace TOVViewer {
struct Counters;
class ViewerKept;
}

namespace web {

class Context;

class Rights {
 public:
  // On the request's own component session, for the session's user and data database. With
  // the request's counters and what the process keeps, a module's levels are kept there while
  // the counters of the folders and the rights stand.
  explicit Rights(Context& context, const TOVViewer::Counters* counters = nullptr, TOVViewer::ViewerKept* kept = nullptr)
      : ctx_(context), counters_(counters), kept_(kept) {}

  // The user's level in the viewer module of that number (27 news, 99 registrations, 21 valid
  // documents, ...): 0 none, 1 read up to 5 delete; 0 for a number that names no module.
  std::int32_t moduleLevel(std::uint8_t module);
  // The level of the folder: its module's level, then each folder's on the way down from the
  // module's start folder, each over its parent's. 0 when a folder above it (or the module) is
  // at level 0, or when the folder is not in the module's tree. Folder 0 and the start folder
  // give the module's level.
  std::int32_t folderLevel(std::uint8_t module, std::int32_t folder);
  // The level of every folder of the module that the user may see (above 0), folder 0 and the
  // start folder included, from one walk down the tree: for lists whose rows lie in many folders.
  QHash<std::int32_t, std::int32_t> folderLevels(std::uint8_t module);

 private:
  QHash<std::int32_t, std::int32_t> walkLevels(std::uint8_t module);
  Context& ctx_;
  const TOVViewer::Counters* counters_;
  TOVViewer::ViewerKept* kept_;
};

}  // namespace web
