// The HTML editor window on files and workflow steps, offscreen on a new installation logged on
// as the administrator: loading and saving (encodings, the resources folder, the HEAD), step
// texts and their shipped defaults, the close prompt, pictures, the context menu and printing.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>
#include <csignal>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/tests/surfacedriver.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/testing/fixtures.h"

using desktoptest::Installation;
using desktoptest::MessageBoxes;

namespace {

// Builds a connection of its own for each call from the connection string of the logged-on state,
// so it can be used only after SetUp has logged on.
ado::Connection data() { return ado::Connection(TOV::logOn().ConnectionString); }

// A missing file, a folder and an empty file all give an empty array, so tests that need the file
// to exist ask QFileInfo::exists as well.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folder first, since a new installation need not have it, and replaces what
// the file held. The file is closed when the helper returns, so the editor can read it at once.
// The ASSERT leaves this helper only; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

bool isUtf8(const QByteArray& bytes) {
  // Stateless makes an incomplete sequence at the end of the bytes an error. Without it the
  // decoder would keep the rest for a next call and report nothing.
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() only returns a lazy result; the conversion to QString does the work. The variable
  // must therefore keep its explicit type, because with auto hasError() would be asked before a
  // byte was decoded.
  const QString ignored = d.decode(bytes);
  return !d.hasError();
}

// The rows are read in both directions: stored to shown and shown back to stored. A source is
// replaced only where the lower-case folder name starts a path, as after a quote, a blank or at
// the start of the text. A capital letter, a letter before the name, or a slash or backslash
// before it leaves the text alone, so in those rows both columns are equal.
TEST(ResourcePaths, ResourcesSourcesAreShownFromTheFolderAndStoredBack) {
  const QString url = editors::resourcesUrl(QStringLiteral("/opt/sorvani/resources/"));
  EXPECT_EQ(url, QLatin1String("file:///opt/sorvani/resources/"));
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {R"(<img src="resources\a.gif">)", R"(<img src="file:///opt/sorvani/resources/a.gif">)"},
      {R"(<img src="Resources\a.gif">)", R"(<img src="Resources\a.gif">)"},
      {R"(<img src="xresources\a.gif">)", R"(<img src="xresources\a.gif">)"},
      {R"(<img src="/srv/pictures/resources\a.gif">)", R"(<img src="/srv/pictures/resources\a.gif">)"},
      {R"(<img src="C:\data\resources\a.gif">)", R"(<img src="C:\data\resources\a.gif">)"},
      {R"(resources\a.gif and resources\b.css)", "file:///opt/sorvani/resources/a.gif and file:///opt/sorvani/resources/b.css"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(editors::showResources(QString::fromUtf8(c.stored), url), QString::fromUtf8(c.shown));
    EXPECT_EQ(editors::storeResources(QString::fromUtf8(c.shown), url), QString::fromUtf8(c.stored));
    // Without a resources folder nothing changes, the other slashes of a document least of all.
    EXPECT_EQ(editors::resourcesUrl({}), QString());
    // With an empty address the file: sources stay as they are too, so storing without a resources
    // folder does not turn them into relative ones.
    EXPECT_EQ(editors::storeResources(QString::fromUtf8(c.shown), {}), QString::fromUtf8(c.shown));
    EXPECT_EQ(editors::showResources(QString::fromUtf8(c.stored), {}), QString::fromUtf8(c.stored));
  }
}

// Gives each test an installation and at most one editor window at a time. The helpers drive that
// window through its page and command bar, while the results are read back from disk or database,
// apart from the window's own state.
class HtmlFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log-on comes first, because the DocumentPath read on the next line belongs to the
    // logged-on state.
    inst_.logOnAsAdmin();
    QDir().mkpath(TOV::logOn().DocumentPath);
  }
  void TearDown() override {
    // Handlers still waiting for a dialog are dropped before the window goes, so none can act on a
    // dialog that appears later, with captures from a test that has ended.
    desktoptest::cancelModalHandlers();
    // The window goes before the fixture's objects, as a workflow step or form it was given
    // belongs to them.
    w_.reset();
  }

  QString file(const QString& name) const { return inst_.prefix() + QStringLiteral("/files/") + name; }

  // A window in a mode, loaded as a caller loads it, shown and settled.
  void open(bool isForm, int isText, const std::function<void(frmHTMLEditor&)>& load) {
    // A second call replaces the window, but the new one is built before the old one is destroyed.
    // The mode is set before the load, since a load such as mprocSetWorkflowStep is given the step
    // alone and not which of its texts is meant.
    w_ = std::make_unique<frmHTMLEditor>();
    w_->setIsForm(isForm);
    w_->setIsText(isText);
    w_->resize(1100, 720);
    if (load) load(*w_);
    w_->show();
    // The page loads in another process, so the test has to keep the event loop running until it
    // is there. The focus proxy is the widget inside the view that takes mouse and keys; it can be
    // null at first, and the clicks of the tests go to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().isReady() && s().view()->focusProxy() && w_->isInitialized(); }, 60000));
    settle();
  }
  void openFile(const QString& path, bool isForm = false) {
    open(isForm, 0, [&](frmHTMLEditor& w) { w.mprocSetFileName(path); });
  }
  editors::HtmlSurface& s() { return *w_->designSurface(); }
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().isSettled(); }, 30000));
    // The further 300 ms lets events that follow the settled state, such as updates of tools and
    // flags, run before the test looks at them.
    QTest::qWait(300);
  }
  QVariant js(const QString& script) { return surfacedriver::js(s(), script); }
  QPoint pointIn(const QString& selector) { return surfacedriver::textPoint(s(), selector); }
  void clickInto(const QString& selector) {
    surfacedriver::clickInto(s(), selector);
    settle();
  }
  void tool(const char* name) { w_->commandBar()->tool(QString::fromLatin1(name))->trigger(); }
  // True only if both the computed state and the action shown in the bar say enabled. A false does
  // not tell which of the two said no.
  bool toolEnabled(const char* name) {
    return GPROC::gfuncEditorToolEnabled(*w_->commandBar(), QString::fromLatin1(name)) &&
           w_->commandBar()->tool(QString::fromLatin1(name))->isEnabled();
  }

  // A registration form of the database with one workflow step, and that step.
  QObject* workflowStep() {
    const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 30));
    const auto doc = data()
                         .ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status,"
                                                       " DocumentType, Master, Modified, Created, CreatedBy, ModifiedBy)"
                                                       " VALUES (1, 'F-01', 'Complaint', 1, 1, 1, 0, 1, 0, ?, ?, 'Admin', 'Admin')"
                                                       " RETURNING SeqNumber"),
                                        {stamp, stamp})
                         .toInt();
    data().Execute(QStringLiteral("INSERT INTO TOVWorkflowStep (Document, Name, Step, RejectText) VALUES (?, 'Review', 1, '<p>old</p>')"),
                   {doc});
    app_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    docs_ = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
    form_ = docs_.owned(docs_.call(QStringLiteral("FindObject"), {doc}));
    steps_ = form_.owned(form_.get(QStringLiteral("WorkflowSteps")));
    steps_.call(QStringLiteral("View"), {true});
    return com::toObject(steps_.call(QStringLiteral("GetWorkflowStep"), {1}));
  }
  // Reads the column from the database anew, so a test sees what was stored and not what the step
  // object holds in memory. The column name is put into the SQL text because a name cannot be
  // bound as a parameter; callers pass literals.
  QString stepColumn(const char* column) {
    return data().ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVWorkflowStep WHERE Name = 'Review'").arg(QLatin1String(column))).toString();
  }

  // Declared first and so destroyed last: the window and the objects below are gone before the
  // installation they work on.
  Installation inst_;
  std::unique_ptr<frmHTMLEditor> w_;
  TOV::Obj app_, docs_, form_, steps_;
};

TEST_F(HtmlFiles, ACp1252DocumentShowsItsPictureAndIsSavedAsUtf8WithItsHeadAndRelativeSource) {
  QImage logo(120, 60, QImage::Format_RGB32);
  logo.fill(QColor(200, 30, 30));
  // The name is simply appended, so ResourcesPath has to end in a slash. The same holds for
  // TemplatesPath in the test of the default text.
  ASSERT_TRUE(logo.save(TOV::installation().ResourcesPath + QStringLiteral("logo.png")));
  const QString path = file(QStringLiteral("doc.htm"));
  // "æøõšž€" in Windows-1252.
  writeBytes(path, "<html><head><title>Cleaning</title><style>p { font-family: serif; }</style></head><body>"
                   "<p>\xE6\xF8\xF5\x9A\x9E\x80</p><p><img src=\"resources\\logo.png\"></p></body></html>");
  openFile(path);
  // naturalWidth is 0 until the picture has been loaded, so 120, the width drawn above, shows that
  // the relative source was found in the resources folder.
  EXPECT_TRUE(QTest::qWaitFor([&] { return js(QStringLiteral("document.querySelector('img').naturalWidth")).toInt() == 120; }, 10000));
  EXPECT_TRUE(s().bodyHtml().contains(QStringLiteral("æøõšž€")));
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-html-loaded"));

  w_->mprocSaveDocument();
  const QByteArray saved = bytesOf(path);
  // The bytes written above are not valid UTF-8, as E6 would need a continuation byte and F8 is
  // none. The check therefore fails if the file was left or copied as it was.
  EXPECT_TRUE(isUtf8(saved));
  const QString text = QString::fromUtf8(saved);
  EXPECT_TRUE(text.contains(QStringLiteral("<p>æøõšž€</p>"))) << text.toStdString();
  // The page shows the picture under a file: address, and the save has to turn it back into the
  // relative form with its backslash. An address left in the file would tie the document to this
  // installation's folder.
  EXPECT_TRUE(text.contains(QStringLiteral("src=\"resources\\logo.png\""))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("file:")));
  EXPECT_TRUE(text.contains(QStringLiteral("<title>Cleaning</title>"))) << text.toStdString();
  EXPECT_FALSE(w_->isModified());
}

TEST_F(HtmlFiles, AFormIsSavedAsItsBodyAlone) {
  const QString path = file(QStringLiteral("form.htm"));
  writeBytes(path, "<html><head><title>Form</title></head><body><p>Customer <input name=\"Customer\"></p></body></html>");
  // The form mode alone makes the difference to the test before: there the head with its title is
  // written back, here the text begins with the first element of the body.
  openFile(path, true);
  w_->mprocSaveDocument();
  const QString text = QString::fromUtf8(bytesOf(path));
  EXPECT_TRUE(text.startsWith(QStringLiteral("<p>Customer"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("<title>")));
}

// Saved while the source tab is shown, the file holds the source as edited there; a source that
// is not well formed is not saved.
TEST_F(HtmlFiles, ASaveOnTheSourceTabSavesTheEditedSource) {
  const QString path = file(QStringLiteral("form.htm"));
  writeBytes(path, "<p>Customer <input name=\"Customer\"></p>");
  openFile(path, true);
  // Index 1 is the source tab and index 0 the design view.
  w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"))->setCurrentIndex(1);
  QTest::qWait(100);
  editors::RichTextBox* source = w_->sourceBox();
  // find() selects the match and typing replaces the selection, which sends real key events
  // through the box. The search starts at the top of the source and ignores case. The ASSERT
  // leaves only the lambda, so a text that is not found shows as a failure while the test goes on.
  const auto typeOver = [&](const QString& from, const QString& to) {
    QTextCursor c = source->document()->find(from);
    ASSERT_FALSE(c.isNull());
    source->setTextCursor(c);
    source->setFocus();
    QTest::keyClicks(source, to);
  };
  // The leading blank picks the word in the paragraph; in name="Customer" a quote stands before
  // it. The attribute must come through the save unchanged, as checked below.
  typeOver(QStringLiteral(" Customer"), QStringLiteral(" Client"));
  EXPECT_TRUE(w_->isModified());
  w_->mprocSaveDocument();
  QString text = QString::fromUtf8(bytesOf(path));
  EXPECT_TRUE(text.contains(QStringLiteral("Client"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("name=\"Customer\""))) << text.toStdString();

  // The end tag of the paragraph becomes one of another element, so the paragraph is never closed
  // and the source is no longer well formed.
  typeOver(QStringLiteral("</P>"), QStringLiteral("</B>"));
  {
    MessageBoxes boxes;
    w_->mprocSaveDocument();
    EXPECT_EQ(boxes.texts.size(), 1);
  }
  // The file still holds the text of the first save: the refused one has not written, emptied or
  // shortened it.
  EXPECT_EQ(QString::fromUtf8(bytesOf(path)), text);
}

// A file that is there but cannot be read opens read-only: never saved, never asked about.
TEST_F(HtmlFiles, AFileThatCannotBeReadIsReportedAndOpenedReadOnly) {
  const QString binary = file(QStringLiteral("picture.htm"));
  // The length is given because the text contains a zero byte, at which a constructor without a
  // length would stop. It is three characters for the tag and five bytes after it.
  writeBytes(binary, QByteArray("<p>\x00\x01\x02\x81\x8D", 8));
  const QString folder = file(QStringLiteral("folder.htm"));
  // A folder under the name of a document exists but cannot be opened as a file, whoever runs the
  // test. Missing access rights would not stop an administrator of the system.
  QDir().mkpath(folder);
  for (const QString& path : {binary, folder}) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray before = bytesOf(path);
    // The recorder has to be there before the file is opened, because the message comes during the
    // load. It lives to the end of the pass, so the count of 1 checked last also covers the click,
    // the save and the exit.
    MessageBoxes boxes(QStringLiteral("OK"));
    openFile(path);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains(path)) << boxes.texts.first().toStdString();
    EXPECT_TRUE(w_->isReadOnly());
    EXPECT_FALSE(toolEnabled("Save"));
    QTest::mouseClick(s().view()->focusProxy(), Qt::LeftButton, {}, QPoint(30, 30));
    settle();
    w_->mprocSaveDocument();
    tool("Exit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w_->isVisible(); }, 5000));
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(bytesOf(path), before);
  }
}

TEST_F(HtmlFiles, ASaveThatFailsTwiceIsReportedAndKeepsTheChanges) {
  // The folder is never created, so the document opens as a new one that can be edited, unlike a
  // file that exists but cannot be read, and each attempt to write it fails.
  const QString path = inst_.prefix() + QStringLiteral("/no such folder/doc.htm");
  openFile(path);
  s().setBodyHtml(QStringLiteral("<p>New text</p>"));
  settle();
  clickInto(QStringLiteral("p"));
  ASSERT_TRUE(w_->isModified());
  MessageBoxes boxes(QStringLiteral("Yes"));
  w_->mprocSaveDocument();
  // One message for the whole save, however often it was tried inside.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts.first().contains(path)) << boxes.texts.first().toStdString();
  EXPECT_TRUE(w_->isModified());
  // Yes at the close saves, fails again and keeps the window.
  tool("Exit");
  // A fixed wait, because there is no event to wait for when a window is expected to stay open.
  QTest::qWait(300);
  EXPECT_TRUE(w_->isVisible());
  EXPECT_FALSE(QFileInfo::exists(path));
}

// The edited text lives in the render process, so once that has died there is nothing to save.
// Writing what can still be read would replace the document by an empty one.
TEST_F(HtmlFiles, ASaveAfterThePageDiedWritesNothing) {
  const QString path = file(QStringLiteral("crash.htm"));
  writeBytes(path, "<p>Kept as it was</p>");
  const QByteArray before = bytesOf(path);
  openFile(path);
  clickInto(QStringLiteral("p"));
  QTest::keyClicks(s().view()->focusProxy(), QStringLiteral("zz"));
  settle();
  ASSERT_TRUE(w_->isModified());
  const qint64 pid = s().view()->page()->renderProcessPid();
  // kill() takes 0 as the test's own process group and -1 as every process it may signal, so the
  // number must be checked before it is used.
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  // The death is noticed only when the event loop runs. A save before that would still take the
  // page to be alive.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s().isAlive(); }, 10000));
  MessageBoxes boxes(QStringLiteral("OK"));
  w_->mprocSaveDocument();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts.first().contains(QStringLiteral("cannot be saved"))) << boxes.texts.first().toStdString();
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_TRUE(w_->isModified());
}

TEST_F(HtmlFiles, AChangeAsksAtTheCloseAndCancelKeepsTheWindowAndNoTheFile) {
  const QString path = file(QStringLiteral("procedure.htm"));
  writeBytes(path, "<p>First paragraph</p><p>Second paragraph</p>");
  const QByteArray before = bytesOf(path);
  {
    // Unchanged, the window closes without a question.
    MessageBoxes boxes;
    openFile(path);
    EXPECT_FALSE(w_->isModified());
    tool("Exit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w_->isVisible(); }, 5000));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  }
  openFile(path);
  clickInto(QStringLiteral("p"));
  QTest::keyClicks(s().view()->focusProxy(), QStringLiteral("xy"));
  settle();
  auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  // Going to the source tab and back loads the text into the page again, which must not make the
  // document count as unchanged.
  tabs->setCurrentIndex(1);
  QTest::qWait(200);
  tabs->setCurrentIndex(0);
  QTest::qWait(200);
  EXPECT_TRUE(w_->isModified());
  {
    MessageBoxes boxes(QStringLiteral("Cancel"));
    w_->close();
    QTest::qWait(300);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral("The text in the document has changed.")));
    EXPECT_TRUE(boxes.texts.first().endsWith(QStringLiteral("Do you want to save the changes?")));
    EXPECT_TRUE(w_->isVisible());
    // After Cancel the window must be fit for work again, not just visible: tools disabled for the
    // close would leave it useless.
    EXPECT_TRUE(w_->commandBar()->tool(QStringLiteral("Bold"))->isEnabled());
  }
  {
    MessageBoxes boxes(QStringLiteral("No"));
    tool("Exit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w_->isVisible(); }, 5000));
    EXPECT_EQ(boxes.texts.size(), 1);
  }
  // Compares with the bytes from before both openings, so neither the unchanged close nor the
  // answer No has written to the file.
  EXPECT_EQ(bytesOf(path), before);
}

// Kind 2 belongs to RejectText and kind 4 to ApproveText. Each save must leave the other column as
// it was: in the second pass that is <p>Text 2</p>, stored by the first.
TEST_F(HtmlFiles, StepTextsAreStoredInTheirStepByKind) {
  QObject* step = workflowStep();
  ASSERT_NE(step, nullptr);
  const struct {
    int isText;
    const char* column;
    const char* other;
  } cases[] = {{2, "RejectText", "ApproveText"}, {4, "ApproveText", "RejectText"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.isText);
    const QString other = stepColumn(c.other);
    open(true, c.isText, [&](frmHTMLEditor& w) { w.mprocSetWorkflowStep(step); });
    // Only RejectText was filled when the step was created, so only kind 2 has a known text to
    // show.
    if (c.isText == 2) EXPECT_EQ(s().bodyHtml(), QLatin1String("<p>old</p>"));
    s().setBodyHtml(QStringLiteral("<p>Text %1</p>").arg(c.isText));
    settle();
    w_->mprocSaveDocument();
    EXPECT_EQ(stepColumn(c.column), QStringLiteral("<p>Text %1</p>").arg(c.isText));
    EXPECT_EQ(stepColumn(c.other), other);
    EXPECT_FALSE(w_->isModified());
  }
}

TEST_F(HtmlFiles, TheDefaultTextComesFromTheShippedTemplateOfTheLanguage) {
  const QString templates = TOV::installation().TemplatesPath;
  for (const QString& name : QDir(fixture::resourceDir() + QStringLiteral("/templates")).entryList({QStringLiteral("*.htm")}))
    QFile::copy(fixture::resourceDir() + QStringLiteral("/templates/") + name, templates + name);
  QObject* step = workflowStep();
  // The language is part of the template's file name: da gives ApproveTextda.htm. It is set after
  // the log-on, which the fixture has done, and before the window opens.
  TOV::StateOwner::writer().logOn().LanguageName = QStringLiteral("da");
  open(true, 1, [&](frmHTMLEditor& w) { w.mprocSetWorkflowStep(step); });
  EXPECT_TRUE(toolEnabled("InsertDefaultText"));
  tool("InsertDefaultText");
  settle();
  EXPECT_TRUE(s().bodyHtml().contains(QStringLiteral("Registreringen er godkendt"))) << s().bodyHtml().toStdString();
  EXPECT_TRUE(w_->isModified());
  // Saved into the step, never into the template.
  const QByteArray shipped = bytesOf(templates + QStringLiteral("ApproveTextda.htm"));
  w_->mprocSaveDocument();
  EXPECT_TRUE(stepColumn("ApproveText").contains(QStringLiteral("Registreringen er godkendt")));
  EXPECT_EQ(bytesOf(templates + QStringLiteral("ApproveTextda.htm")), shipped);

  // A missing template, and a language name that is no bare name, leave the document.
  s().setBodyHtml(QStringLiteral("<p>Mine</p>"));
  settle();
  QFile::remove(templates + QStringLiteral("ApproveTextda.htm"));
  // The first language is a proper name whose file has just been removed. The second would lead
  // out of the templates folder, and it is answered with the same message, which shows the name as
  // it was given.
  for (const char* language : {"da", "../x"}) {
    SCOPED_TRACE(language);
    TOV::StateOwner::writer().logOn().LanguageName = QString::fromLatin1(language);
    MessageBoxes boxes(QStringLiteral("OK"));
    // Called directly and not through the tool, so the check does not depend on whether the tool
    // is enabled for such a language.
    w_->mprocInsertDefaultText();
    settle();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("The file '%1ApproveText%2.htm' does not exist").arg(templates, QLatin1String(language)));
    EXPECT_EQ(s().bodyHtml(), QLatin1String("<p>Mine</p>"));
  }
}

// Both files are called "a b.png" and differ in folder and colour. The stored name is PIC, the
// document's number and the name without its blank; a name already taken gets a counter after the
// number. For number 7 that is PIC7ab.png and then PIC7(1)ab.png.
TEST_F(HtmlFiles, TwoPicturesOfOneNameAreStoredApartAndShown) {
  const QString path = file(QStringLiteral("pictures.htm"));
  writeBytes(path, "<p>Pictures</p>");
  QObject* step = workflowStep();
  ASSERT_NE(step, nullptr);
  const std::int32_t seq = com::longOf(form_.get(QStringLiteral("SeqNumber")));
  QStringList chosen;
  for (const auto& [folder, color] : {std::pair{"one", Qt::red}, std::pair{"two", Qt::blue}}) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(color);
    const QString p = file(QLatin1String(folder) + QStringLiteral("/a b.png"));
    QDir().mkpath(QFileInfo(p).absolutePath());
    ASSERT_TRUE(picture.save(p));
    chosen << p;
  }
  open(false, 0, [&](frmHTMLEditor& w) {
    // The window is given the document as well as the file, because the stored names carry that
    // document's SeqNumber.
    w.mprocSetObject(form_.get());
    w.mprocSetFileName(path);
  });
  clickInto(QStringLiteral("p"));
  for (const QString& p : chosen) {
    // Set up before the tool is triggered, as the dialog is modal and the trigger does not return
    // until it is closed. The path is captured by value, since the handler runs later from the
    // event loop.
    desktoptest::onModal(QStringLiteral("commondialog"), [p](QWidget* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      dialog->setDirectory(QFileInfo(p).absolutePath());
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(p).fileName());
      // The dialog reads its directory on a thread of its own.
      EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->selectedFiles() == QStringList{p}; }, 10000));
      // accept() is protected in QFileDialog, so it is called by name through the meta object.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    tool("InsertPicture");
    settle();
  }
  const QDir documents(TOV::logOn().DocumentPath);
  const QString first = documents.filePath(QStringLiteral("PIC%1ab.png").arg(seq));
  const QString second = documents.filePath(QStringLiteral("PIC%1(1)ab.png").arg(seq));
  ASSERT_TRUE(QFileInfo::exists(first));
  ASSERT_TRUE(QFileInfo::exists(second));
  // The colours tell which picture is in which file. Had the second overwritten the first, this
  // one would be blue.
  EXPECT_EQ(QImage(first).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(QImage(second).pixelColor(0, 0), QColor(Qt::blue));
  // Only pictures that have loaded have a width of 40, so the count of 2 also shows that both
  // sources in the page lead to their files.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return js(QStringLiteral("[...document.images].filter(i => i.naturalWidth == 40).length")).toInt() == 2; }, 10000));
  EXPECT_TRUE(s().bodyHtml().contains(QStringLiteral("hspace=\"0\" align=\"baseline\" border=\"0\""))) << s().bodyHtml().toStdString();
}

TEST_F(HtmlFiles, TheContextMenuHasSevenEntriesInAParagraphAndEighteenInACell) {
  const QString path = file(QStringLiteral("menu.htm"));
  writeBytes(path, "<p>Plain paragraph</p><table border=\"1\"><tr><td>Cell one</td><td>Cell two</td></tr></table>");
  openFile(path);
  const struct {
    const char* selector;
    int entries;
    const char* choose;
  } cases[] = {{"p", 7, nullptr}, {"td", 18, "InsertRow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selector);
    clickInto(QString::fromLatin1(c.selector));
    // -1 stands for a menu not seen yet. If no menu is open when the timer fires, the value stays
    // and the wait below fails after its ten seconds.
    int entries = -1;
    QStringList texts;
    // Started before the right click, because a menu can hold the calling code in an event loop of
    // its own until it closes. The timer still fires in that loop.
    QTimer::singleShot(500, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      // Separators are actions of a QMenu too, so they are part of the expected 7 and 18.
      entries = static_cast<int>(menu->actions().size());
      QAction* pick = nullptr;
      for (QAction* a : menu->actions()) {
        texts << a->text();
        // The entry is found by the text of the command bar's tool, so menu and bar must name the
        // command alike.
        if (c.choose && a->text() == w_->commandBar()->tool(QLatin1String(c.choose))->text()) pick = a;
      }
      if (pick) {
        menu->setActiveAction(pick);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        // An open popup takes the mouse and keys, so it has to be closed before the next pass can
        // click into the page.
        menu->close();
      }
    });
    const QPoint at = pointIn(QString::fromLatin1(c.selector));
    QTest::mouseClick(s().view()->focusProxy(), Qt::RightButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries >= 0; }, 10000));
    EXPECT_EQ(entries, c.entries) << texts.join(u'|').toStdString();
    settle();
    if (c.choose) {
      EXPECT_TRUE(texts.contains(QStringLiteral("Make 2D")));
      // The table was written with one row, so two show that the chosen entry was carried out and
      // not merely listed.
      EXPECT_TRUE(QTest::qWaitFor([&] { return js(QStringLiteral("document.querySelectorAll('tr').length")).toInt() == 2; }, 5000));
    }
  }
}

TEST_F(HtmlFiles, TheFormatListsSetFontSizeAndStyle) {
  const struct {
    const char* text;
    int size;
  } sizes[] = {{"4", 4}, {"5pt", 5}, {" 2.6 x", 3}, {"big", 0}, {"", 0}};
  // Leading blanks are skipped, text after the number is ignored and fractions are rounded: " 2.6
  // x" gives 3. Text without a number at its start, and empty text, give 0.
  for (const auto& c : sizes) EXPECT_EQ(frmHTMLEditor::leadingNumber(QString::fromLatin1(c.text)), c.size) << c.text;

  const QString path = file(QStringLiteral("format.htm"));
  writeBytes(path, "<p>Some words to format</p>");
  openFile(path);
  CommandBar& bar = *w_->commandBar();
  for (const char* name : {"Style", "Font", "FontSize"}) EXPECT_FALSE(bar.isLocked(QString::fromLatin1(name))) << name;
  clickInto(QStringLiteral("p"));
  // The whole text is selected, so the style and the size below apply to the paragraph and not
  // just to the place of the caret.
  tool("SelectAll");
  settle();
  auto* style = bar.listTool(QStringLiteral("Style"));
  const int heading = static_cast<int>(style->items().indexOf(QStringLiteral("Heading 1")));
  // indexOf gives -1 for a style that is not in the list. The check stops the test before that is
  // set as the index.
  ASSERT_GE(heading, 0);
  style->setListIndex(heading);
  // The test sends the signal itself, as a choice made by the user would, and passes the tool that
  // holds the chosen index.
  emit bar.listChange(style);
  settle();
  EXPECT_EQ(js(QStringLiteral("document.body.firstElementChild.tagName")).toString(), QLatin1String("H1"));
  auto* size = bar.listTool(QStringLiteral("FontSize"));
  size->setListIndex(static_cast<int>(size->items().indexOf(QStringLiteral("5"))));
  emit bar.listChange(size);
  settle();
  EXPECT_EQ(s().fontSize(), 5);
}

TEST_F(HtmlFiles, PrintingTwoParagraphsToAPdfPrinterGivesBoth) {
  const QString path = file(QStringLiteral("print.htm"));
  writeBytes(path, "<p>Alpha paragraph</p><p>Omega paragraph</p>");
  openFile(path);
  const QString pdf = file(QStringLiteral("out.pdf"));
  bool finished = false;
  // Connected before the print starts, so the end cannot be missed. The flag is set whether
  // printing succeeded or not; the PDF file is what decides.
  QObject::connect(&s(), &editors::HtmlSurface::printFinished, [&](bool) { finished = true; });
  QTimer picker;
  // The print dialog is modal, so the timer must already be running when the tool is triggered. It
  // looks every 20 ms until the dialog is visible, and stops itself before accepting so that it
  // acts once.
  QObject::connect(&picker, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    picker.stop();
    if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
      const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
      if (toFile >= 0) printers->setCurrentIndex(toFile);
    }
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(pdf);
    dialog->accept();
  });
  picker.start(20);
  tool("Print");
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  // The page comes as a picture: both paragraphs are lines of ink, with paper between them.
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf.toStdString()));
  ASSERT_TRUE(doc);
  ASSERT_GE(doc->pages(), 1);
  std::unique_ptr<poppler::page> page(doc->create_page(0));
  // A PDF point is 1/72 inch, so at 72 dots per inch one pixel is one point, which is enough to
  // tell lines of text apart.
  const poppler::image image = poppler::page_renderer().render_page(page.get(), 72, 72);
  ASSERT_TRUE(image.is_valid());
  // This QImage constructor only wraps the pixels of the poppler image. copy() gives the picture
  // memory of its own, so it does not depend on that buffer.
  const QImage picture = QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                                image.bytes_per_row(), QImage::Format_ARGB32)
                             .copy();
  int lines = 0;
  bool inLine = false;
  // A row has ink if one of its pixels is darker than half grey, and a line is counted where ink
  // follows paper. With ink in rows 40 to 50 and 70 to 80 the count rises at 40 and at 70, giving
  // 2. A lost paragraph would give 1, and two paragraphs run together without a gap would too.
  for (int y = 0; y < picture.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < picture.width() && !ink; ++x) ink = qGray(picture.pixel(x, y)) < 128;
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  EXPECT_EQ(lines, 2);
}

// Document files of HTML open in the built-in editor when the setting asks for it or the file is
// a form, read-only ones on their copy; others go to the system's program.
TEST_F(HtmlFiles, DocumentFilesOpenInTheEditorWithTheSettingOrAsFormsAndElseInTheSystemsProgram) {
  QList<QUrl> opened;
  // Addresses meant for the system's program are collected in the list, so no program is started
  // and they can be counted.
  desktoptest::captureOpenedUrls(opened);
  const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 30));
  const auto folder = data()
                          .ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer,"
                                                        " Created, CreatedBy, Modified, ModifiedBy)"
                                                        " VALUES (1, 'Complaints', 2, 1, 1, ?, 'Admin', ?, 'Admin') RETURNING SeqNumber"),
                                         {stamp, stamp})
                          .toInt();
  const auto doc = data()
                       .ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType,"
                                                     " Master, Modified, Created, CreatedBy, ModifiedBy, DocumentFile)"
                                                     " VALUES (?, 'C-01', 'Complaint', 1, 1, 1, 0, 1, 0, ?, ?, 'Admin', 'Admin', 'complaint.htm')"
                                                     " RETURNING SeqNumber"),
                                      {folder, stamp, stamp})
                       .toInt();
  // The record holds the bare file name, and the file itself lies in the document folder of the
  // logged-on state.
  const QString stored = QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("complaint.htm"));
  writeBytes(stored, "<p>Customer</p>");
  app_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
  docs_ = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
  const TOV::Obj d = docs_.owned(docs_.call(QStringLiteral("FindObject"), {doc}));
  // The same document is used in every row, so the results differ only by the setting, the
  // read-only flag and the form kind. A form opens in the editor although the setting is off, and
  // only there does the window report a dynamic form.
  const struct {
    const char* what;
    bool setting, readOnly;
    GPROC::HtmlFormKind form;
    bool inEditor, dynamic;
  } cases[] = {
      {"setting off", false, false, GPROC::NoForm, false, false},
      {"setting on", true, false, GPROC::NoForm, true, false},
      {"read with the setting on", true, true, GPROC::NoForm, true, false},
      {"a form of a dynamic folder", false, false, GPROC::Form, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TOV::StateOwner::writer().application().UseJXEHTMLEditor = c.setting;
    opened.clear();
    // Set anew in each pass, so if no editor appears shown stays false and nothing is left from
    // the pass before.
    bool shown = false, readOnly = false, form = false, dynamic = false, saveEnabled = false;
    QString file;
    // The window is open only while the call below runs, so its state is copied out here. Exit at
    // the end closes it, as the call would otherwise wait for the user.
    desktoptest::onModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* w) {
      auto* editor = static_cast<frmHTMLEditor*>(w);
      shown = true;
      readOnly = editor->isReadOnly();
      form = editor->isForm();
      dynamic = editor->isDynamicForm();
      file = editor->fileName();
      saveEnabled = GPROC::gfuncEditorToolEnabled(*editor->commandBar(), QStringLiteral("Save"));
      editor->commandBar()->tool(QStringLiteral("Exit"))->trigger();
    });
    EXPECT_TRUE(GPROC::gprocOpenDocumentFile(d, c.readOnly, c.form));
    // With the setting off no editor appears and the handler is still waiting. It refers to
    // variables of this pass, so it must be dropped before they go.
    desktoptest::cancelModalHandlers();
    EXPECT_EQ(shown, c.inEditor);
    EXPECT_EQ(opened.size(), c.inEditor ? 0 : 1);
    if (!c.inEditor) continue;
    EXPECT_EQ(readOnly, c.readOnly);
    EXPECT_EQ(saveEnabled, !c.readOnly);
    EXPECT_EQ(form, c.form != GPROC::NoForm);
    EXPECT_EQ(dynamic, c.dynamic);
    // A writable document is opened from its stored file. The read-only one must have another
    // path, as it is shown from a copy.
    EXPECT_EQ(file == stored, !c.readOnly) << file.toStdString();
  }
  // Ends the collecting while the list is still there, because it is a local variable of this
  // test.
  desktoptest::stopOpeningUrls();
}

}  // namespace
