// The ObjectSQL texts of the registration list views, and their statements per engine.
#include "server/common/registrationviewsql.h"

#include <QRegularExpression>

#include "server/common/registration.h"

namespace server::registration {

namespace {

// A table name as it may stand inside the brackets: no bracket, no space.
const QString kName = QStringLiteral("([^\\[\\]\\s]+)");

// Each place where the pattern holds the name is a capture group of its own, so the join form
// gives four captures to compare. A text that selects from [A] with a subquery on [B] is refused.
// `table` is written only on success, which lets parseViewObjectSql try one pattern after another
// with the same variable.
bool matches(const QString& pattern, const QString& text, QString& table) {
  const QRegularExpression re(QStringLiteral("^") + pattern + QStringLiteral("$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return false;
  // Every bracketed name of one text must be the same table.
  for (int i = 2; i <= m.lastCapturedIndex(); ++i)
    if (m.captured(i) != m.captured(1)) return false;
  table = m.captured(1);
  return true;
}

}  // namespace

// These texts and the patterns in parseViewObjectSql must change together: even "JXStatus = 3"
// with spaces would no longer be recognised when read back.
QString viewObjectSql(ViewKind kind, const QString& table) {
  const QString t = u'[' + table + u']';
  switch (kind) {
    case ViewKind::AllRegistrations: return table;
    case ViewKind::CompletedRegistrations: return QStringLiteral("SELECT * FROM %1 WHERE JXStatus=3").arg(t);
    case ViewKind::CompletedWorkflows:
      return QStringLiteral("SELECT * FROM %1 WHERE JXParent IN (SELECT JXParent FROM %1 WHERE JXStatus=3)").arg(t);
  }
  return {};
}

std::optional<ViewSql> parseViewObjectSql(const QString& objectSql) {
  const QString b = QStringLiteral("\\[") + kName + QStringLiteral("\\]");
  // Only white space around the text is forgiven; inside it, spacing and letter case must match
  // exactly.
  const QString text = objectSql.trimmed();
  QString table;
  // A name holds no space or bracket, so no SELECT text can match here, and neither does a lone
  // "[t]".
  if (matches(kName, text, table)) return ViewSql{ViewKind::AllRegistrations, table};
  if (matches(QStringLiteral("SELECT \\* FROM %1 WHERE JXStatus=3").arg(b), text, table))
    return ViewSql{ViewKind::CompletedRegistrations, table};
  if (matches(QStringLiteral("SELECT \\* FROM %1 WHERE JXParent IN \\(SELECT JXParent FROM %1 WHERE JXStatus=3\\)")
                  .arg(b),
              text, table))
    return ViewSql{ViewKind::CompletedWorkflows, table};
  // The closing semicolon is part of this form. The join gives a row once for each closed row with
  // its JXParent, so two closed rows would list it twice; read as CompletedWorkflows, it runs as
  // the IN statement, which lists it once.
  const QString joinForm = QStringLiteral(
      "SELECT %1\\.\\* FROM %1 INNER JOIN %1 AS a ON %1\\.JXParent = a\\.JXParent WHERE \\(\\(\\(a\\.JXStatus\\)=3\\)\\);");
  if (matches(joinForm.arg(b), text, table)) return ViewSql{ViewKind::CompletedWorkflows, table};
  return std::nullopt;
}

QString viewStatement(const ado::Connection& c, const ViewSql& view) {
  // Parsing accepts any name without spaces or brackets, so the name rule is applied here, before
  // the name enters a statement.
  const QString t = checkedTable(c, view.table);
  switch (view.kind) {
    case ViewKind::AllRegistrations: return QStringLiteral("SELECT * FROM %1").arg(t);
    case ViewKind::CompletedRegistrations: return QStringLiteral("SELECT * FROM %1 WHERE JXStatus = 3").arg(t);
    case ViewKind::CompletedWorkflows:
      return QStringLiteral("SELECT * FROM %1 WHERE JXParent IN (SELECT JXParent FROM %1 WHERE JXStatus = 3)").arg(t);
  }
  return {};
}

}  // namespace server::registration
