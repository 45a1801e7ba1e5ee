// The object window, the sign-off dialog, internal links, the opening of stored files and links,
// and the shared helpers, against a fixture installation and the real document component.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QSpinBox>
#include <QStatusBar>
#include <QThreadPool>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <csignal>
#include <semaphore>
#include <QToolBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWebEngineView>
#include <QTreeWidget>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/readingpane.h"
#include "Source/Main/objectwindow/frmapproverejectdoc.h"
#include "Source/Main/objectwindow/frmcomparetext.h"
#include "Source/Main/objectwindow/frmobjectlist.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/objectwindow/frmrecurrence.h"
#include "Source/Main/objectwindow/valuecontrol.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/fulltext/tests/sample_files.h"

using desktoptest::click;
using desktoptest::Installation;
using desktoptest::onModal;
using desktoptest::setText;

namespace {

// A sub-list as the main window's commands open it: the level, the object and the list kind
// set, then the window loaded.
void loadList(frmObjectList& list, const TOV::Obj& object, frmObjectList::Kind kind, std::int32_t permission) {
  // One window may pass through here several times, for another level or another kind. Form_Load
  // comes last, since it has to find the three settings in place.
  list.mprocSetPermission(permission);
  list.mprocSetObject(object);
  list.mprocSetViewPosition(kind);
  list.Form_Load();
}

// The sub-list's rows as the user sees them: row r (from 0) of the grid, as shown.
QModelIndex shownCell(const frmObjectList& list, int r, int c) {
  // The grid counts its rows from 1 and the tests count from 0. The index is that of the row in
  // its shown place, so the helpers built on this one also read a sorted list correctly.
  return list.grid()->viewIndexOfRow(r + 1).siblingAtColumn(c);
}
QString shownText(const frmObjectList& list, int r, int c) { return shownCell(list, r, c).data().toString(); }
// Selecting adds to the selection that is there: the version tests call this twice to have two
// rows selected. A test that wants one other row has to clear the selection first.
void selectShown(const frmObjectList& list, int r) { list.grid()->selectRow(r + 1); }
QString header(const frmObjectList& list, int c) { return list.grid()->model()->headerData(c, Qt::Horizontal).toString(); }
int columnCount(const frmObjectList& list) { return list.grid()->model()->columnCount(); }
// A click on the header of column c.
void clickHeader(const frmObjectList& list, int c) {
  QHeaderView* h = list.grid()->table()->header();
  // The point is worked out in the viewport's own coordinates: a section that begins at 120 and is
  // 80 wide is clicked at 160. The middle keeps away from the section's edges, where a press would
  // resize the column and not sort.
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}
Qt::SortOrder sortOrder(const frmObjectList& list) { return list.grid()->table()->header()->sortIndicatorOrder(); }

// Gives each test an installation of its own with the administrator logged on. The helpers work
// through seq_, the number of the document added last: addDocument sets it and load reads it.
// Message texts gather in messages_ and opened addresses in opened_, so a test can check what a
// user would have been told or shown.
class Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves SetUp at this point, so inst_ stays null and the test body does not run. A
    // derived SetUp goes on after the call, though, and has to ask IsSkipped itself, as Versions
    // does.
    if (!com::isRegistered(QStringLiteral("TOVCDocument.ApplicationDraft")))
      GTEST_SKIP() << "the documents component is not linked into tov";
    inst_ = std::make_unique<Installation>();
    inst_->logOnAsAdmin();
    opened_.clear();
    // From here on an address that the program opens lands in opened_ and does not reach the
    // desktop.
    desktoptest::captureOpenedUrls(opened_);
  }
  void TearDown() override {
    // The HTML format belongs to the shared application state and would outlive the fixture, so it
    // is put back here. Handlers still waiting for a window are dropped for the same reason: they
    // would answer a window of the next test.
    TOV::StateOwner::writer().application().HTMLFormat = {};
    desktoptest::cancelModalHandlers();
    desktoptest::stopOpeningUrls();
  }
  // Answers every message box with its first button and keeps its text.
  void answerMessages(int button = 0) {
    // A handler serves one box, so it arms itself again after the click for the box that may
    // follow. The text is read before the click, because the click closes the box. Since there is
    // always one handler left waiting, a test that changes the answer has to cancel the handlers
    // first.
    onModal(QStringLiteral("frmMessageBox"), [this, button](QWidget* box) {
      messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      click(box, QStringLiteral("cmdButton(%1)").arg(button));
      answerMessages(button);
    });
  }
  std::int32_t addFolder() {
    // The folder is written straight to the database. The highest number is taken to be the new
    // one, which holds as long as nothing else adds folders to the fixture between the two
    // statements.
    ado::Connection cn(TOV::logOn().ConnectionString);
    cn.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name) VALUES (?, ?)"), {0, QStringLiteral("Procedures")});
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(SeqNumber) AS N FROM TOVDocumentFolder"), cn);
    return rs.value(QStringLiteral("N")).toInt();
  }
  // A saved draft in a new folder, loaded afresh.
  TOV::Obj addDocument(const QString& id = QStringLiteral("D1"), const QString& name = QStringLiteral("Cleaning")) {
    // The application object is held in app_ so that it stays alive after this helper returns, for
    // as long as the test works with the document.
    app_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    folder_ = addFolder();
    TOV::Obj docs = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
    TOV::Obj doc = docs.owned(docs.call(QStringLiteral("Add"), {id, name}));
    doc.put(QStringLiteral("Folder"), folder_);
    doc.call(QStringLiteral("Save"));
    // The number is read after Save, when the row exists. load then fetches another object for the
    // same row, so the caller does not work on the one that was just filled in.
    seq_ = doc.get(QStringLiteral("SeqNumber")).toInt();
    return load();
  }
  // One more field on the document window's first page.
  static void addLayoutRow(const QString& name, int editType, int position) {
    // The row goes into the settings database and not into the one that holds the documents. It
    // has to be there before a window gets its object, since the window is built from these rows.
    // position places the field among those of the page, and the caption and width are the same
    // for each added field.
    ado::Connection(TOV::installation().AppConnectionString)
        .Execute(QStringLiteral("INSERT INTO TOVObjectViewField (ViewFieldGroup, FieldPosition, Visible, Name, Caption, "
                                "EditType, DisplayWidth) VALUES (1, ?, ?, ?, 1781, ?, 16)"),
                 {position, true, name, editType});
  }
  // A document whose description is HTML, with the HTML format on until the test ends.
  void addHtmlMemoDocument(const QString& description = QStringLiteral("<p>Clean the floor</p>")) {
    TOV::Obj doc = addDocument();
    doc.put(QStringLiteral("Description"), description);
    doc.call(QStringLiteral("Save"));
    TOV::StateOwner::writer().application().HTMLFormat = true;
  }
  // The stored document in the window, shown as a user sees it.
  void showStored(frmOpenObject& window) {
    // The window gets a freshly loaded object, so it shows what the database holds and not what
    // the test may have put into an object of its own.
    window.mprocSetObject(load());
    window.resize(760, 560);
    window.show();
  }
  // The description's edit surface once its page is ready for the user; null after a timeout.
  static editors::HtmlSurface* readyMemo(QWidget& window) {
    auto* surface = window.findChild<editors::HtmlSurface*>(QStringLiteral("txtDescription"));
    // The page has to be loaded and settled, and the view must have its focus proxy, the inner
    // widget to which the tests send their clicks and keys. The wait ends as soon as the three
    // hold together, after 60 seconds at the latest.
    if (!surface || !QTest::qWaitFor([&] { return surface->isReady() && surface->isSettled() && surface->view()->focusProxy(); }, 60000))
      return nullptr;
    return surface;
  }
  // A new object is fetched on each call, so a check through load sees the stored values and not
  // those that a window still holds in memory.
  TOV::Obj load() {
    TOV::Obj docs = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
    return docs.owned(docs.call(QStringLiteral("FindObject"), {seq_}));
  }
  // Members are destroyed in reverse order, so the installation, declared first, goes last, after
  // app_ has let go of its component.
  std::unique_ptr<Installation> inst_;
  TOV::Obj app_;
  std::int32_t folder_ = 0, seq_ = 0;
  QStringList messages_;
  QList<QUrl> opened_;
};

// A fatal assertion cannot stand in a function that returns a value, so a missing control is
// recorded as a failure and null is returned. The search matches the class as well as the name: a
// box of the right name but of another class counts as missing.
template <typename W>
W* control(QWidget* window, const QString& name) {
  W* w = window->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// Ties the window to the layout rows: field groups become tabs, and the box of a property is named
// "txt" followed by the property's name, which is how the tests here find their boxes.
TEST_F(Objects, TheWindowIsLaidOutFromTheLayoutRowsAndSavesOnlyWhatChanged) {
  TOV::Obj doc = addDocument();
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  auto* tabs = control<QTabWidget>(&window, QStringLiteral("tabObject"));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Document - ") + doc.get(QStringLiteral("ToString")).toString());
  EXPECT_TRUE(control<QLineEdit>(&window, QStringLiteral("txtCreatedBy"))->isReadOnly());
  // The window works on the very object it was given. That is why the Id put into doc below,
  // behind the window's back, is part of what the window saves.
  EXPECT_EQ(window.mofuncGetObject(), doc.get());

  // A value the object took after the window showed it survives a save that did not touch it.
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Cleaning the kitchen"));
  doc.put(QStringLiteral("Id"), QStringLiteral("D1-B"));
  ASSERT_TRUE(window.mbfuncSave());
  TOV::Obj stored = load();
  // Both values are in the store. A window that sent back each box would have written the Id it
  // had shown first over D1-B.
  EXPECT_EQ(stored.get(QStringLiteral("Name")).toString(), QStringLiteral("Cleaning the kitchen"));
  EXPECT_EQ(stored.get(QStringLiteral("Id")).toString(), QStringLiteral("D1-B"));
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Cleaning the kitchen")));
  desktoptest::saveScreenshot(&window, QStringLiteral("objects-object-window"));
}

TEST_F(Objects, BelowEditLevelTheWindowIsReadOnly) {
  TOV::Obj doc = addDocument();
  frmOpenObject window;
  // The level is given before the object, the order that these tests keep throughout. The window
  // is not shown here, so the boxes must have their state as soon as the object is set.
  window.mprocSetPermission(1);
  window.mprocSetObject(doc);
  EXPECT_TRUE(control<QLineEdit>(&window, QStringLiteral("txtName"))->isReadOnly());
  EXPECT_TRUE(control<editors::RichTextBox>(&window, QStringLiteral("txtDescription"))->isReadOnly());
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("Save"))->isEnabled());
  // The level stops the save itself and not only its button, so a caller that goes round the tool
  // gets false too.
  EXPECT_FALSE(window.mbfuncSave());
}

TEST_F(Objects, ASaveConflictShowsTheComponentsErrorAndKeepsTheEdits) {
  // doc is read before the row is changed under it, so it carries an older Modified than the
  // stored one. That one is set an hour ahead, so the two cannot fall into the same moment.
  TOV::Obj doc = addDocument();
  // Another session saved the row after this window loaded it.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocument SET Name = ?, Modified = ? WHERE SeqNumber = ?"),
               {QStringLiteral("Changed elsewhere"), QDateTime::currentDateTime().addSecs(3600), seq_});
  answerMessages();
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Mine"));
  // A refused save has three marks, checked below: one message, the typed name still in its box,
  // and the other session's name still in the store.
  EXPECT_FALSE(window.mbfuncSave());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_FALSE(messages_.first().isEmpty());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(control<QLineEdit>(&window, QStringLiteral("txtName"))->text(), QStringLiteral("Mine"));
  EXPECT_EQ(load().get(QStringLiteral("Name")).toString(), QStringLiteral("Changed elsewhere"));
}

TEST_F(Objects, ALayoutRowNamingAMissingPropertyIsShownInert) {
  // The row is added before the window exists, and names a property that a document does not have.
  // Position 99 puts it behind the fields with smaller numbers.
  addLayoutRow(QStringLiteral("NoSuchProperty"), 0, 99);
  TOV::Obj doc = addDocument();
  frmOpenObject window;
  window.mprocSetObject(doc);
  auto* box = control<QLineEdit>(&window, QStringLiteral("txtNoSuchProperty"));
  // The box is there but disabled, and its text names the property, so that the wrong row can be
  // found. The save at the end shows that such a row does not hold up the other fields.
  EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(box->text().contains(QStringLiteral("NoSuchProperty")));
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Still saves"));
  EXPECT_TRUE(window.mbfuncSave());
}

TEST_F(Objects, TheSignOffChecksThePasswordAndNeverSwitchesTheCurrentUser) {
  answerMessages();
  // A bare object plays the approval: the dialog only has to write its comment into a property, so
  // no stored document is needed.
  QObject approval;
  approval.setProperty("Comment", QString());
  frmApproveRejectDoc dialog;
  // The pointer gets a deleter that does nothing, because approval lives on the stack and is
  // destroyed there.
  dialog.setApproval(TOV::Obj(std::shared_ptr<QObject>(&approval, [](QObject*) {})));
  dialog.setApproveDocument(false);
  dialog.IsDocument(true);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reject document"));
  bool stayedOpen = false, otherUserRefused = false;
  // exec blocks, so the user's steps are queued before it and run once its event loop turns. What
  // they find is kept in flags and checked after exec has returned.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtUserId"))->text(), QStringLiteral("Admin"));
    setText(&dialog, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtComment"))->setPlainText(QStringLiteral("It's fine"));
    click(&dialog, QStringLiteral("cmdOK"));
    stayedOpen = dialog.isVisible();
    // The password is right for the administrator but the user Id is another one, so this tries to
    // sign as somebody else than the current user and has to be refused.
    setText(&dialog, QStringLiteral("txtUserId"), QStringLiteral("Someone"));
    setText(&dialog, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(&dialog, QStringLiteral("cmdOK"));
    otherUserRefused = dialog.isVisible();
    // Only the user Id is typed again. The password from the second try is still in its box after
    // the refusal, and with it the third try is accepted.
    setText(&dialog, QStringLiteral("txtUserId"), QStringLiteral("Admin"));
    click(&dialog, QStringLiteral("cmdOK"));
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(otherUserRefused);
  EXPECT_EQ(TOV::logOn().CurrentUser, 1);
  EXPECT_EQ(TOV::logOn().CurrentUserId, QStringLiteral("Admin"));
  // The apostrophe is taken out on the way: "It's fine" arrives as "Its fine".
  EXPECT_EQ(approval.property("Comment").toString(), QStringLiteral("Its fine"));
  // One message for each of the two refusals and none for the sign-off that was accepted.
  EXPECT_EQ(messages_.size(), 2);
}

TEST_F(Objects, LinksOpenOnlyWhatTheUserMayReach) {
  TOV::Obj doc = addDocument();
  int windows = 0;
  // The handler calls count again after closing a window, so a second window would be counted as
  // well. A std::function is used because a lambda held in an auto variable cannot name itself.
  // Without the reject the modal window would keep OpenObject from returning.
  std::function<void()> count = [&] {
    onModal(QStringLiteral("frmOpenObject"), [&](QWidget* w) {
      ++windows;
      EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("txtName"))->isReadOnly());
      static_cast<QDialog*>(w)->reject();
      count();
    });
  };
  count();
  TOV::JXEURL link;
  link.ProgramId = 17;
  link.SeqNumber = seq_;
  link.Folder = folder_;
  // Address has already stored the text. Passing it through setAddress as well sends the fields
  // through the parser, as with a link that is read from a page.
  link.setAddress(link.Address());
  // Level 3 is where editing begins, and the handler's check that the name box is not read-only
  // rests on it.
  EXPECT_GE(GPROC::gfuncUserPermission(17, folder_), 3);
  link.OpenObject();
  EXPECT_EQ(windows, 1);

  TOV::JXEURL other;
  // Only the scheme is exchanged. setAddress counts the slashes and converts fields 3 to 10
  // without looking at the first one, so the refusal has to come from OpenObject.
  other.setAddress(QString(link.storedAddress()).replace(QStringLiteral("jxe:"), QStringLiteral("http:")));
  other.OpenObject();  // another scheme parses, but opens nothing
  EXPECT_EQ(windows, 1);

  // The user is switched in the log-on state alone, with the link left as it was. It is therefore
  // the permission that keeps the window shut this time.
  TOV::StateOwner::writer().logOn().CurrentUser = 999;  // no rights anywhere
  link.OpenObject();
  EXPECT_EQ(windows, 1);
}

// Writing and parsing touch neither a component nor a database, so this test runs without the
// fixture and also where the documents component is not linked in.
TEST(Links, AddressesRoundTripAndBadOnesAreRefused) {
  TOV::JXEURL a;
  a.ProgramId = 21;
  a.SeqNumber = 7;
  EXPECT_EQ(a.Address(), QStringLiteral("jxe://0/0/21/7/0/0/0/18991230T000000"));
  EXPECT_EQ(GFUNC::gfuncDocumentURL(12, 34), QStringLiteral("jxe://0/0/17/12/0/29/34/18991230T000000"));
  EXPECT_EQ(GFUNC::gfuncListURL(5), QStringLiteral("jxe://1/0/19/5/0/0/0/18991230T000000"));
  EXPECT_EQ(GFUNC::gfuncFolderURL(3, 2), QStringLiteral("jxe://0/0/2/3/2/0/0/18991230T000000"));

  struct Case {
    const char* text;
    bool ok;
  };
  // The refused texts are, in turn, one whose date is no date, one with a field too few, one with
  // a program number above 255, one with an empty number and one whose date has another form. The
  // first text shows that a negative number is accepted, since ObjectNumber is signed.
  for (const Case& c : {Case{"jxe://1/2/17/42/9/29/-3/20260102T030405", true}, Case{"jxe://0/0/19/1/0/0/0/18991230T000000", true},
                        Case{"jxe://1/0/19/42/0/0/0/x", false}, Case{"jxe://1/0/19/42/0/0/0", false},
                        Case{"jxe://1/0/256/42/0/0/0/20260102T030405", false}, Case{"jxe://1/0/19//0/0/0/20260102T030405", false},
                        Case{"jxe://1/0/19/42/0/0/0/2026-01-02", false}}) {
    // A new link is made for each text, so the address of a refused one is empty because nothing
    // was ever stored, and not left over from the text before.
    TOV::JXEURL l;
    const QString text = QLatin1String(c.text);
    bool ok = true;
    try {
      l.setAddress(text);
    } catch (const com::Error& e) {
      ok = false;
      EXPECT_EQ(e.number(), 13) << c.text;
    }
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) EXPECT_EQ(l.Address(), text) << c.text;  // the fields write the same text back
    else EXPECT_TRUE(l.storedAddress().isEmpty()) << c.text;
  }
  TOV::JXEURL partial;
  // The date is converted last, so the seven numbers have been taken by the time it fails. Only
  // FromDate and the stored address are left as they were.
  EXPECT_THROW(partial.setAddress(QStringLiteral("jxe://1/0/19/42/5/0/0/x")), com::Error);
  EXPECT_EQ(partial.SeqNumber, 42);  // the fields before the failing one keep their values
  EXPECT_EQ(partial.Folder, 5);
  partial.OpenObject();  // no address: nothing to open

}

TEST_F(Objects, StoredFileNamesOpenOnlyInsideTheDocumentsFolder) {
  ASSERT_FALSE(TOV::logOn().DocumentPath.isEmpty());
  // The folder named in the log-on settings is created here, as the files below need a place to be
  // written to.
  QDir().mkpath(TOV::logOn().DocumentPath);
  const QString inside = QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("procedure.txt"));
  {
    QFile f(inside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("text");
  }
  // This link lies in the folder but points out of it. Its name has nothing wrong with it, so the
  // refusal of escape.txt below shows that the target of a link counts as well as its name.
  QFile::link(QStringLiteral("/etc/passwd"), QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("escape.txt")));
  // Both paths are resolved before they are compared, so the check also holds where the temporary
  // folder is itself reached through a symbolic link.
  EXPECT_EQ(QFileInfo(GPROC::gfuncDocumentFilePath(QStringLiteral("procedure.txt"))).canonicalFilePath(),
            QFileInfo(inside).canonicalFilePath());
  // Steps to a parent, absolute paths, a sub-folder, backslashes, the outward link and the empty
  // name each give an empty path, which tells the caller that there is nothing to open.
  for (const char* bad : {"../x", "/etc/passwd", "a/b.txt", "..", "C:\\x.doc", "..\\x", "escape.txt", ""})
    EXPECT_TRUE(GPROC::gfuncDocumentFilePath(QLatin1String(bad)).isEmpty()) << bad;

  TOV::Obj doc = addDocument();
  answerMessages();
  doc.put(QStringLiteral("DocumentFile"), QStringLiteral("../x"));
  // The second argument asks for a read-only copy. Here it is false, and the name is still
  // refused: one message appears and no address is opened.
  EXPECT_FALSE(GPROC::gprocOpenDocumentFile(doc, false));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(messages_.size(), 1);
  // No file at all: the message names the document.
  doc.put(QStringLiteral("DocumentFile"), QString());
  EXPECT_FALSE(GPROC::gprocOpenDocumentFile(doc, false));
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_.last().contains(QLatin1Char('\'') + doc.get(QStringLiteral("Name")).toString() + QLatin1Char('\''))) << messages_.last().toStdString();
  messages_.clear();

  // Read-only: a read-only copy elsewhere opens; the stored file keeps its permissions.
  QFile::setPermissions(inside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The permissions are read back after they were set, since the file system may report more flags
  // than the two given. Comparing with this value later avoids a false difference.
  const auto before = QFileInfo(inside).permissions();
  doc.put(QStringLiteral("DocumentFile"), QStringLiteral("procedure.txt"));
  EXPECT_TRUE(GPROC::gprocOpenDocumentFile(doc, true));
  ASSERT_EQ(opened_.size(), 1);
  const QString copy = opened_.first().toLocalFile();
  // What opened is another file, and neither its owner nor its group nor others may write to it.
  // The stored file is compared with the permissions read before.
  EXPECT_NE(QFileInfo(copy).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
  EXPECT_FALSE(QFileInfo(copy).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
  EXPECT_EQ(QFileInfo(inside).permissions(), before);
  // Without the read-only flag the stored file itself opens, so that changes made in the other
  // program reach it.
  EXPECT_TRUE(GPROC::gprocOpenDocumentFile(doc, false));
  EXPECT_EQ(QFileInfo(opened_.last().toLocalFile()).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
}

TEST_F(Objects, StoredLinksOpenWithoutAskingOnlyForWebAndMail) {
  // No answer to message boxes is armed at this point, so these three have to open without a
  // question.
  for (const char* ok : {"http://example.org/a", "https://example.org/", "mailto:qa@example.org"})
    EXPECT_TRUE(GPROC::gprocOpenLink(QLatin1String(ok))) << ok;
  EXPECT_EQ(opened_.size(), 3);
  EXPECT_TRUE(messages_.isEmpty());
  answerMessages(0);  // "No", the rightmost button, to the question
  // A local file, a script and a text that is no address each bring up the question. Answered with
  // No, each call returns false and the number of opened addresses stays at 3.
  EXPECT_FALSE(GPROC::gprocOpenLink(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(GPROC::gprocOpenLink(QStringLiteral("javascript:alert(1)")));
  EXPECT_FALSE(GPROC::gprocOpenLink(QStringLiteral("not a link")));
  EXPECT_EQ(opened_.size(), 3);
  EXPECT_EQ(messages_.size(), 3);
}

TEST_F(Objects, StatusTextsColoursAndSmallHelpers) {
  QObject o;
  // One object with dynamic properties stands for the documents of this test, so the helpers are
  // checked without a stored row. Its properties are simply overwritten for each case.
  TOV::Obj obj(std::shared_ptr<QObject>(&o, [](QObject*) {}));
  struct Case {
    int program, status;
    const char* text;
    int colour;
  };
  // A status means something only together with its program: 4 is ready for approval in a draft
  // (17) but plain Approved under 19. The colours carry red in the lowest byte, so 255 is red and
  // 0xFF0000 is blue.
  for (const Case& c : {Case{17, 4, "Draft - Ready for approval", 0xFF0000}, Case{17, 3, "Draft - Sent to approval", 255},
                        Case{17, 0, "Draft", 0}, Case{19, 4, "Approved", 0}, Case{21, 3, "Valid", 0},
                        Case{20, 0, "Historic", 0}}) {
    o.setProperty("Status", c.status);
    EXPECT_EQ(GFUNC::gfuncStatusText(obj, c.program), QLatin1String(c.text));
    EXPECT_EQ(GFUNC::gfuncStatusColor(obj, c.program), c.colour);
  }
  EXPECT_EQ(GFUNC::gfuncPropertyHTML(obj, QStringLiteral("Response"), {}),
            QStringLiteral("<P style='FONT-SIZE: x-small; FONT-FAMILY: Arial'></P>"));
  EXPECT_TRUE(GFUNC::gfuncPropertyHTML(obj, QStringLiteral("Description"), {}).contains(QStringLiteral("No description")));
  // The helper turns the bytes round: the number has red in its lowest byte, while the HTML form
  // writes red first.
  EXPECT_EQ(GFUNC::gfuncColorToHTML(255), QStringLiteral("#FF0000"));
  EXPECT_EQ(GFUNC::gfuncColorToHTML(0xFF0000), QStringLiteral("#0000FF"));
  // A number beyond the 24 bits of a colour raises an error and is not cut down to fit.
  EXPECT_THROW(GFUNC::gfuncColorToHTML(0x80000005LL), com::Error);
  std::int32_t lines = 0;
  // lines is passed by reference and goes in as 0. It comes back as 1, the least the helper
  // reckons with, and one line is 240 twips high.
  EXPECT_EQ(GFUNC::gfuncHeightToTwips(lines), 240);
  EXPECT_EQ(lines, 1);
  EXPECT_THROW(GFUNC::gfuncWidthToTwips(274), com::Error);
  // The test for an address is a plain search for bits of text and heeds the case: capitals are
  // not found, while "awwwb" passes because it holds "www".
  EXPECT_FALSE(GFUNC::gfuncIsURL(QStringLiteral("HTTP://X")));
  EXPECT_TRUE(GFUNC::gfuncIsURL(QStringLiteral("see awwwb")));
  // Blanks at both ends go first and then one backslash, so a text that ends in two keeps one.
  EXPECT_EQ(GFUNC::gfuncStripBackslash(QStringLiteral(" c:\\a\\\\ ")), QStringLiteral("c:\\a\\"));
  // The second argument decides whether a dot is allowed in a name.
  EXPECT_FALSE(GFUNC::gfuncValidName(QStringLiteral("a.b"), false));
  EXPECT_TRUE(GFUNC::gfuncValidName(QStringLiteral("a.b"), true));
}

// The result is read from a column called N, so each query passed in has to name its value that
// way. A query without a row gives -1, which cannot be taken for a count of 0.
std::int32_t scalar(const QString& sql, const ado::Params& p) {
  ado::Recordset rs;
  rs.Open(sql, ado::Connection(TOV::logOn().ConnectionString), ado::adOpenStatic, ado::adLockReadOnly, p);
  return rs.Eof() ? -1 : rs.value(QStringLiteral("N")).toInt();
}

TEST_F(Objects, TheApproverSignsInTheApprovalsListAndTheLastSignatureClosesIt) {
  TOV::Obj doc = addDocument();
  // User 1, who is logged on, is the only approver. The sign-off is therefore on the user's own
  // row, which asks no question first, and it is also the last one needed.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) "
                              "VALUES (?, 1, 0, ?)"),
               {seq_, false});
  frmObjectList list;
  loadList(list, doc, frmObjectList::Approvals, 5);
  list.show();
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_FALSE(list.findChild<QAction*>(QStringLiteral("ApproveDoc"))->isEnabled());  // nothing selected
  selectShown(list, 0);
  EXPECT_TRUE(list.findChild<QAction*>(QStringLiteral("ApproveDoc"))->isEnabled());
  EXPECT_FALSE(list.findChild<QAction*>(QStringLiteral("Delete"))->isEnabled());  // approver rows are never deleted here
  desktoptest::saveScreenshot(&list, QStringLiteral("objects-approvals"));

  answerMessages();
  // Handlers are kept by window name, so the one for the sign-off dialog and the one for messages
  // wait side by side, whichever window comes first.
  onModal(QStringLiteral("frmApproveRejectDoc"), [](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Approve document"));
    setText(dialog, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(dialog, QStringLiteral("cmdOK"));
  });
  // The call returns only after the dialog and the message that follows it have been closed by the
  // handlers, so the checks can stand directly below.
  list.mprocRunTool(QStringLiteral("ApproveDoc"));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.first().contains(QStringLiteral("All approvers have approved"))) << messages_.first().toStdString();
  EXPECT_FALSE(list.isVisible());
  // A filled DoneBy is what marks an approver's row as signed in the store.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentUserRole WHERE Document = ? AND DoneBy IS NOT NULL"),
                   {seq_}),
            1);
  EXPECT_EQ(TOV::logOn().CurrentUser, 1);
}

// The menu bars and tool bands of a command bar that are shown, in their order.
QStringList shownBands(CommandBar& bar) {
  QStringList out;
  for (const QString& name : bar.bandNames())
    if (bar.band(name)->type != CommandBar::PopupBand && bar.isBandVisible(name)) out << name;
  return out;
}

// Presses a tool's button on a shown tool band, as the user does.
void press(CommandBar& bar, const QString& band, const QString& tool) {
  QToolBar* tools = bar.band(band)->toolBar;
  // The assertion leaves only this helper when it fails: the calling test goes on with the failure
  // recorded. It also makes sure that a tool on a hidden band is not counted as pressed.
  ASSERT_TRUE(tools && tools->isVisible()) << band.toStdString();
  // The tool's own button on this band is looked up, which is null when the tool is not on it.
  // Clicking the button tests the way from the band to the command, which a direct call of the
  // command would pass by.
  QWidget* button = tools->widgetForAction(bar.tool(tool));
  ASSERT_NE(button, nullptr) << tool.toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(Objects, BothWindowsShowTheirOwnBandsOfTheToolTablesAndTheirButtonsRunTheCommands) {
  TOV::Obj doc = addDocument();
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  // The window's bar is taken by reference, and its bands are read again on each call of
  // shownBands, so the checks follow what is shown at that moment.
  CommandBar& bar = *window.commandBar();
  // The description is a rich-text memo, which brings the band "Format".
  EXPECT_EQ(shownBands(bar),
            (QStringList{QStringLiteral("ObjectMenuBar"), QStringLiteral("ObjectToolbar"), QStringLiteral("Format")}));
  // Tools the window has no command for stay off, those of the editor command layer are on;
  // a menu tool opens its band.
  for (const char* off : {"SaveAndNew", "Print", "InsertObject", "ProductHelp"})
    EXPECT_FALSE(bar.tool(QLatin1String(off))->isEnabled()) << off;
  for (const char* on : {"About", "TipOfToday", "MakerWeb", "Copy", "Bold", "TableProperties"}) EXPECT_TRUE(bar.tool(QLatin1String(on))->isEnabled()) << on;
  // The tool that has no stand-in says why it is off, in its tooltip and on the status line.
  EXPECT_EQ(bar.tool(QStringLiteral("InsertObject"))->toolTip(),
            QStringLiteral("Insert object is not available: this program cannot embed objects of other programs in a text."));
  EXPECT_EQ(bar.tool(QStringLiteral("InsertObject"))->statusTip(), bar.tool(QStringLiteral("InsertObject"))->toolTip());
  EXPECT_TRUE(bar.tool(QStringLiteral("Object"))->isEnabled());
  // The menu tool and the popup band hold the same menu object, so what is put into the band
  // appears under the tool.
  EXPECT_EQ(bar.tool(QStringLiteral("Object"))->menu(), bar.band(QStringLiteral("ObjectMenu"))->menu.data());
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Cleaning the hall"));
  press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  EXPECT_EQ(load().get(QStringLiteral("Name")).toString(), QStringLiteral("Cleaning the hall"));
  // Nothing has changed since the save, so Close shuts the window at once.
  press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("Close"));
  EXPECT_FALSE(window.isVisible());

  // One sub-list set up for one kind after the other: each kind shows its own band only.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) "
                              "VALUES (?, 1, 0, ?)"),
               {seq_, false});
  const QString menu = QStringLiteral("ObjectListMenuBar"), tools = QStringLiteral("ObjectListToolbar");
  struct Case {
    frmObjectList::Kind kind;
    QStringList bands;
  };
  frmObjectList list;
  list.show();
  for (const Case& c : {Case{frmObjectList::Actions, {menu, tools, QStringLiteral("DocumentActionsToolbar")}},
                        Case{frmObjectList::Approvals, {menu, tools, QStringLiteral("ApprovalToolbar")}},
                        Case{frmObjectList::History, {menu, tools, QStringLiteral("DocumentHistoryToolbar")}},
                        Case{frmObjectList::Comments, {menu, tools}}}) {
    loadList(list, doc, c.kind, 5);
    EXPECT_EQ(shownBands(*list.commandBar()), c.bands) << int(c.kind);
    // Both tools work on selected rows, and after a load nothing is selected yet.
    for (const char* off : {"Mail", "CompareDocuments"})
      EXPECT_FALSE(list.commandBar()->tool(QLatin1String(off))->isEnabled()) << off;
    // Printing needs no selected row; the list prints under its kind's title.
    EXPECT_TRUE(list.commandBar()->tool(QStringLiteral("Print"))->isEnabled()) << int(c.kind);
    EXPECT_FALSE(list.printTitles().first.isEmpty()) << int(c.kind);
    // A percent sign in the title would be a marker that was not filled in with the document's
    // name.
    EXPECT_FALSE(list.printTitles().first.contains(u'%')) << int(c.kind);
  }
  // The window still shows the last kind of the loop, the comments, so this is the title of that
  // kind.
  EXPECT_EQ(list.printTitles().first, QStringLiteral("Comments for document '%1'").arg(doc.get(QStringLiteral("Name")).toString()));
  loadList(list, doc, frmObjectList::Approvals, 5);
  ASSERT_EQ(list.rowCount(), 1);
  selectShown(list, 0);
  {
    // The selected approver is the one recipient: his address, else his name.
    desktoptest::RecordingProgram mailer(QStringLiteral("xdg-email"));
    ASSERT_TRUE(list.commandBar()->tool(QStringLiteral("Mail"))->isEnabled());
    list.mprocRunTool(QStringLiteral("Mail"));
    // The mail program runs as a process of its own, so its arguments are waited for: the option
    // and the one recipient.
    QTRY_COMPARE(mailer.arguments().size(), 2);
    EXPECT_EQ(mailer.arguments().first(), QStringLiteral("--utf8"));
    EXPECT_FALSE(mailer.arguments().last().isEmpty());
  }
  bool signing = false;
  // The dialog is cancelled at once. Only that the button brings it up is of interest here, and
  // the approver's row stays unsigned.
  onModal(QStringLiteral("frmApproveRejectDoc"), [&](QWidget* dialog) {
    signing = true;
    click(dialog, QStringLiteral("cmdCancel"));
  });
  press(*list.commandBar(), QStringLiteral("ApprovalToolbar"), QStringLiteral("ApproveDoc"));
  EXPECT_TRUE(signing);

  // A view that names its own bands gets those, not the list's.
  ado::Connection(TOV::installation().AppConnectionString)
      .Execute(QStringLiteral("UPDATE TOVObjectView SET ToolBars = ?, MenuBar = ? WHERE ObjectList = ? AND ViewPosition = ?"),
               {QStringLiteral("38"), QStringLiteral("35"), true, 4});
  // The view row is read anew at each load, so the changed numbers take effect in the same window.
  // The approvals band is still there, while the general tool band of the lists is gone.
  loadList(list, doc, frmObjectList::Approvals, 5);
  EXPECT_EQ(shownBands(*list.commandBar()), (QStringList{menu, QStringLiteral("ApprovalToolbar")}));
}

TEST_F(Objects, ActionsToggleTheirStoredImportanceAndDeletedRowsLeaveTheList) {
  TOV::Obj doc = addDocument();
  TOV::StateOwner::writer().user().WarnBeforeDelete = false;  // asking first is a test of its own
  // The two actions are written past the component, both with their importance off, so the counts
  // below start from a known state.
  ado::Connection cn(TOV::logOn().ConnectionString);
  for (const char* name : {"Clean", "Check"})
    cn.Execute(QStringLiteral("INSERT INTO TOVDocumentAction (Document, Action, ActionDate, HighImportance, Completed) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {seq_, QLatin1String(name), QDateTime::currentDateTime().addDays(3), false, false});
  answerMessages();
  frmObjectList list;
  loadList(list, doc, frmObjectList::Actions, 2);  // add level: nothing that changes rows
  ASSERT_EQ(list.rowCount(), 2) << messages_.join(QLatin1Char('|')).toStdString();
  selectShown(list, 0);
  EXPECT_FALSE(list.findChild<QAction*>(QStringLiteral("Delete"))->isEnabled());
  EXPECT_FALSE(list.findChild<QAction*>(QStringLiteral("HighImportance"))->isEnabled());

  // The same window is loaded again at the highest level used here. At level 2 the two tools were
  // off even with a row selected.
  loadList(list, doc, frmObjectList::Actions, 5);
  selectShown(list, 0);
  QAction* important = list.findChild<QAction*>(QStringLiteral("HighImportance"));
  important->trigger();  // the bar flips the check mark first; the stored value still decides
  // The check asks the database for the number of important actions. Exactly 1 shows that the
  // command changed the selected row and left the other one alone.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Document = ? AND HighImportance = ?"),
                   {seq_, true}),
            1);
  selectShown(list, 0);
  EXPECT_TRUE(important->isChecked());
  // The list shows the stored yes as a mark, not as a word.
  int column = -1;
  // The column is found by the check state that its cell carries, not by a fixed number, so a
  // change in the order of the columns does not upset the test.
  for (int c = 0; c < columnCount(list) && column < 0; ++c)
    if (shownCell(list, 0, c).data(Qt::CheckStateRole).isValid()) column = c;
  ASSERT_GE(column, 0);
  EXPECT_EQ(shownCell(list, 0, column).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_TRUE(shownText(list, 0, column).isEmpty());
  // The mark only shows the value. The user cannot click it, so a change has to go through the
  // tool, which stores it.
  EXPECT_FALSE(shownCell(list, 0, column).flags() & Qt::ItemIsUserCheckable);
  // The second run starts from a stored yes and takes it back, so the count returns to 0.
  important->trigger();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Document = ? AND HighImportance = ?"),
                   {seq_, true}),
            0);

  list.grid()->table()->clearSelection();  // the refresh kept the toggled row selected
  selectShown(list, 1);
  // No question is expected, since the warning was switched off at the start. The list and the
  // table are both checked, as a row could vanish from one and stay in the other.
  list.mprocRunTool(QStringLiteral("Delete"));
  EXPECT_EQ(list.rowCount(), 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Document = ?"), {seq_}), 1);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
}

TEST_F(Objects, TheReadingPaneShowsValuesAsTextAndStoredHtmlInert) {
  QObject o;
  TOV::Obj obj(std::shared_ptr<QObject>(&o, [](QObject*) {}));
  o.setProperty("Id", QStringLiteral("<b>D1</b>"));
  // This is 48 characters, one more than the pane shows whole. It is cut to 44 and gets three
  // dots, which makes 47 again; a name of just 47 is shown uncut further down.
  o.setProperty("Name", QString(48, QLatin1Char('n')));
  // The status is the same number for the whole test. The pane reads it together with the program
  // number it is given, which changes from 19 to 17 below.
  o.setProperty("Status", 4);
  o.setProperty("DocumentType", 0);
  o.setProperty("DocumentFile", QString());
  frPreview pane;
  auto* html = pane.findChild<SafeTextBrowser*>(QStringLiteral("acxHTMLPreview"));
  // The description as its writer wrote it: HTML (under the HTML format) inert, RTF as its text,
  // a typed text with its lines and its typed tags.
  struct Stored {
    bool htmlFormat;
    const char* description;
    const char* shown;
    bool bold;
  };
  // The format flag is part of each case because it decides how a stored text is read: the same
  // tags are formatting with it on and typed characters with it off.
  const Stored forms[] = {
      {true, "<p>Kept</p><script>document.write('ran')</script><img src='http://example.org/x.png'>", "Kept", false},
      {true, "<p><b>Bold</b></p>", "Bold", true},
      {false, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Scope \\b and\\b0  aims\\par}", "Scope and aims", false},
      {false, "Use <b>gloves</b>\nand a mask", "Use <b>gloves</b>\nand a mask", false},
  };
  for (const Stored& f : forms) {
    TOV::StateOwner::writer().application().HTMLFormat = f.htmlFormat;
    o.setProperty("Description", QString::fromUtf8(f.description));
    pane.mprocUpdateReadingPane(obj, 19);
    // An image counts as one placeholder character in the plain text. It is taken out, so that
    // only the words are compared.
    EXPECT_EQ(html->toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), QString::fromUtf8(f.shown))
        << f.description;
    EXPECT_FALSE(html->toPlainText().contains(QStringLiteral("ran"))) << f.description;
    EXPECT_FALSE(html->toPlainText().contains(QStringLiteral("rtf1"))) << f.description;
    // The format at a cursor is that of the character before it, so the cursor moves past the
    // first character to tell whether the text begins in bold.
    QTextCursor at(html->document());
    at.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(at.charFormat().fontWeight() >= QFont::Bold, f.bold) << f.description;
  }
  // The image is asked for directly here. An invalid answer shows that the browser fetches nothing
  // even when the document names an address.
  EXPECT_FALSE(html->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.org/x.png"))).isValid());
  TOV::StateOwner::writer().application().HTMLFormat = {};
  o.setProperty("Description", QStringLiteral("<p>Kept</p>"));
  pane.mprocUpdateReadingPane(obj, 19);
  // The label takes its text as plain, so the tags in the Id are shown and not carried out.
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblValue(0)"))->textFormat(), Qt::PlainText);
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblValue(1)"))->text(), QString(44, QLatin1Char('n')) + QStringLiteral("..."));
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblLabel(10)"))->text(), QStringLiteral("Approved"));
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblReadLabel"))->text(),
            QStringLiteral(" The document does not have a file attached to it."));
  o.setProperty("Name", QString(47, QLatin1Char('n')));
  o.setProperty("DocumentFile", QStringLiteral("a.pdf"));
  // The status is still 4, but program 17 makes it a draft that is ready for approval. With a file
  // name set, the lower label now speaks of the last change.
  pane.mprocUpdateReadingPane(obj, 17);
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblValue(1)"))->text(), QString(47, QLatin1Char('n')));
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblLabel(10)"))->text(), QStringLiteral("Draft - Ready for approval"));
  EXPECT_TRUE(pane.findChild<QLabel*>(QStringLiteral("lblReadLabel"))->text().startsWith(QStringLiteral(" Last modified")));
  pane.mprocUpdateReadingPane(obj, 17, 2);  // two rows: only the description goes
  EXPECT_TRUE(html->toPlainText().isEmpty());
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("lblValue(1)"))->text(), QString(47, QLatin1Char('n')));
}

// A parent of 0 makes an ordinary action; another action's number makes it an occurrence of that
// one. The description is derived from the text, which lets the recurrence test know what to
// expect in the copies. The highest number is returned as that of the row just written.
std::int32_t addAction(std::int32_t document, const QString& text, const QDateTime& when, std::int32_t parent = 0) {
  ado::Connection cn(TOV::logOn().ConnectionString);
  cn.Execute(QStringLiteral("INSERT INTO TOVDocumentAction (Document, Action, Description, ActionDate, ActionResp, "
                            "HighImportance, Completed, Parent) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
             {document, text, QStringLiteral("About ") + text, when, false, false, parent});
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT MAX(SeqNumber) AS N FROM TOVDocumentAction"), cn);
  return rs.value(QStringLiteral("N")).toInt();
}

QStringList column(const frmObjectList& list, int c) {
  QStringList out;
  // The rows are read in the order in which they are shown, so the result follows a sort.
  for (int r = 0; r < list.rowCount(); ++r) out << shownText(list, r, c);
  return out;
}

TEST_F(Objects, NewOpensANewRowOfTheListsKindInTheObjectWindow) {
  struct Case {
    frmObjectList::Kind kind;
    const char* field;  // the object window's box typed into
    const char* table;  // where the saved row lands
  };
  // The cases run in this order on one document. The last one writes to the same table as the
  // second and so finds a row there already, which is why the counts are compared with the number
  // before.
  const Case cases[] = {
      {frmObjectList::Comments, "txtComment", "TOVDocumentComment"},
      {frmObjectList::Actions, "txtAction", "TOVDocumentAction"},
      {frmObjectList::Approvals, "txtAction", "TOVDocumentAction"},  // approvers' lists add actions too
  };
  TOV::Obj doc = addDocument();
  answerMessages();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A table name cannot be bound as a parameter, so it is put into the text from the fixed cases
    // above. The document's number is bound.
    const QString count = QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE Document = ?").arg(QLatin1String(c.table));
    const std::int32_t before = scalar(count, {seq_});
    frmObjectList list;
    loadList(list, doc, c.kind, 2);  // the add level is enough to add and fill in a row
    list.show();
    // The approvals list shows approvers and not the actions that New adds from there, so its rows
    // cannot be compared with the table's count.
    if (c.kind != frmObjectList::Approvals) {
      ASSERT_EQ(list.rowCount(), before);
      if (before == 0) EXPECT_TRUE(list.findChild<QLabel*>(QStringLiteral("lblNoRecords"))->isVisible());
    }
    QAction* add = list.findChild<QAction*>(QStringLiteral("New"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());  // no row selected: New needs none
    const QString typed = QStringLiteral("Typed for %1").arg(static_cast<int>(c.kind));
    bool editable = false;
    // The handler runs inside the call of New further down. An assertion that fails in it leaves
    // only the handler, and the checks after the call still run.
    onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
      auto* box = window->findChild<QWidget*>(QLatin1String(c.field));
      ASSERT_NE(box, nullptr);
      // The class of the box depends on the layout and on the memo, so the three kinds are tried
      // in turn. If none fits, editable stays false and the check after the call fails.
      if (auto* line = qobject_cast<QLineEdit*>(box)) {
        editable = !line->isReadOnly();
        line->setText(typed);
      } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        editable = !text->isReadOnly();
        text->setPlainText(typed);
      } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        editable = !rich->isReadOnly();
        rich->setPlainText(typed);
      }
      // Saving and closing ends the modal window, which lets the call of New return and the list
      // take in the new row.
      window->findChild<QAction*>(QStringLiteral("SaveAndClose"))->trigger();
    });
    list.mprocRunTool(QStringLiteral("New"));
    EXPECT_TRUE(editable);
    EXPECT_EQ(scalar(count, {seq_}), before + 1) << messages_.join(QLatin1Char('|')).toStdString();
    if (c.kind != frmObjectList::Approvals) {
      EXPECT_EQ(list.rowCount(), before + 1);
      EXPECT_FALSE(list.findChild<QLabel*>(QStringLiteral("lblNoRecords"))->isVisible());
    }
    if (c.kind == frmObjectList::Actions) desktoptest::saveScreenshot(&list, QStringLiteral("objects-sublist-new"));
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();

  // Below the add level the tool is off, and a cancelled object window stores nothing.
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 1);
  EXPECT_FALSE(list.findChild<QAction*>(QStringLiteral("New"))->isEnabled());
  loadList(list, doc, frmObjectList::Comments, 5);
  const std::int32_t comments = list.rowCount();
  // The new row's window is closed with nothing typed into it, so there is nothing to save and the
  // list keeps its length.
  onModal(QStringLiteral("frmOpenObject"), [](QWidget* window) { window->findChild<QAction*>(QStringLiteral("Close"))->trigger(); });
  list.mprocRunTool(QStringLiteral("New"));
  EXPECT_EQ(list.rowCount(), comments);
}

TEST(Recurrence, OccurrencesStepFromTheStartByTheIntervalTimesTheirNumber) {
  struct Case {
    frmRecurrence::Pattern pattern;
    int interval, n;
    QDateTime start, expected;
  };
  // The last day of January and a leap day are the starts at which a step can land on a day that
  // the target month does not have.
  const QDateTime jan31(QDate(2027, 1, 31), QTime(9, 30));
  const QDateTime leapDay(QDate(2028, 2, 29), QTime(8, 0));
  // The expected date is the start plus n times the interval: 255 x 10 = 2550 days, and 3 steps of
  // 2 weeks are 42 days. A leap day stepped by one year becomes 28 February, but stepped by four
  // years it finds its own day again.
  const Case cases[] = {
      {frmRecurrence::Daily, 255, 10, jan31, jan31.addDays(2550)},
      {frmRecurrence::Weekly, 2, 3, jan31, jan31.addDays(42)},
      {frmRecurrence::Monthly, 1, 1, jan31, QDateTime(QDate(2027, 2, 28), QTime(9, 30))},  // the month's last day
      {frmRecurrence::Monthly, 1, 2, jan31, QDateTime(QDate(2027, 3, 31), QTime(9, 30))},  // not stepped from Feb 28
      {frmRecurrence::Yearly, 1, 1, leapDay, QDateTime(QDate(2029, 2, 28), QTime(8, 0))},
      {frmRecurrence::Yearly, 4, 1, leapDay, QDateTime(QDate(2032, 2, 29), QTime(8, 0))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frmRecurrence::occurrenceDate(c.start, c.pattern, c.interval, c.n), c.expected)
        << static_cast<int>(c.pattern) << " " << c.interval << " " << c.n;
}

TEST_F(Objects, RecurringMakesOccurrencesOfAnOrdinaryActionOnly) {
  TOV::Obj doc = addDocument();
  const QDateTime start(QDate(2027, 1, 31), QTime(9, 0));
  // The new action has no parent and no occurrences yet, the only state in which it may be
  // repeated.
  const std::int32_t clean = addAction(seq_, QStringLiteral("Clean"), start);
  answerMessages();
  frmObjectList list;
  // The add level is enough, since repeating an action makes new rows and leaves the repeated one
  // as it is.
  loadList(list, doc, frmObjectList::Actions, 2);
  list.show();
  ASSERT_EQ(list.rowCount(), 1);
  selectShown(list, 0);

  // Cancel makes nothing.
  onModal(QStringLiteral("frmRecurrence"), [](QWidget* dialog) { click(dialog, QStringLiteral("cmdCancel")); });
  list.mprocRunTool(QStringLiteral("Recurring"));
  EXPECT_EQ(list.rowCount(), 1);

  selectShown(list, 0);
  onModal(QStringLiteral("frmRecurrence"), [](QWidget* dialog) {
    // The number in the button's name is the value in the Pattern enumeration, so 2 stands for
    // Monthly.
    dialog->findChild<QRadioButton*>(QStringLiteral("optPattern(2)"))->setChecked(true);
    dialog->findChild<QSpinBox*>(QStringLiteral("txtInterval"))->setValue(1);
    dialog->findChild<QSpinBox*>(QStringLiteral("txtOccurrences"))->setValue(3);
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("lblAction"))->text().contains(QStringLiteral("Clean")));
    desktoptest::saveScreenshot(dialog, QStringLiteral("objects-recurrence"));
    click(dialog, QStringLiteral("cmdOK"));
  });
  list.mprocRunTool(QStringLiteral("Recurring"));
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();

  ado::Recordset rs;
  // The occurrences are found by their parent, the number of the repeated action, so the action
  // itself is not among them.
  rs.Open(QStringLiteral("SELECT Action, Description, ActionDate, RemindDate, ActionResp FROM TOVDocumentAction WHERE Parent = ? "
                         "ORDER BY ActionDate"),
          ado::Connection(TOV::logOn().ConnectionString), ado::adOpenStatic, ado::adLockReadOnly, {clean});
  // Each month is counted from 31 January itself. That gives the last day of February, then the
  // 31st again in March, and the 30th in April.
  const QDate expected[] = {QDate(2027, 2, 28), QDate(2027, 3, 31), QDate(2027, 4, 30)};
  for (const QDate& day : expected) {
    ASSERT_FALSE(rs.Eof());
    const QDateTime when = rs.value(QStringLiteral("ActionDate")).toDateTime();
    EXPECT_EQ(when, QDateTime(day, QTime(9, 0)));
    // The reminder lies twelve hours before the occurrence: for 9:00 it is 21:00 on the day
    // before.
    EXPECT_EQ(rs.value(QStringLiteral("RemindDate")).toDateTime(), when.addSecs(-12 * 3600));
    EXPECT_EQ(rs.value(QStringLiteral("Action")).toString(), QStringLiteral("Clean"));
    EXPECT_EQ(rs.value(QStringLiteral("Description")).toString(), QStringLiteral("About Clean"));
    EXPECT_EQ(rs.value(QStringLiteral("ActionResp")).toInt(), 1);
    rs.MoveNext();
  }
  // Three occurrences were asked for, so after three rows the result has to be at its end.
  EXPECT_TRUE(rs.Eof());

  // The list shows the occurrences, their responsible person indented; the action itself is not.
  ASSERT_EQ(list.rowCount(), 4);
  const QStringList responsible = column(list, 0);
  // Two blanks before the name are the indent of an occurrence. One name without them is left,
  // that of the repeated action.
  EXPECT_EQ(responsible.filter(QRegularExpression(QStringLiteral("^  \\S"))).size(), 3) << responsible.join(u'|').toStdString();
  EXPECT_EQ(responsible.filter(QRegularExpression(QStringLiteral("^\\S"))).size(), 1) << responsible.join(u'|').toStdString();
  desktoptest::saveScreenshot(&list, QStringLiteral("objects-recurring-actions"));

  // Neither an action with occurrences nor an occurrence repeats again: the dialog stays shut.
  bool opened = false;
  onModal(QStringLiteral("frmRecurrence"), [&](QWidget* dialog) {
    opened = true;
    click(dialog, QStringLiteral("cmdCancel"));
  });
  for (int r = 0; r < 2; ++r) {
    // Selecting adds to what is selected, so without this the second turn would run on two rows.
    list.grid()->table()->clearSelection();
    selectShown(list, r);
    list.mprocRunTool(QStringLiteral("Recurring"));
  }
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages_, (QStringList{QStringLiteral("The action is already recurring"), QStringLiteral("The action is already recurring")}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Document = ?"), {seq_}), 4);
  // The handler for the dialog was never used and is still waiting, so it is dropped by hand.
  desktoptest::cancelModalHandlers();
}

TEST_F(Objects, SigningAnotherApproversRowTakesAnAdministrator) {
  TOV::Obj doc = addDocument();
  ado::Connection cn(TOV::logOn().ConnectionString);
  cn.Execute(QStringLiteral("INSERT INTO TOVUser (Folder, Id, Name, EmployeeOrNot) VALUES (1, 'anna', 'Anna', 1)"));
  // The new user's number is given by the database, so it is looked up by the Id just written.
  const std::int32_t anna = scalar(QStringLiteral("SELECT SeqNumber AS N FROM TOVUser WHERE Id = ?"), {QStringLiteral("anna")});
  cn.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"), {anna});  // not the administrators
  // Anna and the administrator approve; each signs in the other's row.
  for (std::int32_t approver : {1, anna})
    cn.Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) VALUES (?, ?, 0, ?)"),
               {seq_, approver, false});
  // A row is counted only if it belongs to the given approver and is signed, so a signature in the
  // wrong row would not pass.
  const QString signedRows = QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentUserRole WHERE Document = ? AND TOVUser = ? AND DoneBy IS NOT NULL");
  struct Case {
    std::int32_t user;
    const char* id;
    const char* password;
    bool admin;
    std::int32_t rowOf;  // whose approver row is signed
    bool refused;
    int answer = 0;  // to the administrator's question: 1 Yes, 0 No
  };
  // The administrator is asked first, naming the approver; No signs nothing.
  const Case cases[] = {
      {anna, "anna", "", false, 1, true},
      {1, "Admin", "Admin", true, anna, true, 0},
      {1, "Admin", "Admin", true, anna, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The log-on state is changed directly, without a log-on. Number, Id, name and the
    // administrator flag belong together: the sign-off dialog checks the password for the current
    // user.
    TOV::StateOwner::writer().logOn().CurrentUser = c.user;
    TOV::StateOwner::writer().logOn().CurrentUserId = TOV::StateOwner::writer().logOn().CurrentUserName = QLatin1String(c.id);
    TOV::StateOwner::writer().logOn().CurrentUserIsAdmin = c.admin;
    // The application object is made again after the switch, so that it is not the one created for
    // the user before.
    app_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    messages_.clear();
    answerMessages(c.answer);
    frmObjectList list;
    loadList(list, load(), frmObjectList::Approvals, 5);
    list.show();
    ASSERT_EQ(list.rowCount(), 2);
    const QStringList approvers = column(list, 0);
    // The order of the two approvers is not taken for granted, so the row is found by its name. If
    // none matches, the result equals the number of rows and the assertion below stops the test.
    const int row = static_cast<int>(std::find_if(approvers.begin(), approvers.end(), [&](const QString& name) {
                                       return name.contains(c.rowOf == 1 ? QStringLiteral("Admin") : QStringLiteral("Anna"));
                                     }) - approvers.begin());
    ASSERT_LT(row, approvers.size()) << approvers.join(u'|').toStdString();
    selectShown(list, row);
    onModal(QStringLiteral("frmApproveRejectDoc"), [&c](QWidget* dialog) {
      setText(dialog, QStringLiteral("txtPassword"), QLatin1String(c.password));
      click(dialog, QStringLiteral("cmdOK"));
    });
    list.mprocRunTool(QStringLiteral("ApproveDoc"));
    // In the three cases the count is 0, 0 and 1: an ordinary user is refused, an administrator
    // who answers No signs nothing, and one who answers Yes signs the other approver's row.
    EXPECT_EQ(scalar(signedRows, {seq_, c.rowOf}), c.refused ? 0 : 1);
    const QString question = QStringLiteral("This row is the approval of 'Anna'. As an administrator you sign it on their "
                                            "behalf, and the row names you as the one who signed. Sign for 'Anna'?");
    if (!c.admin) {
      // The ordinary user gets the refusal alone, and the list closes with it.
      ASSERT_EQ(messages_.size(), 1);
      EXPECT_EQ(messages_.first(), QStringLiteral("Only a system administrator can approve or reject on behalf of another approver"));
      EXPECT_FALSE(list.isVisible());
    } else {
      EXPECT_EQ(messages_, QStringList{question});
      EXPECT_TRUE(list.isVisible());  // another approver has yet to sign
    }
    if (c.admin && !c.refused) {
      // Anna's row says who signed it.
      ado::Recordset rs;
      rs.Open(QStringLiteral("SELECT DoneBy FROM TOVDocumentUserRole WHERE Document = ? AND TOVUser = ?"), cn,
              ado::adOpenStatic, ado::adLockReadOnly, {seq_, anna});
      EXPECT_EQ(rs.value(QStringLiteral("DoneBy")).toString(), QStringLiteral("Admin - Admin"));
      bool shown = false;
      // The column that shows the signer is not fixed here, so the whole list is searched for the
      // text.
      for (int r = 0; r < list.rowCount(); ++r)
        for (int col = 0; col < columnCount(list); ++col)
          shown = shown || shownText(list, r, col) == QLatin1String("Admin - Admin");
      EXPECT_TRUE(shown);
    }
    // Signing on behalf of another person leaves the logged-on user as it was.
    EXPECT_EQ(TOV::logOn().CurrentUser, c.user);
    // A case may end with the sign-off handler unused and the message handler armed with its own
    // answer. Both are dropped before the next case sets others.
    desktoptest::cancelModalHandlers();
  }
}

TEST_F(Objects, AReadOnlyApprovalsListSaysSoAndOffersNoSignOff) {
  TOV::Obj doc = addDocument();
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover, Comment) "
                              "VALUES (?, 1, 0, ?, ?)"),
               {seq_, false, QStringLiteral("Looks <b>right</b>")});
  frmObjectList list;
  loadList(list, doc, frmObjectList::Approvals, 5);
  // The list is made read-only after it was loaded at the highest level used here, so this setting
  // has to win over the permission.
  list.mprocSetReadOnly();
  list.show();
  list.mprocRefresh();
  selectShown(list, 0);
  // The list has been refreshed since it was made read-only. Counting the mark shows that it is
  // neither lost nor added a second time.
  EXPECT_EQ(list.windowTitle().count(QStringLiteral("(Read only)")), 1) << list.windowTitle().toStdString();
  for (const char* tool : {"ApproveDoc", "Reject", "StopApproval"})
    EXPECT_FALSE(list.findChild<QAction*>(QLatin1String(tool))->isEnabled()) << tool;
  // The approver's comment appears with its tags as typed characters, since it is shown as plain
  // text.
  EXPECT_EQ(list.findChild<QPlainTextEdit*>(QStringLiteral("txtEditor"))->toPlainText(), QStringLiteral("Looks <b>right</b>"));
  bool opened = false;
  onModal(QStringLiteral("frmApproveRejectDoc"), [&](QWidget* dialog) {
    opened = true;
    click(dialog, QStringLiteral("cmdCancel"));
  });
  // The command is run directly, past its disabled tool, to show that the command itself refuses
  // as well.
  list.mprocRunTool(QStringLiteral("ApproveDoc"));
  EXPECT_FALSE(opened);
  desktoptest::cancelModalHandlers();
}

// The handbooks of a document: their names in the view's columns, no notice when there are none;
// a list kind that the object type has no view row for lists nothing.
TEST_F(Objects, HandbookListsShowTheViewsColumnsAndAKindWithoutAViewRowListsNothing) {
  TOV::Obj doc = addDocument(QStringLiteral("D7"), QStringLiteral("Ladders"));
  // The handbooks module's entry object, as the main window makes it at the log-in.
  const TOV::Obj handbooks = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCHandbook.Application"), 25);
  handbooks.owned(handbooks.get(QStringLiteral("Views")));
  answerMessages();
  frmObjectList list;
  // The document is in no handbook yet, so this load has to give an empty list without the notice
  // that other kinds show.
  loadList(list, doc, frmObjectList::DocumentHandbooks, 1);
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_FALSE(list.findChild<QLabel*>(QStringLiteral("lblNoRecords"))->isVisibleTo(&list));
  // The insert hands back the number of the new row in the same statement, so no second query has
  // to look for it.
  const std::int32_t handbook = com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                                                .ExecuteScalar(QStringLiteral("INSERT INTO TOVHandbookFolder (Folder, Name, Description) "
                                                                              "VALUES (0, 'Site handbook', 'For the sites') RETURNING SeqNumber")));
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVHandbookDocument (Folder, Document, Position) VALUES (?, ?, 1)"), {handbook, seq_});
  struct Case {
    frmObjectList::Kind kind;
    QStringList firstRow;  // empty: no row
  };
  for (const Case& c : {Case{frmObjectList::DocumentHandbooks, {QStringLiteral("Site handbook"), QStringLiteral("For the sites")}},
                        Case{frmObjectList::UserHandbooks, {}}}) {
    SCOPED_TRACE(int(c.kind));
    loadList(list, doc, c.kind, 1);
    ASSERT_EQ(list.rowCount(), c.firstRow.isEmpty() ? 0 : 1) << messages_.join(u'|').toStdString();
    // Without a view row there are no columns to speak of, so the headings and the title are
    // checked only for the kind that has one.
    if (c.firstRow.isEmpty()) continue;
    EXPECT_EQ(header(list, 0), QStringLiteral("Name"));
    EXPECT_EQ((QStringList{shownText(list, 0, 0), shownText(list, 0, 1)}), c.firstRow);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Handbooks - Ladders - D7"));
    EXPECT_EQ(list.tabs()->tabText(0), QStringLiteral("General"));
  }
  // A window shown without its load loads first.
  frmObjectList shown;
  // Only the object and the kind are set here. Showing the window has to do the loading that the
  // other tests ask for by hand.
  shown.mprocSetObject(doc);
  shown.mprocSetViewPosition(frmObjectList::DocumentHandbooks);
  shown.show();
  EXPECT_EQ(shown.rowCount(), 1);
  EXPECT_EQ(messages_, QStringList());
}

TEST_F(Objects, TheHistoryListsTheVersionsAndOpensTheirFilesAsCopies) {
  TOV::Obj doc = addDocument();
  ado::Connection cn(TOV::logOn().ConnectionString);
  QDir().mkpath(TOV::logOn().DocumentPath);
  // The version's file is written into the documents' folder and its bare name stored in the row,
  // the form in which stored files are looked up.
  QFile file(QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("v1.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("first version");
  file.close();
  // The document becomes its own parent, which is how the history finds its versions, so the list
  // below has one row. The changes hold a script to show that the text is displayed but not run.
  cn.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ?, DocumentFile = ?, Changes = ? WHERE SeqNumber = ?"),
             {seq_, QStringLiteral("v1.txt"), QStringLiteral("<p>Step 4 added</p><script>document.write('ran')</script>"), seq_});
  TOV::StateOwner::writer().application().HTMLFormat = true;  // the changes were written as HTML
  frmObjectList list;
  // The document is loaded again here, after the update, so the history starts from an object that
  // knows its new parent.
  loadList(list, load(), frmObjectList::History, 3);
  list.show();
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_TRUE(list.findChild<QLabel*>(QStringLiteral("lblCaption"))->isVisible());
  selectShown(list, 0);
  const QString changes = list.findChild<SafeTextBrowser*>(QStringLiteral("dhtmlEditor"))->toPlainText();
  EXPECT_TRUE(changes.contains(QStringLiteral("Step 4 added")));
  EXPECT_FALSE(changes.contains(QStringLiteral("ran")));
  list.mprocRunTool(QStringLiteral("DocumentRead"));
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_.first().isLocalFile());
  // Reading a version opens a copy under another path, so a change made there cannot reach the
  // stored file.
  EXPECT_NE(QFileInfo(opened_.first().toLocalFile()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(file).isWritable());  // the stored file keeps its permissions

  // A version without a file is named and passed over.
  cn.Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = NULL WHERE SeqNumber = ?"), {seq_});
  answerMessages();
  // The file name was removed in the database only, so the list has to read its rows again before
  // the command can notice.
  list.mprocRefresh();
  selectShown(list, 0);
  list.mprocRunTool(QStringLiteral("DocumentRead"));
  // The number of opened addresses is still 1 from before, so nothing was opened this time.
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("The document 'Cleaning' does not have a file attached to it.")});
}

TEST_F(Objects, DeletingAsksFirstWhenTheUserWantsToBeWarned) {
  TOV::Obj doc = addDocument();
  for (const char* text : {"One", "Two", "Three"}) addAction(seq_, QLatin1String(text), QDateTime::currentDateTime().addDays(2));
  // The setting lives in the shared user state, so its old value is kept and put back before the
  // checks at the end.
  const bool warned = std::exchange(TOV::StateOwner::writer().user().WarnBeforeDelete, true);
  frmObjectList list;
  loadList(list, doc, frmObjectList::Actions, 5);
  list.show();
  ASSERT_EQ(list.rowCount(), 3);
  list.grid()->table()->selectAll();
  answerMessages(0);  // No
  list.mprocRunTool(QStringLiteral("Delete"));
  // The handler that answers No arms itself after each box. It has to be dropped before the one
  // that answers Yes is set, or it could take the next question.
  desktoptest::cancelModalHandlers();
  // The question gives the number of rows when there are several. For a single row, further down,
  // it has a wording of its own.
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Are you sure you want to delete or remove these 3 objects?")});
  EXPECT_EQ(list.rowCount(), 3);
  messages_.clear();
  list.grid()->table()->clearSelection();
  selectShown(list, 0);
  answerMessages(1);  // Yes
  list.mprocRunTool(QStringLiteral("Delete"));
  desktoptest::cancelModalHandlers();
  TOV::StateOwner::writer().user().WarnBeforeDelete = warned;
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Are you sure you want to delete or remove the object?")});
  EXPECT_EQ(list.rowCount(), 2);
  // The table is asked as well as the list: of the three actions exactly one is gone after No and
  // then Yes.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Document = ?"), {seq_}), 2);
}

TEST_F(Objects, EnterOpensEverySelectedRowAndADoubleClickOnlyOne) {
  TOV::Obj doc = addDocument();
  ado::Connection cn(TOV::logOn().ConnectionString);
  for (const char* text : {"First", "Second"})
    cn.Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentDate, TOVUser) VALUES (?, ?, ?, 1)"),
               {seq_, QLatin1String(text), QDateTime::currentDateTime()});
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 3);
  list.show();
  ASSERT_EQ(list.rowCount(), 2);
  QStringList shown;
  // Each window closed arms the handler for the next one, so it does not matter how many open. The
  // comment that each shows is noted before it is closed.
  std::function<void()> closeNext = [&] {
    onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
      shown << window->findChild<editors::RichTextBox*>(QStringLiteral("txtComment"))->toPlainText();
      window->findChild<QAction*>(QStringLiteral("Close"))->trigger();
      closeNext();
    });
  };
  closeNext();
  list.grid()->table()->selectAll();
  // This signal stands for the double click. With two rows selected it opens nothing, as the empty
  // list of texts shows.
  emit list.grid()->openRequested();
  EXPECT_TRUE(shown.isEmpty());
  list.grid()->table()->selectAll();
  // The key goes to the table, as for a user who has the list in front of him, and opens the
  // selected rows one after the other.
  QTest::keyClick(list.grid()->table(), Qt::Key_Return);
  // Which comment opens first is not part of the rule, so the texts are sorted before they are
  // compared.
  shown.sort();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
  desktoptest::cancelModalHandlers();
}

// A comment as its editor stores it (rich text) shows as its words; an empty list's notice is
// shown whole once the window is laid out.
TEST_F(Objects, ACommentShowsItsWordsAndAnEmptyListItsWholeNotice) {
  TOV::Obj doc = addDocument();
  {
    frmObjectList list;
    loadList(list, doc, frmObjectList::Comments, 3);
    list.resize(700, 360);
    list.show();
    // The label gets its final width only when the pending layout events have run, so they are
    // processed before it is measured.
    QApplication::processEvents();
    auto* notice = list.findChild<QLabel*>(QStringLiteral("lblNoRecords"));
    ASSERT_TRUE(notice->isVisible());
    // The width is held against the width that the text needs in the label's own font, so the
    // check does not depend on the font of the machine.
    EXPECT_GE(notice->width(), notice->fontMetrics().horizontalAdvance(notice->text())) << notice->text().toStdString();
  }
  ado::Connection cn(TOV::logOn().ConnectionString);
  // The comment is written past the component in the form in which a rich-text box stores it, so
  // the list alone has to find the words in it.
  cn.Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentDate, TOVUser) VALUES (?, ?, ?, 1)"),
             {seq_, QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Add the {\b floor} section.\par})"),
              QDateTime::currentDateTime()});
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 3);
  list.show();
  ASSERT_EQ(list.rowCount(), 1);
  int comment = -1;
  // The column is looked up by its heading, so the test does not rely on its place.
  for (int c = 0; c < columnCount(list); ++c)
    if (header(list, c) == QStringLiteral("Comment")) comment = c;
  ASSERT_GE(comment, 0);
  // Codes, font table and paragraph end are gone, and the bold word stands in the sentence without
  // a mark.
  EXPECT_EQ(shownText(list, 0, comment), QStringLiteral("Add the floor section."));
}

// A date and time far down a long list shows whole, though the columns are measured on the
// first rows, whose dates are narrower.
TEST_F(Objects, ADateFarDownALongListShowsWhole) {
  TOV::Obj doc = addDocument();
  ado::Connection cn(TOV::logOn().ConnectionString);
  // One recursive statement writes 150 comments that share the same date and time. Its hour has a
  // single digit, which keeps the text narrow in a form without a leading zero.
  cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) INSERT INTO "
                            "TOVDocumentComment (Document, Comment, CommentDate, TOVUser) SELECT ?, 'Comment ' || i, ?, 1 FROM n"),
             {seq_, QDateTime(QDate(2027, 5, 1), QTime(1, 0))});
  // The row written last gets a later date and a time with two digits in each part. It needs more
  // room than the rows that the column widths were measured on.
  cn.Execute(QStringLiteral("UPDATE TOVDocumentComment SET CommentDate = ? WHERE SeqNumber = (SELECT MAX(SeqNumber) FROM "
                            "TOVDocumentComment)"),
             {QDateTime(QDate(2027, 9, 28), QTime(22, 58, 58))});
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 3);
  list.show();
  ASSERT_EQ(list.rowCount(), 150);
  int date = -1;
  // Where the row stands depends on the list's order, so it is searched for by its value. The sort
  // role gives the date itself, which makes the search independent of the way it is displayed.
  for (int r = 0; r < list.rowCount() && date < 0; ++r)
    for (int c = 0; c < columnCount(list); ++c)
      if (shownCell(list, r, c).data(grid::SortValueRole) == QVariant(QDateTime(QDate(2027, 9, 28), QTime(22, 58, 58)))) {
        date = c;
        const QTreeView* table = list.grid()->table();
        // The column has to be at least as wide as this one cell asks for, or its text would be
        // cut short.
        EXPECT_GE(table->columnWidth(c), table->sizeHintForIndex(shownCell(list, r, c)).width()) << shownText(list, r, c).toStdString();
      }
  EXPECT_GE(date, 0);
}

// A reading that takes a while shows the status bar, which counts it, and Esc stops it; one that
// is over at once never shows the bar.
TEST_F(Objects, ALongReadingShowsItsStatusAndEscStopsIt) {
  TOV::Obj doc = addDocument();
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentDate, TOVUser) VALUES (?, 'First', ?, 1)"),
               {seq_, QDateTime::currentDateTime()});
  // With the wait at 0 the load returns before the rows are there, so the test has to wait for
  // them itself. The guard puts the former setting back even if an assertion leaves the test
  // early.
  grid::ListLoader::setWait(0);
  const auto restore = qScopeGuard([] { grid::ListLoader::setWait(-1); });
  // The filter counts each time the bar is shown, so a bar that appeared and vanished between two
  // checks is noticed too. It returns false, which lets the event go on to the bar.
  struct Shows : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::Show;
      return false;
    }
  };
  {
    frmObjectList list;
    loadList(list, doc, frmObjectList::Comments, 3);
    auto* bar = list.findChild<QStatusBar*>(QStringLiteral("ObjectListStatusBar"));
    ASSERT_TRUE(bar);
    Shows shows;
    bar->installEventFilter(&shows);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 1; }, 5000));
    // The rows have arrived already; the extra time would let a bar that comes late show itself.
    QTest::qWait(300);
    EXPECT_EQ(shows.count, 0);
    EXPECT_FALSE(bar->isVisible());
  }
  // The shared worker held: the reading waits behind it.
  std::counting_semaphore<1> gate(0);
  bool open = false;
  // This runs by hand near the end and once more through the guard. The flag lets the gate be
  // released only once, as a second release could exceed the semaphore's maximum of 1.
  const auto letGo = [&] {
    if (!std::exchange(open, true)) gate.release();
    // The worker is waited for, because the task it runs refers to the gate, which must not be
    // destroyed before the task has ended.
    grid::ListLoader::sharedWorker()->waitForDone();
  };
  // The guard is declared after the gate and so runs before the gate goes. If an assertion leaves
  // the test early, the worker is still let go.
  const auto release = qScopeGuard(letGo);
  // The task holds the worker until the gate opens, which makes a long reading out of a short one
  // without relying on its speed.
  grid::ListLoader::sharedWorker()->start([&gate] { gate.acquire(); });
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 3);
  list.show();
  auto* bar = list.findChild<QStatusBar*>(QStringLiteral("ObjectListStatusBar"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
  EXPECT_TRUE(bar->currentMessage().endsWith(QStringLiteral(": reading, 0 rows (Esc cancels)"))) << bar->currentMessage().toStdString();
  // The key as the window system gives it: to the window, which hands it to its focus widget.
  QTest::keyClick(list.windowHandle(), Qt::Key_Escape);
  // The key cancels the reading and does not close the window, although Esc closes a dialog by
  // default.
  EXPECT_TRUE(list.isVisible());
  EXPECT_TRUE(bar->currentMessage().endsWith(QStringLiteral(": the list was not read (cancelled)."))) << bar->currentMessage().toStdString();
  letGo();
  QTest::qWait(100);
  // The reading has been let go by now and had time to finish. Its row must not turn up in a list
  // whose reading was cancelled.
  EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(Objects, AHeaderClickSortsByTheValuesNotTheirTexts) {
  TOV::Obj doc = addDocument();
  // The dates are chosen so that their texts sort differently. Compared by the day that comes
  // first, 1 November would stand before 3 February and 31 January, the reverse of their order in
  // time.
  addAction(seq_, QStringLiteral("Later"), QDateTime(QDate(2027, 2, 3), QTime(8, 0)));
  addAction(seq_, QStringLiteral("Sooner"), QDateTime(QDate(2027, 1, 31), QTime(8, 0)));
  addAction(seq_, QStringLiteral("Latest"), QDateTime(QDate(2027, 11, 1), QTime(8, 0)));
  frmObjectList list;
  loadList(list, doc, frmObjectList::Actions, 3);
  list.show();
  int date = -1, action = -1;
  for (int c = 0; c < columnCount(list); ++c) {
    if (header(list, c) == QStringLiteral("Action date")) date = c;
    if (header(list, c) == QStringLiteral("Action")) action = c;
  }
  ASSERT_GE(date, 0);
  ASSERT_GE(action, 0);
  const QStringList ascending{QStringLiteral("Sooner"), QStringLiteral("Later"), QStringLiteral("Latest")};
  const QStringList descending{ascending.crbegin(), ascending.crend()};
  for (int click = 0; click < 2; ++click) {  // the order flips on every click
    clickHeader(list, date);
    // Which way the first click sorts is not laid down, so the expected order is taken from the
    // header's own arrow.
    const bool up = sortOrder(list) == Qt::AscendingOrder;
    EXPECT_EQ(column(list, action), up ? ascending : descending) << click;
  }
  list.mprocRefresh();  // a refresh keeps the order
  const bool up = sortOrder(list) == Qt::AscendingOrder;
  ASSERT_EQ(column(list, action), up ? ascending : descending);
  // The last part needs the earliest action in the first row, so a list that stands in descending
  // order is turned once more.
  if (!up) {
    clickHeader(list, date);
    ASSERT_EQ(column(list, action), ascending);
  }
  // The rows still stand for their own actions.
  selectShown(list, 0);
  // The command acts on the row selected by its place on the screen. That the right action is
  // changed shows that sorting keeps each row tied to its object.
  list.mprocRunTool(QStringLiteral("HighImportance"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocumentAction WHERE Action = ? AND HighImportance = ?"),
                   {QStringLiteral("Sooner"), true}),
            1);
}

}  // namespace

// The value of a document column as stored.
QVariant stored(const char* column, std::int32_t seq) {
  // The value is read past the component and its objects. A column name cannot be bound, so it is
  // put into the text; the callers pass fixed names.
  return ado::Connection(TOV::logOn().ConnectionString)
      .ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(column)), {seq});
}

// A missing value and a stored Null count as the same thing here, whichever of the two the
// database layer hands back.
bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

TEST_F(Objects, EveryEditTypeShowsANullAsEmptyAndSavesItBackAsNull) {
  struct Case {
    const char* column;
    std::int16_t editType;
    bool text;
  };
  // One column is taken for each way of editing a field, and each of them is Null in a new
  // document. The last member tells the text columns, which are allowed to come back as empty
  // text.
  const Case cases[] = {{"FileTemplate", objectwindow::EditText, true},
                        {"Changes", objectwindow::EditMultiLine, true},
                        {"StatusFolder", objectwindow::EditNumber, false},
                        {"Approved", objectwindow::EditDate, false},
                        {"InternetStatus", objectwindow::EditBoolean, false},
                        {"RegistrationTable", objectwindow::EditReadOnly, true}};
  int position = 20;
  for (const Case& c : cases) addLayoutRow(QLatin1String(c.column), c.editType, position++);
  TOV::Obj doc = addDocument();
  // This is the ground the test stands on: if a column were filled from the start, finding it
  // empty later would prove nothing.
  for (const Case& c : cases) ASSERT_TRUE(isNullValue(stored(c.column, seq_))) << c.column;

  answerMessages();
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  auto* number = control<QLineEdit>(&window, QStringLiteral("txtStatusFolder"));
  // One date box comes from the added row and the other from the fixture's own layout, so both
  // ways into the window are covered.
  auto* date = control<objectwindow::NullableDateEdit>(&window, QStringLiteral("txtApproved"));
  auto* validFrom = control<objectwindow::NullableDateEdit>(&window, QStringLiteral("txtValidFrom"));
  EXPECT_TRUE(control<QLineEdit>(&window, QStringLiteral("txtFileTemplate"))->text().isEmpty());
  EXPECT_TRUE(control<editors::RichTextBox>(&window, QStringLiteral("txtChanges"))->toPlainText().isEmpty());
  EXPECT_TRUE(number->text().isEmpty());
  EXPECT_TRUE(date->isNull());
  EXPECT_TRUE(date->text().trimmed().isEmpty()) << date->text().toStdString();
  EXPECT_TRUE(validFrom->isNull());
  // A yes or no that is Null shows as unchecked. The store is asked after the save, to see that it
  // did not become a plain no.
  EXPECT_FALSE(control<QCheckBox>(&window, QStringLiteral("txtInternetStatus"))->isChecked());
  EXPECT_TRUE(control<QLineEdit>(&window, QStringLiteral("txtRegistrationTable"))->text().isEmpty());
  // Shown-only dates read as the lists show them, never as ISO text.
  const QString created = control<QLineEdit>(&window, QStringLiteral("txtCreated"))->text();
  EXPECT_FALSE(created.contains(QLatin1Char('T'))) << created.toStdString();
  EXPECT_EQ(created, grid::displayText(doc.get(QStringLiteral("Created"))));
  // Showing a Null as empty, as unchecked or as no date must not count as an edit, or an untouched
  // window would write those values back.
  EXPECT_FALSE(window.hasChanges());
  control<QTabWidget>(&window, QStringLiteral("tabObject"))->setCurrentIndex(1);
  desktoptest::saveScreenshot(&window, QStringLiteral("foundation-null-date"));

  // Saved untouched: every Null stays Null. (A text column's Null is the empty text to the
  // component's bag, which stores every column it holds: it comes back empty.)
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Renamed"));
  ASSERT_TRUE(window.mbfuncSave()) << messages_.join(QLatin1Char('|')).toStdString();
  for (const Case& c : cases) {
    const QVariant v = stored(c.column, seq_);
    if (c.text) EXPECT_TRUE(v.toString().isEmpty()) << c.column;
    else EXPECT_TRUE(isNullValue(v)) << c.column;
  }

  // A number and a date given and saved, then emptied again: Null once more.
  number->setFocus();
  QTest::keyClicks(number, QStringLiteral("7x-"));  // what is no number is refused as it is typed
  EXPECT_EQ(number->text(), QStringLiteral("7"));
  // The date is set in the box by the program, whereas the number was typed. Both have to be
  // noticed by the save that follows.
  date->setDateTime(QDateTime(QDate(2027, 3, 1), QTime(8, 15)));
  ASSERT_TRUE(window.mbfuncSave());
  EXPECT_EQ(stored("StatusFolder", seq_).toInt(), 7);
  EXPECT_EQ(stored("Approved", seq_).toDateTime(), QDateTime(QDate(2027, 3, 1), QTime(8, 15)));
  number->clear();
  date->setFocus();
  // The action belongs to the date box itself and empties it, the way a user gets back to no date
  // without the keyboard.
  date->findChild<QAction*>(QStringLiteral("clearDate"))->trigger();
  EXPECT_TRUE(date->isNull());
  ASSERT_TRUE(window.mbfuncSave());
  EXPECT_TRUE(isNullValue(stored("StatusFolder", seq_)));
  EXPECT_TRUE(isNullValue(stored("Approved", seq_)));
  // Delete over the whole date empties it too.
  validFrom->setDateTime(QDateTime(QDate(2027, 4, 1), QTime(0, 0)));
  validFrom->setFocus();
  validFrom->selectAll();
  QTest::keyClick(validFrom, Qt::Key_Delete);
  EXPECT_TRUE(validFrom->isNull());
  // The date was set and emptied again without a save between, so the box is back at the stored
  // Null. The window compares values and does not remember that something was typed.
  EXPECT_FALSE(window.hasChanges());
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
}

// A text longer than its column is kept whole in its box and refused by Save, which names the
// field and its length and stores nothing; shortened, it saves.
TEST_F(Objects, ATextLongerThanItsColumnIsRefusedAndNeverCut) {
  addLayoutRow(QStringLiteral("DocumentOldFile"), objectwindow::EditMultiLine, 20);
  TOV::Obj doc = addDocument();
  answerMessages();
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  auto* lines = control<QPlainTextEdit>(&window, QStringLiteral("txtDocumentOldFile"));
  // The box takes 300 characters though the column holds 255. Cutting the text here would lose its
  // end without a word, so the limit is left to the save.
  lines->insertPlainText(QString(300, QLatin1Char('f')));  // many lines of a column of 255
  EXPECT_EQ(lines->toPlainText().size(), 300);
  auto* id = control<QLineEdit>(&window, QStringLiteral("txtId"));
  auto* name = control<QLineEdit>(&window, QStringLiteral("txtName"));
  id->clear();
  id->setFocus();
  // Typed key by key, the 25 letters stay 25, so the one-line box has no limit of its own either.
  QTest::keyClicks(id, QString(25, QLatin1Char('i')));  // TOVDocument.Id holds 20
  EXPECT_EQ(id->text(), QString(25, QLatin1Char('i')));
  name->selectAll();
  name->insert(QString(130, QLatin1Char('n')));  // pasted: Name holds 100
  EXPECT_EQ(name->text().size(), 130);
  const QString idBefore = stored("Id", seq_).toString();
  EXPECT_FALSE(window.mbfuncSave());
  // Three fields are too long at this point, yet a single message comes, and it names the Id
  // first.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("'Id' takes at most 20 characters, and the text typed has 25.")))
      << messages_.front().toStdString();
  EXPECT_EQ(stored("Id", seq_).toString(), idBefore);
  messages_.clear();
  // The Id is now exactly at its limit while two fields are still over theirs, so the save is
  // refused again.
  id->setText(QString(20, QLatin1Char('i')));
  EXPECT_FALSE(window.mbfuncSave());  // the name is still too long, then the old file's lines
  lines->setPlainText(QString(255, QLatin1Char('f')));
  // With the name at 100, the old file's lines at 255 and the Id at 20, each text fills its column
  // to the last character, and that is accepted.
  name->setText(QString(100, QLatin1Char('n')));
  messages_.clear();
  EXPECT_TRUE(window.mbfuncSave()) << messages_.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(stored("Id", seq_).toString(), QString(20, QLatin1Char('i')));
  EXPECT_EQ(stored("Name", seq_).toString().size(), 100);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(Objects, ARefusedSaveLeavesTheWindowSendingWhatItShowsNow) {
  addDocument(QStringLiteral("Taken"), QStringLiteral("First"));
  answerMessages();
  TOV::Obj docs = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
  // The new document goes into the folder that already holds the Id "Taken", so that using the
  // same Id a second time runs into the existing one.
  docs.put(QStringLiteral("Folder"), folder_);
  TOV::Obj doc = docs.owned(docs.call(QStringLiteral("Add")));
  frmOpenObject window;
  window.mprocSetObject(doc);
  window.show();
  auto* id = control<QLineEdit>(&window, QStringLiteral("txtId"));
  // The Id offered for the new document is noted before it is typed over, since the test returns
  // to it after the refusal.
  const QString offered = id->text();  // the number the new document is offered
  ASSERT_FALSE(offered.isEmpty());
  id->setText(QStringLiteral("Taken"));
  control<QLineEdit>(&window, QStringLiteral("txtName"))->setText(QStringLiteral("Second"));
  EXPECT_FALSE(window.mbfuncSave());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_.first(), QStringLiteral("Invalid key"));
  // The refused values have gone to the object but not to the database, so the window still has
  // something to save.
  EXPECT_TRUE(window.hasChanges());  // typed, but not saved
  // Back to the Id it was offered first: that is a change again, and it saves.
  id->setText(offered);
  // The box shows the same text as when the window opened. A window that compared with that text
  // would see no change and would leave the refused Id in the object.
  EXPECT_TRUE(window.mbfuncSave()) << messages_.join(QLatin1Char('|')).toStdString();
  // The count is still the one refusal from before, so the second save brought no new message.
  EXPECT_EQ(messages_.size(), 1);
  // The row is looked up by folder, Id and name together, so it has to be the second document
  // under the offered Id.
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Folder = ? AND Id = ? AND Name = ?"),
                               {folder_, offered, QStringLiteral("Second")})
                .toInt(),
            1);
  EXPECT_FALSE(window.hasChanges());
}

// Types into a one-line box as the user does: a click, all selected, the text typed over it.
void typeInto(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

// A date typed into Valid from is stored as typed, or, when it is no date of the calendar, refused
// with the field named and nothing stored: never replaced by another date. The same for a number
// box left with what is no number.
TEST_F(Objects, ATypedDateIsStoredAsTypedOrRefusedNamingTheField) {
  addLayoutRow(QStringLiteral("StatusFolder"), objectwindow::EditNumber, 20);
  addDocument();
  const QDateTime before(QDate(2026, 6, 1), QTime(9, 0));
  // The window on the document as stored with `before`, every message answered.
  const auto opened = [&] {
    // The stored date is put back for each case, so a case that stored another one does not change
    // what the next case starts from.
    ado::Connection(TOV::logOn().ConnectionString)
        .Execute(QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"), {before, seq_});
    messages_.clear();
    answerMessages();
    // The window is made on the heap so that it can be handed to the caller, as a window can be
    // neither copied nor moved.
    auto window = std::make_unique<frmOpenObject>();
    window->mprocSetObject(load());
    window->show();
    // Clicks and keyboard focus need a window that is on the screen, so its first exposure is
    // waited for.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  };
  const QDateTime shownForm(QDate(2027, 3, 1), QTime(8, 15));
  struct Case {
    QString typed;
    QDateTime stored;  // invalid: refused, the stored date kept
    bool empty = false;
  };
  // The first four are no dates: a 31 February in two spellings, a word, and an hour of 25. Then
  // come several spellings that are accepted, among them the one in which the lists show a date,
  // and last an emptied box, which stores Null.
  const Case cases[] = {
      {QStringLiteral("31.02.2026"), {}},
      {QStringLiteral("31 Feb 2026 00:00:00"), {}},
      {QStringLiteral("tomorrow"), {}},
      {QStringLiteral("12/31/2026 25:00"), {}},
      {QStringLiteral("15 Jan 2027 00:00:00"), QDateTime(QDate(2027, 1, 15), QTime(0, 0))},
      {QStringLiteral("15.01.2027"), QDateTime(QDate(2027, 1, 15), QTime(0, 0))},
      {QStringLiteral("2027-02-28 16:45"), QDateTime(QDate(2027, 2, 28), QTime(16, 45))},
      {QLocale().toString(shownForm, grid::dateFormat(true)), shownForm},
      {QString(), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const auto window = opened();
    auto* box = control<QLineEdit>(window.get(), QStringLiteral("txtValidFrom"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would press no key and leave the selected date in place, so it is
    // deleted by a key of its own.
    if (c.typed.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else QTest::keyClicks(box, c.typed);
    // Save is pressed straight after the typing, without a step into another box, so the window
    // has to fetch the text from the box that is being edited.
    press(*window->commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
    const QVariant now = stored("ValidFrom", seq_);
    if (c.empty) {
      EXPECT_TRUE(isNullValue(now));
      EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
    } else if (c.stored.isValid()) {
      EXPECT_EQ(now.toDateTime(), c.stored);
      EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
    } else {
      // A refused text leaves the date from before in the store. Had 31 February been moved to a
      // day in March, that day would turn up here.
      EXPECT_EQ(now.toDateTime(), before);
      ASSERT_EQ(messages_.size(), 1);
      EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("'Valid from' holds no date: '") + c.typed + u'\''))
          << messages_.front().toStdString();
      EXPECT_EQ(box->text(), c.typed);  // kept as typed
      // The cursor is back in the box that was refused, so the user can put it right at once.
      EXPECT_EQ(window->focusWidget(), box);
      if (c.typed == QLatin1String("31.02.2026")) desktoptest::saveScreenshot(window.get(), QStringLiteral("objects-refused-date"));
    }
    desktoptest::cancelModalHandlers();
  }

  // Where the locale writes years with two digits, a typed two-digit year is not guessed.
  {
    // This name hides the date of the same name above and holds the former default locale. The
    // default counts for the whole process, so it is put back at the end of the block.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Two digits leave the century open: 26 might be 1926 or 2026. The reader gives no date for
    // it, while the same day with four digits is read.
    EXPECT_FALSE(objectwindow::NullableDateEdit::readDate(QStringLiteral("12/31/26")).has_value());
    EXPECT_EQ(objectwindow::NullableDateEdit::readDate(QStringLiteral("12/31/2026")).value_or(QDateTime()),
              QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    QLocale::setDefault(before);
  }

  // A number box left with a lone minus sign is refused too; the date picked in the calendar is stored.
  const auto window = opened();
  auto* number = control<QLineEdit>(window.get(), QStringLiteral("txtStatusFolder"));
  QTest::mouseClick(number, Qt::LeftButton);
  // A minus sign may begin a number, so the box lets it be typed. Left alone it is no number,
  // which only the save can tell.
  QTest::keyClicks(number, QStringLiteral("-"));
  press(*window->commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("'"))) << messages_.front().toStdString();
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("holds no number: '-'"))) << messages_.front().toStdString();
  EXPECT_TRUE(isNullValue(stored("StatusFolder", seq_)));
  // The minus sign is removed again, so that nothing but the picked date is left for the next
  // save.
  QTest::keyClick(number, Qt::Key_Backspace);
  auto* date = control<QLineEdit>(window.get(), QStringLiteral("txtValidFrom"));
  QTest::mouseClick(date, Qt::LeftButton);
  QTest::keyClick(date, Qt::Key_F4);
  QWidget* popup = nullptr;
  // The popup opens after the key has been handled, so it is waited for. The condition also stores
  // it for the search below.
  ASSERT_TRUE(QTest::qWaitFor([&] { popup = QApplication::activePopupWidget(); return popup != nullptr; }, 3000));
  auto* calendar = popup->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), before.date());
  // The keys go to the part of the calendar that has the focus, or to the calendar itself if none
  // has. The first moves one day on and the second takes that day.
  QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
  QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
  messages_.clear();
  press(*window->commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
  // Picking a day changes the date alone: 1 June at 9:00 becomes 2 June at 9:00.
  EXPECT_EQ(stored("ValidFrom", seq_).toDateTime(), QDateTime(before.date().addDays(1), before.time()));
}

// Close saves first, without a question: a refused save keeps the window open with the edits and
// the refusal told; nothing to save (untouched, or read-only) closes at once.
TEST_F(Objects, CloseSavesFirstAndARefusedSaveKeepsTheWindowOpen) {
  TOV::Obj doc = addDocument();
  const QString tooLong(400, u'x');
  struct Case {
    const char* name;
    QString typed;  // empty: nothing typed
    std::int32_t permission;
    bool closed;
    const char* stored;
    int messages;
  };
  // The cases share one document and build on each other: the second stores "Typed", and the last
  // two expect to find it still there.
  const Case cases[] = {
      {"untouched", {}, 3, true, "Cleaning", 0},
      {"typed", QStringLiteral("Typed"), 3, true, "Typed", 0},
      {"refused", tooLong, 3, false, "Typed", 1},
      {"read-only", {}, 1, true, "Typed", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    answerMessages();
    frmOpenObject window;
    window.mprocSetPermission(c.permission);
    window.mprocSetObject(load());
    window.show();
    auto* name = control<QLineEdit>(&window, QStringLiteral("txtName"));
    if (!c.typed.isEmpty()) typeInto(name, c.typed);
    // The tool's button is pressed with the typed text still in the box that has the focus, as a
    // user would do it.
    press(*window.commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Close"));
    EXPECT_EQ(window.isVisible(), !c.closed);
    EXPECT_EQ(load().get(QStringLiteral("Name")).toString(), QLatin1String(c.stored));
    // Only the refused save speaks. A save that succeeds on closing and a window without changes
    // both stay silent.
    ASSERT_EQ(messages_.size(), c.messages) << messages_.join(u'|').toStdString();
    if (c.messages) {
      EXPECT_TRUE(messages_.first().startsWith(QStringLiteral("'Name' takes at most 100 characters")));
      EXPECT_EQ(name->text(), c.typed);  // the edits are kept
    }
    // The message handler is still waiting after each case and would otherwise be joined by
    // another in the next one.
    desktoptest::cancelModalHandlers();
  }
}

// The close box (here Esc) with changes asks: Cancel stays, No throws the edits away, Yes saves
// as "Save and close" does, and a refused save then keeps the window open.
TEST_F(Objects, TheCloseBoxAsksToSaveThrowAwayOrStay) {
  TOV::Obj doc = addDocument();
  struct Case {
    int button;  // of the question: 2 Yes, 1 No, 0 Cancel
    QString typed;
    bool closed;
    const char* stored;
    int messages;
  };
  const QString tooLong(400, u'x');
  // In turn: Cancel keeps the window, No closes it and leaves the stored name, Yes stores the
  // typed one. The last case says Yes to a name that is too long, so the refusal follows the
  // question and makes a second message.
  for (const Case& c : {Case{0, QStringLiteral("Typed"), false, "Cleaning", 1}, Case{1, QStringLiteral("Typed"), true, "Cleaning", 1},
                        Case{2, QStringLiteral("Typed"), true, "Typed", 1}, Case{2, tooLong, false, "Typed", 2}}) {
    SCOPED_TRACE(c.button);
    messages_.clear();
    // The question answered with the case's button, a refusal that follows with its only one.
    onModal(QStringLiteral("frmMessageBox"), [this, &c](QWidget* box) {
      messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      // The answer to the next box is armed before this one is clicked, because the click can
      // bring up the refusal before it returns.
      answerMessages();
      click(box, QStringLiteral("cmdButton(%1)").arg(c.button));
    });
    frmOpenObject window;
    window.mprocSetObject(load());
    window.show();
    typeInto(control<QLineEdit>(&window, QStringLiteral("txtName")), c.typed);
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_EQ(messages_.size(), c.messages) << messages_.join(u'|').toStdString();
    // The question comes first in the case with two messages too, so the length is checked only
    // after the user has chosen to save.
    EXPECT_EQ(messages_.first(), QStringLiteral("Do you want to save the changes?"));
    EXPECT_EQ(window.isVisible(), !c.closed);
    EXPECT_EQ(load().get(QStringLiteral("Name")).toString(), QLatin1String(c.stored));
    desktoptest::cancelModalHandlers();
  }
  // Nothing typed: the close box closes without a question.
  messages_.clear();
  // A handler is armed although no question is expected: one that did come would be answered and
  // recorded, and would not block the test.
  answerMessages();
  frmOpenObject window;
  window.mprocSetObject(load());
  window.show();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(messages_.isEmpty());
}

// "Save and new" in a window opened from a sub-list: the row is saved, its window closes, and the
// list's next new row opens in a window of its own, never over the saved one. A refused save
// leaves the window open and opens nothing.
TEST_F(Objects, SaveAndNewSavesAndOpensTheListsNextNewRowAfterTheWindowClosed) {
  TOV::Obj doc = addDocument();
  answerMessages();
  frmObjectList list;
  loadList(list, doc, frmObjectList::Comments, 5);
  list.show();
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TOVDocumentComment WHERE Document = ?");
  ado::Connection cn(TOV::logOn().ConnectionString);
  auto comments = [&] { return cn.ExecuteScalar(count, {seq_}).toInt(); };
  // The comment is typed with real key presses after a click into the box, so it counts as the
  // user's own edit.
  auto typeComment = [](QWidget* window, const QString& text) {
    auto* box = window->findChild<editors::RichTextBox*>(QStringLiteral("txtComment"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClicks(box, text);
  };
  int windows = 0;
  // Both flags start with the value that fails, so a second window that never opens is noticed as
  // well as one that opens too early.
  bool overTheSaved = true;
  QString firstText, secondText = QStringLiteral("(none)");
  // The pointer turns null by itself when the first window is destroyed. The second handler can
  // therefore ask for it whether that window is hidden or gone.
  QPointer<QWidget> first;
  onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    ++windows;
    first = window;
    CommandBar& bar = *static_cast<frmOpenObject*>(window)->commandBar();
    EXPECT_TRUE(bar.tool(QStringLiteral("SaveAndNew"))->isEnabled());
    firstText = window->findChild<editors::RichTextBox*>(QStringLiteral("txtComment"))->toPlainText();
    typeComment(window, QStringLiteral("First remark"));
    // The handler for the second window is set before the tool is pressed. It may run after this
    // outer handler has ended, so it uses only variables of the test itself and none of the
    // handler's own.
    onModal(QStringLiteral("frmOpenObject"), [&](QWidget* second) {
      ++windows;
      overTheSaved = first && first->isVisible();
      secondText = second->findChild<editors::RichTextBox*>(QStringLiteral("txtComment"))->toPlainText();
      typeComment(second, QStringLiteral("Second remark"));
      // Close saves the second comment before it shuts the window, which is why two comments are
      // in the store at the end.
      press(*static_cast<frmOpenObject*>(second)->commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Close"));
    });
    press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("SaveAndNew"));
  });
  list.mprocRunTool(QStringLiteral("New"));
  // The second window opens only after the first has closed, which can be later than the return of
  // the call above. So the test waits for two windows and for the moment when no modal one is
  // left.
  ASSERT_TRUE(QTest::qWaitFor([&] { return windows == 2 && !QApplication::activeModalWidget(); }, 20000)) << windows;
  EXPECT_FALSE(overTheSaved);
  EXPECT_EQ(secondText, firstText);  // a new row, as the first was
  EXPECT_EQ(comments(), 2);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 2; }, 5000));

  // Without a window that adds objects, and below the edit level, the tool is off.
  frmOpenObject alone;
  // No list stands behind this window, so there is nothing that could open a next new row.
  alone.mprocSetObject(load());
  EXPECT_FALSE(alone.commandBar()->tool(QStringLiteral("SaveAndNew"))->isEnabled());
  frmOpenObject reader;
  // This window does have a list behind it. What turns the tool off here is the level alone.
  reader.mprocSetParent(&list);
  reader.mprocSetPermission(1);
  reader.mprocSetObject(load());
  EXPECT_FALSE(reader.commandBar()->tool(QStringLiteral("SaveAndNew"))->isEnabled());
}

// With the HTML format off, a memo that holds RTF is a rich-text box with the band "Format": it
// shows the stored formats, an untouched one is no change, and a word made bold by the tool is
// stored as RTF that reads back bold. A plain memo stays a plain text box.
TEST_F(Objects, RtfMemosEditThroughTheFormatBand) {
  TOV::Obj doc = addDocument();
  doc.put(QStringLiteral("Description"), QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Clean the {\i floor}})"));
  // The text is stored and then loaded again by showStored, so the window gets it as a later
  // session would.
  doc.call(QStringLiteral("Save"));
  frmOpenObject window;
  showStored(window);
  CommandBar& bar = *window.commandBar();
  auto* memo = window.findChild<editors::RichTextBox*>(QStringLiteral("txtDescription"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(shownBands(bar).contains(QStringLiteral("Format")));
  EXPECT_FALSE(shownBands(bar).contains(QStringLiteral("HTMLFormat")));
  EXPECT_EQ(memo->Text(), QStringLiteral("Clean the floor"));
  // The box holds the RTF in a form of its own, which can differ in writing from the stored one.
  // That alone must not count as an edit.
  EXPECT_FALSE(window.hasChanges());

  // The user selects the first word with the keyboard and presses Bold; the tool shows it.
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
  // Five steps with Shift held select the five letters of "Clean" and stop before the blank.
  for (int i = 0; i < 5; ++i) QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
  press(bar, QStringLiteral("Format"), QStringLiteral("Bold"));
  EXPECT_TRUE(memo->SelBold().toBool());
  EXPECT_TRUE(bar.tool(QStringLiteral("Bold"))->isChecked());
  EXPECT_TRUE(window.hasChanges());
  press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  // The text is read from the store and not from the box, so the checks below cover the writing of
  // the RTF as well.
  const QString stored = load().get(QStringLiteral("Description")).toString();
  ASSERT_TRUE(stored.startsWith(QLatin1String("{\\rtf1"))) << stored.toStdString();
  QTextDocument back;
  // The stored text is read into a document of its own with the program's reader, so the formats
  // are compared and not the codes.
  rtf::read(stored.toLatin1(), back);
  EXPECT_EQ(back.toPlainText(), QStringLiteral("Clean the floor"));
  QTextCursor c(&back);
  // The format is that of the character before the position: 2 lies within "Clean", which was made
  // bold, and 12 within "floor", which was italic from the start and has to stay so.
  c.setPosition(2);
  EXPECT_TRUE(c.charFormat().font().bold());
  c.setPosition(12);
  EXPECT_FALSE(c.charFormat().font().bold());
  EXPECT_TRUE(c.charFormat().fontItalic());
}

// With the HTML format off, a plain memo that has a plain-text twin is a rich-text box too: it
// shows the stored words, is no change untouched, and once edited is stored as RTF with its
// twin beside it. The "Font" and "FontSize" lists of the band "Format", "Date" and "InsertFile"
// work in it. A long memo without a twin, read as plain text elsewhere, stays plain.
TEST_F(Objects, PlainMemosBecomeRichTextStoredWithTheirPlainTwin) {
  addLayoutRow(QStringLiteral("RegistrationConfirmation"), objectwindow::EditMultiLine, 20);
  TOV::Obj doc = addDocument();
  // The description is stored without any RTF, so it is not the stored text that makes this memo a
  // rich-text box.
  doc.put(QStringLiteral("Description"), QStringLiteral("Plain words"));
  doc.call(QStringLiteral("Save"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("note.rtf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds a bold word, so its format can be told from the one that is picked from the
    // lists later.
    f.write("{\\rtf1\\ansi {\\b Loud}}");
  }
  frmOpenObject window;
  showStored(window);
  CommandBar& bar = *window.commandBar();
  auto* memo = control<editors::RichTextBox>(&window, QStringLiteral("txtDescription"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Text(), QStringLiteral("Plain words"));
  EXPECT_FALSE(window.hasChanges());
  ASSERT_TRUE(shownBands(bar).contains(QStringLiteral("Format")));
  // The added field is edited in several lines as well, but has no twin for its plain text. It
  // therefore stays a plain box, although it stands on the same page.
  EXPECT_NE(window.findChild<QPlainTextEdit*>(QStringLiteral("txtRegistrationConfirmation")), nullptr);

  // The user loads a file into the memo (it takes the memo's place), adds the date at its end,
  // selects the first two letters and picks a size and a font from the lists.
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  // The file dialog is handled through the name box that Qt puts into its own dialog. If the key
  // does not close it, it is rejected, so the test fails on the missing text below and does not
  // hang.
  onModal(QStringLiteral("commondialog"), [file](QWidget* d) {
    auto* dialog = static_cast<QFileDialog*>(d);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(file);
    QTest::keyClick(name, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
  bar.tool(QStringLiteral("InsertFile"))->trigger();
  EXPECT_EQ(memo->Text(), QStringLiteral("Loud"));
  // The caret goes to the end first. The date is put in at the caret, behind the word from the
  // file and one typed blank.
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Space);
  bar.tool(QStringLiteral("Date"))->trigger();
  const QString dated = memo->Text();
  // The date's form depends on the locale, so only its place is checked: "Loud " has five
  // characters, and a size above 6 means that at least two more follow.
  EXPECT_TRUE(dated.startsWith(QStringLiteral("Loud ")) && dated.size() > 6) << dated.toStdString();
  QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < 2; ++i) QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
  // A pick in a list of the band, as the user's click on an entry of its drop-down.
  const auto pick = [&bar](const char* tool, int index) {
    QToolBar* band = bar.band(QStringLiteral("Format"))->toolBar;
    auto* combo = qobject_cast<QComboBox*>(band->widgetForAction(bar.tool(QLatin1String(tool))));
    EXPECT_TRUE(combo && combo->isEnabled() && index < combo->count()) << tool;
    if (!combo || index >= combo->count()) return QString();
    // Setting the index does not send the signal that Qt reserves for a choice made by the user,
    // so it is sent by hand in the next line.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return combo->itemText(index);
  };
  EXPECT_EQ(pick("FontSize", 7), QStringLiteral("18"));
  const QString family = pick("Font", 0);
  // The size and font are asked of the selection, so they show that the picks reached the two
  // selected letters and not only the lists.
  EXPECT_EQ(memo->SelFontSize().toInt(), 18);
  EXPECT_EQ(memo->SelFontName().toString(), family);
  EXPECT_TRUE(window.hasChanges());

  press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  TOV::Obj saved = load();
  const QString stored = saved.get(QStringLiteral("Description")).toString();
  ASSERT_TRUE(stored.startsWith(QLatin1String("{\\rtf1"))) << stored.toStdString();
  // The twin holds the same words without the codes. It is written together with the memo, so
  // places that read plain text need not take the RTF apart.
  EXPECT_EQ(saved.get(QStringLiteral("DescriptionText")).toString(), dated);
  QTextDocument back;
  rtf::read(stored.toLatin1(), back);
  EXPECT_EQ(back.toPlainText(), dated);
  QTextCursor c(&back);
  // Position 1 lies behind the first letter, which was selected and has size 18 with the bold from
  // the file. Position 4 lies behind the last letter of "Loud", which is bold too but was not
  // selected and keeps its size.
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().font().pointSize(), 18);
  EXPECT_TRUE(c.charFormat().font().bold());
  c.setPosition(4);
  EXPECT_TRUE(c.charFormat().font().bold());
  EXPECT_NE(c.charFormat().font().pointSize(), 18);
  desktoptest::saveScreenshot(&window, QStringLiteral("objects-rich-memo"));
}

// With the HTML format on, a memo is the HTML edit surface with the HTML editors' format and
// table bands: a word made bold by its tool is stored with <b>; a shown-only memo shows the HTML.
TEST_F(Objects, HtmlMemosEditThroughTheFormatTools) {
  addHtmlMemoDocument();
  frmOpenObject window;
  showStored(window);
  CommandBar& bar = *window.commandBar();
  EXPECT_TRUE(shownBands(bar).contains(QStringLiteral("HTMLFormat")));
  EXPECT_TRUE(shownBands(bar).contains(QStringLiteral("HTMLTableToolbar")));
  editors::HtmlSurface* surface = readyMemo(window);
  ASSERT_NE(surface, nullptr);
  // Untouched, nothing counts as changed, although the page writes the text its own way.
  QTest::qWait(300);
  // The page may rewrite the stored HTML in its own way after loading. The wait before this check
  // gives it time to do so, and the window still must not report a change.
  EXPECT_FALSE(window.hasChanges());

  // The user clicks into the text, selects the first word with the keyboard and makes it bold.
  QWidget* page = surface->view()->focusProxy();
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(30, 20));
  // The page runs in a process of its own, so a click or a key takes effect only later. Each step
  // is waited for before the next one builds on it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->selectedElement().tagName() == QLatin1String("P"); }, 20000));
  QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i) QTest::keyClick(page, Qt::Key_Right, Qt::ShiftModifier);
  // The selection is waited for, since pressing Bold too early would format whatever was selected
  // at that moment.
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->selectedText() == QLatin1String("Clean"); }, 20000))
      << surface->selectedText().toStdString();
  press(bar, QStringLiteral("HTMLFormat"), QStringLiteral("Bold"));
  // The state is asked of the page itself: latched means that the command is on for the selection.
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->queryStatus(editors::DECMD_BOLD) == editors::DECMDF_LATCHED; }, 20000));
  press(bar, QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  const QString stored = load().get(QStringLiteral("Description")).toString();
  // The check looks for the bold word only, as the page may write the rest of the paragraph in its
  // own form.
  EXPECT_TRUE(stored.contains(QLatin1String("<b>Clean</b>"))) << stored.toStdString();
  EXPECT_FALSE(window.hasChanges());

  // Below the edit level the memo shows the HTML, inert.
  frmOpenObject reader;
  // At level 1 the same field is built as a text browser and not as an edit surface, so no page
  // process and no format bands are needed for it.
  reader.mprocSetPermission(1);
  reader.mprocSetObject(load());
  auto* shown = control<QTextBrowser>(&reader, QStringLiteral("txtDescription"));
  EXPECT_EQ(shown->toPlainText(), QStringLiteral("Clean the floor"));
  EXPECT_FALSE(shownBands(*reader.commandBar()).contains(QStringLiteral("HTMLFormat")));
  // Nothing to save: Close closes the read-only window.
  reader.show();
  press(*reader.commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Close"));
  EXPECT_FALSE(reader.isVisible());
}

// The popup menus of an HTML memo are on while it has the focus, and its right click opens
// them: the edit tools, the insert and format menus, and the table menu in a table.
TEST_F(Objects, AnHtmlMemoOpensItsPopupMenusWhileItHasTheFocus) {
  // The document holds a paragraph and a table, so the click in the paragraph can show that the
  // table's menu is left out there.
  addHtmlMemoDocument(QStringLiteral("<p>Clean the floor</p><table border=\"1\"><tr><td>Mop</td></tr></table>"));
  frmOpenObject window;
  showStored(window);
  CommandBar& bar = *window.commandBar();
  editors::HtmlSurface* surface = readyMemo(window);
  ASSERT_NE(surface, nullptr);
  QAction* paste = bar.tool(QStringLiteral("Paste"));
  QAction* insertRow = bar.tool(QStringLiteral("InsertRow"));
  ASSERT_TRUE(paste && insertRow);
  // The focus is put into the name box first, so that the click into the page below is a real
  // change of focus.
  auto* name = control<QLineEdit>(&window, QStringLiteral("txtName"));
  name->setFocus();
  QApplication::processEvents();
  QWidget* page = surface->view()->focusProxy();
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return paste->isEnabled() && insertRow->isEnabled(); }, 10000));
  name->setFocus();
  // Leaving the memo turns its popup tools off again. The change comes by way of events, so it is
  // waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paste->isEnabled(); }, 10000));
  EXPECT_FALSE(insertRow->isEnabled());

  // The right click in the text: the menu, read and closed as it shows (no table menu there).
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(30, 20));
  QStringList shown;
  // The menu is looked for as the active popup, and the answer is false as long as none is open.
  // Its texts are copied before it is closed, with separators as dashes and without the marks of
  // the shortcut keys.
  auto readMenu = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* a : menu->actions()) shown << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(u'&'));
    desktoptest::saveScreenshot(menu, QStringLiteral("objects-memo-menu"));
    menu->close();
    return true;
  };
  // The menu may keep the right click from returning until it is closed, so a timer that starts
  // before the click looks for it every 20 milliseconds.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (readMenu()) poll.stop();
  });
  poll.start(20);
  QTest::mouseClick(page, Qt::RightButton, {}, QPoint(30, 20));
  // The menu is opened after a round trip to the page, so its texts are waited for. After that the
  // timer is stopped in any case.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
  poll.stop();
  EXPECT_EQ(shown.mid(0, 3), (QStringList{QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste")}))
      << shown.join(u'|').toStdString();
  // One separator is expected for a click in plain text, where the table's menu is not offered.
  EXPECT_EQ(shown.count(QStringLiteral("-")), 1) << shown.join(u'|').toStdString();
  EXPECT_GE(shown.size(), 9) << shown.join(u'|').toStdString();
}

// The format band of an HTML memo lists the block formats, fonts and sizes once the memo has
// loaded, and its tools follow the caret: bold text checks "Bold", a table cell turns the table
// tools on. The lists show what the caret is in; choosing from them is not there yet.
TEST_F(Objects, TheFormatBandOfAnHtmlMemoFollowsTheCaret) {
  addHtmlMemoDocument(QStringLiteral("<p>Clean <b>the</b> floor</p><table border=\"1\"><tr><td>Mop</td></tr></table>"));
  frmOpenObject window;
  showStored(window);
  CommandBar& bar = *window.commandBar();
  editors::HtmlSurface* surface = readyMemo(window);
  ASSERT_NE(surface, nullptr);
  ListTool* style = bar.listTool(QStringLiteral("Style"));
  ListTool* font = bar.listTool(QStringLiteral("Font"));
  ListTool* size = bar.listTool(QStringLiteral("FontSize"));
  ASSERT_TRUE(style && font && size);
  // The block formats come from the page after it has loaded, so the list is empty at first and is
  // waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return style->items().size() == 16; }, 20000));
  EXPECT_EQ(style->listText(), QLatin1String("Normal"));
  EXPECT_EQ(font->listText(), QLatin1String("Times New Roman"));
  EXPECT_FALSE(font->items().isEmpty());
  EXPECT_EQ(size->items(), editors::htmlFontSizes());
  EXPECT_EQ(size->listText(), QLatin1String("3"));
  // The three lists are locked: they show what the caret is in, but no entry can be chosen.
  for (const char* list : {"Style", "Font", "FontSize"}) EXPECT_TRUE(bar.isLocked(QString::fromLatin1(list))) << list;

  // The user clicks into the text and walks the caret into the bold word.
  QWidget* page = surface->view()->focusProxy();
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->selectedElement().tagName() == QLatin1String("P"); }, 20000));
  QAction* bold = bar.tool(QStringLiteral("Bold"));
  // The caret goes to the start, which is plain text, so that Bold is known to be off before the
  // caret is moved into the bold word.
  QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->isSettled(); }, 20000));
  EXPECT_FALSE(bold->isChecked());
  // "Clean " takes six steps; the seventh puts the caret behind the first letter of "the", which
  // is bold.
  for (int i = 0; i < 7; ++i) QTest::keyClick(page, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bold->isChecked(); }, 20000));
  EXPECT_EQ(style->listText(), QLatin1String("Normal"));
  EXPECT_EQ(font->listText(), QLatin1String("Times New Roman"));
  EXPECT_EQ(size->listText(), QLatin1String("3"));
  // The caret is in the paragraph and not in the table, so the table tools are still off.
  EXPECT_FALSE(GPROC::gfuncEditorToolEnabled(bar, QStringLiteral("InsertRow")));
  desktoptest::saveScreenshot(&window, QStringLiteral("objects-html-field"));

  // Into the table's cell and back to the start of the paragraph.
  QAction* insertRow = bar.tool(QStringLiteral("InsertRow"));
  // The end of the document lies in the table's only cell, so this one key takes the caret out of
  // the paragraph and into the table.
  QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return insertRow->isEnabled(); }, 20000));
  EXPECT_FALSE(bold->isChecked());
  // Going back the other way checks that the table tools are turned off again and not only on.
  QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !insertRow->isEnabled(); }, 20000));
  EXPECT_FALSE(bold->isChecked());
  // Walking the caret is no change, nor is the page's own rewriting of the stored table.
  EXPECT_FALSE(window.hasChanges());
}

// A memo whose page process dies says so in its place, keeps what was typed, stores nothing by
// itself, and reloaded from its Reload button edits on with the text it kept.
TEST_F(Objects, AMemoWhosePageProcessDiesKeepsItsTextAndReloads) {
  addHtmlMemoDocument();
  answerMessages();
  frmOpenObject window;
  showStored(window);
  editors::HtmlSurface* surface = readyMemo(window);
  ASSERT_NE(surface, nullptr);
  QWidget* page = surface->view()->focusProxy();
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->selectedElement().tagName() == QLatin1String("P"); }, 20000));
  QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
  // The text is typed at the start, in front of the stored one, and waited for in the surface's
  // own copy. That copy is what is left once the process is gone.
  QTest::keyClicks(page, QStringLiteral("Mop "));
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->bodyHtml().contains(QLatin1String("Mop Clean")); }, 20000))
      << surface->bodyHtml().toStdString();

  const qint64 pid = surface->view()->page()->renderProcessPid();
  // The number has to be above 0 before it is used: kill with 0 would send the signal to the
  // test's own process group.
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  // The end of the other process is reported through an event, so the surface learns of it only
  // after a while.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !surface->isAlive(); }, 20000));
  auto* panel = surface->findChild<QWidget*>(QStringLiteral("pnlSurfaceStopped"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  auto* said = surface->findChild<QLabel*>(QStringLiteral("lblSurfaceStopped"));
  EXPECT_TRUE(said->text().contains(QLatin1String("nothing has been saved"))) << said->text().toStdString();
  desktoptest::saveScreenshot(&window, QStringLiteral("objects-html-field-stopped"));
  // The stored text is still the first one. The loss of the page neither saves what was typed nor
  // empties the memo.
  EXPECT_EQ(load().get(QStringLiteral("Description")).toString(), QStringLiteral("<p>Clean the floor</p>"));
  EXPECT_TRUE(window.hasChanges());  // the typed text is kept, not lost
  // The format tools find no page and do nothing.
  press(*window.commandBar(), QStringLiteral("HTMLFormat"), QStringLiteral("Bold"));

  // The surface holds the text it last got from the page and has to give it to the new one, as the
  // typed word shows after the wait.
  click(surface, QStringLiteral("cmdSurfaceReload"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface->isReady() && surface->isSettled(); }, 60000));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(surface->bodyHtml().contains(QLatin1String("Mop Clean"))) << surface->bodyHtml().toStdString();
  // The save goes through the same tool as usual, to show that the reloaded memo is a full part of
  // the window again.
  press(*window.commandBar(), QStringLiteral("ObjectToolbar"), QStringLiteral("Save"));
  const QString stored = load().get(QStringLiteral("Description")).toString();
  EXPECT_TRUE(stored.contains(QLatin1String("Mop Clean the floor"))) << stored.toStdString();
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
}

TEST(LineDiff, PairsCommonLinesAndMarksTheRest) {
  using objectwindow::DiffLine;
  struct Case {
    const char* name;
    QString first, second;
    QList<int> kinds;  // DiffLine::Kind per line
  };
  // Short names for the kinds, so that each case below reads as one row of its expected result.
  const int S = DiffLine::Same, R = DiffLine::Removed, A = DiffLine::Added, C = DiffLine::Changed;
  // The first case shows that both kinds of line break are taken and that a break at the end does
  // not add an empty line. In the last one "a" moves from the top to the bottom: "b" and "c" are
  // paired, so "a" is removed once and added once.
  for (const Case& c : {
           Case{"identical, line breaks of either kind", "a\r\nb\r\n", "a\nb", {S, S}},
           Case{"one line changed in the middle", "a\nb\nc", "a\nx\nc", {S, C, S}},
           Case{"lines added at the end and removed at the start", "a\nb", "b\nc\nd", {R, S, A, A}},
           Case{"empty against text", "", "a\nb", {A, A}},
           Case{"a moved line counts once removed, once added", "a\nb\nc", "b\nc\na", {R, S, S, A}},
       }) {
    const auto first = objectwindow::textLines(c.first), second = objectwindow::textLines(c.second);
    const std::vector<DiffLine> diff = objectwindow::lineDiff(first, second);
    QList<int> kinds;
    // A line that exists on one side only has a negative index on the other, so both are tested
    // before the texts are compared.
    for (const DiffLine& d : diff) {
      kinds << d.kind;
      // Every line names lines that exist, and equal ones only where they are the same.
      if (d.left >= 0 && d.right >= 0 && d.kind == DiffLine::Same) EXPECT_EQ(first[d.left], second[d.right]) << c.name;
    }
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

// Adds a second version to the fixture's document and runs the comparison commands on the history
// list. The result comes back as plain texts, which lets the tests compare whole windows.
class Versions : public Objects {
 protected:
  // A document with a second version, listed in its history, both versions selected.
  void SetUp() override {
    Objects::SetUp();
    // A skip in the base class leaves only the base's SetUp. Without this line the document would
    // be added although there is no installation.
    if (IsSkipped()) return;
    doc_ = addDocument(QStringLiteral("D7"), QStringLiteral("Cleaning"));
    doc_.call(QStringLiteral("AddVersion"));
    QDir().mkpath(TOV::logOn().DocumentPath);
  }
  // Stores a file name on each version, newest first, as the history lists them.
  void attach(const QString& newest, const QString& oldest) {
    ado::Connection cn(TOV::logOn().ConnectionString);
    ado::Recordset rs;
    // Both versions carry the number of the first as their parent. The newest comes first, so the
    // names are given out in the order in which the list shows the versions.
    rs.Open(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = %1 ORDER BY Version DESC").arg(seq_), cn);
    QStringList names{newest, oldest};
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i)
      cn.Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"),
                 {names.value(i), rs.value(QStringLiteral("SeqNumber"))});
  }
  static void write(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(TOV::logOn().DocumentPath).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Runs the command on the selected rows; the comparison window's lines, when it opened.
  QStringList compare(const char* tool, int selected = 2) {
    frmObjectList list;
    loadList(list, doc_, frmObjectList::History, 5);
    EXPECT_EQ(list.rowCount(), 2);
    // Selecting adds to the selection, so two turns leave both versions selected and one turn
    // leaves a single one.
    for (int r = 0; r < selected && r < list.rowCount(); ++r) selectShown(list, r);
    QStringList shown;
    onModal(QStringLiteral("frmCompareText"), [&](QWidget* w) {
      auto* window = static_cast<frmCompareText*>(w);
      for (int r = 0; r < window->grid()->rowCount(); ++r) {
        // A line that exists in one text only may have no cell on the other side, so a missing
        // cell is read as empty. The texts of the two versions stand in columns 1 and 3.
        const auto text = [&](int c) { return window->grid()->item(r, c) ? window->grid()->item(r, c)->text() : QString(); };
        shown << text(1) + QStringLiteral(" | ") + text(3);
      }
      // The number of differences is added as the last entry. An empty result therefore means that
      // the window did not open at all.
      shown << QString::number(window->differences());
      if (screenshot_) desktoptest::saveScreenshot(window, QStringLiteral("objects-compare-versions"));
      window->close();
    });
    list.mprocRunTool(QLatin1String(tool));
    // This also drops message handlers that the caller had set, so a test has to arm its answers
    // again before each comparison.
    desktoptest::cancelModalHandlers();
    return shown;
  }
  TOV::Obj doc_;
  bool screenshot_ = false;
};

TEST_F(Versions, CompareDocumentsShowsTheTwoDataTextsLineByLine) {
  // The data text: fifteen labelled lines in five blocks, each line closed by CR LF.
  const QString text = frmObjectList::msfuncGetDocumentData(load());
  // The text ends with a line break, so the split gives one empty piece more at the end. That
  // piece is the twentieth.
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 20) << text.toStdString();  // 15 lines, 4 empty ones, and the end
  EXPECT_EQ(lines[0], QStringLiteral("Id: D7"));
  EXPECT_EQ(lines[1], QStringLiteral("Name: Cleaning"));
  EXPECT_EQ(lines[2], QStringLiteral("Version: 1"));
  EXPECT_TRUE(lines[5].isEmpty());
  EXPECT_EQ(lines[15], QStringLiteral("File: "));
  EXPECT_TRUE(lines[16].isEmpty());
  EXPECT_TRUE(lines[19].isEmpty());

  // Only this test asks for a picture of the comparison; the others leave the flag at false.
  screenshot_ = true;
  const QStringList shown = compare("CompareDocuments");
  ASSERT_FALSE(shown.isEmpty());
  // Newest first: version 2 against version 1; their Id lines agree.
  EXPECT_EQ(shown[0], QStringLiteral("Id: D7 | Id: D7"));
  EXPECT_TRUE(shown.contains(QStringLiteral("Version: 2 | Version: 1"))) << shown.join(u'\n').toStdString();
  // The version number always differs between the two, so there is at least one difference.
  EXPECT_GE(shown.last().toInt(), 1);

  // One selected version is refused with the documents' text; nothing opens.
  answerMessages();
  // With one row selected the command tells the user what it needs and opens no window, so no
  // lines come back.
  EXPECT_TRUE(compare("CompareDocuments", 1).isEmpty());
  EXPECT_EQ(messages_, QStringList{QStringLiteral("You must select 2 documents")});
}

// Old binary Word files are read by their own reader: the two versions' paragraphs line by line.
TEST_F(Versions, CompareAttachmentsReadsOldWordFiles) {
  // A carriage return ends a paragraph in these files, so each of them becomes a line of the
  // comparison.
  write(QStringLiteral("v2.doc"), samples::doc(QStringLiteral("Reinigung der Halle\rzweimal pro Woche\r")));
  write(QStringLiteral("v1.doc"), samples::doc(QStringLiteral("Reinigung der Halle\reinmal pro Woche\r"), true));
  attach(QStringLiteral("v2.doc"), QStringLiteral("v1.doc"));
  const QStringList shown = compare("CompareAttachments");
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.first(), QStringLiteral("Reinigung der Halle | Reinigung der Halle"));
  EXPECT_TRUE(shown.contains(QStringLiteral("zweimal pro Woche | einmal pro Woche"))) << shown.join(u'\n').toStdString();
  // The first paragraph agrees and the second does not, which makes one difference.
  EXPECT_EQ(shown.last(), QStringLiteral("1"));
}

TEST_F(Versions, CompareAttachmentsComparesTheTextsOfFilesOfTheSameKind) {
  // The two files have one line in common and one that differs, and the codes around them must not
  // appear in the comparison.
  write(QStringLiteral("v2.rtf"), "{\\rtf1\\ansi Clean the hall\\par Twice a week\\par}");
  write(QStringLiteral("v1.rtf"), "{\\rtf1\\ansi Clean the hall\\par Once a week\\par}");
  attach(QStringLiteral("v2.rtf"), QStringLiteral("v1.rtf"));
  const QStringList shown = compare("CompareAttachments");
  // The list is compared as a whole: two lines and then the count of 1. An empty line from the
  // last paragraph mark would show up here.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Clean the hall | Clean the hall"),
                                QStringLiteral("Twice a week | Once a week"), QStringLiteral("1")}));

  struct Case {
    const char* newest;
    const char* oldest;
    QString message;
  };
  // The name differs from the other version's only in the case of its ending, and it is still
  // refused as another kind of file.
  write(QStringLiteral("v1.RTF"), "{\\rtf1 x}");
  // The length is given, because the zero byte in the middle would otherwise end the text after
  // one character. That byte is what makes the content no text.
  write(QStringLiteral("a.bin"), QByteArray("x\0y", 3));
  write(QStringLiteral("b.bin"), "plain");
  // The cases are pairs that cannot be compared: unlike endings, two links, a link against a file,
  // a missing file, a path out of the folder, content that is no text, and a version without a
  // file. Each has to end in one message and no window.
  for (const Case& c : {
           Case{"v2.rtf", "v1.RTF", QStringLiteral("The two attachments must have the same documenttype")},
           Case{"http://example.org/a", "http://example.org/a", QStringLiteral("The two hyperlinks are identical")},
           Case{"http://example.org/a", "http://example.org/b", QStringLiteral("The two hyperlinks are different")},
           Case{"http://example.org/a", "v1.rtf", QStringLiteral("The two attachments must have the same documenttype")},
           Case{"gone.rtf", "v1.rtf", QStringLiteral("File '%1' does not exist")},
           Case{"../v1.rtf", "v1.rtf", QStringLiteral("File '%1' does not exist")},
           Case{"a.bin", "b.bin", QStringLiteral("The file 'a.bin' holds no text that can be compared")},
           Case{"", "v1.rtf", QStringLiteral("The document '%1' does not have a file attached to it.")},
       }) {
    SCOPED_TRACE(c.newest);
    messages_.clear();
    answerMessages();  // the comparison drops the handlers it leaves behind
    // The names are stored anew for each case, and compare loads its list afterwards, so it reads
    // the names of this case.
    attach(QLatin1String(c.newest), QLatin1String(c.oldest));
    EXPECT_TRUE(compare("CompareAttachments").isEmpty());
    ASSERT_EQ(messages_.size(), 1);
    // The marker stands for a name or path that the case does not fix. The text around it is
    // escaped and joined with a pattern for any text, and both ends are tied down, so the whole
    // message has to match.
    QStringList parts = c.message.split(QStringLiteral("%1"));
    for (QString& part : parts) part = QRegularExpression::escape(part);
    const QString pattern = parts.join(QStringLiteral(".+"));
    EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(messages_.first()).hasMatch())
        << messages_.first().toStdString();
  }
}
