// The workflow steps of a registration form, and the list of one form's steps in their order.
// A step keeps no modification stamps and is saved without a check against other writers.
#pragma once

#include <memory>

#include "client/TOVCDocument/childitem.h"
#include "client/common/caller.h"
#include "client/TOVCRelationship/relationships.h"

namespace TOVCDocument {

const ChildKind& workflowStepKind();

class WorkflowStep : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)
  Q_PROPERTY(bool SQLServer READ SQLServer)
  Q_PROPERTY(std::uint8_t Appearance READ Appearance WRITE setAppearance)
  Q_PROPERTY(QString RejectText READ RejectText WRITE setRejectText)
  Q_PROPERTY(QString ApproveText READ ApproveText WRITE setApproveText)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(bool ShowAll READ ShowAll WRITE setShowAll)
  Q_PROPERTY(bool ShowClosed READ ShowClosed WRITE setShowClosed)
  Q_PROPERTY(QObject* WorkflowSteps READ WorkflowSteps WRITE setWorkflowSteps)
  Q_PROPERTY(std::int32_t Step READ Step WRITE setStep)
  Q_PROPERTY(QString Name READ Name WRITE setName)
 public:
  explicit WorkflowStep(com::Session& session, QObject* parent = nullptr)
      : ChildItem(session, workflowStepKind(), parent) {}

  bool SQLServer() const { return values().sqlServer(); }
  // A new relation list of the step's object type on every read, every kind kept.
  std::unique_ptr<TOVCRelationship::Relationships> Relationships();
  QObject* relationshipsObject() { return client::toCaller(Relationships(), this); }
  // 0 for Null.
  std::uint8_t Appearance();
  void setAppearance(std::uint8_t n) { set("Appearance", n); }
  QString RejectText() { return text("RejectText"); }
  void setRejectText(const QString& s) { set("RejectText", s); }
  QString ApproveText() { return text("ApproveText"); }
  void setApproveText(const QString& s) { set("ApproveText", s); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  bool ShowAll() { return flag("ShowAll"); }
  void setShowAll(bool b) { set("ShowAll", b); }
  bool ShowClosed() { return flag("ShowClosed"); }
  void setShowClosed(bool b) { set("ShowClosed", b); }
  QObject* WorkflowSteps() const;
  void setWorkflowSteps(QObject* o);
  std::int32_t Step() { return number("Step"); }
  void setStep(std::int32_t n) { set("Step", n); }
  QString Name() { return text("Name"); }
  void setName(const QString& s) { set("Name", s); }

  // 1002 for an empty name; 1005 for a step deleted meanwhile; a value that does not fit its
  // column comes back under the database's own number.
  Q_INVOKABLE void Save();
  // Deletes the step with its users and user groups; the others keep their numbers.
  Q_INVOKABLE void Delete();
  Q_INVOKABLE ado::Recordset GetRecordset();
};

class WorkflowSteps : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  // The first listed step of that number; null when there is none.
  Q_INVOKABLE WorkflowStep* GetWorkflowStep(std::int32_t lStep) const;
  // A new step of this list, neither held nor stored: "<Step>" for an empty name, Appearance 0.
  std::unique_ptr<WorkflowStep> add(const QString& sName = {}, std::int32_t lStep = 1);
  // The same handed out by name: this list owns it from now on.
  Q_INVOKABLE QObject* Add(const QString& sName = {}, std::int32_t lStep = 1) { return keep(add(sName, lStep)); }
  // The form's steps by their number, each a step of this list when `buildCollection`.
  Q_INVOKABLE ado::Recordset View(bool buildCollection = true);
  Q_INVOKABLE void Refresh() { View(true); }
  // Whether the form has a step of that name.
  Q_INVOKABLE bool WorkflowStepExists(const QString& sName);
  WorkflowStep* at(int position) const { return static_cast<WorkflowStep*>(Item(position)); }
};

}  // namespace TOVCDocument
