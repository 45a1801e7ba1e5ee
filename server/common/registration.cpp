// Registration data tables and the names that reach SQL.
#include "server/common/registration.h"

#include <QRegularExpression>

#include "platform/ado/command.h"
#include "platform/ado/dialect.h"
#include "platform/adox/catalog.h"
#include "platform/schema/namedquery.h"
#include "server/common/codes.h"
#include "server/common/recordsetkinds.h"

namespace server::registration {

namespace {

// Needs at least one digit after X and after Y, in any letter case: tovregistrationx12y345 passes,
// TOVRegistrationX12 does not.
bool hasTableNameForm(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^TOVRegistrationX[0-9]+Y[0-9]+$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return form.match(name).hasMatch();
}

}  // namespace

ado::Recordset storedQueryRows(const QString& connectionString, const QString& name, std::int32_t number) {
  // Comes before the command is run, since the command gives only a name and that name must be
  // known to the schema by then.
  schema::installNamedQueries();
  ado::Command cmd;
  cmd.setActiveConnection(connectionString);
  cmd.setCommandText(name);
  cmd.setCommandType(ado::adCmdStoredProc);
  cmd.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 4, number);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(cmd);
  return rs;
}

// Takes off one pair only, and only when both brackets are there: "[[a]]" gives "[a]", and "[a"
// stays as it is. "[]" gives an empty text, which checkedTable then refuses.
QString unbracketed(const QString& name) {
  if (name.size() >= 2 && name.startsWith(u'[') && name.endsWith(u']')) return name.mid(1, name.size() - 2);
  return name;
}

QString tableName(std::int32_t folder, std::int32_t dataStructure) {
  return QStringLiteral("TOVRegistrationX%1Y%2").arg(folder).arg(dataStructure);
}

std::int32_t validDataStructure(const QString& connectionString, std::int32_t folder) {
  const ado::Recordset rs = storedQueryRows(connectionString, QStringLiteral("View_ValidDataStructure"), folder);
  // 0 stands for "none" here, and validTable stops on it before it queries TOVDocument.
  return rs.Eof() ? 0 : com::longOf(rs.value(QStringLiteral("SeqNumber")));
}

QString validTable(const QString& connectionString, std::int32_t folder) {
  const std::int32_t d = validDataStructure(connectionString, folder);
  if (d == 0) return {};
  const ado::Recordset rs = server::open(server::Kind::ReadRow,
                                         QStringLiteral("SELECT RegistrationTable FROM TOVDocument WHERE SeqNumber = ?"),
                                         {d}, connectionString);
  if (rs.Eof()) return {};
  const QString stored = com::textOf(rs.value(0));
  // For folder 12 and structure 345 an empty RegistrationTable gives TOVRegistrationX12Y345. A
  // stored name is returned just as it stands, without a test of its form, so a caller must pass
  // it through checkedTable before it goes into SQL.
  return stored.isEmpty() ? tableName(folder, d) : stored;
}

QString checkedTable(const ado::Connection& c, const QString& given) {
  // Only the engine's own tables: a stored RegistrationTable (a draft's included) may name any
  // table, and the user table would then be listed with its password hashes.
  const QString name = unbracketed(given);
  if (!hasTableNameForm(name))
    server::code::raise(server::code::InvalidValue, QStringLiteral("'%1' is not a registration table").arg(name));
  // The brackets had to come off first: the quotes of c's engine go around the plain name.
  return c.dialect().quote(name);
}

QString checkedColumn(const ado::Connection& c, const QString& givenTable, const QString& givenColumn) {
  // Called only for the error it raises; its quoted result is dropped because the catalog is asked
  // for the plain name. It must stay ahead of the catalog lookup, so that a name of another form
  // is refused before the catalog is read.
  checkedTable(c, givenTable);
  const QString table = unbracketed(givenTable);
  const QString column = unbracketed(givenColumn);
  const auto def = adox::Catalog(c).table(table);
  // The catalog's own spelling of the column is quoted, not the caller's text. A table that the
  // catalog does not have ends in the same 1002 as an unknown column.
  if (def && def->column(column)) return c.dialect().quote(def->column(column)->name);
  server::code::raise(server::code::InvalidValue,
                      QStringLiteral("'%1' is not a column of the registration table %2").arg(column, table));
}

}  // namespace server::registration
