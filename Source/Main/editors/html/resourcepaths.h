// Stored HTML refers to the installation's shared files as "resources\name" (backslash and
// letter case exact). While a document is edited those sources are file: addresses of the
// installation's resources folder, so that its pictures and style sheets show; saving turns
// them back.
#pragma once

#include <QString>

namespace editors {

// The address that stands for "resources\" while editing: the folder's file: URL with its
// closing "/"; "" without a folder, and then nothing is replaced either way.
QString resourcesUrl(const QString& resourcesFolder);
// Every "resources\" that starts a path (not part of a longer name or path) becomes the address.
QString showResources(const QString& stored, const QString& url);
// Every occurrence of the address becomes "resources\" again.
QString storeResources(const QString& shown, const QString& url);

}  // namespace editors
