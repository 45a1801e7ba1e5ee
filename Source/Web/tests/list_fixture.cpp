// web_list_fixture PREFIX [COUNT] [--data CONNECTION] [--readers N] [--folder NAME]: adds the
// document folder "Procedures" (or NAME) below the valid documents' root of an installation's
// configured data database (or of the data database CONNECTION, which it enters in the
// installation's catalogue under its database name), with valid documents in it (five of a
// quality system, or COUNT numbered ones), the first read by Admin. --readers adds the users
// reader1 ... readerN (each password its id) in a user group "Readers" that may read the
// documents and news. Prints the folder's record number. For the browser tests and the list
// benchmark.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "Source/Web/tests/configured_data.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

namespace {

// Values of one TOVDocument row. documents() fills it by position, so the order of the fields must
// match its initializer lists; main stores file as DocumentFile and text as DescriptionText.
struct Doc {
  QString id, name, file, text;
};

// Returns the rows to insert without touching the database. Zero or a negative count selects the
// fixed set, which mixes file types, a web address in place of a file and a name in lower case, so
// that lists meet these cases.
std::vector<Doc> documents(int count) {
  if (count <= 0)
    return {{QStringLiteral("QM-01"), QStringLiteral("Quality manual"), QStringLiteral("quality-manual.pdf"),
             QStringLiteral("The handbook of the quality system")},
            {QStringLiteral("PR-07"), QStringLiteral("purchasing procedure"), QStringLiteral("purchasing.docx"),
             QStringLiteral("How goods and services are bought")},
            {QStringLiteral("WI-12"), QStringLiteral("Calibration of gauges"), QStringLiteral("calibration.xlsx"),
             QStringLiteral("Intervals and records of calibration")},
            {QStringLiteral("PR-03"), QStringLiteral("Document control"), QStringLiteral("http://intranet.example/doc-control.htm"),
             QStringLiteral("Issue, approval and change of documents")},
            {QStringLiteral("WI-02"), QStringLiteral("Handling of complaints"), QStringLiteral("complaints.txt"),
             QStringLiteral("From the customer's call to the closed case")}};
  std::vector<Doc> out;
  // The id follows the loop while the name number jumps by 37 modulo count, so sorting by id and
  // by name gives different orders. With count 200, i = 5 gives D-005 and Procedure 185, and i = 6
  // gives D-006 and Procedure 22. Ids are padded to three digits, so D-1000 is longer than the
  // rest.
  for (int i = 1; i <= count; ++i)
    out.push_back({QStringLiteral("D-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Procedure %1").arg((i * 37) % count),
                   QStringLiteral("procedure-%1.pdf").arg(i), QStringLiteral("What procedure %1 is about").arg(i)});
  return out;
}

// A user group that reads documents and news, with `count` users in it.
void addReaders(ado::Connection& c, int count) {
  // The group comes first because the rights and membership rows below store its new number in
  // their Folder column.
  const int group = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVUserGroupFolder (Folder, Name, Admin, RegistrationTesters) "
                                                   "VALUES (0, 'Readers', 0, 0) RETURNING SeqNumber"))
                        .toInt();
  for (int module : {2, 21, 22, 27})
    c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) "
                             "VALUES (?, 1, 0, 1, ?)"),
              {group, module});
  // User numbers are assigned here, not by the database. If the highest is 4, three readers get 5,
  // 6 and 7.
  const int first = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
  for (int i = 1; i <= count; ++i) {
    const QString id = QStringLiteral("reader%1").arg(i);
    c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot) VALUES (?, 1, ?, ?, ?, 1)"),
              {first + i - 1, id, QStringLiteral("Reader %1").arg(i), security::hashPassword(id)});
    c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, first + i - 1});
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_list_fixture PREFIX [COUNT]\n");
    return 2;
  }
  const QString prefix = QString::fromLocal8Bit(argv[1]);
  int count = 0, readers = 0;
  QString data;
  QString folderName = QStringLiteral("Procedures");
  // An option with a value takes the next argument too, by moving i on. Whatever matches no option
  // is read as COUNT, and text that is not a number gives 0, which selects the fixed set.
  for (int i = 2; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == u"--data" && i + 1 < argc) data = QString::fromLocal8Bit(argv[++i]);
    else if (a == u"--readers" && i + 1 < argc) readers = std::atoi(argv[++i]);
    else if (a == u"--folder" && i + 1 < argc) folderName = QString::fromLocal8Bit(argv[++i]);
    else count = a.toInt();
  }
  try {
    if (!data.isEmpty()) {
      const QString name = ado::ConnectionInfo::parse(data).database;
      ado::Connection catalogue(schema::systemConnectionString(prefix, schema::Kind::Databases));
      // Looking the name up first keeps a repeated run on the same database from entering it in
      // the catalogue twice.
      if (catalogue.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase WHERE Name = ?"), {name}).toInt() == 0)
        catalogue.Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, SystemDB) VALUES (?, 0)"), {name});
    }
    ado::Connection c(data.isEmpty() ? webtest::configuredData(prefix).connectionString : data);
    if (readers > 0) addReaders(c, readers);
    // The returned number links the documents to the folder and is what the program prints at the
    // end.
    const int folder = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, "
                                                      "Enabled, ShowInViewer) VALUES (1, ?, "
                                                      "'The procedures of the quality system', 0, 0, 1) RETURNING SeqNumber"),
                                       {folderName})
                           .toInt();
    // A fixed time instead of the current one gives the same dates on each run.
    const QDateTime approved(QDate(2026, 3, 1), QTime(9, 30));
    int n = 0;
    for (const Doc& d : documents(count)) {
      // n counts from 0, so the versions run 1, 2, 3, 1, 2 over the fixed set, and each document
      // becomes valid one day later than the one before, starting the day after approval.
      const int seq = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, "
                                                     "DocumentType, Master, Modified, Created, Approved, ValidFrom, DocumentFile, "
                                                     "DescriptionText) VALUES (?, ?, ?, ?, 1, 2, 0, 0, 0, ?, ?, ?, ?, ?, ?) "
                                                     "RETURNING SeqNumber"),
                                      {folder, d.id, d.name, n % 3 + 1, approved, approved, approved, approved.addDays(n + 1),
                                       d.file, d.text})
                          .toInt();
      // A document is its own parent here. Its number is known only after the insert, so this
      // takes a second statement.
      c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
      // The test sees n before the increment, so it holds for the first document only, while n
      // still advances for each one.
      if (n++ == 0)
        c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (?, 1, ?)"),
                  {seq, approved.addDays(9)});
    }
    // Standard output carries just this number, after all rows are written, so a calling script
    // can read it directly; messages go to standard error.
    std::printf("%d\n", folder);
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_list_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
