// The client document and folder objects of the document server's tests: the members the
// server reads late-bound, those of the row kept in the bag as the client keeps them.
#pragma once

#include <QVariant>

#include "server/common/template/testing/clientobjects.h"

namespace fake {

// A client document: SeqNumber, Parent, Modified, Created, Stage and Status read and write the
// bag; Id, Name, Folder, Version, Issue, DocumentType, ModifiedBy and CreatedBy read it.
class Document : public Object {
  Q_OBJECT
  Q_PROPERTY(QVariant SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QVariant Parent READ parent WRITE setParent)
  Q_PROPERTY(QVariant Modified READ modified WRITE setModified)
  Q_PROPERTY(QVariant Created READ created WRITE setCreated)
  Q_PROPERTY(QVariant Stage READ stage WRITE setStage)
  Q_PROPERTY(QVariant Status READ status WRITE setStatus)
  Q_PROPERTY(QVariant Id READ id)
  Q_PROPERTY(QVariant Name READ name)
  Q_PROPERTY(QVariant Folder READ folder)
  Q_PROPERTY(QVariant Version READ version)
  Q_PROPERTY(QVariant Issue READ issue)
  Q_PROPERTY(QVariant DocumentType READ documentType)
  Q_PROPERTY(QVariant ModifiedBy READ modifiedBy)
  Q_PROPERTY(QVariant CreatedBy READ createdBy)
  Q_PROPERTY(int ObjectId READ objectId)
  Q_PROPERTY(QString ToString READ toString)
  Q_PROPERTY(QString DocumentFilePath READ documentFilePath)
 public:
  // The row `seq` of the database (0: a new document, started as the client starts one).
  Document(const QString& connectionString, const QString& documentPath, int seq = 0);

  // The accessors hand out the bag's QVariant unconverted, so a caller can still tell Null from 0
  // or an empty text. Getter and setter share one bag item, named like the column, so a value
  // written through a property is what the next read returns. A misspelt item name would not be
  // caught by the compiler.
  QVariant seqNumber() const { return bagValue(QStringLiteral("SeqNumber")); }
  void setSeqNumber(const QVariant& v) { setBagValue(QStringLiteral("SeqNumber"), v); }
  QVariant parent() const { return bagValue(QStringLiteral("Parent")); }
  void setParent(const QVariant& v) { setBagValue(QStringLiteral("Parent"), v); }
  // Modified has to follow the row for an object to be saved more than once: the delete tests call
  // DocDelete and then Save on the same object, which works because the bag then carries the row's
  // new Modified.
  QVariant modified() const { return bagValue(QStringLiteral("Modified")); }
  void setModified(const QVariant& v) { setBagValue(QStringLiteral("Modified"), v); }
  QVariant created() const { return bagValue(QStringLiteral("Created")); }
  void setCreated(const QVariant& v) { setBagValue(QStringLiteral("Created"), v); }
  QVariant stage() const { return bagValue(QStringLiteral("Stage")); }
  void setStage(const QVariant& v) { setBagValue(QStringLiteral("Stage"), v); }
  QVariant status() const { return bagValue(QStringLiteral("Status")); }
  void setStatus(const QVariant& v) { setBagValue(QStringLiteral("Status"), v); }
  // From here on the accessors have no setter, but their values are not fixed. The server can
  // still change the bag item itself: after DocDelete by user ann, modifiedBy() reads "ann: Ann".
  QVariant id() const { return bagValue(QStringLiteral("Id")); }
  QVariant name() const { return bagValue(QStringLiteral("Name")); }
  QVariant folder() const { return bagValue(QStringLiteral("Folder")); }
  QVariant version() const { return bagValue(QStringLiteral("Version")); }
  QVariant issue() const { return bagValue(QStringLiteral("Issue")); }
  QVariant documentType() const { return bagValue(QStringLiteral("DocumentType")); }
  QVariant modifiedBy() const { return bagValue(QStringLiteral("ModifiedBy")); }
  QVariant createdBy() const { return bagValue(QStringLiteral("CreatedBy")); }
  // Worked out from DocumentType at each call, so it follows a type changed in the bag.
  int objectId() const;
  // Joins Id, Name, Version and Issue in that order, for example "X1 - Plan - 2 - 1" for version
  // 2, issue 1. An empty part still leaves its separators.
  QString toString() const;
  QString documentFilePath() const;
};

// A client folder of the document tree.
class Folder : public Object {
  Q_OBJECT
  Q_PROPERTY(QVariant SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QVariant Modified READ modified WRITE setModified)
  Q_PROPERTY(QVariant Created READ created WRITE setCreated)
  Q_PROPERTY(QVariant Name READ name)
  Q_PROPERTY(QVariant Description READ description)
  Q_PROPERTY(QVariant Folder READ folder)
  Q_PROPERTY(int FolderType READ folderType)
  Q_PROPERTY(bool RegistrationEnabled READ registrationEnabled)
  Q_PROPERTY(bool ShowInViewer READ showInViewer)
  Q_PROPERTY(bool AllowGrouping READ allowGrouping)
  Q_PROPERTY(bool AllowReorder READ allowReorder)
  Q_PROPERTY(bool AltColor READ altColor)
  Q_PROPERTY(QVariant ModifiedBy READ modifiedBy)
  Q_PROPERTY(int ObjectId READ objectId)
  Q_PROPERTY(QString ToString READ toString)
 public:
  // Key 0 makes a new folder. Apart from SeqNumber, nothing gets a starting value here, unlike a
  // new Document.
  Folder(const QString& connectionString, int seq = 0);

  QVariant seqNumber() const { return bagValue(QStringLiteral("SeqNumber")); }
  void setSeqNumber(const QVariant& v) { setBagValue(QStringLiteral("SeqNumber"), v); }
  QVariant modified() const { return bagValue(QStringLiteral("Modified")); }
  void setModified(const QVariant& v) { setBagValue(QStringLiteral("Modified"), v); }
  QVariant created() const { return bagValue(QStringLiteral("Created")); }
  void setCreated(const QVariant& v) { setBagValue(QStringLiteral("Created"), v); }
  QVariant name() const { return bagValue(QStringLiteral("Name")); }
  QVariant description() const { return bagValue(QStringLiteral("Description")); }
  QVariant folder() const { return bagValue(QStringLiteral("Folder")); }
  QVariant modifiedBy() const { return bagValue(QStringLiteral("ModifiedBy")); }
  // Converted to int, so a value that holds no number reads as 0 and cannot be told from a stored
  // 0.
  int folderType() const { return bagValue(QStringLiteral("FolderType")).toInt(); }
  // Reads the item "Enabled", not one named like the property. It does not go through flag(),
  // because the default differs: a Null here reads as False, while the four switches below read
  // Null as True.
  bool registrationEnabled() const { return !isRoot() && bagValue(QStringLiteral("Enabled")).toBool(); }
  // These four switches are on unless the row says otherwise: for a folder below the root, Null
  // gives True and a stored False gives False.
  bool showInViewer() const { return flag("ShowInViewer"); }
  bool allowGrouping() const { return flag("AllowGrouping"); }
  bool allowReorder() const { return flag("AllowReorder"); }
  bool altColor() const { return flag("AltColor"); }
  // The same for every folder, whatever its FolderType.
  int objectId() const { return 18; }
  QString toString() const { return name().toString(); }

 private:
  // A folder is a root when its parent key is 0. Null or a missing value also converts to 0, so a
  // new folder whose Folder has not been set counts as a root, and its switches and
  // registrationEnabled() read False until it is.
  bool isRoot() const { return bagValue(QStringLiteral("Folder")).toInt() == 0; }
  // False for a root, True when the stored value is Null, else the stored value.
  bool flag(const char* name) const;
};

}  // namespace fake
