// The change table of an operation-log entry: the HTML that the log writes for an operation (a
// sentence and, for adding and editing, a table of the changed properties) read back as plain
// texts, so that a window shows it as a table and a list as one line, never as markup.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace changetable {

struct Changes {
  QString sentence;                // the entry's text outside the table
  QStringList header;              // the table's column headings
  std::vector<QStringList> rows;   // one row per changed property, its cells' texts
};

// Reads the entry's HTML; a text that is no HTML is the sentence alone.
Changes read(const QString& html);
// One line: the sentence, then "property: before → after" for each row, joined by "; ".
QString oneLine(const QString& html);

}  // namespace changetable
