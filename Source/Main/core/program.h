// The program model: the navigation groups, each holding its programs (modules), each holding
// the object types it offers. Arrays keep the design's first empty slot: a group's first
// program goes into slot 0, later ones are appended, so an empty group holds one empty slot.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Main/core/obj.h"

namespace TOV {

struct ObjectTool {
  std::int16_t Icon = 0;
  std::int16_t Id = 0;
  QString ObjectTools;
  QString ObjectProgId;
};

// Appends into the first empty slot first, as both arrays of the model do.
template <typename T>
class SlotArray {
 public:
  SlotArray() : items_(1) {}
  void add(T item) {
    if (!filled_) items_[0] = std::move(item);
    else items_.push_back(std::move(item));
    filled_ = true;
  }
  const std::vector<T>& items() const { return items_; }
  bool filled() const { return filled_; }

 private:
  std::vector<T> items_;
  bool filled_ = false;
};

class Program {
 public:
  // Ownership: the program keeps its entry object and its last root folder alive for the run; a
  // root node's tag shares the root folder it was made with.
  Obj Folder;         // the root folder with its objects, kept while the program is shown
  std::uint8_t Permissions = 0;
  QString Name;
  QString FolderPopupMenu;
  QString BandName;
  QString Toolbars;
  QString MenuBar;
  QString AppTools;
  QString FolderTools;
  QString AppProgId;
  QString FolderProgId;
  std::uint8_t ProgramType = 2;
  std::uint8_t ProgramId = 0;
  Obj Application;    // the module's entry object; nothing when AppProgId is empty
  std::int16_t Help = 0;
  std::int16_t Icon = 0;

  void AddObjectTool(const ObjectTool& tool) { objectTools_.add(tool); }
  std::vector<ObjectTool> ObjectTools() const { return objectTools_.items(); }

 private:
  SlotArray<ObjectTool> objectTools_;
};

class ProgramGroup {
 public:
  std::int16_t Number = 0;
  QString Name;
  std::uint8_t Entry = 0;

  std::vector<std::shared_ptr<Program>> Programs() const { return programs_.items(); }
  std::shared_ptr<Program> GetFirstProgram() const { return programs_.items().front(); }
  std::shared_ptr<Program> GetProgram(int index) const {
    const auto& p = programs_.items();
    return index >= 0 && index < static_cast<int>(p.size()) ? p[static_cast<size_t>(index)] : nullptr;
  }
  void AddProgram(std::shared_ptr<Program> p) { programs_.add(std::move(p)); }

 private:
  SlotArray<std::shared_ptr<Program>> programs_;
};

}  // namespace TOV
