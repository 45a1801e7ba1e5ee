// TOVSDocument.Document: making a file or a hyperlink the attachment of a document row. A file is
// copied into the document folder under the system's own name before the row is saved, so a row
// never names a file that is not there; a hyperlink is stored as it stands.
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>
#include <filesystem>
#include <system_error>

#include "platform/com/currenterror.h"
#include "platform/com/error.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"
#include "server/common/logoperation.h"

namespace TOVSDocument {
namespace {

// The copies an import leaves behind.
Q_LOGGING_CATEGORY(lcImport, "sorvani.TOVSDocument.import")

constexpr int kWordIcon = 30;
constexpr int kWordFromTemplateIcon = 168;

struct Icon {
  std::initializer_list<const char*> extensions;
  int icon;
};
const Icon kIcons[] = {
    {{"txt"}, 58},
    {{"doc", "dot", "docx", "dotm"}, kWordIcon},
    {{"xls", "xlt", "xlw", "xlsx"}, 31},
    {{"ppt", "pptx"}, 32},
    {{"rtf"}, 33},
    {{"htm", "html"}, 60},
    {{"jpg", "jpeg", "gif", "png", "bmp", "ico"}, 34},
    {{"tiff", "tif"}, 74},
    {{"vsd"}, 92},
    {{"pps", "ppsx"}, 93},
    {{"pdf"}, 96},
    {{"hyperlink"}, 133},
};
constexpr int kOtherIcon = 61;

// The icon of the file type; a Word file made from a template of the user's shows its own.
int iconFor(const QString& extension, const server::Bag& bag) {
  const QString e = extension.toLower();
  for (const Icon& i : kIcons)
    for (const char* x : i.extensions)
      if (e == QLatin1String(x)) {
        if (i.icon == kWordIcon && !com::isBlank(bag.value(QStringLiteral("FileTemplate")))) return kWordFromTemplateIcon;
        return i.icon;
      }
  return kOtherIcon;
}

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// The name in the document folder: a row without a file (or with a hyperlink) gets the system's
// name for its number; a row with a file keeps that file's base name and takes the new extension.
QString targetName(Document& d, const server::Bag& bag, const QString& documentPath, const QString& extension) {
  const com::Variant current = bag.value(QStringLiteral("DocumentFile"));
  const QString file = com::textOf(current);
  if (com::isBlank(current) || files::isHyperlink(file))
    return d.GenerateFileName(bag.value(QStringLiteral("SeqNumber")), extension);
  const QFileInfo existing(server::fileInFolder(documentPath, file));
  QString base = existing.isFile() ? existing.completeBaseName() : QString();
  if (base.isEmpty()) {
    base = file;
    d.GetBaseFileName2(base);
  }
  return base + u'.' + extension;
}

// The import file's copy, under a temporary name in the document folder until the row is saved.
class StagedCopy {
 public:
  StagedCopy(const QString& source, const QString& documentPath)
      : path_(server::fileInFolder(documentPath, QStringLiteral(".import-%1.tmp")
                                                     .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))) {
    files::copyReadOnly(source, path_);
  }
  ~StagedCopy() {
    if (!path_.isEmpty()) {
      try {
        server::removeFile(path_);
      } catch (...) {
        qCWarning(lcImport).noquote() << "the import's copy" << path_ << "is left behind:" << com::currentError().description();
      }
    }
  }
  StagedCopy(const StagedCopy&) = delete;
  StagedCopy& operator=(const StagedCopy&) = delete;

  // Puts the copy in the place of the target (replacing an earlier file of that name at once).
  void moveTo(const QString& target) {
    std::error_code ec;
    std::filesystem::rename(path_.toStdString(), target.toStdString(), ec);
    if (ec)
      throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be replaced (%2)")
                               .arg(target, QString::fromStdString(ec.message())));
    path_.clear();
  }

 private:
  QString path_;
};

}  // namespace

void Document::Import(QObject* o, const QString& sImportFileName, std::int32_t lCUser, const QString& sCUserId,
                      const QString& sCUserName, bool bHyperlink) {
  server::actor(o, lCUser, sCUserId, sCUserName);  // refused before the object or a file is touched
  // Only a draft takes a file: the stored row decides, whatever the object says of its stage.
  files::refuseUnlessDraft(server::textProp(o, u"ConnectionString"), server::longProp(o, u"SeqNumber"),
                           server::code::ApprovedFile);
  const server::Bag bag(o);
  if (bHyperlink) {
    bag.setValue(QStringLiteral("DocumentOldFile"), sImportFileName);
    bag.setValue(QStringLiteral("DocumentIcon"), iconFor(QStringLiteral("hyperlink"), bag));
    bag.setValue(QStringLiteral("DocumentFile"), sImportFileName);
    Save(o, lCUser, sCUserId, sCUserName, false);
    server::gprocLogOperation(o, 10, 1, QString());
    return;
  }

  const QString documentPath = server::textProp(o, u"DocumentPath");
  // A file that is not there is an error: nothing is saved, and the row keeps the file it had.
  if (!QFileInfo(sImportFileName).isFile())
    throw com::Error(53, QStringLiteral("File not found: %1").arg(sImportFileName));
  const QString extension = files::extensionOf(sImportFileName);
  bag.setValue(QStringLiteral("DocumentOldFile"), fileNameOf(sImportFileName));
  bag.setValue(QStringLiteral("DocumentIcon"), iconFor(extension, bag));
  const QString name = targetName(*this, bag, documentPath, extension);
  const QString target = server::fileInFolder(documentPath, name);
  bag.setValue(QStringLiteral("DocumentFile"), name);

  StagedCopy copy(sImportFileName, documentPath);
  Save(o, lCUser, sCUserId, sCUserName, false);
  copy.moveTo(target);
  fileindex::indexFile(server::textProp(o, u"ConnectionString"), server::longProp(o, u"SeqNumber"), target);
  server::gprocLogOperation(o, 10, 1, QString());
}

QString Document::GetBaseFileName2(QString& sFileName) {
  // The last component of a path written with either separator, cut at its first dot.
  const qsizetype slash = std::max(sFileName.lastIndexOf(u'\\'), sFileName.lastIndexOf(u'/'));
  QString name = sFileName.mid(slash + 1);
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  sFileName = name;
  return sFileName;
}

}  // namespace TOVSDocument
