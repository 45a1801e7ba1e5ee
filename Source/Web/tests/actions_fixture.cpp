// web_actions_fixture PREFIX: adds to an installation's configured data database the document
// folder "Procedures" below the valid documents' root with two valid documents and their PDF
// files, the handbook "Induction" that the user "rita" (Rita Reader, password "secret1") must
// read, which holds the quality manual, and the document's author "AAR" (Anna Aarup, password
// "anna1"). Both may read the documents and the users. The site asks for reading signatures.
// Prints the two documents' record numbers. For the browser test of the actions and settings.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "Source/Web/tests/configured_data.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

namespace {

// A one-page PDF with a line of text.
QByteArray pdf(const QByteArray& line) {
  // The line goes into a PDF literal string unescaped, so a caller passes text without backslashes
  // or unbalanced parentheses.
  const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + line + ") Tj ET";
  QByteArray out = "%PDF-1.4\n";
  QList<int> offsets;
  // An object's number is its place in this list plus one, and the references count on that: "4 0
  // R" in the page is the content stream, "5 0 R" the font. A new object belongs at the end, or
  // the references must be renumbered. /Length is the stream's size in bytes: for "QM-01 Quality
  // manual" 24 + 20 + 7 = 51.
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  for (int i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the byte at which "N 0 obj" begins; the first
    // is 9, the length of the header line.
    offsets << out.size();
    out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // The table's own position, which startxref repeats at the end, must be read before the table is
  // appended.
  const int xref = out.size();
  // Entry 0 is the head of the free list, so the table and /Size count one more than the objects:
  // 6 for 5.
  out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  // A table entry is exactly 20 bytes, the space before the line feed included, because readers
  // find entries by multiplication. Offset 9 becomes "0000000009 00000 n ".
  for (int o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_actions_fixture PREFIX\n");
    return 2;
  }
  try {
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    // This goes to the applications database, not to the data database opened below, and without a
    // WHERE it sets every application row.
    ado::Connection(schema::systemConnectionString(prefix, schema::Kind::Applications))
        .Execute(QStringLiteral("UPDATE TOVApplication SET RequiredReading = 1"));
    const webtest::ConfiguredData data = webtest::configuredData(prefix);
    ado::Connection c(data.connectionString);
    const QDateTime now = com::now();
    // One moment in the past serves as creation, approval and validity date, so the documents are
    // already in force when the test starts.
    const QDateTime since = now.addDays(-20);
    const auto user = [&](const char* id, const char* name, const char* password, const char* mail) {
      // The number is chosen here rather than by the database, so nothing else may add users
      // meanwhile. The second call sees the first one's row and takes the number after it.
      const int n = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
      c.Execute(
          QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, PassWordDate, EmployeeOrNot, "
                         "Email, HireDate, Created, CreatedBy, Modified, ModifiedBy) VALUES (?, 1, ?, ?, ?, ?, 1, ?, "
                         "'2021-03-01', ?, 'Admin: Admin', ?, 'Admin: Admin')"),
          {n, QString::fromLatin1(id), QString::fromLatin1(name), security::hashPassword(QString::fromLatin1(password)),
           since, QString::fromLatin1(mail), since, since});
      // Membership of group 2 is what gives the user the rights inserted below, which are granted
      // to that group and not to the user.
      c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"), {n});
      return n;
    };
    const int rita = user("rita", "Rita Reader", "secret1", "rita@example.org");
    user("AAR", "Anna Aarup", "anna1", "anna@example.org");
    for (int module : {21, 2})
      c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                               "VALUES (2, 1, 0, ?, 1)"),
                {module});

    const int folder =
        c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, "
                                       "Enabled, ShowInViewer) VALUES (1, 'Procedures', 'The procedures of the "
                                       "quality system', 0, 0, 1) RETURNING SeqNumber"))
            .toInt();
    const QString documents = data.folder + QStringLiteral("/documents");
    QDir().mkpath(documents);
    const auto document = [&](const char* id, const char* name, const char* file, const char* description) {
      const int seq =
          c.ExecuteScalar(
               QStringLiteral(
                   "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master, "
                   "Modified, Created, ModifiedBy, CreatedBy, Approved, ValidFrom, DocumentFile, DescriptionText) "
                   "VALUES (?, ?, ?, 2, 1, 2, 0, 0, 0, ?, ?, 'AAR: Anna Aarup', 'AAR: Anna Aarup', ?, ?, ?, ?) "
                   "RETURNING SeqNumber"),
               {folder, QString::fromLatin1(id), QString::fromLatin1(name), since, since, since, since,
                QString::fromLatin1(file), QString::fromLatin1(description)})
              .toInt();
      // The document is its own parent; this takes a second statement because the number exists
      // only once the row is inserted.
      c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
      // The row holds the bare file name, while the file itself lies in the documents folder. An
      // existing file of that name is overwritten, and the content is flushed when the object goes
      // out of scope.
      QFile out(documents + u'/' + QString::fromLatin1(file));
      if (!out.open(QIODevice::WriteOnly))
        throw com::Error(75, QStringLiteral("%1 cannot be written").arg(out.fileName()));
      out.write(pdf(QByteArray(id) + " " + name));
      return seq;
    };
    const int manual =
        document("QM-01", "Quality manual", "quality-manual.pdf", "The quality system and its processes.");
    const int evaluation = document("PR-07", "Supplier evaluation", "supplier-evaluation.pdf",
                                    "How suppliers are chosen and evaluated each year.");
    const int handbook =
        c.ExecuteScalar(QStringLiteral("INSERT INTO TOVHandbookFolder (Folder, Name, Master) VALUES (0, "
                                       "'Induction', 0) RETURNING SeqNumber"))
            .toInt();
    c.Execute(QStringLiteral("INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (?, ?)"), {handbook, rita});
    // Only the manual enters the handbook, so the supplier evaluation stays a document that rita
    // can read but need not.
    c.Execute(QStringLiteral("INSERT INTO TOVHandbookDocument (Folder, Document, Position) VALUES (?, ?, 1)"),
              {handbook, manual});
    // Printed last, so a run that fails with a com::Error leaves standard output empty; the
    // manual's number comes first.
    std::printf("%d %d\n", manual, evaluation);
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_actions_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
