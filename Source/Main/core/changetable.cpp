// Reading the operation log's change table.
#include "Source/Main/core/changetable.h"

#include <QRegularExpression>
#include <QTextDocument>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/rtfreader.h"
#include "platform/com/error.h"
#include "platform/html/document.h"

namespace changetable {

namespace {

// A value stored as RTF (a rich description) as the text it shows, else the value itself.
QString shownText(const QString& text) {
  if (!text.trimmed().startsWith(QLatin1String("{\\rtf"))) return text;
  QTextDocument doc;
  rtf::read(text.trimmed().toLatin1(), doc);
  return doc.toPlainText();
}

// A cell's text: every run of white space (the non-breaking one included) one blank.
QString plain(const QString& text) {
  static const QRegularExpression space(QStringLiteral("[\\s\\x{00A0}]+"));
  return shownText(text).replace(space, QStringLiteral(" ")).trimmed();
}

// A sentence's text: its lines kept, each line's white space one blank, no empty lines.
QString lines(const QString& text) {
  static const QRegularExpression space(QStringLiteral("[^\\S\\n]+|\\x{00A0}+"));
  QStringList out;
  for (QString line : shownText(text).split(u'\n')) {
    line = line.replace(space, QStringLiteral(" ")).trimmed();
    if (!line.isEmpty()) out << line;
  }
  return out.join(u'\n');
}

void readTable(const html::Node& table, Changes& out) {
  for (const html::Node& part : table.children()) {
    const QString name = part.nodeName();
    if (name == QLatin1String("THEAD") || name == QLatin1String("TBODY") || name == QLatin1String("TFOOT")) {
      readTable(part, out);
      continue;
    }
    if (name != QLatin1String("TR")) continue;
    QStringList cells;
    bool heading = true;
    for (const html::Node& cell : part.children()) {
      if (cell.nodeName() != QLatin1String("TD") && cell.nodeName() != QLatin1String("TH")) continue;
      heading = heading && cell.nodeName() == QLatin1String("TH");
      cells << plain(cell.textContent());
    }
    if (cells.isEmpty()) continue;
    if (heading && out.header.isEmpty() && out.rows.empty()) out.header = cells;
    else out.rows.push_back(cells);
  }
}

void walk(const html::Node& node, Changes& out, QStringList& sentence) {
  for (const html::Node& child : node.childNodes()) {
    const QString name = child.nodeName();
    if (name == QLatin1String("TABLE")) readTable(child, out);
    else if (name == QLatin1String("#text")) sentence << QString(child.textContent()).replace(u'\n', u' ');
    else if (name == QLatin1String("BR")) sentence << QStringLiteral("\n");
    else if (name == QLatin1String("P") || name == QLatin1String("DIV")) {
      sentence << QStringLiteral("\n");
      walk(child, out, sentence);
      sentence << QStringLiteral("\n");
    } else if (child.isElement() && name != QLatin1String("STYLE") && name != QLatin1String("SCRIPT"))
      walk(child, out, sentence);
  }
}

}  // namespace

Changes read(const QString& html) {
  Changes out;
  if (!html.contains(u'<') || html.trimmed().startsWith(QLatin1String("{\\rtf"))) {
    out.sentence = lines(html);
    return out;
  }
  try {
    const auto doc = html::Document::load(html);
    const html::Node body = doc->body();
    QStringList sentence;
    walk(body ? body : doc->documentElement(), out, sentence);
    out.sentence = lines(sentence.join(QString()));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("Change table: a text that cannot be read as HTML shows as its lines: ") + e.description());
    out.sentence = lines(html);
  }
  return out;
}

QString oneLine(const QString& html) {
  const Changes c = read(html);
  QStringList parts;
  for (const QStringList& row : c.rows) {
    if (row.size() >= 3) parts << QStringLiteral("%1: %2 \u2192 %3").arg(row[0], row[1], row[2]);
    else parts << row.join(QStringLiteral(" "));
  }
  const QString sentence = QString(c.sentence).replace(u'\n', u' ');
  if (parts.isEmpty()) return sentence;
  const QString table = parts.join(QStringLiteral("; "));
  return sentence.isEmpty() ? table : sentence + QStringLiteral(": ") + table;
}

}  // namespace changetable
