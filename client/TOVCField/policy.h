// The field component's policy on the client template: module 70, the fields of TOVField (with
// FolderName, and the display-only Image and AlignmentText) as its entity, the field folders as
// its folder tree (folders 1 to 6 are the field types).
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "server/TOVSField/field.h"
#include "server/TOVSField/fields.h"
#include "server/TOVSField/folder.h"
#include "server/TOVSField/folders.h"

namespace TOVCField {

class Field;
class Fields;
class Folder;
class Folders;

inline constexpr const char* kComponent = "TOVCField";

struct Policy : client::Servers<TOVSField::Field, TOVSField::Fields, TOVSField::Folder, TOVSField::Folders>,
                client::Classes<Field, Fields, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 70;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVField"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() { return client::SchemaSource::folderTable(QStringLiteral("TOVFieldFolder")); }
  static constexpr std::int16_t entityObjectId = 71, folderObjectId = 72;
  static QStringList required() { return {QStringLiteral("Name")}; }
  static client::SchemaList displayOnly() {
    return {{QStringLiteral("Image"), 3, 0, 0}, {QStringLiteral("AlignmentText"), 129, 0, 0}};
  }
};

}  // namespace TOVCField
