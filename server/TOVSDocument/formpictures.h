// The pictures that a registration form's HTML shows, found by walking its parsed document.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace TOVSDocument::formpictures {

// The file names of the form's pictures, depth first in document order from its body, one per
// img element (a picture shown twice is named twice). The name is the file-name part of the
// element's src (its last path segment, either separator, without query or fragment,
// percent-decoding undone), as a browser's nameProp gives it; an img without a src gives none.
// The bytes are read as UTF-8, or as Windows-1252 when they are not valid UTF-8.
QStringList pictureNames(const QByteArray& html);

// The form with the pictures renamed: every img whose file-name part is a key of `renamed` gets
// that part of its src replaced by the value. The HTML is written anew (UTF-8) only when some
// element changed; otherwise the bytes come back as they were.
QByteArray renamePictures(const QByteArray& html, const QHash<QString, QString>& renamed);

}  // namespace TOVSDocument::formpictures
