// The client objects of the approval, notice, comment and action tests.
#include "signingclients.h"

#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "server/TOVSDocument/approvals.h"

namespace signtest {
namespace {

// Builds the objects that the server's members work on as if a client had passed them. A row is
// read from the database, fillBag copies its columns into a bag, and logIn adds the session values
// as properties. A recordset without a current row still gives the bag its columns, each with a
// null value. The constructors for new comments and actions lean on this: they read row 0, get the
// empty columns and then fill in a few.
void fillBag(fake::Bag& bag, const ado::Recordset& rs) {
  const bool row = !rs.Bof() && !rs.Eof();
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const ado::Field f = fields.Item(i);
    bag.add(f.Name(), row ? f.Value() : QVariant(), f.Type());
  }
}

// The table name goes into the SQL text itself, so it has to be a plain table name; seq is bound
// as a parameter.
ado::Recordset tableRow(const QString& cs, const QString& table, int seq) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table), cs, ado::adOpenStatic,
          ado::adLockReadOnly, {seq});
  return rs;
}

// The approver list's rows of a document, one object per row with a member per column.
ado::Recordset approverRows(const QString& cs, int document) { return TOVSDocument::Approvals().View(document, cs); }

// The bag's Item, which runs a hook the first time it is asked.
class HookedBag : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ count)
 public:
  // Keeps a reference, so the bag must outlive this object.
  HookedBag(fake::Bag& bag, std::function<void()> hook) : bag_(bag), hook_(std::move(hook)) {}
  int count() const { return bag_.count(); }
  Q_INVOKABLE QObject* Item(const QVariant& index) {
    // The exchange empties hook_ before the call, so a hook that reads an item itself does not
    // start again. It runs ahead of the lookup, so the first read already sees what the hook
    // changed.
    if (hook_) std::exchange(hook_, nullptr)();
    return bag_.Item(index);
  }

 private:
  fake::Bag& bag_;
  std::function<void()> hook_;
};

}  // namespace

// Each client here is the same user, 7 "ann"; the callers vary the connection, object id and text.
// A name the class does not declare becomes a dynamic property of the object.
void logIn(QObject& o, const QString& connectionString, int objectId, const QString& toString) {
  o.setProperty("ConnectionString", connectionString);
  o.setProperty("CurrentUser", 7);
  o.setProperty("CurrentUserId", QStringLiteral("ann"));
  o.setProperty("CurrentUserName", QStringLiteral("Ann Berg"));
  o.setProperty("LanguageId", 5000);
  o.setProperty("LogOperations", true);
  o.setProperty("Viewer", false);
  o.setProperty("VersionInfo", QStringLiteral("7.2"));
  o.setProperty("ObjectId", objectId);
  o.setProperty("ToString", toString);
}

Approval::Approval(const QString& connectionString, int document, int seq) {
  ado::Recordset rs = approverRows(connectionString, document);
  // The view lists all approvers of the document; the filter leaves the one row fillBag takes. If
  // seq is not among them, the bag gets null values.
  rs.setFilter(QStringLiteral("SeqNumber = %1").arg(seq));
  fillBag(bag(), rs);
  signtest::logIn(*this, connectionString, 47, QStringLiteral("D1 - Plan - 1 - 1"));
  with("ApprovedString", QStringLiteral("Approved")).with("RejectedString", QStringLiteral("Rejected"));
}

// Reads nothing yet; the entries come with View.
ApproverList::ApproverList(QString connectionString, int document, QString toString)
    : cs_(std::move(connectionString)), document_(document), toString_(std::move(toString)) {}

// Reads the rows anew on each call, so entries follow the database and the asked sort. Clearing
// destroys the former objects: a pointer got from Item is no longer valid after the next View. The
// query runs first, so if it throws the old entries remain.
QVariant ApproverList::View(const QVariant& /*buildCollection*/, const QVariant& sort) {
  ado::Recordset rs = TOVSDocument::Approvals().View(document_, cs_, sort.toString());
  entries_.clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    auto e = std::make_unique<QObject>();
    const ado::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i) e->setProperty(fields.Item(i).Name().toUtf8(), fields.Item(i).Value());
    e->setProperty("ToString", toString_);
    entries_.push_back(std::move(e));
  }
  return QVariant();
}

// Counts from 1, as COM collections do: index 1 gives entries_[0], while 0 or count() + 1 gives
// null. The list keeps ownership of the object.
QObject* ApproverList::Item(const QVariant& index) const {
  const int i = index.toInt();
  return i >= 1 && i <= count() ? entries_[static_cast<size_t>(i - 1)].get() : nullptr;
}

NoticeDocument::NoticeDocument(const QString& connectionString, int seq)
    : approvers_(connectionString, seq, QStringLiteral("D1 - Plan")) {
  ado::Recordset rs = tableRow(connectionString, QStringLiteral("TOVDocument"), seq);
  fillBag(bag(), rs);
  signtest::logIn(*this, connectionString, 16, QStringLiteral("D1 - Plan - 1 - 1"));
  // These values can be read as properties as well as through the bag. They are copies made here,
  // so a later change in the bag does not reach them.
  for (const char* name : {"SeqNumber", "Name", "Id", "DocumentType", "Folder", "CreatedBy", "Changes"})
    setProperty(name, bagValue(QString::fromLatin1(name)));
  // Hands out the address of a member, so the approver list is valid only as long as this
  // document.
  with("Approvals", com::fromObject(&approvers_));
  with("NotificationString", text::kNotification).with("StopApprovalNotificationString", text::kStopped);
  with("ReadyForSystemApprovalNotificationString", text::kReady).with("NotifyApproverSubject", text::kSubject);
  // Type 0 takes the document wording and any other type the registration wording. A null type
  // reads as 0.
  with("DocumentDataString", bagValue(QStringLiteral("DocumentType")).toInt() == 0 ? text::kDocumentData
                                                                                   : text::kRegistrationData);
  with("ChangesString", text::kChanges).with("NotifyApproverFooter", text::kFooter);
}

Comment::Comment(const QString& connectionString, int seq, int document, int author) {
  fillBag(bag_, tableRow(connectionString, QStringLiteral("TOVDocumentComment"), seq));
  // Two further columns, added with null values beside those of the table.
  bag_.add(QStringLiteral("CommentUserIdName"), QVariant(), 202);
  bag_.add(QStringLiteral("ResponserIdName"), QVariant(), 202);
  // The bag holds only null values at this point, so the fields a new comment starts with are set
  // by hand.
  if (seq == 0) {
    // As the client starts a new comment.
    set(QStringLiteral("SeqNumber"), 0);
    set(QStringLiteral("Document"), document);
    set(QStringLiteral("TOVUser"), author);
    set(QStringLiteral("CommentDate"), QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
  }
  signtest::logIn(*this, connectionString, 28, QStringLiteral("D1 - Plan - 1 - 1"));
  setProperty("NotifyAuthorFooter", text::kFooter);
  setProperty("ChangesString", text::kChanges);
  setProperty("CommentString", text::kCommentCaption);
}

Comment::~Comment() = default;

// Takes effect for callers that fetch properties() afterwards. A second call replaces the wrapper,
// and with it a hook that has not run.
void Comment::onFirstItemRead(std::function<void()> hook) { hooked_ = std::make_unique<HookedBag>(bag_, std::move(hook)); }

// The cast gives both branches the common type QObject*, which the conditional needs.
QObject* Comment::properties() { return hooked_ ? hooked_.get() : static_cast<QObject*>(bag_.object()); }

// %1 is the person greeted and %2 the one who commented; the text is returned with both still
// open.
QString Comment::NewCommentNotificationString(int documentType) const {
  return documentType == 0 ? text::kNewComment : QStringLiteral("Hello %1. <br><br> %2 commented on a registration folder: <br><br>");
}

QString Comment::ResponseToCommentNotificationString(int documentType) const {
  return documentType == 0 ? text::kResponse : QStringLiteral("Hello %1. <br><br> %2 responded on a registration folder: <br><br>");
}

// Chosen by the type passed in each call, where NoticeDocument settles its text once from its own
// row.
QString Comment::DocumentDataString(int documentType) const {
  return documentType == 0 ? text::kDocumentData : text::kRegistrationData;
}

// Id and Name are fixed texts, not read from the document's row, and agree with the "D1 - Plan" in
// ToString.
Action::Action(const QString& connectionString, int seq, int document) {
  fillBag(bag(), tableRow(connectionString, QStringLiteral("TOVDocumentAction"), seq));
  bag().add(QStringLiteral("ActionRespNameId"), QVariant(), 202);
  bag().add(QStringLiteral("Id"), QStringLiteral("D1"), 202);
  bag().add(QStringLiteral("Name"), QStringLiteral("Plan"), 202);
  if (seq == 0) {
    setBagValue(QStringLiteral("SeqNumber"), 0);
    setBagValue(QStringLiteral("Document"), document);
    setBagValue(QStringLiteral("Action"), QStringLiteral("Action"));
  }
  signtest::logIn(*this, connectionString, 29, QStringLiteral("D1 - Plan - 1 - 1"));
}

}  // namespace signtest

#include "signingclients.moc"
