// The trace of the approval: plain lines, without time stamps, appended to a file of the
// document folder while the client object's debug switch is on.
#pragma once

#include <QObject>
#include <QString>

namespace TOVSDocument {

// Appends sText as one line to the file sFileName (a bare name) of o.DocumentPath, creating the
// file when it is missing; writes nothing when o.DebugMode is False. Raises 52 for a name that is
// not a file of that folder and 75 when the file cannot be written.
void gprocWriteDebugLog(QObject* o, const QString& sText, const QString& sFileName);

// The approval's trace file.
inline constexpr const char* kDebugLogFile = "jxdump.log";

}  // namespace TOVSDocument
