// The pictures a document of the HTML editor shows: a file chosen on this machine is copied into
// the database's documents folder, which every client and the web viewer reach, and the document
// names the copy.
#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace editors {

// The open-file dialog of pictures on the window: the file chosen, none when it was cancelled.
std::optional<QString> gfuncChoosePicture(QWidget* window);

// Copies the file into the documents folder as "PIC", the document's record number and the
// file's name without blanks (a counter added when the name is taken). The copy's path, or ""
// when it could not be made: the message has then been shown.
QString gfuncCopyPictureToDocuments(const QString& file, QObject* document);

}  // namespace editors
