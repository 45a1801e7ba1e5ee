// File names that come from the database or from callers are bare names resolved inside their
// folder, so that no value can make a server read, write or delete a file elsewhere.
#pragma once

#include <QString>

namespace server {

// Not empty, not ".", no "/" or "\", no "..", no NUL: the one test of a bare name for every
// server.
bool isBareFileName(const QString& name);

// The path of the bare `name` inside `folder`. Raises VB's error 52 ("Bad file name or number")
// naming the value when it is not a bare name, or when the path, links resolved, would lie
// outside the folder.
QString fileInFolder(const QString& folder, const QString& name);

// Removes a file whether or not it is read-only; a missing file is no error. Raises VB's error 75
// ("Path/File access error") naming the path when it cannot be removed.
void removeFile(const QString& path);

}  // namespace server
