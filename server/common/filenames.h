// File names that come from the database or from callers are bare names resolved inside their
// folder, so that no value can make a server read, write or delete a file elsewhere.
#pragma once

#include <QString>
#include <QStringList>

namespace server {

// Not empty, not ".", no "/" or "\", no "..", no NUL: the one test of a bare name for every
// server.
bool isBareFileName(const QString& name);

// The path of the bare `name` inside `folder`. Raises VB's error 52 ("Bad file name or number")
// naming the value when it is not a bare name, or when the path, links resolved, would lie
// outside the folder.
QString fileInFolder(const QString& folder, const QString& name);

// The folders where the programs hand whole files over to a server by path (the log's exports and
// imports): the installation's folder (settings::installationFolder()) and the system's temporary
// folder.
QStringList handOverFolders();

// The absolute path of `path`, links resolved, when it lies inside one of handOverFolders();
// raises 1002 naming the path and `what` it is otherwise (also for an empty or relative path),
// before any file is touched.
QString allowedHandOverPath(const QString& path, const QString& what);

// Removes a file whether or not it is read-only; a missing file is no error. Raises VB's error 75
// ("Path/File access error") naming the path when it cannot be removed.
void removeFile(const QString& path);

}  // namespace server
