// Reading the operation log's change table.
#include "Source/Main/core/changetable.h"

#include <QRegularExpression>

#include "platform/com/error.h"
#include "platform/html/document.h"

namespace changetable {

namespace {

// A cell's or a sentence's text: every run of white space (the non-breaking one included) one blank.
QString plain(const QString& text) {
  static const QRegularExpression space(QStringLiteral("[\\s\\x{00A0}]+"));
  return QString(text).replace(space, QStringLiteral(" ")).trimmed();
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
    else if (name == QLatin1String("#text")) sentence << child.textContent();
    else if (name == QLatin1String("BR") || name == QLatin1String("P") || name == QLatin1String("DIV")) {
      sentence << QStringLiteral(" ");
      walk(child, out, sentence);
    } else if (child.isElement() && name != QLatin1String("STYLE") && name != QLatin1String("SCRIPT"))
      walk(child, out, sentence);
  }
}

}  // namespace

Changes read(const QString& html) {
  Changes out;
  if (!html.contains(u'<')) {
    out.sentence = plain(html);
    return out;
  }
  try {
    const auto doc = html::Document::load(html);
    const html::Node body = doc->body();
    QStringList sentence;
    walk(body ? body : doc->documentElement(), out, sentence);
    out.sentence = plain(sentence.join(QString()));
  } catch (const com::Error&) {
    out.sentence = plain(html);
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
  if (parts.isEmpty()) return c.sentence;
  const QString table = parts.join(QStringLiteral("; "));
  return c.sentence.isEmpty() ? table : c.sentence + QStringLiteral(": ") + table;
}

}  // namespace changetable
