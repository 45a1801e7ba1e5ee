// The names of document folders as notices show them: one folder's name, and the path of
// names from its root down to it.
#pragma once

#include <QString>
#include <cstdint>

namespace TOVSDocument {

// The Name of folder `folder` of TOVDocumentFolder; empty when there is no such folder.
QString folderNameOf(const QString& connectionString, std::int32_t folder);

// The names of the folder and its ancestors, root first, joined by "\"; empty when there is no
// such folder. The walk stops at a folder it has already passed, so a cycle in the data cannot
// hold it up.
QString folderPathOf(const QString& connectionString, std::int32_t folder);

}  // namespace TOVSDocument
