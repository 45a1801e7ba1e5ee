// web_list_fixture PREFIX [COUNT]: adds the document folder "Procedures" below the valid
// documents' root of an installation's data database "Standard", with valid documents in it
// (five of a quality system, or COUNT numbered ones), the first read by Admin. Prints the
// folder's record number. For the browser tests and the list benchmark.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"

namespace {

struct Doc {
  QString id, name, file, text;
};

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
  for (int i = 1; i <= count; ++i)
    out.push_back({QStringLiteral("D-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Procedure %1").arg((i * 37) % count),
                   QStringLiteral("procedure-%1.pdf").arg(i), QStringLiteral("What procedure %1 is about").arg(i)});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_list_fixture PREFIX [COUNT]\n");
    return 2;
  }
  try {
    ado::Connection c(schema::dataConnectionString(QString::fromLocal8Bit(argv[1]), QStringLiteral("Standard")));
    const int folder = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, "
                                                      "Enabled, ShowInViewer) VALUES (1, 'Procedures', "
                                                      "'The procedures of the quality system', 0, 0, 1) RETURNING SeqNumber"))
                           .toInt();
    const QDateTime approved(QDate(2026, 3, 1), QTime(9, 30));
    int n = 0;
    for (const Doc& d : documents(argc > 2 ? std::atoi(argv[2]) : 0)) {
      const int seq = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, "
                                                     "DocumentType, Master, Modified, Created, Approved, ValidFrom, DocumentFile, "
                                                     "DescriptionText) VALUES (?, ?, ?, ?, 1, 2, 0, 0, 0, ?, ?, ?, ?, ?, ?) "
                                                     "RETURNING SeqNumber"),
                                      {folder, d.id, d.name, n % 3 + 1, approved, approved, approved, approved.addDays(n + 1),
                                       d.file, d.text})
                          .toInt();
      c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
      if (n++ == 0)
        c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (?, 1, ?)"),
                  {seq, approved.addDays(9)});
    }
    std::printf("%d\n", folder);
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_list_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
