// The upload of a registration post: the operations the registration save uses (the plain
// elements in post order, the file elements with their names, extensions and a SaveAs), over
// the multipart body that the host has read into a file of its own. The limits of an upload
// (size of one file, of all files, their number and the allowed extensions) are checked before
// anything of it is kept; a file is written only where the caller says, as a new file.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Source/Web/host/request.h"

namespace web {

struct UploadLimits {
  std::uint64_t maxFileBytes = 20ull * 1024 * 1024;   // WebUploadMaxFileBytes
  std::uint64_t maxTotalBytes = 50ull * 1024 * 1024;  // WebUploadMaxTotalBytes
  int maxFiles = 10;                                  // WebUploadMaxFiles
  QStringList extensions{QStringLiteral("pdf"),  QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                         QStringLiteral("gif"),  QStringLiteral("txt"),  QStringLiteral("csv"),  QStringLiteral("docx"),
                         QStringLiteral("xlsx"), QStringLiteral("pptx"), QStringLiteral("odt"),  QStringLiteral("ods"),
                         QStringLiteral("odp"),  QStringLiteral("rtf"),  QStringLiteral("zip")};  // WebUploadExtensions

  // The limits of the settings that `value` reads ("" for one not set); a value that is not a
  // positive number, or a list without one usable extension, keeps the default.
  static UploadLimits fromSettings(const std::function<QString(const QString&)>& value);
};

class Upload {
 public:
  struct File {
    QString Name;      // the form element
    QString FileName;  // the name as uploaded: a bare name, without the client's folders
    QString FileExt;   // its extension without the point, lower case; "" when it has none
    bool IsMissing = true;  // the element was posted without a file
    std::uint64_t size = 0;
    std::uint64_t offset = 0;  // where its bytes begin in the body's file
  };

  // Why an upload is refused; `file` names the file (as uploaded) or the element concerned.
  struct Refusal {
    enum Kind { FileTooLarge, TotalTooLarge, TooManyFiles, Extension, Element } kind;
    QString file;
  };

  // The post of the request. A post that is no multipart form, or whose body could not be read,
  // has neither elements nor files (isMultipart(), problem()).
  explicit Upload(const Request& request);

  bool isMultipart() const { return multipart_; }
  // Why the body could not be read ("" when it could): cut off, a part without a name ...
  const QString& problem() const { return problem_; }
  // The plain elements, in the order of the post.
  const Fields& Form() const { return form_; }
  // The file elements, in the order of the post.
  const std::vector<File>& Files() const { return files_; }

  // The first limit the files break: each posted file must be posted by an element of
  // `fileElements` (matched without regard to case) whose name is 1 to 64 letters, digits or
  // "_", have an allowed extension and keep within the sizes; nullopt when none is broken.
  std::optional<Refusal> check(const UploadLimits& limits, const QSet<QString>& fileElements) const;

  // Writes the file's bytes to a new file at `path` (owner read and write only); raises
  // com::Error 75 when it exists already or cannot be written whole, and leaves nothing behind.
  void SaveAs(const File& file, const QString& path) const;

  // Whether an element name may name a file of the form.
  static bool isElementName(const QString& name);
  // The bare name of an uploaded file: the part after the last "/" or "\", without control
  // characters, at most 255 characters.
  static QString bareName(const QString& uploaded);

 private:
  bool multipart_ = false;
  QString problem_;
  Fields form_;
  std::vector<File> files_;
  QString bodyFile_;
};

}  // namespace web
