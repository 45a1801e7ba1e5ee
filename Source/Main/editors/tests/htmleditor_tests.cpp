// The HTML editor window offscreen on a new installation, logged on as the administrator: its
// modes, the tools its first paint and the design surface's state set, its tabs and status band.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/tests/surfacedriver.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"

using desktoptest::Installation;

namespace {

// Tests the HTML editor window through its real parts: the command bar, the tabs for design,
// source and preview, the status band and the web page of the design surface. Most tests call
// open(), which shows a window in the wanted mode and loads this body, and then act on it by
// clicks, tools or tab changes. The page works asynchronously, so a test waits until the surface
// has settled before it reads tool states, and calls flushBody() before it reads bodyHtml(). The
// later tests rely on this text: its one paragraph and its two cells, "Cell one" and "Cell two".
const QString kBody = QStringLiteral("<h2>Procedure</h2><p>First paragraph of the procedure.</p>"
                                     "<table border=\"1\"><tr><td>Cell one</td><td>Cell two</td></tr></table>");

// Holds an installation and one window for each test. The window is declared after the
// installation, so it is destroyed first, while the database it works on is still there.
class HtmlEditor : public ::testing::Test {
 protected:
  void SetUp() override { inst_.logOnAsAdmin(); }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // A window in a mode, shown, with the body set through its surface.
  void open(bool isForm, int isText) {
    w_ = std::make_unique<frmHTMLEditor>();
    // The mode is set before show(), because the first paint sets the tools from it.
    w_->setIsForm(isForm);
    w_->setIsText(isText);
    w_->resize(1100, 720);
    w_->show();
    editors::HtmlSurface& s = *w_->designSurface();
    // Waits for the focus proxy as well as the page: it is the child widget of the web view that
    // takes the input, and it appears only some time after the view is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isReady() && s.view()->focusProxy(); }, 60000));
    s.setBodyHtml(kBody);
    // The body is set asynchronously; a click before the surface has settled could land on the old
    // content. The short wait afterwards lets the tool states follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isSettled(); }, 30000));
    QTest::qWait(200);
  }
  bool enabled(const char* tool) { return GPROC::gfuncEditorToolEnabled(*w_->commandBar(), QString::fromLatin1(tool)); }
  QVariant js(const QString& script) { return surfacedriver::js(*w_->designSurface(), script); }
  // A click into the first character of the element, as a person puts the caret there.
  void clickInto(const QString& selector) { surfacedriver::clickInto(*w_->designSurface(), selector); }
  QString pane(const char* name) {
    auto* label = w_->findChild<QStatusBar*>(QStringLiteral("HTMLEditorStatusBar"))->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing pane gives a text that no check expects, so the failure shows its cause and no
    // null label is read.
    return label ? label->text() : QStringLiteral("<none>");
  }

  Installation inst_;
  std::unique_ptr<frmHTMLEditor> w_;
};

TEST_F(HtmlEditor, TheModeSetsTheToolsOfItsFirstPaint) {
  const struct {
    const char* mode;
    bool isForm;
    int isText;
    bool check, previewStep, insertField, insertDefaultText;
  } cases[] = {
      {"document", false, 0, true, true, false, false},
      {"form", true, 0, true, true, true, false},
      {"approval text", true, 1, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each round replaces the window of the round before, so the modes are checked on fresh
    // windows and not on one that is switched over.
    open(c.isForm, c.isText);
    EXPECT_TRUE(w_->isInitialized());
    EXPECT_EQ(enabled("Check"), c.check);
    EXPECT_EQ(enabled("PreviewStep"), c.previewStep);
    EXPECT_EQ(enabled("InsertField"), c.insertField);
    EXPECT_EQ(enabled("InsertDefaultText"), c.insertDefaultText);
    // The form check runs: its tool is enabled as the mode says.
    EXPECT_EQ(w_->commandBar()->tool(QStringLiteral("Check"))->isEnabled(), c.check);
  }
}

TEST_F(HtmlEditor, TheCaretInACellTurnsTheTableToolsOnAndInAParagraphOff) {
  open(false, 0);
  CommandBar& bar = *w_->commandBar();
  // Takes the first match, which is "Cell one".
  clickInto(QStringLiteral("td"));
  for (const char* t : {"InsertRow", "DeleteCol", "MergeCells", "SplitCell"}) {
    EXPECT_TRUE(bar.tool(QString::fromLatin1(t))->isEnabled()) << t;
  }
  EXPECT_TRUE(enabled("TableProperties"));
  clickInto(QStringLiteral("p"));
  for (const char* t : {"InsertRow", "DeleteCol", "MergeCells", "SplitCell", "CellProperties"})
    EXPECT_FALSE(enabled(t)) << t;
  EXPECT_TRUE(bar.tool(QStringLiteral("Bold"))->isEnabled());
  // A click on Bold goes through the command layer; the check mark follows at once.
  bar.tool(QStringLiteral("Bold"))->trigger();
  // The command runs in the page and its new state comes back later, so the check mark can be read
  // only after the surface has settled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w_->designSurface()->isSettled(); }, 30000));
  QTest::qWait(200);
  EXPECT_TRUE(bar.tool(QStringLiteral("Bold"))->isChecked());
  // The caret is still in the paragraph, whose style is listed under this name; in the heading it
  // would be another one.
  EXPECT_EQ(bar.listTool(QStringLiteral("Style"))->listText(), QLatin1String("Normal"));
  // The lists are filled once the surface is ready.
  EXPECT_EQ(bar.listTool(QStringLiteral("Style"))->items().size(), 16);
  EXPECT_EQ(bar.listTool(QStringLiteral("FontSize"))->items().size(), 7);
  EXPECT_FALSE(bar.listTool(QStringLiteral("Font"))->items().isEmpty());
}

TEST_F(HtmlEditor, CaptionsIconsAndTheStatusBand) {
  open(true, 4);
  EXPECT_TRUE(w_->windowTitle().startsWith(QStringLiteral("Confirmation text for workflow step"))) << w_->windowTitle().toStdString();
  EXPECT_EQ(pane("Help"), QLatin1String("Ready"));
  EXPECT_EQ(w_->findChild<QStatusBar*>(QStringLiteral("HTMLEditorStatusBar"))->findChildren<QLabel*>().size(), 8);
  // The numbers of the bands, joined by hyphens. The test of the tools below splits this text and
  // looks up each number in TOVBand.
  EXPECT_EQ(w_->toolBars(), QLatin1String("61-48-59-56"));
  auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  EXPECT_EQ(tabs->tabText(0), QLatin1String("Design"));
  EXPECT_EQ(tabs->tabText(1), QLatin1String("Source code"));
  EXPECT_EQ(tabs->tabText(2), QLatin1String("Preview"));
  // The preview band is never shown by the set-up; the customise menu never opens.
  EXPECT_FALSE(w_->commandBar()->isBandVisible(QStringLiteral("HTMLEditorPreview")));
  EXPECT_TRUE(w_->commandBar()->isBandVisible(QStringLiteral("HTMLFormat")));
  EXPECT_TRUE(w_->commandBar()->isBandVisible(QStringLiteral("HTMLTable")));
  bool cancelled = false;
  // The flag goes out by reference and the receivers run before emit returns, so their answer can
  // be read on the next line.
  emit w_->commandBar()->popupOpening(QStringLiteral("SysCustomize"), cancelled);
  EXPECT_TRUE(cancelled);

  // A document window next: a new window starts in document mode whatever the last one was.
  w_.reset();
  // The old window is gone before this one is built. In open() it is the other way round: the new
  // window is made first and the assignment then destroys the old one.
  w_ = std::make_unique<frmHTMLEditor>();
  w_->show();
  // This window gets no body, so the test waits only for its set-up and not for the surface.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w_->isInitialized(); }, 10000));
  EXPECT_TRUE(w_->windowTitle().startsWith(QStringLiteral("Sorvani Built-in HTML Editor - "))) << w_->windowTitle().toStdString();
  EXPECT_FALSE(enabled("InsertField"));
  EXPECT_TRUE(enabled("Check"));
  // Escape leaves the editor open; Exit closes it.
  QTest::keyClick(w_.get(), Qt::Key_Escape);
  EXPECT_TRUE(w_->isVisible());
  w_->commandBar()->tool(QStringLiteral("Exit"))->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w_->isVisible(); }, 5000));
}

TEST_F(HtmlEditor, TheSourceTabKeepsTheChangesAndTheDesignKeepsItsDocument) {
  open(false, 0);
  auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  // The tab order is 0 for the design, 1 for the source and 2 for the preview.
  tabs->setCurrentIndex(1);
  QTest::qWait(100);
  EXPECT_TRUE(enabled("FindText"));
  EXPECT_TRUE(w_->findChild<QWidget*>(QStringLiteral("rtbSource"))->property("Text").toString().contains(QStringLiteral("Cell one")));
  tabs->setCurrentIndex(0);
  QTest::qWait(100);
  EXPECT_TRUE(w_->isInitialized());
  EXPECT_TRUE(enabled("FindText"));
  ASSERT_TRUE(w_->designSurface()->flushBody());
  EXPECT_TRUE(w_->designSurface()->bodyHtml().contains(QStringLiteral("Cell two")));
  // The preview of a document is the design document unchanged.
  tabs->setCurrentIndex(2);
  auto* preview = w_->findChild<QWebEngineView*>(QStringLiteral("htmlPreview"));
  // Declared outside the predicate below, so that an answer from the page that comes after one
  // round is still seen by the next.
  QString shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // The page hands over its HTML in a callback. The wait that follows runs the event loop so
        // that the callback can arrive, and the predicate asks again until the text is there.
        preview->page()->toHtml([&](const QString& html) { shown = html; });
        QTest::qWait(50);
        return shown.contains(QStringLiteral("Cell two"));
      },
      20000))
      << shown.toStdString();
}

// Every tool of the editor program's bands runs, or is named as not built and stays locked and hidden.
TEST_F(HtmlEditor, TheToolsOfItsBandsRunOrAreLockedAsNotBuilt) {
  frmHTMLEditor w;
  // The window is never shown here: the visibility tested below is that of the actions, which does
  // not depend on the window.
  CommandBar& bar = *w.commandBar();
  QStringList bands;
  // Turns the numbers of the menu bar and the tool bars into band names, which are the start of
  // the list to walk.
  for (const QString& n : (w.menuBar() + QLatin1Char('-') + w.toolBars()).split(u'-'))
    bands << ado::Connection(inst_.appConnectionString())
                 .ExecuteScalar(QStringLiteral("SELECT Name FROM TOVBand WHERE SeqNumber = ?"), {n.toInt()})
                 .toString();
  QStringList seen;
  // Walks by index because the list grows during the loop, which would invalidate the iterators of
  // a range loop.
  for (int i = 0; i < bands.size(); ++i) {
    const CommandBar::Band* band = bar.band(bands.at(i));
    ASSERT_NE(band, nullptr) << bands.at(i).toStdString();
    for (const QString& name : band->tools) {
      const QString sub = bar.tool(name)->property("subBand").toString();
      if (!sub.isEmpty()) {
        // Adds a sub-band once only, so that bands which share one, or lead back to each other, do
        // not repeat the walk or keep it from ending. The tool that opens the sub-band is not
        // checked itself.
        if (!bands.contains(sub)) bands << sub;
        continue;
      }
      seen << name;
      // Checks both directions: a locked tool must be named as not built, and a named one must be
      // locked.
      EXPECT_EQ(bar.isLocked(name), frmHTMLEditor::notBuiltTools().contains(name)) << name.toStdString();
      // What the window does not do, it does not offer (replace in the source view among them).
      EXPECT_EQ(bar.tool(name)->isVisible(), !bar.isLocked(name)) << name.toStdString();
    }
  }
  // A name that stands in no band would never be compared above, so it is caught here.
  for (const QString& name : frmHTMLEditor::notBuiltTools()) EXPECT_TRUE(seen.contains(name)) << name.toStdString();
  // A fixed sample that has to be present and unlocked. Without it the walk would also pass if
  // these tools dropped out of the bands.
  for (const char* name : {"Exit", "About", "TipOfToday", "MakerWeb", "Borders", "DocDetails", "BackColor", "ForeColor",
                           "Bold", "InsertRow", "FindText", "Date", "InsertFile", "Hyperlink", "FontProperties"})
    EXPECT_TRUE(seen.contains(QString::fromLatin1(name)) && !bar.isLocked(QString::fromLatin1(name))) << name;
}

TEST_F(HtmlEditor, AStepTextModeOutOfRangeIsRefused) {
  frmHTMLEditor w;
  EXPECT_THROW(w.setIsText(7), com::Error);
  // A mode already set can be taken back: after 2, the 0 of a document is accepted again.
  w.setIsText(2);
  EXPECT_NO_THROW(w.setIsText(0));
}

TEST_F(HtmlEditor, WithoutTheEditorProgramTheWindowHasNoBands) {
  ado::Connection c(inst_.appConnectionString());
  // Has to come before the window is made, since the window takes its bands from this row. With no
  // value there, both band lists are empty and the window is still built.
  c.Execute(QStringLiteral("UPDATE TOVProgram SET PopupMenu = NULL WHERE ProgramType = 11"));
  frmHTMLEditor w;
  EXPECT_TRUE(w.toolBars().isEmpty());
  EXPECT_TRUE(w.menuBar().isEmpty());
  EXPECT_FALSE(w.commandBar()->isBandVisible(QStringLiteral("HTMLFormat")));
}

TEST_F(HtmlEditor, Screenshots) {
  open(false, 0);
  clickInto(QStringLiteral("p"));
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-html-document"));
  open(true, 0);
  w_->designSurface()->setBodyHtml(QStringLiteral("<p>Complaint registration</p><table border=\"1\"><tr><td>Customer</td>"
                                                  "<td><input name=\"Customer\" size=\"30\"></td></tr><tr><td>Received</td>"
                                                  "<td><input name=\"Received\" size=\"12\"></td></tr></table>"));
  // The second body replaces the one that open() loaded, so the click has to wait until its cells
  // are in the page.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w_->designSurface()->isSettled(); }, 30000));
  clickInto(QStringLiteral("td"));
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-html-form"));
}

TEST_F(HtmlEditor, TheSourceGoesBackToTheDesignOnlyWhenEditedAndWellFormed) {
  open(false, 0);
  editors::HtmlSurface& s = *w_->designSurface();
  ASSERT_TRUE(s.flushBody());
  // The reference for the round trip. It is not the text of the source tab, which shows the same
  // content laid out anew.
  const QString before = s.bodyHtml();
  auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  editors::RichTextBox* source = w_->sourceBox();
  tabs->setCurrentIndex(1);
  QTest::qWait(100);
  // The source tab writes tags in capitals and on lines of their own, with the content indented by
  // a space. Going back without an edit must not carry this layout into the design.
  EXPECT_TRUE(source->Text().startsWith(QStringLiteral("<H2>\n Procedure\n</H2>\n<P>")));
  EXPECT_EQ(pane("Position"), QStringLiteral("Ln  1  Col 1"));
  // Back without an edit: the design's document as it was, unchanged.
  tabs->setCurrentIndex(0);
  QTest::qWait(100);
  ASSERT_TRUE(s.flushBody());
  EXPECT_EQ(s.bodyHtml(), before);
  EXPECT_FALSE(w_->isModified());

  // Replaces the first match of a text by typing over it. The find returns a cursor with the match
  // selected, so the first key removes it, and the window learns of the change from real key
  // events.
  const auto editSource = [&](const QString& from, const QString& to) {
    tabs->setCurrentIndex(1);
    QTest::qWait(100);
    QTextCursor c = source->document()->find(from);
    // A null cursor means no match; typing would then go to wherever the caret stood.
    ASSERT_FALSE(c.isNull());
    source->setTextCursor(c);
    source->setFocus();
    QTest::keyClicks(source, to);
  };
  editSource(QStringLiteral("Cell two"), QStringLiteral("Cell &lt;2&gt;"));
  EXPECT_TRUE(w_->isModified());
  tabs->setCurrentIndex(0);
  QTest::qWait(100);
  ASSERT_TRUE(s.flushBody());
  EXPECT_TRUE(s.bodyHtml().contains(QStringLiteral("Cell &lt;2&gt;"))) << s.bodyHtml().toStdString();
  // Read from the page itself: the entities typed in the source must arrive as the characters <
  // and > and not be escaped a second time. The text is trimmed because the source layout may
  // leave white space around it.
  EXPECT_EQ(js(QStringLiteral("document.querySelectorAll('td')[1].textContent")).toString().trimmed(), QStringLiteral("Cell <2>"));
  const QString edited = s.bodyHtml();

  // A source that is not well formed leaves the design as it was and says why.
  editSource(QStringLiteral("Cell one"), QStringLiteral("<b>Cell one"));
  {
    // Must exist before the tab changes, as the message comes up during the change.
    desktoptest::MessageBoxes boxes;
    tabs->setCurrentIndex(0);
    QTest::qWait(100);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("not well formed"))) << boxes.texts[0].toStdString();
  }
  ASSERT_TRUE(s.flushBody());
  // Compared with the state after the first edit, so the refused source neither changes the design
  // nor undoes the edit accepted before.
  EXPECT_EQ(s.bodyHtml(), edited);
}

TEST_F(HtmlEditor, TheFindDialogSearchesTheSourceInTheFindFormOnly) {
  open(false, 0);
  auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
  editors::RichTextBox* source = w_->sourceBox();
  tabs->setCurrentIndex(1);
  QTest::qWait(100);
  // Kept to work out the expected position and to prove that the replace attempt changed nothing.
  const QString shown = source->Text();
  bool ran = false;
  desktoptest::onModal(QStringLiteral("frmFindText"), [&](QWidget* d) {
    ran = true;
    EXPECT_FALSE(qobject_cast<frmFindText*>(d)->isReplaceStyle());
    d->findChild<QComboBox*>(QStringLiteral("cboFindWhat"))->setEditText(QStringLiteral("Cell"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdFindNext")), Qt::LeftButton);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdFindNext")), Qt::LeftButton);
    // The replace form can be reached, but this editor replaces nothing, and says so.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdReplaceStyle")), Qt::LeftButton);
    d->findChild<QComboBox*>(QStringLiteral("cboReplaceWith"))->setEditText(QStringLiteral("Box"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdReplaceAll")), Qt::LeftButton);
    // The refusal is read from a label in the dialog, not from a message box.
    EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("lblNotice"))->text().isEmpty());
    QTest::keyClick(d, Qt::Key_Escape);
  });
  source->setFocus();
  // Returns when the handler has closed the dialog, so ran and the selection can be checked
  // directly after it.
  QTest::keyClick(source, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(ran);
  EXPECT_EQ(source->SelText(), QStringLiteral("Cell"));
  // Find next was pressed twice, so the second "Cell" is expected: the inner search gives the
  // first one and the outer search starts one character behind it.
  EXPECT_EQ(source->SelStart(), static_cast<int>(shown.indexOf(QStringLiteral("Cell"), shown.indexOf(QStringLiteral("Cell")) + 1)));
  EXPECT_EQ(source->Text(), shown);
  EXPECT_FALSE(w_->isModified());
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-source"));
}

TEST_F(HtmlEditor, SourceOpensTheDocumentInTheUsersEditorFromAPrivateFolder) {
  open(false, 0);
  // The environment belongs to the whole process, so both values are kept and put back at the end
  // for the tests that follow.
  const QByteArray visual = qgetenv("VISUAL"), editorVariable = qgetenv("EDITOR");
  // With VISUAL out of the way, only EDITOR names the program to start.
  qunsetenv("VISUAL");
  const auto runSource = [&] {
    QAction* tool = w_->commandBar()->tool(QStringLiteral("Source"));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
  };
  {
    desktoptest::RecordingProgram editor(QStringLiteral("recording-editor"));
    qputenv("EDITOR", "recording-editor");
    runSource();
    // The editor runs as a process of its own, so its arguments turn up some time after the tool
    // was triggered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.arguments().isEmpty(); }, 10000));
    const QStringList args = editor.arguments();
    ASSERT_EQ(args.size(), 1);
    const QFileInfo file(args[0]);
    EXPECT_EQ(file.fileName(), QStringLiteral("source.txt"));
    // The file must lie in a folder of its own below or beside the temporary folder, not directly
    // in it.
    EXPECT_NE(file.absolutePath(), QDir::tempPath());
    const QFileInfo folder(file.absolutePath());
    // Masks out the rights of group and others, which must leave nothing. A folder with mode 0700
    // passes; with 0755 the read and execute bits would remain.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                      QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    QFile f(file.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Cell one")));
    // The body set by open() has no head element, so this shows that the whole document was
    // written and not just the body.
    EXPECT_TRUE(html.contains(QStringLiteral("<head"), Qt::CaseInsensitive));
  }
  {
    // The variable names a program and its arguments, never a shell command line.
    qputenv("EDITOR", "vi; rm -rf ~");
    desktoptest::MessageBoxes boxes;
    runSource();
    // Taken as a program with arguments, the program is "vi;", which cannot be started and gives
    // one message. A shell would have split the line at the semicolon and run both commands.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("could not be started"))) << boxes.texts[0].toStdString();
  }
  qputenv("EDITOR", editorVariable);
  if (!visual.isEmpty()) qputenv("VISUAL", visual);
}

}  // namespace
