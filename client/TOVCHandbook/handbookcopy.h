// TOVCHandbook's business objects: a copy of a handbook, the copies of one handbook as the
// current view lists them, and the handbooks as the module's folders with their paths, also as
// the handbooks of a document or of a user.
#pragma once

#include <memory>
#include <optional>

#include "client/common/entity.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/common/record.h"
#include "client/TOVCHandbook/policy.h"
#include "client/TOVCHandbookDocument/handbook.h"

namespace TOVCHandbook {

class HandbookCopy : public client::Entity<Policy, client::RecordBase> {
  Q_OBJECT
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QString Location READ Location WRITE setLocation)
  Q_PROPERTY(std::int32_t TOVUser READ TOVUser WRITE setTOVUser)
  Q_PROPERTY(std::int32_t UserSubstitute READ UserSubstitute WRITE setUserSubstitute)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::Entity<Policy, client::RecordBase>::Entity;

  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  QString Location() { return text("Location"); }
  void setLocation(const QString& s) { set("Location", s); }
  std::int32_t TOVUser() { return number("TOVUser"); }
  void setTOVUser(std::int32_t n) { set("TOVUser", n); }
  std::int32_t UserSubstitute() { return number("UserSubstitute"); }
  void setUserSubstitute(std::int32_t n) { set("UserSubstitute", n); }
  bool Enabled() const { return true; }
  QObject* relationshipsObject() { return handbook::toCaller(relationships(), this); }

  // The copy's name first: Name - Id.
  QString ToString() override { return Name() + QStringLiteral(" - ") + Id(); }
  // Id, then Name, must be filled (1004) before the server is asked.
  Q_INVOKABLE void Save() { save(); }
  // Nothing for a copy never stored; the server's failure reaches the caller unchanged.
  Q_INVOKABLE void Delete() { remove(); }
  // The stored row, or one blank row with the columns of TOVHandbookCopy.
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

class HandbookCopys : public handbook::HandbookList<Policy> {
  Q_OBJECT
  // From handbook::ListBase: View, Refresh.
 public:
  using handbook::HandbookList<Policy>::HandbookList;

  // The stored copy as read (Values only, not held), or nothing.
  std::unique_ptr<HandbookCopy> findObject(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber) { return handbook::toCaller(findObject(lSeqNumber), this); }
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {}) {
    return handbook::toCaller(add(Id, Name), this);
  }

  // View: the template's; its failures reach the caller, and the copies held untouched when
  // there is no view.
};

class Folder : public client::Folder<Policy, handbook::FolderBase> {
  Q_OBJECT
 public:
  // The bag holds the path of the handbook too, filled by the lists of a document's or a
  // user's handbooks.
  explicit Folder(com::Session& session, QObject* parent = nullptr);

  // The path of handbook lSeqNumber (any handbook), its top-level name first, joined by "\";
  // "" for a number that is no handbook.
  Q_INVOKABLE QString FolderPath(std::int32_t lSeqNumber);
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  // View gives the sub-handbooks of Folder, on the first row. In each of these lists a handbook
  // listed twice is the collection's duplicate-key error, the handbooks before it held.
  // The handbooks that hold the document of o (any of its version rows: o.SeqNumber on
  // o.ConnectionString), each with its path; on the first row.
  Q_INVOKABLE ado::Recordset ViewDocumentHandbooks(QObject* o);
  // The handbooks whose readers include user lUserNumber, each with its path; on the first row.
  Q_INVOKABLE ado::Recordset ViewUserHandbooks(std::int32_t lUserNumber);
  Q_INVOKABLE void Refresh() {}

 private:
  ado::Recordset withPaths(ado::Recordset rs);
};

}  // namespace TOVCHandbook
