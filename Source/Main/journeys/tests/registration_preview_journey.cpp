// The registration preview journey: a registration submitted in a registration form is looked at
// in the desktop. The administrator of a new installation opens the registration folder in the
// registrations module, selects the registration in the list and picks "View registration";
// the window shows the form's and the submitter's header and the form filled with the stored
// values. A registration whose form names a file outside the documents folder shows its header
// and a line saying why the form is not shown, and nothing outside is read. A user who reads the
// registrations opens the first one with a double click in the list.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWebEngineView>

#include "Source/Main/core/obj.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/com/variant.h"

namespace {

using namespace journey;

// The HTML of the window's page once it holds `marker`.
QString pageHtml(QWidget* window, const QString& marker) {
  auto* view = window->findChild<QWebEngineView*>(QStringLiteral("htmlPreview"));
  return view ? designertest::pageHtml(view, marker) : QString();
}

QString label(QWidget* window, const char* name) {
  auto* l = window->findChild<QLabel*>(QLatin1String(name));
  return l ? l->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

void write(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(content);
}

TEST(RegistrationPreviewJourney, AStoredRegistrationIsViewedFromTheList) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.grant(QStringLiteral("Users"), 60, 1);  // she reads the registrations
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // The fixture: a registration folder below Registrations with its form and a data structure of
  // two fields, approved, and two registrations submitted in it.
  const QDateTime stamp(QDate(2024, 4, 30), QTime(8, 0));
  const auto add = [&](const QString& sql, const QVariantList& values) {
    return inst.scalar(sql + QStringLiteral(" RETURNING SeqNumber"), values).toInt();
  };
  const int folder = add(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer, Created, "
                                        "CreatedBy, Modified, ModifiedBy) VALUES (2, 'Incidents', 1, 1, 1, ?, 'Admin', ?, 'Admin')"),
                         {stamp, stamp});
  const auto document = [&](int type, const QString& name, const QString& file) {
    const int d = add(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                     "Master, DocumentFile, Modified, ModifiedBy, Created, CreatedBy, Approved, ValidFrom) "
                                     "VALUES (?, ?, ?, 3, 1, 1, 0, ?, 0, ?, ?, 'Admin', ?, 'Admin', ?, ?)"),
                      {folder, name, name, type, file.isEmpty() ? QVariant() : QVariant(file), stamp, stamp, stamp, stamp});
    inst.execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d, d});
    return d;
  };
  const int form = document(1, QStringLiteral("Incident report"), QStringLiteral("Incident form.htm"));
  const int structure = document(2, QStringLiteral("Incident data"), {});
  const int stray = document(1, QStringLiteral("Stray report"), QStringLiteral("../outside.htm"));
  for (const char* name : {"Title", "Notes"}) {
    const int field = add(QStringLiteral("INSERT INTO TOVField (Folder, Id, Name, Caption, FieldType, Enabled, DisplayWidth, "
                                         "DisplayHeight, Array, ArrayIndex, AlignInRows, Modified, Created, ModifiedBy, CreatedBy) "
                                         "VALUES (1, ?, ?, ?, 1, 1, 20, 1, 0, 1, 0, ?, ?, 'Admin', 'Admin')"),
                          {QLatin1String(name), QLatin1String(name), QLatin1String(name), stamp, stamp});
    inst.execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, Position) "
                                "VALUES (?, ?, 1, 0, 100, ?)"),
                 {structure, field, field});
  }
  {
    // Approved as the drafts module approves it: the registration table and its views are made.
    const TOV::Obj drafts = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
    const TOV::Obj data = documents.owned(documents.call(members::TOVCDocument::Documents::FindObject, {structure}));
    ASSERT_FALSE(data.isNothing());
    data.call(members::TOVCDocument::Document::Approve, {false, false});
  }
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder).arg(structure);
  const auto registration = [&](int formNumber, const QString& title, const QString& notes) {
    return add(QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                              "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus, JXFormId, JXFormName, "
                              "JXFormVersion, JXSubmittedDate, Title, Notes) VALUES "
                              "(?, 'Admin - Admin', 1, 'Admin - Admin', 1, 1, 0, 0, 2, 1, 'F-7', ?, 3, ?, ?, ?)")
                   .arg(table),
               {formNumber, formNumber == form ? QStringLiteral("Incident report") : QStringLiteral("Stray report"),
                QDateTime(QDate(2024, 5, 1), QTime(9, 30)), title, notes});
  };
  const int row = registration(form, QStringLiteral("Leak at press 4"), QStringLiteral("Oil on the floor by the press"));
  registration(stray, QStringLiteral("Stray one"), QStringLiteral("Kept in a form outside"));
  const QString documents = TOV::logOn().DocumentPath;
  write(QDir(documents).filePath(QStringLiteral("Incident form.htm")),
        "<html><body><h2>Incident</h2><table><tr><td>Title</td><td><input step=\"1\" name=\"Title\" type=\"text\" id=\"Title\" "
        "value=\"\"></td></tr><tr><td>Notes</td><td><textarea step=\"1\" name=\"Notes\" id=\"Notes\"></textarea></td></tr>"
        "</table></body></html>");
  write(QDir(documents).filePath(QStringLiteral("../outside.htm")), "<p>OUTSIDE THE DOCUMENTS FOLDER</p>");

  // The registrations module lists them in the folder; the first is selected and viewed.
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  const int shown = findRow(list(w), QStringLiteral("Leak at press 4"));
  ASSERT_GT(shown, 0);
  clickRow(list(w), shown);
  bool opened = false;
  whenModal(QStringLiteral("frmHTMLPreview"), [&](QWidget* window) {
    opened = true;
    EXPECT_EQ(label(window, "lblFormIdValue"), QStringLiteral("F-7"));
    EXPECT_EQ(label(window, "lblFormNameValue"), QStringLiteral("Incident report"));
    EXPECT_EQ(label(window, "lblFormVersionValue"), QStringLiteral("3"));
    EXPECT_EQ(label(window, "lblSubmittedByValue"), QStringLiteral("Admin - Admin"));
    EXPECT_TRUE(label(window, "lblSubmittedValue").contains(QStringLiteral("2024"))) << label(window, "lblSubmittedValue").toStdString();
    EXPECT_EQ(label(window, "lblFileValue"), QStringLiteral("Incident form-%1.htm").arg(row));
    const QString html = pageHtml(window, QStringLiteral("Oil on the floor"));
    EXPECT_TRUE(html.contains(QStringLiteral("value=\"Leak at press 4\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">Oil on the floor by the press</textarea>"))) << html.toStdString();
    QTest::qWait(300);
    desktoptest::saveScreenshot(window, QStringLiteral("designer-registration-preview"));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  clickTool(w, QStringLiteral("ViewRegistration"));
  forgetModals();
  EXPECT_TRUE(opened);

  // The second one's form names a file outside the documents folder: refused with a clear line.
  const int strayRow = findRow(list(w), QStringLiteral("Stray one"));
  ASSERT_GT(strayRow, 0);
  clickRow(list(w), strayRow);
  opened = false;
  whenModal(QStringLiteral("frmHTMLPreview"), [&](QWidget* window) {
    opened = true;
    EXPECT_EQ(label(window, "lblFormNameValue"), QStringLiteral("Stray report"));
    const QString html = pageHtml(window, QStringLiteral("../outside.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("cannot be shown"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("OUTSIDE THE DOCUMENTS FOLDER")));
    screenshot(window, QStringLiteral("registration-preview-refused"));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  clickTool(w, QStringLiteral("ViewRegistration"));
  forgetModals();
  EXPECT_TRUE(opened);

  // A reader of the registrations opens the same one with a double click in the list.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  const int read = findRow(list(w), QStringLiteral("Leak at press 4"));
  ASSERT_GT(read, 0);
  opened = false;
  whenModal(QStringLiteral("frmHTMLPreview"), [&](QWidget* window) {
    opened = true;
    EXPECT_EQ(label(window, "lblFormNameValue"), QStringLiteral("Incident report"));
    EXPECT_TRUE(pageHtml(window, QStringLiteral("Oil on the floor")).contains(QStringLiteral("value=\"Leak at press 4\"")));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  doubleClickRow(list(w), read);
  forgetModals();
  EXPECT_TRUE(opened);
}

}  // namespace
