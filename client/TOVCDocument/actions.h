// A document row's actions: a task with a responsible user, a due date and an optional reminder,
// possibly repeated by actions that name it as their Parent; and the list of a document row's
// open actions.
#pragma once

#include "client/TOVCDocument/childitem.h"

namespace TOVCDocument {

const ChildKind& actionKind();

class Action : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(QObject* Actions READ Actions WRITE setActions)
  Q_PROPERTY(QDateTime Modified READ Modified)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy)
  Q_PROPERTY(std::int32_t ActionPosition READ ActionPosition WRITE setActionPosition)
  Q_PROPERTY(QString Id READ Id WRITE setId)
  Q_PROPERTY(QString Name READ Name)
  Q_PROPERTY(QDateTime ActionDate READ ActionDate WRITE setActionDate)
  Q_PROPERTY(QDateTime RemindDate READ RemindDate WRITE setRemindDate)
  Q_PROPERTY(std::int32_t Parent READ Parent WRITE setParent)
  Q_PROPERTY(QString Action READ actionText WRITE setActionText)
  Q_PROPERTY(std::int32_t ActionResp READ ActionResp WRITE setActionResp)
  Q_PROPERTY(bool HighImportance READ HighImportance WRITE setHighImportance)
  Q_PROPERTY(bool Completed READ Completed WRITE setCompleted)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QString DescriptionText READ DescriptionText WRITE setDescriptionText)
 public:
  explicit Action(com::Session& session, QObject* parent = nullptr) : ChildItem(session, actionKind(), parent) {}

  QObject* Actions() const;
  void setActions(QObject* o);
  QDateTime Modified() { return date("ActionDate"); }
  QString ModifiedBy() const { return CurrentUserId() + QStringLiteral(": ") + CurrentUserName(); }
  std::int32_t ActionPosition() { return number("ActionPosition"); }
  void setActionPosition(std::int32_t n) { set("ActionPosition", n); }
  QString Id() { return text("Id"); }
  void setId(const QString& s) { set("Id", s); }
  QString Name() { return text("ActionRespNameId"); }
  QDateTime ActionDate() { return date("ActionDate"); }
  void setActionDate(const QDateTime& d) { set("ActionDate", d); }
  // Now when no reminder is stored.
  QDateTime RemindDate();
  void setRemindDate(const QDateTime& d) { set("RemindDate", d); }
  // 0 for an action that repeats none.
  std::int32_t Parent();
  void setParent(std::int32_t n) { set("Parent", n); }
  QString actionText() { return text("Action"); }
  void setActionText(const QString& s) { set("Action", s); }
  std::int32_t ActionResp() { return number("ActionResp"); }
  void setActionResp(std::int32_t n) { set("ActionResp", n); }
  bool HighImportance() { return flag("HighImportance"); }
  void setHighImportance(bool b) { set("HighImportance", b); }
  bool Completed() { return flag("Completed"); }
  void setCompleted(bool b) { set("Completed", b); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  QString DescriptionText() { return text("DescriptionText"); }
  void setDescriptionText(const QString& s) { set("DescriptionText", s); }

  // 1002 for an empty text, 1060 for a reminder without action date or after it.
  Q_INVOKABLE void Save();
  // Deletes the action with its repetitions; a failed delete raises.
  Q_INVOKABLE void Delete();
  Q_INVOKABLE ado::Recordset GetRecordset();
  Q_INVOKABLE ado::Recordset GetUserRecordset();
  Q_INVOKABLE bool IsRecurring();
};

class Actions : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  // A new action of this list for the session's user, not saved and not held; an empty text
  // gives "Action"; its dates stay unset.
  std::unique_ptr<Action> add(std::int32_t lDocument, const QString& sAction = {});
  // The same, kept alive by this list, for callers by name (the sub-list window, the recurrence).
  Q_INVOKABLE QObject* Add(std::int32_t lDocument, const QString& sAction = {});
  // The document's open actions (Completed 0 or Null), each an action of this list.
  Q_INVOKABLE ado::Recordset View();  // called by name by the sub-list window
  Q_INVOKABLE void Refresh() { View(); }
  // The columns of CAT_AllUser into the component's user schema.
  void mprocQueryUserSchema(const QString& sConnectionString);
  Action* at(int position) const { return static_cast<Action*>(Item(position)); }
};

}  // namespace TOVCDocument
