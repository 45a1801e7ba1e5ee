// The log component's policy on the client template: its servers, its classes, and the schema of
// an entry with the three names that its lists add.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "server/TOVSLog/classes.h"

namespace TOVCLog {

inline constexpr const char* kComponent = "TOVCLog";

class Log;
class Logs;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSLog::Log, TOVSLog::Logs, TOVSLog::Folder, TOVSLog::Folders>,
                client::Classes<Log, Logs, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 41;
  static client::SchemaSource entitySchema() {
    const auto name = [](const char* n) { return client::PropertySchema{QString::fromLatin1(n), 202, 100, 2}; };
    return client::SchemaSource::table(QStringLiteral("TOVLog"),
                                       {client::folderNameRow(), name("OperationName"), name("ObjectTypeName")});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVLogFolder"));
  }
  static constexpr std::int16_t entityObjectId = 44, folderObjectId = 46;
  static constexpr std::int32_t folderNameCode = 1004;
};

}  // namespace TOVCLog
