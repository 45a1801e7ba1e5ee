// Filling the client's notice sentences and framing them as a notice mail.
#include "server/TOVSDocument/noticetext.h"

#include "platform/com/variant.h"
#include "server/TOVSDocument/folderlookup.h"
#include "server/common/clientobject.h"

namespace TOVSDocument::notice {

// digitValue gives -1 for a character that is no digit, and Values numbers start at 1, so "50%
// off" passes through unchanged. One digit is read: "%12" is placeholder 1 followed by a literal
// "2". A "%" at the very end is copied as it is.
QString fill(const QString& text, const Values& values) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size()) {
      if (const auto it = values.find(text[i + 1].digitValue()); it != values.end()) {
        out += it->second;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The map is taken by value, so escaping changes this copy and not the caller's values.
QString fillHtml(const QString& text, Values values) {
  for (auto& [number, value] : values) value = value.toHtmlEscaped();
  return fill(text, values);
}

// Looks for the unfilled placeholder, so it has to run before fill. The space goes with the match:
// "Hello %1. You" becomes "Hello %1.", CR LF, "You".
QString withGreetingBreak(const QString& text) {
  return QString(text).replace(QStringLiteral("%1. "), QStringLiteral("%1.\r\n"));
}

QString dataTable(const QString& table, const QString& connectionString, const DocumentData& d) {
  Values v{{3, folderPathOf(connectionString, d.folder)}, {4, d.createdBy}};
  if (d.documentType == 0) {
    v[1] = d.name;
    v[2] = d.id;
  } else {
    v[1] = folderNameOf(connectionString, d.folder);
  }
  return fillHtml(table, v);
}

QString footer(const QString& sentence, const QObject* o) {
  // The clock is read once, so the date and the time cannot fall on different sides of midnight.
  const QDateTime now = com::now();
  return fillHtml(sentence, {{1, com::textOf(server::prop(o, u"VersionInfo"))},
                             {2, now.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + now.toString(QStringLiteral("HH:mm:ss"))},
                             {3, com::textOf(server::prop(o, u"CurrentUserName"))},
                             {4, com::textOf(server::prop(o, u"CurrentUserId"))}});
}

QString changesPart(const QString& caption, const QString& changes) {
  return QStringLiteral("<br><br>") + caption + QStringLiteral("<br><br>") + changes;
}

QString memoHtml(const QString& stored, const std::function<QString()>& plainTwin) {
  if (!stored.trimmed().startsWith(QLatin1String("{\\rtf"), Qt::CaseInsensitive)) return stored;
  // Escaping comes before the breaks go in; the other way round the br tags themselves would be
  // escaped and show as text.
  QString html = plainTwin().toHtmlEscaped();
  // CR LF is reduced to LF first, so that no stray CR stays beside the break.
  html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return html;
}

// Nothing is escaped here: all four parts must already be HTML.
QString htmlBody(const QString& noticeText, const QString& dataTable, const QString& closing,
                 const QString& footer) {
  return QStringLiteral("<HTML><body><font face=\"Arial\" size=\"2\">") + noticeText + dataTable + closing +
         QStringLiteral("<br><br><br><br><br><br><font face=\"Arial\" size=\"1\">") + footer +
         QStringLiteral("</font></font></body></HTML>");
}

}  // namespace TOVSDocument::notice
