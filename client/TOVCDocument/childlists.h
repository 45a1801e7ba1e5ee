// The rows a document hands out as lists: its approvers, actions, workflow steps and comments,
// each listed through the data server after its schema is loaded again. Only the listing is
// here; the items' own members come with their classes.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "client/common/business.h"
#include "client/common/collection.h"
#include "client/common/schema.h"
#include "client/TOVCDocument/settings.h"
#include "platform/ado/recordset.h"

namespace TOVCDocument {

// One listed row; its text is its document's.
class ChildItem : public client::BusinessObject {
  Q_OBJECT
 public:
  ChildItem(com::Session& session, const char* list, QString text, QObject* parent = nullptr)
      : client::BusinessObject(session, kComponent, list, parent), text_(std::move(text)) {}
  QString ToString() override { return text_; }
  std::int16_t ObjectId() const override { return 0; }
  std::int16_t Image() const override { return 0; }

 private:
  QString text_;
};

class Approval : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(bool SystemApprover READ SystemApprover)
  Q_PROPERTY(QString ApprovalUserId READ ApprovalUserId)
  Q_PROPERTY(QString ApprovalUserName READ ApprovalUserName)
  Q_PROPERTY(QString ApprovalUserEmail READ ApprovalUserEmail)
  Q_PROPERTY(QString ApprovalUserNetWorkAccount READ ApprovalUserNetWorkAccount)
 public:
  using ChildItem::ChildItem;
  bool SystemApprover();
  QString ApprovalUserId() { return text("ApprovalUserId"); }
  QString ApprovalUserName() { return text("ApprovalUserName"); }
  QString ApprovalUserEmail() { return text("ApprovalUserEmail"); }
  QString ApprovalUserNetWorkAccount() { return text("ApprovalUserNetWorkAccount"); }
};
class Action : public ChildItem {
  Q_OBJECT
 public:
  using ChildItem::ChildItem;
};
class WorkflowStep : public ChildItem {
  Q_OBJECT
 public:
  using ChildItem::ChildItem;
};
class Comment : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(QObject* Comments READ Comments)
 public:
  using ChildItem::ChildItem;
  QObject* Comments() const { return comments_; }
  void setComments(QObject* o) { comments_ = o; }

 private:
  QPointer<QObject> comments_;
};

// The list of one document's rows of a kind. Its Document is the record number it lists; while
// it hangs on its document it reads that document's number at each list, so rows listed after
// the document's first save belong to it.
class ChildList : public client::CollectionBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Document READ Document WRITE setDocument)
  Q_PROPERTY(QString ToString READ ToString WRITE setToString)
 public:
  using client::CollectionBase::CollectionBase;

  std::int32_t Document() const;
  void setDocument(std::int32_t n) { document_ = n, owner_ = nullptr; }
  void setOwner(client::BusinessObject* d) { owner_ = d; }
  QString ToString() const { return text_; }
  void setToString(const QString& s) { text_ = s; }

 protected:
  // The kind's schema and its rows, each an item when `build`.
  struct Kind {
    const char* list;
    client::SchemaSource schema;
  };
  ado::Recordset list(const Kind& kind, bool build, const std::function<ado::Recordset(std::int32_t)>& rows,
                      const std::function<std::shared_ptr<ChildItem>()>& make);
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)); }

 private:
  std::int32_t document_ = 0;
  QPointer<client::BusinessObject> owner_;
  QString text_;
};

class Approvals : public ChildList {
  Q_OBJECT
  Q_PROPERTY(std::int16_t DocumentType READ DocumentType WRITE setDocumentType)
 public:
  using ChildList::ChildList;
  std::int16_t DocumentType() const { return documentType_; }
  void setDocumentType(std::int16_t n) { documentType_ = n; }
  ado::Recordset view(bool buildCollection = true, const QString& sort = {});
  // The same for late-bound callers (the data server's approver notices), without the rows.
  Q_INVOKABLE void View(const QVariant& buildCollection = {}, const QVariant& sort = {}) {
    view(buildCollection.isValid() ? buildCollection.toBool() : true, sort.toString());
  }
  Approval* at(int position) const { return static_cast<Approval*>(Item(position)); }

 private:
  std::int16_t documentType_ = 0;
};

class Actions : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  ado::Recordset View();
};

class WorkflowSteps : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  ado::Recordset View(bool buildCollection = true);
};

class Comments : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  // With buildCollection the rows become comments of this list, and the rows stand on their
  // first row.
  ado::Recordset View(bool buildCollection = true, const QString& sort = {});
};

}  // namespace TOVCDocument
