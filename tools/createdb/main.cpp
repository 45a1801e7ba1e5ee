// sorvani-createdb: creates a database of the system on SQLite or PostgreSQL from a connection
// string, brings an existing one up to the schema, checks one, or lays out an installation.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/check.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/schema/scripts.h"

namespace {

// Turns a command line into one call of the schema library and reports the result in text and in
// the exit code. parse fills Args and rejects a malformed line, run picks the schema function for
// the command, and main turns exceptions into a message. Results go to standard output and errors
// to standard error. The exit code is 0 for success, 1 for an error or a faulty database, 2 for
// wrong usage and 3 when check finds no database of the kind.
const char* kUsage =
    "usage:\n"
    "  sorvani-createdb create KIND CONNECTION [--replace] [--first-password-file FILE]\n"
    "  sorvani-createdb upgrade KIND CONNECTION\n"
    "  sorvani-createdb ensure KIND CONNECTION [--first-password-file FILE]\n"
    "  sorvani-createdb inspect KIND CONNECTION\n"
    "  sorvani-createdb check KIND CONNECTION\n"
    "  sorvani-createdb install PREFIX [--database NAME]... [--first-password-file FILE]\n"
    "  sorvani-createdb script FOLDER\n"
    "\n"
    "KIND is data, tovappl, tovdatabases, tovapplications or jx_template. CONNECTION is\n"
    "\"Provider=SQLite;Data Source=FILE\" or\n"
    "\"Provider=PostgreSQL;Host=H;Port=P;Database=D;User ID=U;Password=W\".\n"
    "create refuses a target that is already a database; --replace (SQLite) first removes a file\n"
    "that is a database of this system. install lays out PREFIX with the system databases, one\n"
    "data database per --database (default: Standard) and the export template.\n"
    "script writes the server engine's script files (the SQLScripts folder of an installation,\n"
    "which install writes too) into FOLDER.\n"
    "check runs the engine's integrity check and compares the database with the schema, without\n"
    "writing to it; it prints each fault and exits 1 when there is one, 3 when the target is not a\n"
    "database of the kind.\n"
    "The first administrator's first password (data databases) is the setting\n"
    "FirstAdministratorPassword: the first line of the --first-password-file, else the environment\n"
    "variable SORVANI_FIRST_ADMIN_PASSWORD, else the administrator's Id, Admin.\n";

// The program's two streams, made by main and handed to what writes.
struct Output {
  QTextStream out{stdout};
  QTextStream errs{stderr};
};

struct Args {
  QString command, first, second;
  QStringList databases;
  QString passwordFile;
  bool replace = false;
};

// Sorts the arguments into options and positionals, then checks their number for the command. It
// returns false for a line that calls for the usage text; args may be partly filled by then.
bool parse(const QStringList& a, Args& args) {
  QStringList positional;
  for (qsizetype i = 1; i < a.size(); ++i) {
    if (a[i] == u"--replace") {
      // An option that takes a value needs one more argument after it. As the last argument,
      // --database fails this test, falls through to the "--" branch and is refused. Otherwise the
      // next argument is taken as it stands, even if it begins with "--".
      args.replace = true;
    } else if (a[i] == u"--database" && i + 1 < a.size()) {
      args.databases << a[++i];
    } else if (a[i] == u"--first-password-file" && i + 1 < a.size()) {
      args.passwordFile = a[++i];
    } else if (a[i].startsWith(u"--")) {
      return false;
    } else {
      positional << a[i];
    }
  }
  if (positional.isEmpty()) return false;
  // The command leaves the list here, so the sizes tested below count just what follows it: one
  // for install and script, two for the others.
  args.command = positional.takeFirst();
  if (args.command == u"install" || args.command == u"script") {
    if (positional.size() != 1 || (args.command == u"script" && (!args.databases.isEmpty() || !args.passwordFile.isEmpty() || args.replace)))
      return false;
    args.first = positional[0];
    return true;
  }
  if (positional.size() != 2 || !args.databases.isEmpty()) return false;
  args.first = positional[0];
  args.second = positional[1];
  return args.command == u"create" || args.command == u"upgrade" || args.command == u"ensure" || args.command == u"inspect" ||
         args.command == u"check";
}

// A named password file that cannot be opened is an error and does not fall back to the
// environment variable, so a mistyped path cannot silently give another password.
schema::CreateOptions createOptions(const Args& args) {
  schema::CreateOptions o;
  if (!args.passwordFile.isEmpty()) {
    QFile f(args.passwordFile);
    if (!f.open(QIODevice::ReadOnly))
      throw com::Error(3001, QStringLiteral("The password file %1 cannot be read").arg(args.passwordFile));
    // Just the first line counts, without its line end and outer blanks: "  abc \n" gives "abc".
    o.firstAdministratorPassword = QString::fromUtf8(f.readLine()).trimmed();
  } else {
    o.firstAdministratorPassword = qEnvironmentVariable("SORVANI_FIRST_ADMIN_PASSWORD");
  }
  return o;
}

// The created flag decides which counts are printed, so ensure, which may create or upgrade, can
// use the same function as the other two commands.
void print(QTextStream& out, const schema::Outcome& o) {
  if (o.created) {
    out << "created: " << o.tablesCreated << " tables, " << o.indexesCreated << " indexes, " << o.viewsCreated
          << " views, " << o.rowsAdded << " rows\n";
  } else {
    out << "upgraded: " << o.tablesCreated << " tables and " << o.columnsAdded << " columns added, " << o.columnsChanged
          << " columns changed, " << o.indexesCreated << " indexes made, " << o.viewsCreated << " views written, " << o.rowsAdded
          << " rows added, " << o.passwordsHashed << " passwords hashed\n";
  }
  for (const QString& w : o.warnings) out << "warning: " << w << "\n";
}

// Clears the way for create --replace. The target is inspected before anything is removed, and a
// foreign file stops the command with an error. A missing file passes, since removing what is not
// there does nothing.
void removeForReplace(schema::Kind kind, const QString& cs) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(cs);
  if (info.engine != ado::Engine::SQLite)
    throw com::Error(3001, QStringLiteral("--replace is for SQLite files only"));
  const schema::Inspection in = schema::inspect(kind, cs);
  if (in.state == schema::DatabaseState::Foreign)
    throw com::Error(schema::kForeignDatabase, QStringLiteral("%1 is not a database of this system (%2); it was not replaced").arg(info.file, in.detail));
  // The empty suffix is the database file itself; the others are SQLite's side files. A journal or
  // write-ahead log left behind could be taken by SQLite as belonging to the new file of the same
  // name.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(info.file + QLatin1String(suffix));
}

// Carries out a command that parse has accepted and returns the exit code; failures of the library
// come out as exceptions for main. install and script are handled first because their argument is
// a folder, not a kind.
int run(const Args& args, Output& io) {
  QTextStream& out = io.out;
  QTextStream& errs = io.errs;
  if (args.command == u"install") {
    schema::InstallationOptions o;
    // Without a --database option the list already in the options stays as it is.
    if (!args.databases.isEmpty()) o.dataDatabases = args.databases;
    o.create = createOptions(args);
    for (const QString& line : schema::layOutInstallation(args.first, o)) out << line << "\n";
    out << "installation laid out in " << QFileInfo(args.first).absoluteFilePath() << "\n";
    return 0;
  }
  if (args.command == u"script") {
    for (const QString& path : schema::scripts::writeServerScripts(args.first)) out << "wrote " << path << "\n";
    return 0;
  }
  const auto kind = schema::kindFromName(args.first);
  if (!kind) {
    errs << "sorvani-createdb: unknown kind '" << args.first << "'\n" << kUsage;
    return 2;
  }
  const QString& cs = args.second;
  if (args.command == u"inspect") {
    const schema::Inspection in = schema::inspect(*kind, cs);
    // The enum's number is the index, so these words must stand in the order of the DatabaseState
    // values.
    static const char* states[] = {"missing", "empty", "ours", "foreign"};
    out << states[static_cast<int>(in.state)];
    if (in.state == schema::DatabaseState::Ours) out << ", schema version " << in.version;
    if (!in.detail.isEmpty()) out << ": " << in.detail;
    out << "\n";
    return 0;
  }
  if (args.command == u"check") {
    const schema::CheckResult r = schema::checkDatabase(*kind, cs);
    // Faults of a database of this system are the result of the check and go to standard output;
    // the reasons why a target is not one go to standard error.
    for (const QString& f : r.faults) (r.ours ? out << "fault: " : errs << "sorvani-createdb: ") << f << "\n";
    if (r.sound()) out << "sound\n";
    // Sound gives 0, a database of this system with faults gives 1, and any other target gives 3.
    return r.sound() ? 0 : (r.ours ? 1 : 3);
  }
  if (args.command == u"create") {
    if (args.replace) removeForReplace(*kind, cs);
    print(out, schema::createDatabase(*kind, cs, createOptions(args)));
  } else if (args.command == u"upgrade") {
    print(out, schema::upgradeDatabase(*kind, cs));
  } else {
    // This can only be ensure: parse lets five commands reach this point, and the other four are
    // dealt with above.
    print(out, schema::ensureDatabase(*kind, cs, createOptions(args)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Made before the try block, so that the handlers below can still write to both streams.
  Output io;
  Args args;
  if (!parse(app.arguments(), args)) {
    io.errs << kUsage;
    return 2;
  }
  try {
    const int rc = run(args, io);
    io.out.flush();
    ado::pool::clear();
    return rc;
  } catch (const com::Error& e) {
    // The results printed so far are flushed first, so that they come before the error message
    // where both streams go to one terminal.
    io.out.flush();
    io.errs << "sorvani-createdb: " << e.description() << "\n";
    return 1;
  } catch (const std::exception& e) {
    io.out.flush();
    io.errs << "sorvani-createdb: " << e.what() << "\n";
    return 1;
  }
}
