// The system fields of a registration form: the placeholders of the fixed fields replaced by
// their values, the user fields by select lists of users, group members or approvers, read
// from the form's text as the designer saved it (either letter case, either quoting).
#include <QRegularExpression>
#include <QUrl>
#include <map>
#include <string>

#include "client/TOVCDocument/document.h"
#include "client/TOVCDocument/registrationform.h"
#include "client/TOVCProperty/tovproperties.h"
#include "client/TOVCProperty/tovproperty.h"
#include "client/TOVCRight/application.h"
#include "client/TOVCRight/group.h"
#include "client/TOVCUser/application.h"
#include "client/common/errortext.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/html/document.h"
#include "platform/html/entities.h"
#include "server/TOVSDocument/document.h"

namespace TOVCDocument {
namespace {

using form::escaped;

const char* const kUserFields[] = {"JXNotifyApprover", "JXNotifyUser", "JXUser", "JXUserInGroup"};

// The key of a field's element: id= (or extends=) and the name, quoted or bare; a bare name
// must end before a blank or ">" so that JXUser does not find the element of JXUserInGroup.
QRegularExpression keyOf(const QString& name, bool byExtends) {
  const QString n = QRegularExpression::escape(name);
  return QRegularExpression(QStringLiteral("(?<=\\s)(?i:%1)\\s*=\\s*(?:\"%2\"|'%2'|%2(?=[\\s>/]))")
                                .arg(byExtends ? QStringLiteral("extends") : QStringLiteral("id"), n));
}

QString placeholderOf(const QString& name, bool byExtends) {
  return byExtends ? u'{' + name + u'}' : u'[' + name + u']';
}

// A value as the markup holds it: any character reference a browser or a person wrote is read.
QString unescaped(const QString& s) { return html::decodeEntities(s); }

// The first value of an attribute in a tag's text, quoted either way or bare.
std::optional<QString> attributeIn(const QString& tag, const char* name) {
  static thread_local std::map<std::string, QRegularExpression> cache;
  auto it = cache.find(name);
  if (it == cache.end())
    it = cache
             .emplace(name, QRegularExpression(QStringLiteral("(?<=\\s)%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']*))")
                                                   .arg(QLatin1String(name)),
                                               QRegularExpression::CaseInsensitiveOption))
             .first;
  const QRegularExpressionMatch m = it->second.match(tag);
  if (!m.hasMatch()) return std::nullopt;
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0) return unescaped(m.captured(i));
  return QString();
}

std::int32_t numberIn(const QString& tag, const char* name) {
  const std::optional<QString> v = attributeIn(tag, name);
  return v && !v->isEmpty() ? com::toLong(*v) : 0;
}

// A user field's element as its tag says: from the last "<SPAN" before the key to its ">".
struct UserTag {
  QString id, defaultValue;
  bool enabled = true;
  std::int32_t step = 0, group = 0;
  std::int16_t basicData = 0;
};

UserTag readTag(const QString& text, qsizetype keyAt, qsizetype close) {
  UserTag t;
  const qsizetype start = text.lastIndexOf(QLatin1String("<span"), keyAt, Qt::CaseInsensitive);
  if (start < 0) return t;
  const QString tag = text.mid(start, close - start + 1);
  t.id = attributeIn(tag, "id").value_or(QString());
  t.defaultValue = attributeIn(tag, "defaultvalue").value_or(QString());
  t.enabled = !tag.contains(QLatin1String("disabled"), Qt::CaseInsensitive);
  t.step = numberIn(tag, "step");
  t.group = numberIn(tag, "group");
  t.basicData = attributeIn(tag, "basicdata").value_or(QString()) == QLatin1String("1") ? 1 : 0;
  return t;
}

// The replacements of one pass over a form's text. What it inserted is never searched again:
// a name or a list written in does not count as an element or a placeholder.
class Replacer {
 public:
  explicit Replacer(QString& text) : text_(text) {}

  // Every occurrence of the placeholder, anywhere in the text.
  void everywhere(const QString& placeholder, const QString& value) {
    for (qsizetype at = find(placeholder, 0); at >= 0; at = find(placeholder, at + value.size())) put(at, placeholder, value);
  }

  // After each element of the field (by id or by extends), the first placeholder after its ">"
  // takes what make(key position, position of the ">") gives. Elements that come before their
  // placeholders each take the first one still left.
  template <class Make>
  void afterElements(const QString& name, bool byExtends, Make make) {
    const QRegularExpression key = keyOf(name, byExtends);
    const QString placeholder = placeholderOf(name, byExtends);
    qsizetype from = 0;
    for (;;) {
      const QRegularExpressionMatch m = key.match(text_, from);
      if (!m.hasMatch()) return;
      if (const qsizetype end = insertedEnd(m.capturedStart()); end >= 0) {
        from = end;
        continue;
      }
      const qsizetype close = text_.indexOf(u'>', m.capturedEnd());
      if (close < 0) return;
      from = close + 1;
      const qsizetype at = find(placeholder, close + 1);
      if (at >= 0) put(at, placeholder, make(m.capturedStart(), close));
    }
  }

 private:
  // The end of the inserted text that holds pos, or -1.
  qsizetype insertedEnd(qsizetype pos) const {
    for (const auto& [start, end] : done_)
      if (pos >= start && pos < end) return end;
    return -1;
  }
  qsizetype find(const QString& what, qsizetype from) const {
    for (qsizetype at = text_.indexOf(what, from); at >= 0; at = text_.indexOf(what, from)) {
      const qsizetype end = insertedEnd(at);
      if (end < 0) return at;
      from = end;
    }
    return -1;
  }
  void put(qsizetype at, const QString& placeholder, const QString& value) {
    text_.replace(at, placeholder.size(), value);
    const qsizetype delta = value.size() - placeholder.size();
    for (auto& [start, end] : done_)
      if (start >= at) start += delta, end += delta;
    done_.emplace_back(at, at + value.size());
  }

  QString& text_;
  std::vector<std::pair<qsizetype, qsizetype>> done_;
};

// The fixed field's placeholders after its elements by id, then by extends.
void replaceField(Replacer& r, const QString& name, const QString& value) {
  const auto make = [&](qsizetype, qsizetype) { return value; };
  r.afterElements(name, false, make);
  r.afterElements(name, true, make);
}

// The rows of a user list and which of their columns give the option's value and address.
struct Source {
  ado::Recordset rows;
  const char* valueColumn = "SeqNumber";
  bool withEmail = true;
};

}  // namespace

void Document::UpdateSystemField2(QString& sTemp, const QString& sName, const QString& sValue) {
  Replacer r(sTemp);
  replaceField(r, sName, sValue);
}

QString Document::UpdateSystemFields(const QString& sHTML, QObject* oRegistration, std::int32_t lDataStructure) {
  QString text = sHTML;
  Replacer r(text);
  const QLocale locale = form::localeOf(values());
  // Read from the bag, where a date never set is Null.
  const auto dateText = [&](const char* name) { return form::textOf(locale, bag().value(QString::fromLatin1(name))); };
  if (text.contains(QLatin1String("[JXApprovedBy]"))) {
    const std::uint8_t stage = Stage();
    r.everywhere(QStringLiteral("[JXApprovedBy]"), stage == 2 || stage == 3 ? escaped(ModifiedBy()) : QString());
  }
  if (text.contains(QLatin1String("[JXApprovers]"))) r.everywhere(QStringLiteral("[JXApprovers]"), GetApprovers());
  const std::pair<const char*, QString> fixed[] = {
      {"JXApprovedDate", dateText("Approved")},
      {"JXValidFrom", dateText("ValidFrom")},
      {"JXDocumentVersion", QString::number(Version())},
      {"JXDocumentId", Id()},
      {"JXDocumentName", Name()},
      {"JXDate", form::dateTimeText(locale, QDateTime::currentDateTime())},
  };
  for (const auto& [name, value] : fixed) replaceField(r, QString::fromLatin1(name), escaped(value));
  if (oRegistration) {
    auto* bag = qobject_cast<TOVCProperty::TOVProperties*>(com::toObject(com::get(oRegistration, u"TOVProperties")));
    for (const char* name : {"JXRegistrationNumber", "JXWorkflowNumber"}) {
      const QString key = QString::fromLatin1(name);
      if (bag && bag->PropertyExists(key))
        replaceField(r, key, escaped(form::textOf(locale, bag->Item(key)->Value())));
    }
    const QString reference =
        lDataStructure > 0 ? QString::number(Folder()) + QString::number(lDataStructure) +
                                 QString::number(com::toLong(com::get(oRegistration, u"SeqNumber")))
                           : QString();
    replaceField(r, QStringLiteral("JXReferenceNumber"), reference);
  }
  for (const char* field : kUserFields) {
    const QString name = QString::fromLatin1(field);
    for (bool byExtends : {false, true}) {
      r.afterElements(name, byExtends, [&](qsizetype keyAt, qsizetype close) {
        const UserTag t = readTag(text, keyAt, close);
        return ResolveUserField(name, t.id, t.defaultValue, t.enabled, t.step, byExtends, t.basicData, t.group);
      });
    }
  }
  return text;
}

QString Document::ResolveUserField(const QString& sFieldName, const QString& sId, const QString& sDefaultValue,
                                   bool bEnabled, std::int32_t lStep, bool bExtendsSystemField, std::int16_t iBasicData,
                                   std::int32_t lGroup) {
  const auto is = [&](const char* n) { return sFieldName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  QString out = QStringLiteral("<select basicdata=%1 step=%2").arg(iBasicData).arg(lStep);
  out += bEnabled ? QStringLiteral(" id=\"") : QStringLiteral(" readonly id=\"");
  out += escaped(sId) + QStringLiteral("\" size=1 name=\"") + escaped(sId);
  if (bExtendsSystemField) out += QStringLiteral("\" extends=\"") + escaped(sFieldName);
  out += QStringLiteral("\">");

  const client::ClientValues v = values();
  std::optional<Source> source;
  if (is("JXUser") || is("JXNotifyUser")) {
    out += QStringLiteral("<option value=0></option>");
    auto users = com::createAs<TOVCUser::Application>(QStringLiteral("TOVCUser.Application"), session());
    users->setConnectionString(v.connectionString());
    source = Source{users->GetAllUsers()};
  } else if (is("JXUserInGroup")) {
    out += QStringLiteral("<option value=0></option>");
    auto rights = com::createAs<TOVCRight::Application>(QStringLiteral("TOVCRight.Application"), session());
    rights->setConnectionString(v.connectionString());
    rights->setAppConnectionString(v.appConnectionString());
    rights->Views();
    auto groups = com::createAs<TOVCRight::Folders>(QStringLiteral("TOVCRight.Folders"), session());
    if (std::unique_ptr<TOVCRight::Folder> group = groups->findFolder(lGroup))
      if (std::optional<ado::Recordset> members = group->objects()->View(rights.get()))
        source = Source{*members, "TOVUser", false};
  } else if (is("JXNotifyApprover")) {
    ado::Recordset approvers = GetWorkflowStepApprovers(lStep + 1);
    bool any = false;
    for (; !approvers.Eof(); approvers.MoveNext()) any = any || !com::isNull(approvers.value(QStringLiteral("SeqNumber")));
    if (approvers.RecordCount() > 0) approvers.MoveFirst();
    out += QStringLiteral("<option value=999></option><option value=0>") + escaped(client::errorText(v, any ? 1356 : 1357)) +
           QStringLiteral("</option>");
    source = Source{approvers};
  }
  if (source) {
    ado::Recordset& rs = source->rows;
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
      if (com::isNull(rs.value(QStringLiteral("SeqNumber")))) continue;
      QString caption = com::textOf(rs.value(QStringLiteral("Name")));
      const QString email = source->withEmail ? com::textOf(rs.value(QStringLiteral("Email"))) : QString();
      if (!email.isEmpty()) caption += QStringLiteral(" (") + email + u')';
      out += caption == sDefaultValue ? QStringLiteral("<option selected value=") : QStringLiteral("<option value=");
      out += QString::number(com::toLong(rs.value(QLatin1String(source->valueColumn)))) + u'>' + escaped(caption) +
             QStringLiteral("</option>");
    }
    rs.Close();
  }
  return out + QStringLiteral("</select>");
}

QString Document::GetApprovers() {
  // Late-bound, as the list and its rows are the approval classes' own.
  QObject* documents = documentsObject();
  QObject* structure = documents ? com::toObject(com::call(documents, u"GetDataStructure")) : nullptr;
  if (!structure) return {};
  QObject* approvals = com::toObject(com::get(structure, u"Approvals"));
  com::call(approvals, u"View", {true, QString()});
  const auto text = [](QObject* a, const char16_t* name) { return com::textOf(com::get(a, QStringView(name))); };
  QStringList entries;
  const std::int32_t count = com::toLong(com::get(approvals, u"Count"));
  for (std::int32_t i = 1; i <= count; ++i) {
    QObject* a = com::toObject(com::get(approvals, u"Item", {i}));
    QString entry = escaped(text(a, u"ApprovalUserName")) + QStringLiteral(" (<a");
    // The address is percent-encoded in the link, so nothing in it ends the attribute.
    if (const QString email = text(a, u"ApprovalUserEmail"); !email.isEmpty())
      entry += QStringLiteral(" href=\"mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email, "@+")) + u'"';
    entry += u'>' + escaped(text(a, u"ApprovalUserId")) + QStringLiteral("</a>");
    if (com::boolOf(com::get(a, u"SystemApprover"))) entry += QStringLiteral(", System");
    entries << entry + u')';
  }
  return QStringLiteral("<span>") + entries.join(QStringLiteral(", ")) + QStringLiteral("</span>");
}

QString Document::GetUserNameAndId(std::int32_t lSeqNumber) {
  return TOVSDocument::Document().GetUserNameAndId(values().connectionString(), lSeqNumber);
}

QString Document::updateRegistrationForm(std::shared_ptr<html::Document>& oDocument, QObject* oRegistration,
                                         QString& sHTML, QString& sPath, std::int16_t iRegistrationView,
                                         std::int32_t lStep, std::int32_t lDataStructure,
                                         QObject* oRegistrationApplication) {
  sHTML = UpdateSystemFields(sHTML, oRegistration, lDataStructure);
  UpdateForm(oDocument, oRegistration, sHTML, sPath, iRegistrationView, lStep, oRegistrationApplication);
  if (!oDocument) return {};
  const html::Node body = oDocument->body();
  return body ? body.outerHtml() : QString();
}

QString Document::UpdateRegistrationForm(QObject* oRegistration, QString sHTML, QString sPath,
                                         std::int16_t iRegistrationView, std::int32_t lStep, std::int32_t lDataStructure,
                                         QObject* oRegistrationApplication) {
  std::shared_ptr<html::Document> document;
  return updateRegistrationForm(document, oRegistration, sHTML, sPath, iRegistrationView, lStep, lDataStructure,
                                oRegistrationApplication);
}

}  // namespace TOVCDocument
