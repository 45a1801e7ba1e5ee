// TOVCDataAnalysis.Registration: one row of a registration data table, read-mostly: its typed
// workflow columns, its row read again, its form's file, its deletion (a draft of one's own, or
// with the delete right on its folder) and its export to a workbook.
#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "client/common/business.h"
#include "client/common/entity.h"
#include "client/common/typed.h"
#include "client/TOVCDataAnalysis/policy.h"
#include "platform/ado/recordset.h"

namespace TOVCDataAnalysis {

class Registration : public client::BusinessObject {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(std::int16_t JXFormVersion READ JXFormVersion)
  Q_PROPERTY(QString JXFormName READ JXFormName)
  Q_PROPERTY(QString JXCreatedBy READ JXCreatedBy)
  Q_PROPERTY(QDateTime JXCreatedDate READ JXCreatedDate)
  Q_PROPERTY(QString JXSubmittedBy READ JXSubmittedBy)
  Q_PROPERTY(QDateTime JXSubmittedDate READ JXSubmittedDate)
  Q_PROPERTY(QString JXFormId READ JXFormId)
  Q_PROPERTY(std::int32_t JXStep READ JXStep)
  Q_PROPERTY(std::int32_t JXFormSeqNumber READ JXFormSeqNumber)
  Q_PROPERTY(std::int32_t JXRegistrationNumber READ JXRegistrationNumber)
  Q_PROPERTY(std::int32_t JXWorkflowNumber READ JXWorkflowNumber)
  Q_PROPERTY(std::int32_t JXParent READ JXParent)
  Q_PROPERTY(bool JXDynamicApproved READ JXDynamicApproved WRITE setJXDynamicApproved)
  Q_PROPERTY(bool JXActive READ JXActive)
  Q_PROPERTY(std::int32_t JXResponsible READ JXResponsible)

 public:
  explicit Registration(com::Session& session, QObject* parent = nullptr)
      : client::BusinessObject(session, kComponent, "entity", parent) {}

  std::int32_t Folder() const { return folder_; }
  void setFolder(std::int32_t n) { folder_ = n; }
  bool Enabled() const { return true; }
  QString ModifiedBy() { return text("JXSubmittedBy"); }
  CLIENT_TEXT(CreatedBy)
  CLIENT_TEXT(Description)
  std::int16_t JXFormVersion() { return com::toInteger(bag().value(QStringLiteral("JXFormVersion"))); }
  QString JXFormName() { return text("JXFormName"); }
  QString JXCreatedBy() { return text("JXCreatedBy"); }
  QDateTime JXCreatedDate() { return date("JXCreatedDate"); }
  QString JXSubmittedBy() { return text("JXSubmittedBy"); }
  QDateTime JXSubmittedDate() { return date("JXSubmittedDate"); }
  QString JXFormId() { return text("JXFormId"); }
  std::int32_t JXStep() { return number("JXStep"); }
  std::int32_t JXFormSeqNumber() { return number("JXFormSeqNumber"); }
  std::int32_t JXRegistrationNumber() { return number("JXRegistrationNumber"); }
  std::int32_t JXWorkflowNumber() { return number("JXWorkflowNumber"); }
  std::int32_t JXParent() { return number("JXParent"); }
  bool JXDynamicApproved() { return flag("JXDynamicApproved"); }
  void setJXDynamicApproved(bool b) { set("JXDynamicApproved", b); }
  bool JXActive() { return flag("JXActive"); }
  std::int32_t JXResponsible() { return number("JXResponsible"); }

  // "Registration Id: 42".
  QString ToString() override;
  std::int16_t ObjectId() const override { return Policy::entityObjectId; }
  std::int16_t Image() const override { return 113; }
  std::unique_ptr<TOVCRelationship::Relationships> relationships() { return client::relationshipsOf(*this); }

  // The registration's row again from the table the current view names (also under the views
  // that hold a whole statement); nothing without an entry object, a view or a row that can be
  // read.
  Q_INVOKABLE std::optional<ado::Recordset> GetRecordset(QObject* cApplication);
  // The DocumentFile of form lForm (this registration's form for 0), "0" when there is none.
  Q_INVOKABLE QString GetFormFileName(std::int32_t lForm = 0);
  // Nothing for a registration never stored, or without a current view. A stored draft that
  // the session's user created, or any row when the user holds the delete right on the folder,
  // is deleted with its whole workflow when it belongs to one (JXWorkflowNumber and JXParent
  // above 0), else alone; any other is refused with 70. Failures are raised.
  Q_INVOKABLE void Delete(QObject* cApplication);
  // The row as a workbook (.xlsx; a name with another extension gets that one): the column
  // names, then the values. A failure raises and leaves no file.
  Q_INVOKABLE void ExportRegistration2Excel(QObject* cApplication, const QString& sFileName);

 private:
  bool flag(const char* name) { return com::toBool(bag().value(QString::fromLatin1(name))); }
  std::int32_t folder_ = 0;
};

// Writes the current row of rs to a new workbook at `path` (already ending in .xlsx). Raises 75
// saying why, with the partial file removed.
void writeWorkbook(const ado::Recordset& rs, const QString& path);

}  // namespace TOVCDataAnalysis
