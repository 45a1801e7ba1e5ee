// Mails handed to the user's mail program; see mailing.h.
#include "Source/Main/dialogs/mailing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/grid/objectgrid.h"
#include "client/common/members/TOVCDocument/Document.h"

namespace GFUNC {

namespace {

namespace Document = members::TOVCDocument::Document;

// A value as the mail shows it: dates in the short regional form, nothing for Null.
QString shownValue(const QVariant& v) {
  // QLocale() is the program's default locale, so the form of a date follows it. Any other type
  // takes QVariant's own text, which is empty for a type without a string conversion.
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDateTime) return QLocale().toString(v.toDateTime(), QLocale::ShortFormat);
  if (v.typeId() == QMetaType::QDate) return QLocale().toString(v.toDate(), QLocale::ShortFormat);
  return v.toString();
}

// Red is in the low byte and blue in the high one, so 255 is red and 0xFF0000 is blue; every other
// value comes out as black.
QString colourName(std::int32_t colour) {
  if (colour == 255) return QStringLiteral("red");
  if (colour == 0xFF0000) return QStringLiteral("blue");
  return QStringLiteral("black");
}

void tellError(const QString& text) { gfuncMessageBox(text, OkHelp, {}, Information); }

}  // namespace

QString gfuncFillTemplate(const QString& templ, const QList<std::pair<QString, QString>>& values) {
  // Only capital letters count between the percent signs: %%Name%% and %%ID2%% are plain text.
  static const QRegularExpression placeholder(QStringLiteral("%%([A-Z]+)%%"));
  QString out;
  // The end of the last placeholder handled. With ID = 7, "a%%ID%%b" matches from 1 to 7: "a" is
  // copied, then "7", `from` becomes 7 and the tail "b" completes "a7b".
  qsizetype from = 0;
  for (auto it = placeholder.globalMatch(templ); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(templ).mid(from, m.capturedStart() - from);
    from = m.capturedEnd();
    // captured() is the whole match with its percent signs, which is why the keys in `values`
    // carry them too. If a key occurs twice, the first pair wins.
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == m.captured(); });
    out += found != values.end() ? found->second.toHtmlEscaped() : m.captured();
  }
  // Without this the text after the last placeholder would be lost, and a template with no
  // placeholder would come out empty.
  out += QStringView(templ).mid(from);
  return out;
}

QList<std::pair<QString, QString>> gfuncDocumentMailValues(const TOV::Obj& d, std::uint8_t program) {
  // Only the two status placeholders depend on `program`; the others are properties of the
  // document or fixed texts.
  auto v = [&](const members::Member& m) { return shownValue(d.get(m)); };
  auto text = [](int n) { return gfuncGetText(n); };
  return {
      {QStringLiteral("%%TITLE%%"), v(Document::Name)},
      {QStringLiteral("%%NAME%%"), v(Document::Name)},
      {QStringLiteral("%%ID%%"), v(Document::Id)},
      {QStringLiteral("%%VERSION%%"), v(Document::Version)},
      {QStringLiteral("%%ISSUE%%"), v(Document::Issue)},
      {QStringLiteral("%%CHANGESTITLE%%"), text(223)},
      {QStringLiteral("%%OLDATTACHMENTTITLE%%"), text(304)},
      {QStringLiteral("%%ATTACHMENTTITLE%%"), text(627)},
      {QStringLiteral("%%DESCRIPTIONTITLE%%"), text(10)},
      {QStringLiteral("%%GENERALTITLE%%"), text(23)},
      {QStringLiteral("%%IDTITLE%%"), text(9)},
      {QStringLiteral("%%NAMETITLE%%"), text(8)},
      {QStringLiteral("%%VERSIONTITLE%%"), text(213)},
      {QStringLiteral("%%ISSUETITLE%%"), text(241)},
      {QStringLiteral("%%STATUSTITLE%%"), text(222)},
      {QStringLiteral("%%APPROVEDTITLE%%"), text(210)},
      {QStringLiteral("%%VALIDFROMTITLE%%"), text(215)},
      {QStringLiteral("%%CREATEDTITLE%%"), text(58)},
      {QStringLiteral("%%CREATEDBYTITLE%%"), text(242)},
      {QStringLiteral("%%MODIFIEDTITLE%%"), text(11)},
      {QStringLiteral("%%MODIFIEDBYTITLE%%"), text(243)},
      {QStringLiteral("%%STATISTICSTITLE%%"), text(301)},
      {QStringLiteral("%%STATUSCOLOR%%"), colourName(gfuncStatusColor(d, program))},
      {QStringLiteral("%%STATUS%%"), gfuncStatusText(d, program)},
      {QStringLiteral("%%APPROVED%%"), v(Document::Approved)},
      {QStringLiteral("%%VALIDFROM%%"), v(Document::ValidFrom)},
      {QStringLiteral("%%DESCRIPTION%%"), v(Document::Description)},
      {QStringLiteral("%%CHANGES%%"), v(Document::Changes)},
      {QStringLiteral("%%FILE%%"), v(Document::DocumentFile)},
      {QStringLiteral("%%OLDFILE%%"), v(Document::DocumentOldFile)},
      {QStringLiteral("%%CREATED%%"), v(Document::Created)},
      {QStringLiteral("%%CREATEDBY%%"), v(Document::CreatedBy)},
      {QStringLiteral("%%MODIFIED%%"), v(Document::Modified)},
      {QStringLiteral("%%MODIFIEDBY%%"), v(Document::ModifiedBy)},
  };
}

bool gfuncStartMailProgram(const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  // The arguments go to the process as a list, without a shell, so spaces and quotes in a subject
  // or body need no quoting. True means that the tool was started, not that a mail was sent.
  if (program.isEmpty() || !QProcess::startDetached(program, arguments)) {
    tellError(gfuncGetText(4353));
    return false;
  }
  return true;
}

void gprocSendObjectInMail(const TOV::Obj& document, std::uint8_t program) {
  if (document.isNothing()) return;
  gprocWriteLog(QStringLiteral("gprocSendObjectInMail 3"));
  QFile file(QDir(TOV::installation().TemplatesPath).filePath(QStringLiteral("documentobject.html")));
  // The template is read on every call, so a changed file takes effect with the next mail. If it
  // cannot be opened, the message names its path and no mail is started.
  if (!file.open(QIODevice::ReadOnly)) {
    tellError(gfuncGetText(4354).arg(QDir::toNativeSeparators(file.fileName())));
    return;
  }
  const QString body = gfuncFillTemplate(QString::fromUtf8(file.readAll()), gfuncDocumentMailValues(document, program));
  QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                   QStringLiteral("Sorvani ") + gfuncGetText(189) + QStringLiteral(": ") +
                       document.get(Document::Name).toString(),
                   QStringLiteral("--body"), body};
  // The attachment is the document's own file in the documents folder, whatever path it names.
  const QString stored = document.get(Document::DocumentFile).toString();
  // A document without a file is mailed without an attachment. If a file is named but no path is
  // found for it, the whole mail is dropped after a message, rather than going out incomplete.
  if (!stored.isEmpty()) {
    const QString path = GPROC::gfuncDocumentFilePath(stored);
    if (path.isEmpty()) {
      tellError(gfuncGetText(1760) + u' ' + stored);
      return;
    }
    args << QStringLiteral("--attach") << path;
  }
  gfuncStartMailProgram(args);
}

void gprocSendMail(const grid::ObjectGrid* g, const QString& nameProperty, const QString& addressProperty) {
  const int system = TOV::applicationSettings().MailSystem;
  if (!g || system < 0 || system > 2) return;
  const grid::RowSource* source = g->model()->source();
  QStringList recipients;
  for (int row : g->selectedRows()) {
    const int record = g->recordAt(row);
    // The return also drops the addresses already collected from the rows before it.
    if (record <= 0) return;  // a group row: nothing is sent
    // Records count from 1, so count() itself is still a valid record. A row beyond it is skipped
    // and the others go on.
    if (!source || record > source->count()) continue;
    QString address;
    if (!addressProperty.isEmpty()) address = source->value(record, addressProperty).value_or(QVariant()).toString();
    // value_or gives a null QVariant for a value that is not there, and its text is empty, so that
    // case falls back to the name as well. If the name is empty too, gprocMailRecipients drops the
    // entry.
    if (address.isEmpty()) address = source->value(record, nameProperty).value_or(QVariant()).toString();
    recipients.append(address);
  }
  gprocMailRecipients(recipients);
}

void gprocMailRecipients(const QStringList& addresses) {
  const int system = TOV::applicationSettings().MailSystem;
  if (system < 0 || system > 2) return;
  QStringList recipients;
  for (const QString& a : addresses) {
    // An address is one argument; a line break or a leading dash could make it something else.
    const QString address = a.simplified();
    // simplified() trims the ends and turns inner line breaks into single spaces, so the dash is
    // found behind leading blanks too: "  -x" becomes "-x" and is left out.
    if (!address.isEmpty() && !address.startsWith(u'-')) recipients.append(address);
  }
  if (recipients.isEmpty() && system != 1) return;
  gfuncStartMailProgram(QStringList{QStringLiteral("--utf8")} + recipients);
}

}  // namespace GFUNC
