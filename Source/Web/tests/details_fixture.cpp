// web_details_fixture PREFIX PICTURE: adds to an installation's configured data database the
// news of a quality department (eleven English items at the top level, one of them read by
// Admin, and two Danish ones), the document folder "Procedures" below the valid documents' root
// with its subfolder "Purchasing" holding a valid document with its description and change
// notes, an action and an answered comment, Admin's address, phones, mail, web address and PICTURE (a PNG file) as portrait, and
// the user "reader" (password "secret1") who may read the news only. The site shows five news
// items a page and descriptions as HTML. Prints the document's record number. For the browser
// test of the news and detail pages.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>

#include "Source/Web/tests/configured_data.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

namespace {

// Fills two databases in one run: the applications database gets the site settings, the data
// database gets rows that refer to each other by record number. Each entry of the table below
// becomes one news row, after which main follows the dependencies: folder before subfolder,
// subfolder before document, document and reader before the comment that names both. The dates of
// news, document, action and comment are offsets from one reading of the clock, so their ages are
// the same whenever the program runs. A com::Error on the way ends the run with code 1.
struct Item {
  const char* headline;
  const char* text;
  // Goes unchanged into TOVLanguage: 5000 on the English texts, 0 on the Danish ones.
  int language;
};

// The order counts: main dates the entries from newest to oldest and marks the third one as read,
// so an entry inserted or moved near the top changes which headline that is. The texts are decoded
// as UTF-8, which the Danish letters need.
const Item kNews[] = {
    {"Internal audit week 14", "The internal audit of the production and purchasing processes takes place in week 14. "
                               "Auditors will contact the process owners to agree on the interviews.", 5000},
    {"Ny kalibreringsprocedure", "Den nye procedure for kalibrering af måleudstyr gælder fra 1. marts.", 0},
    {"New calibration procedure in force", "The procedure for the calibration of gauges and measuring equipment has "
                                           "been revised. Read the change notes before your next calibration.", 5000},
    {"Customer satisfaction survey results", "92 % of our customers are satisfied or very satisfied. The full report "
                                             "is in the management review folder.", 5000},
    {"Management review scheduled", "The annual management review is on 12 April. Please send your inputs to the "
                                    "quality manager by the end of March.", 5000},
    {"Fire drill on Friday", "There will be a fire drill on Friday at 10:00. Please leave the building by the nearest "
                             "exit and gather at the assembly point.", 5000},
    {"Velkommen til de nye kolleger", "Vi byder velkommen til tre nye kolleger i produktionen.", 0},
    {"ISO 9001 certificate renewed", "The certification body has renewed our ISO 9001 certificate for three more years "
                                     "without major nonconformities.", 5000},
    {"New supplier evaluation form", "Purchasing uses a new form for the yearly supplier evaluation. It is in the "
                                     "registrations module.", 5000},
    {"Training: root cause analysis", "A half-day course on root cause analysis for team leaders. Sign up with HR.", 5000},
    {"Document control reminder", "Printed copies of controlled documents are not controlled. Always check the web "
                                  "viewer for the valid version.", 5000},
    {"Quality objectives for the year", "The quality objectives for the new year have been approved. Each department "
                                        "will receive its targets.", 5000},
    {"Canteen closed on Monday", "The canteen is closed on Monday because of maintenance.", 5000},
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: web_details_fixture PREFIX PICTURE\n");
    return 2;
  }
  // Read before a database is opened, so an unreadable picture ends the run with nothing written.
  QFile pictureFile(QString::fromLocal8Bit(argv[2]));
  if (!pictureFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "web_details_fixture: %s cannot be read\n", argv[2]);
    return 1;
  }
  const QByteArray picture = pictureFile.readAll();
  try {
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    // The settings are in another database than the rows below, hence a connection of its own that
    // lasts for this one statement. Without a WHERE it sets every row of TOVApplication. At five
    // items a page, the eleven English items come to three pages of 5, 5 and 1.
    ado::Connection(schema::systemConnectionString(prefix, schema::Kind::Applications))
        .Execute(QStringLiteral("UPDATE TOVApplication SET NewsPerPage = 5, HTMLFormat = 1"));
    ado::Connection c(webtest::configuredData(prefix).connectionString);
    const QDateTime now = com::now();
    int n = 0;
    int read = 0;
    for (const Item& i : kNews) {
      // n is used first and raised afterwards: the first item is one hour old (n = 0), the third
      // four days and an hour (n = 2), the thirteenth 24 days and an hour (n = 12). No two items
      // share a Modified value, so sorting by it has one outcome.
      const QDateTime modified = now.addSecs(-3600).addDays(-2 * n++);
      const int seq = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVNews (Folder, Headline, DescriptionText, Priority, "
                                                     "TOVLanguage, Created, CreatedBy, Modified, ModifiedBy) VALUES (0, ?, ?, 0, "
                                                     "?, ?, 'QM: Quality Manager', ?, 'QM: Quality Manager') RETURNING SeqNumber"),
                                      {QString::fromUtf8(i.headline), QString::fromUtf8(i.text), i.language, modified, modified})
                          .toInt();
      // n is already raised here, so 3 is the third entry, the English "New calibration procedure
      // in force", and not the fourth.
      if (n == 3) read = seq;
    }
    // The literal 1 is Admin's record number, as in the action, the comment and the portrait
    // update below.
    c.Execute(QStringLiteral("INSERT INTO TOVNewsUser (TOVNews, TOVUser, ReadDate) VALUES (?, 1, ?)"), {read, now});

    // Returns the number of the new row, which the next call takes as its parent; that is how
    // Purchasing comes to hang below Procedures. The names are decoded as Latin-1 here, unlike the
    // UTF-8 news texts.
    const auto folder = [&](int parent, const char* name, const char* description) {
      return c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, Enabled, "
                                            "ShowInViewer) VALUES (?, ?, ?, 0, 0, 1) RETURNING SeqNumber"),
                             {parent, QString::fromLatin1(name), QString::fromLatin1(description)})
          .toInt();
    };
    const int procedures = folder(1, "Procedures", "The procedures of the quality system");
    const int purchasing = folder(procedures, "Purchasing", "Buying goods and services");
    // Half past nine, 30 days ago. The document is created 200 days before that and valid from one
    // day after it, 29 days ago, so the valid-from date lies in the past on every run.
    const QDateTime approved(now.date().addDays(-30), QTime(9, 30));
    // The values bind by position: folder, Modified, Created, Approved, ValidFrom, then
    // description and change notes, each as HTML followed by plain text. The plain description
    // holds the opening sentence without the list.
    const int doc = c.ExecuteScalar(
                         QStringLiteral(
                             "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                             "Master, Modified, Created, ModifiedBy, CreatedBy, Approved, ValidFrom, DocumentFile, "
                             "Description, DescriptionText, Changes, ChangesText) VALUES (?, 'PR-07', 'Supplier "
                             "evaluation', 3, 2, 2, 0, 0, 0, ?, ?, 'QM: Quality Manager', 'AAR: Anna Aarup', ?, ?, "
                             "'supplier-evaluation.pdf', ?, ?, ?, ?) RETURNING SeqNumber"),
                         {purchasing, approved, approved.addDays(-200), approved, approved.addDays(1),
                          QStringLiteral("<p>How <b>suppliers</b> are chosen, evaluated each year and followed up.</p>"
                                         "<ul><li>approval of new suppliers</li><li>the yearly evaluation</li>"
                                         "<li>actions on poor performance</li></ul>"),
                          QStringLiteral("How suppliers are chosen, evaluated each year and followed up."),
                          QStringLiteral("<p>The evaluation form is now a registration; the score limits were raised.</p>"),
                          QStringLiteral("The evaluation form is now a registration; the score limits were raised.")})
                        .toInt();
    // The document is its own Parent. Its number is known only once the row exists, so this takes
    // a second statement.
    c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {doc, doc});
    // Admin's open action on the document, and a comment of Admin's that the reader answered.
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentAction (Document, Action, ActionDate, ActionResp, Description, "
                             "DescriptionText, RemindDate, HighImportance, Completed) VALUES (?, 'Update the score "
                             "limits', ?, 1, NULL, 'Raise the limits of the yearly evaluation as agreed in the review.', "
                             "?, 0, 0)"),
              {doc, now.addDays(14), now.addDays(10)});

    // PictureExt is fixed at png whatever the file holds, so the PICTURE argument has to be a PNG.
    c.Execute(QStringLiteral("UPDATE TOVUser SET Address = 'Havnegade 12, 8000 Aarhus C', Phone = '+45 7010 2030', "
                             "MobilePhone = '+45 2233 4455', Contact = 'Quality department', Email = 'admin@example.org', "
                             "WebAddress = 'www.example.org', HireDate = '2019-08-01', BirthDate = '1980-05-17', "
                             "Picture = ?, PictureExt = 'png', DescriptionText = 'Administrator of the quality system.' "
                             "WHERE SeqNumber = 1"),
              {picture});

    // The number is chosen here instead of being returned by the insert: with 1 as the highest,
    // the reader becomes 2. The group membership and the answer to the comment reuse it.
    const int reader = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
    c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot) VALUES (?, 1, "
                             "'reader', 'Rita Reader', ?, 1)"),
              {reader, security::hashPassword(QStringLiteral("secret1"))});
    c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"), {reader});
    // Has to follow the reader's insert, since Responser carries that number. Asked three days ago
    // and answered one day ago; text and preview are the same because both are short.
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentPreview, CommentDate, TOVUser, "
                             "Response, ResponsePreview, ResponseDate, Responser) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)"),
              {doc, QStringLiteral("Should the form also cover service suppliers?"),
               QStringLiteral("Should the form also cover service suppliers?"), now.addDays(-3),
               QStringLiteral("Yes, from the next evaluation on."), QStringLiteral("Yes, from the next evaluation on."),
               now.addDays(-1), reader});
    // Folder 2 is the group the reader joined above, so the right reaches the reader through the
    // group and not through a row of the user's own.
    c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) "
                             "VALUES (2, 1, 0, 27, 1)"));
    // Printed last, so a number on standard output means that every statement above went through;
    // messages go to standard error.
    std::printf("%d\n", doc);
  } catch (const com::Error& e) {
    std::fprintf(stderr, "web_details_fixture: %s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
