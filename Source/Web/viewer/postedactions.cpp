// The actions on one document or on the own record: a new comment and its save, signing a
// document as read with the password, the favourites, and the save of the own details. Each acts
// for the session's user only, on a document the user may read; a record that is not there or
// that the user may not read changes nothing.
#include "Source/Web/viewer/postedactions.h"

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>

#include "Source/Web/host/link.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDocument/Comment.h"
#include "client/common/members/TOVCDocument/Comments.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/TOVCUser/Users.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Comment = members::TOVCDocument::Comment;
namespace Comments = members::TOVCDocument::Comments;
namespace Document = members::TOVCDocument::Document;
namespace Properties = members::TOVCProperty::TOVProperties;
namespace Property = members::TOVCProperty::TOVProperty;
namespace User = members::TOVCUser::User;

namespace {

constexpr std::int16_t kTextName = 8;
constexpr std::int16_t kTextDescription = 10;
constexpr std::int16_t kTextInvalidValue = 64;
constexpr std::int16_t kTextUserId = 380;
constexpr std::int16_t kTextPassword = 249;
constexpr std::int16_t kTextDate = 560;
constexpr std::int16_t kTextNewComment = 572;
constexpr std::int16_t kTextNewCommentFor = 573;
constexpr std::int16_t kTextSaveComment = 574;
constexpr std::int16_t kTextSignFor = 911;
constexpr std::int16_t kTextSignOff = 912;
constexpr std::int16_t kTextEnterPassword = 913;
// The viewer's own: a text too long, an action that failed, a document not found.
constexpr std::int16_t kTextTooLong = 1735;
constexpr std::int16_t kTextActionFailed = 1736;
constexpr std::int16_t kTextDocumentNotFound = 1738;

constexpr qsizetype kLongText = Form::kLongTextLength;

}  // namespace

// ---------------------------------------------------------------- shared

void TOVMain::actionFailed(const char* action, const std::exception& e) {
  const auto* ce = dynamic_cast<const com::Error*>(&e);
  const QString description = ce ? ce->description() : QString::fromUtf8(e.what());
  const QString reference = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
  const QString details = QString::fromLatin1(action) + u" (reference "_s + reference + u"): "_s + description +
                          (ce ? u" / "_s + ce->source() : QString());
  logFailure(details);
  // A component's own refusal (its codes 1000 to 9999, with its text) tells the user why.
  const std::int32_t code = ce ? ce->code() : 0;
  const QString reason =
      code >= 1000 && code <= 9999 ? description : text(kTextActionFailed).replace(u"%1"_s, reference);
  msMessage = Main::gfuncErrorParagraph(u"Error in "_s + QString::fromLatin1(action) + u": "_s + reason);
}


std::optional<QString> PostedActions::boundedField(const QString& name, const QString& label, qsizetype maxLength) {
  const QString value = m.GetFormElementValue(name);
  if (maxLength <= 0 || value.size() <= maxLength) return value;
  m.msMessage = Main::gfuncErrorParagraph(
      m.text(kTextTooLong).replace(u"%1"_s, label).replace(u"%2"_s, QString::number(maxLength)));
  return std::nullopt;
}

// ---------------------------------------------------------------- a new comment

Html PostedActions::ShowNewComment() {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  if (!seq || !m.mayReadDocument(*seq, owner, doc)) return m.neutralPage();
  const QString name = com::textOf(com::get(doc, Document::Name));
  const QString post =
      web::Link(u"Online"_s, QString::number(*seq)).append(Main::gfuncWebPageParam(u"DC"_s)).toString();
  const QString userNo = session().text(sv::UserNo);
  const QString user = web::Link(u"Online"_s, userNo).append(Main::gfuncWebPageParam(u"UD"_s)).toString();
  const QString today =
      Main::gfuncFormatDate(QDateTime(QDate::currentDate(), QTime(0, 0)), ctx_.application()->text(u"DateFormat"_s));
  const QString shown = rq_.refusedComment.value_or(QString());
  rq_.refusedComment.reset();
  Html page = Html::lit("\r\n<!-- Start New Comment -->\r\n<h1>") + text(kTextNewCommentFor).replace(u'%', name) +
              Html::lit("</h1>") + Form::gfuncBeginForm(u"NewComment"_s, post, false, ctx_.csrfToken()) +
              Form::gfuncFormCaption(text(kTextNewComment)) +
              Form::gfuncLinkRow(session().get(sv::UserId) + u" - "_s + session().get(sv::UserName),
                                 text(kTextName), user) +
              Form::gfuncInputRow(u"CommentDate"_s, today, text(kTextDate), u"text"_s, false, 0) +
              Form::gfuncTextAreaRow(shown, u"CommentText"_s, text(kTextDescription), true, 15, kLongText) +
              Form::gfuncFormButtonRow(text(kTextSaveComment), false) + Form::gfuncEndForm() +
              Html::lit("\r\n<!-- End Comment Details -->\r\n");
  session().set(sv::Update, true);
  return page;
}

// The save of the posted form, once: the flag goes whatever happens. An empty text saves
// nothing and says nothing; a text too long, or a save that failed, shows the form again with
// the text and the reason, so that nothing typed is lost.
void PostedActions::UpdateNewComment() {
  if (!session().get(sv::Update) || msSeqNumber.isEmpty()) return;
  session().set(sv::Update, false);
  if (!ctx_.request.isPost()) return;
  const QString posted = m.GetFormElementValue(u"CommentText"_s);
  if (posted.isEmpty()) return;
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq) return;
  if (!boundedField(u"CommentText"_s, text(kTextDescription), kLongText)) {
    rq_.refusedComment = posted;
    return;
  }
  try {
    std::unique_ptr<QObject> owner;
    QObject* doc = nullptr;
    if (!m.mayReadDocument(*seq, owner, doc)) return;
    QObject* comments = need(com::toObject(com::get(doc, Document::Comments)));
    com::call(comments, Comments::View, {false, QString()});
    QObject* comment = need(com::toObject(com::call(comments, Comments::Add, {*seq})));
    com::put(comment, Comment::CurrentUser, qint32(session().get(sv::UserNo)));
    // Stored as typed; every page shows it escaped.
    com::put(comment, Comment::Comment, posted);
    com::put(comment, Comment::CommentPreview, posted);
    com::call(comment, Comment::Save);
    m.refreshCounters();
  } catch (const std::exception& e) {
    m.actionFailed("UpdateNewComment", e);
    rq_.refusedComment = posted;
  }
}

// ---------------------------------------------------------------- signing as read

Html PostedActions::ShowSignDocRead() {
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  if (!seq || !m.mayReadDocument(*seq, owner, doc)) return m.neutralPage();
  const QString document = com::textOf(com::get(doc, Document::Id)) + u" - "_s + com::textOf(com::get(doc, Document::Name));
  const QString post = web::Link(u"Online"_s, u"SignOff,"_s + QString::number(*seq))
                           .append(Main::gfuncWebPageParam(u"MMRD"_s))
                           .toString();
  // The string table's text marks the button's name in bold.
  return Html::lit("<h1>") + text(kTextSignFor).replace(u'%', document) + Html::lit("</h1><p>") +
         Html::trusted(text(kTextEnterPassword)) + Html::lit("</p>") +
         Form::gfuncBeginForm(u"TOVSignDocRead"_s, post, false, ctx_.csrfToken()) +
         Form::gfuncFormCaption(text(kTextSignOff)) + Form::gfuncBeginFormContainer() +
         Form::gfuncInputRow(u"Username"_s, session().get(sv::UserId), text(kTextUserId), u"text"_s, false, 0) +
         Form::gfuncInputRow(u"PassWord"_s, {}, text(kTextPassword), u"password"_s, true, Form::kPasswordLength) +
         Form::gfuncNextFormColumn() + Form::gfuncFormButtonCellRow(text(kTextSignOff), true) +
         Form::gfuncEndFormContainer() + Form::gfuncEndForm();
}

// After the password was entered again: the reading signature of the session's user.
void PostedActions::SignDocumentRead() {
  if (msSeqNumber.isEmpty()) return;
  try {
    const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
    std::unique_ptr<QObject> owner;
    QObject* doc = nullptr;
    if (!seq || !m.mayReadDocument(*seq, owner, doc)) {
      msMessage = Main::gfuncErrorParagraph(text(kTextDocumentNotFound).replace(u"%1"_s, msSeqNumber.left(20)));
      return;
    }
    com::call(doc, Document::SignOffRead);
  } catch (const std::exception& e) {
    m.actionFailed("SignDocumentRead", e);
  }
}

// ---------------------------------------------------------------- favourites

void PostedActions::favoriteAction(const char* action, QStringView member) {
  if (msSeqNumber.isEmpty()) return;
  try {
    const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
    std::unique_ptr<QObject> owner;
    QObject* doc = nullptr;
    if (!seq || !m.mayReadDocument(*seq, owner, doc)) return;
    com::call(doc, member);
  } catch (const std::exception& e) {
    m.actionFailed(action, e);
  }
}

void PostedActions::AddToMyFavorites() { favoriteAction("AddToMyFavorites", Document::AddToFavorites); }
void PostedActions::RemoveFromMyFavorites() { favoriteAction("RemoveFromMyFavorites", Document::RemoveFromFavorites); }

// ---------------------------------------------------------------- the own details

// One save per shown form, of the own record only, of the six fields of the form. An empty name
// or a value too long for its column shows the form again with what was posted; so does a save
// that the user component refused, with its reason.
void PostedActions::UpdateUserDetail() {
  if (!session().get(sv::Update) || msSeqNumber.isEmpty()) return;
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  if (!seq || *seq != session().get(sv::UserNo)) return;
  const auto refuse = [this](const Html& message) {
    msMessage = message;
    rq_.ownDetailsRefused = true;
    rq_.pageAfterAction = u"UDE"_s;
  };
  if (m.GetFormElementValue(u"Name"_s).trimmed().isEmpty())
    return refuse(Main::gfuncErrorParagraph(text(kTextInvalidValue)));
  try {
    m.entryObjects.SetupUsers();
    const std::unique_ptr<QObject> users = m.gofuncCreateObject(QLatin1String(members::TOVCUser::Users::kProgId), {});
    QObject* user = com::toObject(com::call(need(users), members::TOVCUser::Users::FindObject, {*seq}));
    if (user) {
      QObject* bag = need(com::toObject(com::get(user, User::TOVProperties)));
      // The form's fields are named as the user's members and the bag's items they fill.
      struct Field {
        members::Member member;
        std::int16_t label;
      };
      static constexpr Field kFields[] = {{User::Name, 8},          {User::Address, 248}, {User::Phone, 141},
                                          {User::MobilePhone, 251}, {User::Contact, 300}, {User::Description, 10}};
      QStringList values;
      for (const Field& f : kFields) {
        const QString name = f.member.text();
        const std::int32_t size =
            com::longOf(com::get(need(com::toObject(com::call(bag, Properties::Item, {name}))), Property::DefinedSize));
        const std::optional<QString> v =
            boundedField(name, text(f.label), size > 0 ? std::min<qsizetype>(size, kLongText) : kLongText);
        if (!v) {
          rq_.ownDetailsRefused = true;
          rq_.pageAfterAction = u"UDE"_s;
          return;
        }
        values << *v;
      }
      for (int i = 0; i < values.size(); ++i) com::put(user, kFields[i].member, values.at(i));
      com::put(need(com::toObject(com::call(bag, Properties::Item, {u"DescriptionText"_s}))), Property::Value, values.last());
      com::call(user, User::Save);
      // The session's name of its user follows, as the pages and the components' stamps show it.
      session().set(sv::UserName, values.first());
      m.setupComponents();
    }
    session().set(sv::Update, false);
  } catch (const std::exception& e) {
    session().set(sv::Update, false);
    m.actionFailed("UpdateUserDetail", e);
    rq_.ownDetailsRefused = true;
    rq_.pageAfterAction = u"UDE"_s;
  }
}

}  // namespace TOVViewer
