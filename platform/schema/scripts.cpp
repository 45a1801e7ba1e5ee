// The script files of a server installation, written from the schema description.
#include "platform/schema/scripts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <set>

#include "platform/ado/dialect.h"
#include "platform/ado/errors.h"
#include "platform/adox/catalog.h"
#include "platform/schema/internal.h"
#include "platform/schema/namedquery.h"
#include "platform/schema/rows.h"

namespace schema::scripts {
namespace {

using ado::Engine;

[[noreturn]] void fail(int number, const QString& text) { throw com::Error(number, text, QStringLiteral("schema")); }

// The cells of the shipped rows that the wizard fills in: in the rows of `table` whose
// `matchColumn` holds `matchValue`, the columns named take the placeholder.
struct FilledCells {
  const char* placeholder;
  const char* table;
  const char* matchColumn;
  const char* matchValue;
  std::initializer_list<const char*> columns;
};
const FilledCells kFilled[] = {
    {"%Documents", "TOVDocumentFolder", "SeqNumber", "1", {"Name"}},
    {"%Registrations", "TOVDocumentFolder", "SeqNumber", "2", {"Name"}},
    {"%ApprovedBy", "TOVField", "Name", "JXApprovedBy", {"Caption", "Description"}},
    {"%Approved2", "TOVField", "Name", "JXApprovedDate", {"Caption", "Description"}},
    {"%Date", "TOVField", "Name", "JXDate", {"Caption", "Description"}},
    {"%Id", "TOVField", "Name", "JXDocumentId", {"Caption", "Description"}},
    {"%Name", "TOVField", "Name", "JXDocumentName", {"Caption", "Description"}},
    {"%Version", "TOVField", "Name", "JXDocumentVersion", {"Caption", "Description"}},
    {"%User", "TOVField", "Name", "JXUser", {"Caption"}},
    {"%ValidFrom", "TOVField", "Name", "JXValidFrom", {"Caption", "Description"}},
    {"%Registration2", "TOVField", "Name", "JXRegistrationNumber", {"Caption"}},
    {"%Notify", "TOVField", "Name", "JXNotifyApprover", {"Caption"}},
    {"%Notify", "TOVField", "Name", "JXNotifyUser", {"Caption"}},
    {"%AdminGroup", "TOVUserGroupFolder", "SeqNumber", "1", {"Description"}},
    {"%RegTesterGroup", "TOVUserGroupFolder", "SeqNumber", "2", {"Description"}},
    {"%SystemAdmin", "TOVUser", "SeqNumber", "1", {"Description", "DescriptionText"}},
    {"%Administrators", "TOVUserGroupFolder", "SeqNumber", "1", {"Name"}},
    {"%RegistrationTesters", "TOVUserGroupFolder", "SeqNumber", "2", {"Name"}},
    {"%SendMail1", "TOVField", "Name", "JXNotifyUser", {"Description"}},
    {"%SendMail2", "TOVField", "Name", "JXNotifyApprover", {"Description"}},
    {"%UniqueNumber", "TOVField", "Name", "JXRegistrationNumber", {"Description"}},
    {"%SelectUser", "TOVField", "Name", "JXUser", {"Description"}},
    {"%Welcome", "TOVNews", "Folder", "0", {"Headline"}},
    {"%NewsBody", "TOVNews", "Folder", "0", {"DescriptionText"}},
    {kNewsBodyHtmlPlaceholder, "TOVNews", "Folder", "0", {"Description"}},
    {kNewsLanguagePlaceholder, "TOVNews", "Folder", "0", {"TOVLanguage"}},
    {"%Strings", "TOVFieldFolder", "SeqNumber", "1", {"Name"}},
    {"%Integers", "TOVFieldFolder", "SeqNumber", "2", {"Name"}},
    {"%Decimals", "TOVFieldFolder", "SeqNumber", "3", {"Name"}},
    {"%Dates", "TOVFieldFolder", "SeqNumber", "4", {"Name"}},
    {"%Enumerations", "TOVFieldFolder", "SeqNumber", "5", {"Name"}},
    {"%Booleans", "TOVFieldFolder", "SeqNumber", "6", {"Name"}},
};

QString joined(const QString& comment, const QStringList& statements) {
  QString out = comment;
  for (const QString& s : statements) out += s + QStringLiteral(";\n\n");
  return out.trimmed() + u'\n';
}

// A shipped value as an SQL literal (the placeholders of the creation time and the first
// password hash as such).
QString literalOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    default: break;
  }
  const QString s = v.toString();
  if (s == u"$now") return QString::fromLatin1(kCreatedPlaceholder);
  if (s == u"$firstPasswordHash") return QString::fromLatin1(kFirstPasswordHashPlaceholder);
  // A "%" before a letter would read as a placeholder when the wizard fills the script in.
  for (qsizetype i = s.indexOf(u'%'); i >= 0; i = s.indexOf(u'%', i + 1))
    if (i + 1 < s.size() && s[i + 1].isLetter())
      fail(ado::err::InvalidArgument, QStringLiteral("The shipped value '%1' holds a placeholder's sign; it cannot go into a script").arg(s.left(80)));
  return quoteLiteral(s);
}

QStringList dataStatements() {
  const ado::Dialect& d = ado::Dialect::postgresql();
  const ShippedRows& rows = shippedRows(Kind::Data);
  std::set<const FilledCells*> used;
  QStringList out;
  for (const RowBlock& b : rows.blocks) {
    QStringList columns;
    for (const QString& c : b.columns) columns << d.quote(c);
    for (const QVariantList& row : b.rows) {
      QStringList values;
      for (const QVariant& v : row) values << literalOf(v);
      for (const FilledCells& f : kFilled) {
        if (b.table.compare(QLatin1String(f.table), Qt::CaseInsensitive) != 0) continue;
        const qsizetype match = b.columns.indexOf(QLatin1String(f.matchColumn));
        if (match < 0 || row.at(match).toString() != QLatin1String(f.matchValue)) continue;
        for (const char* column : f.columns) {
          const qsizetype at = b.columns.indexOf(QLatin1String(column));
          if (at < 0) fail(ado::err::InvalidArgument, QStringLiteral("The shipped rows of %1 have no column %2 for %3").arg(b.table, QLatin1String(column), QLatin1String(f.placeholder)));
          values[at] = QString::fromLatin1(f.placeholder);
        }
        used.insert(&f);
      }
      out << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote(b.table), columns.join(u", "), values.join(u", "));
    }
  }
  for (const FilledCells& f : kFilled)
    if (!used.count(&f))
      fail(ado::err::InvalidArgument, QStringLiteral("The shipped rows have no %1 row whose %2 is %3 for the placeholder %4")
                                          .arg(QLatin1String(f.table), QLatin1String(f.matchColumn), QLatin1String(f.matchValue), QLatin1String(f.placeholder)));
  out << detail::identitySyncSql(description(Kind::Data));
  out << QStringLiteral("DELETE FROM %1").arg(d.quote(QLatin1String(kVersionTable)));
  out << QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, %6, %7)")
             .arg(d.quote(QLatin1String(kVersionTable)), d.quote(QStringLiteral("DatabaseKind")), d.quote(QStringLiteral("Version")),
                  d.quote(QStringLiteral("Upgraded")), quoteLiteral(kindName(Kind::Data)))
             .arg(description(Kind::Data).version)
             .arg(QLatin1String(kCreatedPlaceholder));
  return out;
}

QStringList tableStatements() {
  const Description& desc = description(Kind::Data);
  QStringList out;
  std::set<QString> seen;  // the engine's domains come with every table: once is enough
  for (const adox::TableDef& t : desc.tables)
    for (const QString& s : adox::createTableSql(Engine::PostgreSQL, t))
      if (!s.startsWith(QLatin1String("DO $$")) || seen.insert(s).second) out << s;
  for (const adox::FullTextDef& f : desc.fullTextTables) out << adox::createFullTextSql(Engine::PostgreSQL, f);
  return out;
}

QStringList viewStatements() {
  const ado::Dialect& d = ado::Dialect::postgresql();
  const auto views = NamedQueries::instance().views(kindName(Kind::Data));
  QStringList out;
  for (auto it = views.crbegin(); it != views.crend(); ++it) out << QStringLiteral("DROP VIEW IF EXISTS %1").arg(d.quote((*it)->name));
  for (const NamedQuery* q : views) out << adox::createViewSql(Engine::PostgreSQL, q->name, q->text(Engine::PostgreSQL));
  return out;
}

}  // namespace

std::vector<File> serverScripts() {
  const auto file = [](const char* name, const QString& text) { return File{QString::fromLatin1(name), text}; };
  std::vector<File> out;
  out.push_back(file(kCreateUserAccount, QStringLiteral(
      "-- The system's own log-in on the database server: made when the server has none of that name,\n"
      "-- else given its new password. It may log on and make the system's databases, which it then\n"
      "-- owns. The password arrives only as its SCRAM-SHA-256 verifier, made by the client.\n"
      "DO $$\n"
      "BEGIN\n"
      "  CREATE ROLE %TOVUserName LOGIN CREATEDB PASSWORD %TOVUserPassword;\n"
      "EXCEPTION WHEN duplicate_object THEN\n"
      "  ALTER ROLE %TOVUserName LOGIN CREATEDB PASSWORD %TOVUserPassword;\n"
      "END\n"
      "$$;\n")));
  out.push_back(file(kCreateUserAccount2005, QStringLiteral(
      "-- The log-in script of an older database server. PostgreSQL needs no second one: the database\n"
      "-- wizard checks that this file is there and never runs it.\n")));
  out.push_back(file(kCreateDatabase, QStringLiteral(
      "-- A data database of the system, made empty. One of the same name is dropped first, with all its\n"
      "-- data. Each statement runs by itself: no database is made or dropped inside a transaction.\n"
      "DROP DATABASE IF EXISTS %DatabaseName WITH (FORCE);\n\n"
      "CREATE DATABASE %DatabaseName ENCODING 'UTF8' TEMPLATE template0;\n")));
  out.push_back(file(kCreateTables, joined(QStringLiteral(
      "-- The tables of a data database with their keys and indexes, and its full-text tables. Run on a\n"
      "-- connection to the data database, all or nothing.\n"), tableStatements())));
  out.push_back(file(kCreateData, joined(QStringLiteral(
      "-- The first rows of a data database in the wizard's language, and its schema version. Run on a\n"
      "-- connection to the data database, all or nothing.\n"), dataStatements())));
  out.push_back(file(kCreateViews, joined(QStringLiteral(
      "-- The views of a data database (its stored queries without parameters): all dropped, then made\n"
      "-- again in order. Run on a connection to the data database, all or nothing.\n"), viewStatements())));
  out.push_back(file(kCreateFunctions, joined(QStringLiteral(
      "-- The functions and triggers of a data database's change counters, which move a counter with\n"
      "-- every change of its tables: ours are dropped, then made again. The stored queries with\n"
      "-- parameters need none: the programs run them from the texts of the schema description. Run\n"
      "-- on a connection to the data database, all or nothing.\n"), detail::changeTriggerSql(description(Kind::Data)))));
  out.push_back(file(kCreateProcedures, QStringLiteral(
      "-- A data database needs no procedures of its own on PostgreSQL: the programs write every row\n"
      "-- themselves, in their own transactions.\n")));
  out.push_back(file(kSetDatabaseOptions, QStringLiteral(
      "-- The settings of a data database for every program that connects to it: string literals as the\n"
      "-- SQL standard writes them (a backslash is a plain character).\n"
      "ALTER DATABASE %DatabaseName SET standard_conforming_strings = on;\n")));
  return out;
}

QStringList writeServerScripts(const QString& folder) {
  const std::vector<File> files = serverScripts();
  if (!QDir().mkpath(folder)) fail(ado::err::ConnectionFailed, QStringLiteral("The folder %1 cannot be made").arg(folder));
  QStringList written;
  for (const File& f : files) {
    const QString path = QDir(folder).filePath(f.name + QStringLiteral(".sql"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(f.text.toUtf8()) < 0 || !out.commit())
      fail(ado::err::ConnectionFailed, QStringLiteral("The script %1 cannot be written").arg(path));
    written << path;
  }
  return written;
}

bool runsOnDataDatabase(const QString& scriptName) {
  for (const char* n : {kCreateTables, kCreateData, kCreateViews, kCreateFunctions, kCreateProcedures})
    if (scriptName == QLatin1String(n)) return true;
  return false;
}

bool runsStatementByStatement(const QString& scriptName) { return scriptName == QLatin1String(kCreateDatabase); }

QString replacePlaceholders(const QString& text, const std::vector<std::pair<QString, QString>>& values) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype at = text.indexOf(u'%', i);
    if (at < 0) {
      out += QStringView(text).mid(i);
      break;
    }
    out += QStringView(text).mid(i, at - i);
    const std::pair<QString, QString>* best = nullptr;
    for (const auto& v : values)
      if (!v.first.isEmpty() && QStringView(text).mid(at).startsWith(v.first) && (!best || v.first.size() > best->first.size()))
        best = &v;
    if (best) {
      out += best->second;
      i = at + best->first.size();
    } else {
      out += u'%';
      i = at + 1;
    }
  }
  return out;
}

QString quoteIdentifier(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString quoteLiteral(const QString& text) { return ado::Dialect::textLiteral(text); }

QStringList splitStatements(const QString& script) {
  QStringList out;
  QString current;
  bool meaningful = false;  // the statement holds more than blanks and comments
  const qsizetype n = script.size();
  qsizetype i = 0;
  const auto take = [&](qsizetype to) {
    current += QStringView(script).mid(i, to - i);
    i = to;
  };
  while (i < n) {
    const QChar c = script[i];
    if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
      const qsizetype end = script.indexOf(u'\n', i);
      take(end < 0 ? n : end);
    } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
      int depth = 0;  // PostgreSQL's block comments nest
      qsizetype j = i;
      while (j < n) {
        if (script[j] == u'/' && j + 1 < n && script[j + 1] == u'*') {
          ++depth;
          j += 2;
        } else if (script[j] == u'*' && j + 1 < n && script[j + 1] == u'/') {
          j += 2;
          if (--depth == 0) break;
        } else {
          ++j;
        }
      }
      take(j);
    } else if (c == u'\'' || c == u'"') {
      qsizetype j = i + 1;
      while (j < n) {
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {
            j += 2;  // a doubled quote inside
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      meaningful = true;
      take(j);
    } else if (c == u'$') {
      // A dollar quote: $$ or $tag$ ... the same again.
      qsizetype j = i + 1;
      while (j < n && (script[j].isLetterOrNumber() || script[j] == u'_')) ++j;
      if (j < n && script[j] == u'$' && (j == i + 1 || !script[i + 1].isDigit())) {
        const QString tag = script.mid(i, j - i + 1);
        const qsizetype end = script.indexOf(tag, j + 1);
        meaningful = true;
        take(end < 0 ? n : end + tag.size());
      } else {
        meaningful = true;
        take(i + 1);
      }
    } else if (c == u';') {
      if (meaningful) out << current.trimmed();
      current.clear();
      meaningful = false;
      ++i;
    } else {
      if (!c.isSpace()) meaningful = true;
      take(i + 1);
    }
  }
  if (meaningful) out << current.trimmed();
  return out;
}

}  // namespace schema::scripts
