// The classes that a component's policy names to the template: the four server classes of its
// module that the template calls, and the component's own four classes that the template makes.
// A policy derives from both, so that they read as one line each; the template reads them as
// P::ServerEntity, P::Collection and so on.
#pragma once

namespace client {

template <class Entity_, class Collection_, class Folder_, class Folders_>
struct Servers {
  using ServerEntity = Entity_;
  using ServerCollection = Collection_;
  using ServerFolder = Folder_;
  using ServerFolders = Folders_;
};

template <class Entity_, class Collection_, class Folder_, class Folders_>
struct Classes {
  using Entity = Entity_;
  using Collection = Collection_;
  using Folder = Folder_;
  using Folders = Folders_;
};

}  // namespace client
