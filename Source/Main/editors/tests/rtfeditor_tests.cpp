// The rich-text editor window offscreen on a new installation, logged on as the administrator:
// loading an RTF file without changing it, the ruler and status panes, the close prompts,
// saving as RTF, the files it will not write over, and printing to a PDF file.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/rtf/frmeditor.h"
#include "Source/Main/editors/rtf/frmprintprogress.h"
#include "Source/Main/testing/desktoptest.h"

using desktoptest::Installation;
using desktoptest::MessageBoxes;

namespace {

// A first line, a second one indented 7.4 mm (420 twips), a third.
const QByteArray kDocument = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}
\pard\f0\fs24 Procedure for incoming goods\par
\pard\li420 Check the delivery note against the order\par
\pard The {\b quality} manager signs.}
)";

// A file that cannot be opened gives an empty array, so a comparison with the expected content
// fails without further checks.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test gets its own installation and a temporary folder with one RTF file, which open()
// shows in a new window. Tests that need other content call write() before open().
class RtfEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    path_ = dir_.filePath(QStringLiteral("procedure.rtf"));
    write(kDocument);
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Cuts the file to nothing first, so no rest of a longer one stays behind. The content is
  // complete on disk once QFile is destroyed at the end.
  void write(const QByteArray& data) {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
  }
  // The window as a caller opens it, shown and with its file loaded.
  void open(bool readOnly = false) {
    w_ = std::make_unique<frmEditor>();
    // The name and the read-only state are set before the window is shown, and the wait below is
    // for the window to report that it is initialised.
    w_->mprocSetFileName(path_);
    w_->mprocReadOnly(readOnly);
    w_->resize(1000, 640);
    w_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w_->isInitialized(); }, 10000));
    // Gives events that are still queued a moment to be handled before a test looks at the panes
    // and tools.
    QTest::qWait(50);
  }
  editors::RichTextBox* box() { return w_->editor(); }
  // The keys go in at the caret, which stands at the start of a file just opened: typing "New "
  // gives "New Procedure".
  void type(const QString& text) {
    box()->setFocus();
    QTest::keyClicks(box(), text);
  }
  bool toolEnabled(const char* name) { return GPROC::gfuncEditorToolEnabled(*w_->commandBar(), QString::fromLatin1(name)); }
  // Checks that the tool exists, as its action is used right after.
  void click(const char* tool) {
    QAction* a = w_->commandBar()->tool(QString::fromLatin1(tool));
    ASSERT_NE(a, nullptr) << tool;
    a->trigger();
  }

  // Destroyed from the bottom up: the window goes first, then the folder with its files, then the
  // installation.
  Installation inst_;
  QTemporaryDir dir_;
  QString path_;
  std::unique_ptr<frmEditor> w_;
};

TEST_F(RtfEditor, ACaretMoveShowsLineColumnAndIndentAndChangesNothing) {
  open();
  EXPECT_EQ(w_->windowTitle(), GFUNC::gfuncGetText(406));
  EXPECT_EQ(w_->paneText(QStringLiteral("Position")), QStringLiteral("Ln  1  Col 1"));
  EXPECT_EQ(w_->paneText(QStringLiteral("Help")), GFUNC::gfuncGetText(396));
  EXPECT_TRUE(toolEnabled("Save"));
  EXPECT_FALSE(toolEnabled("DecreaseIndent"));

  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(w_->paneText(QStringLiteral("Position")), QStringLiteral("Ln  2  Col 1"));
  // 420 twips are 7.4 mm, and the ruler shows whole millimetres. Writing its 7 back to the
  // paragraph would leave about 397 twips.
  EXPECT_EQ(w_->ruler()->value(), 7);
  EXPECT_EQ(w_->paneText(QStringLiteral("Indent")), QStringLiteral("7 mm"));
  // The ruler shows the rounded indent; the paragraph keeps its own.
  EXPECT_EQ(box()->SelIndent().toInt(), 420);
  EXPECT_TRUE(toolEnabled("DecreaseIndent"));
  QTest::keyClick(box(), Qt::Key_End);
  // The second line has 41 characters and columns count from 1, so its end is column 42.
  EXPECT_EQ(w_->paneText(QStringLiteral("Position")), QStringLiteral("Ln  2  Col 42"));
  QTest::keyClick(box(), Qt::Key_Home);
  EXPECT_FALSE(w_->isModified());
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-rtf"));

  // Set up before the window closes, so that a prompt would be caught; no text in it means that
  // nothing was asked.
  MessageBoxes boxes;
  w_->close();
  EXPECT_FALSE(w_->isVisible());
  EXPECT_TRUE(boxes.texts.isEmpty());
  // Compared byte for byte: opening the file and moving the caret must not rewrite it.
  EXPECT_EQ(readFile(path_), kDocument);
}

TEST_F(RtfEditor, ClosePrompts) {
  // For each case: what is done, which button answers, and whether the window asks, closes and
  // writes the file.
  const struct {
    const char* name;
    bool readOnly, change;
    const char* answer;  // the button pressed in the prompt
    bool asked, closed, saved;
  } cases[] = {
      {"unchanged", false, false, "", false, true, false},
      {"changed, Yes", false, true, "Yes", true, true, true},
      {"changed, No", false, true, "No", true, true, false},
      {"changed, Cancel", false, true, "Cancel", true, false, false},
      {"read-only, changed", true, true, "", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have saved its change, so each starts from the original file.
    write(kDocument);
    open(c.readOnly);
    EXPECT_EQ(toolEnabled("Save"), !c.readOnly);
    EXPECT_EQ(w_->windowTitle().endsWith(QStringLiteral(" [") + GFUNC::gfuncGetText(619) + u']'), c.readOnly);
    // In the read-only case these keys must not count as a change, so the window closes without a
    // prompt.
    if (c.change) type(QStringLiteral("New "));
    MessageBoxes boxes(QString::fromLatin1(c.answer));
    w_->close();
    QTest::qWait(20);
    EXPECT_EQ(!boxes.texts.isEmpty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(boxes.texts.value(0), GFUNC::gfuncGetText(409) + u'\n' + GFUNC::gfuncGetText(75));
    }
    EXPECT_EQ(!w_->isVisible(), c.closed);
    const QByteArray stored = readFile(path_);
    // Saved means here that the bytes differ from the original; the lines below check what was
    // written.
    EXPECT_EQ(stored != kDocument, c.saved);
    if (c.saved) {
      EXPECT_TRUE(stored.startsWith("{\\rtf1"));
      QTextDocument back;
      EXPECT_TRUE(rtf::read(stored, back).error.isEmpty());
      EXPECT_TRUE(back.toPlainText().startsWith(QStringLiteral("New Procedure")));
      // Only the first line was typed in. The second must keep its indent through the save: 28
      // pixels times 15 are 420 twips.
      EXPECT_EQ(back.findBlockByNumber(1).blockFormat().leftMargin() * 15, 420);
    }
    if (!c.closed) {
      // After Cancel the window is still open and holds the typed text.
      EXPECT_TRUE(box()->Text().startsWith(QStringLiteral("New ")));
    }
    // The cancelled case leaves a changed window behind; it is removed before the next one opens.
    w_.reset();
  }
}

TEST_F(RtfEditor, FormatToolsAndTheRulerReachTheSavedFile) {
  open();
  // "quality" on the third line, partly bold with the space before it.
  const int at = static_cast<int>(box()->Text().indexOf(QStringLiteral(" quality")));
  // The space and the seven letters of "quality" make eight characters, of which only the letters
  // were bold. Bold therefore has to make the mixed selection whole instead of clearing it.
  box()->setSelStart(at);
  box()->setSelLength(8);
  click("Bold");
  EXPECT_TRUE(box()->SelBold().toBool());
  click("CenterAlign");
  // Puts the caret in the first paragraph, so that the ruler and the indent tool act there and no
  // longer on the centred one.
  box()->setSelStart(0);
  // The ruler sets 5 mm and the tool adds 10. The 15 mm make 850.4 twips, kept as 850.
  w_->ruler()->setValue(5);
  click("IncreaseIndent");
  EXPECT_EQ(w_->paneText(QStringLiteral("Indent")), QStringLiteral("15 mm"));
  EXPECT_EQ(box()->SelIndent().toInt(), 850);
  click("Save");
  EXPECT_FALSE(w_->isModified());

  QTextDocument back;
  ASSERT_TRUE(rtf::read(readFile(path_), back).error.isEmpty());
  // 850 twips are not a whole number of pixels, so the product is rounded before it is compared.
  EXPECT_EQ(std::lround(back.begin().blockFormat().leftMargin() * 15), 850);
  const QTextBlock third = back.findBlockByNumber(2);
  EXPECT_TRUE(third.blockFormat().alignment() & Qt::AlignHCenter);
  QTextCursor c(third);
  // A cursor reports the format of the character before it, so the position is one past the "q".
  c.setPosition(third.position() + static_cast<int>(third.text().indexOf(QStringLiteral("quality"))) + 1);
  EXPECT_TRUE(c.charFormat().font().bold());
  // This reads the "h" of "The", which lies outside the selection and must have stayed plain.
  c.setPosition(third.position() + 2);
  EXPECT_FALSE(c.charFormat().font().bold());
}

TEST_F(RtfEditor, InsertFileGoesInAtTheCaretAndSaveKeepsTheFile) {
  const QString inserted = dir_.filePath(QStringLiteral("note.rtf"));
  {
    // The block closes the file, so its content is on disk before the editor reads it.
    QFile f(inserted);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({\rtf1\ansi {\i Note:} }
)");
  }
  open();
  // Moves to the start of the second line, where the file is to go in.
  QTest::keyClick(box(), Qt::Key_Down);
  // Registered before the tool is clicked, because the click opens the dialog and the handler has
  // to find it there.
  desktoptest::onModal(QStringLiteral("commondialog"), [&](QWidget* d) {
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(inserted);
    QTest::keyClick(name, Qt::Key_Return);
    // If Return has not closed the dialog, it is rejected, so that the click on the tool can come
    // back.
    if (d->isVisible()) static_cast<QDialog*>(d)->reject();
  });
  click("InsertFile");
  EXPECT_TRUE(box()->Text().startsWith(QStringLiteral("Procedure for incoming goods\nNote: Check the delivery")))
      << box()->Text().toStdString();
  // Inserting must not change which file the window belongs to, or Save would write over the
  // inserted one.
  EXPECT_EQ(w_->fileName(), path_);
  click("Save");
  QTextDocument back;
  rtf::read(readFile(path_), back);
  EXPECT_EQ(back.findBlockByNumber(1).text(), QStringLiteral("Note: Check the delivery note against the order"));
  QTextCursor c(back.findBlockByNumber(1));
  // One step to the right puts the "N" of "Note:" before the cursor, and that is the character
  // whose format is read.
  c.movePosition(QTextCursor::Right);
  EXPECT_TRUE(c.charFormat().fontItalic());
}

// Four files in turn, each in a block of its own with its own window and message answers.
TEST_F(RtfEditor, FilesItCannotKeepWhole) {
  {
    SCOPED_TRACE("a damaged file is shown, never written over");
    // Half of the file ends with groups still open, which the reader reports as damage.
    const QByteArray truncated = kDocument.left(kDocument.size() / 2);
    write(truncated);
    // Has to exist before the window opens, since the message comes while the file is loaded.
    MessageBoxes boxes;
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
    EXPECT_TRUE(boxes.texts.first().contains(QStringLiteral("damaged")));
    EXPECT_TRUE(w_->isReadOnly());
    EXPECT_FALSE(toolEnabled("Save"));
    EXPECT_TRUE(box()->Text().startsWith(QStringLiteral("Procedure")));
    // Typing and closing must neither bring up a prompt that keeps the window open nor touch the
    // file.
    type(QStringLiteral("x"));
    w_->close();
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(readFile(path_), truncated);
  }
  {
    SCOPED_TRACE("a table is dropped only after the warning");
    const QByteArray table = R"({\rtf1\trowd\cellx2000\cellx4000 a\cell b\cell\row after})";
    write(table);
    open();
    {
      // The inner block ends this answer before the next one is set up, so that Cancel does not
      // also answer the second Save.
      MessageBoxes cancel(QStringLiteral("Cancel"));
      click("Save");
      ASSERT_EQ(cancel.texts.size(), 1);
      EXPECT_TRUE(cancel.texts.first().contains(QStringLiteral("tables")));
    }
    EXPECT_EQ(readFile(path_), table);
    MessageBoxes ok(QStringLiteral("Ok"));
    click("Save");
    // The number is remembered instead of fixed at one; what counts is that the next Save adds
    // none.
    const qsizetype warnings = ok.texts.size();
    EXPECT_GE(warnings, 1);
    click("Save");
    EXPECT_EQ(ok.texts.size(), warnings);  // warned once
    QTextDocument back;
    rtf::read(readFile(path_), back);
    // The saved file has lost the table but kept its text, with a tab after each cell.
    EXPECT_EQ(back.toPlainText(), QStringLiteral("a\tb\t\nafter"));
    w_.reset();
  }
  {
    SCOPED_TRACE("plain text is shown as it is");
    write("Not RTF at all: \xc3\xa6");
    open();
    EXPECT_EQ(box()->Text(), QStringLiteral("Not RTF at all: æ"));
    w_.reset();
  }
  {
    SCOPED_TRACE("a locked file stays as it was, and so does the window");
    write(kDocument);
    open();
    type(QStringLiteral("Edited "));
    // The immutable flag stops writing even for root, whom permission bits would not hold back.
    // Where the flag cannot be set the rest is skipped, after the changed window has been removed.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) != 0) {
      w_.reset();
      GTEST_SKIP() << "chattr cannot lock a file here";
    }
    MessageBoxes yes(QStringLiteral("Yes"));
    w_->close();
    QTest::qWait(50);
    // Taken off before the first assertion, because an ASSERT leaves the test and the temporary
    // folder could not delete a locked file.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    // The first message asks whether to save, the second reports that it failed.
    ASSERT_EQ(yes.texts.size(), 2);
    EXPECT_TRUE(yes.texts.at(1).contains(QStringLiteral("could not be saved")));
    EXPECT_TRUE(w_->isVisible());
    EXPECT_TRUE(w_->isModified());
    EXPECT_EQ(readFile(path_), kDocument);
    // The window still holds its change and asks again; No lets it close.
    MessageBoxes no(QStringLiteral("No"));
    w_->close();
  }
}

// Answers the next print dialog: the printer becomes a PDF file with the copies given, then the
// dialog is accepted, or cancelled.
void onPrintDialog(const QString& pdf, int copies, bool accept) {
  // Polls because the dialog runs an event loop of its own while the caller waits, so this has to
  // be called before Print. The timer lives on the heap and the lambda copies its values, as both
  // outlast this function.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [=] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    // Until the print dialog is the active modal window, each tick does nothing and the next one
    // tries again.
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the dialog is touched, so that no later tick answers it a second time.
    timer->stop();
    timer->deleteLater();
    // The file printer, its file name and the copies, as a person chooses them.
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    // The last entry of the list is taken as the one that prints to a file.
    if (printers) printers->setCurrentIndex(printers->count() - 1);
    if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(pdf);
    if (auto* count = dialog->findChild<QSpinBox*>(QStringLiteral("copies"))) count->setValue(copies);
    if (accept) dialog->accept();
    else dialog->reject();
  });
  timer->start();
}

// Gives the number of pages, or 0 if the file cannot be loaded, so callers can compare without a
// separate check that it exists.
int pdfPages(const QString& pdf, QString* firstPageText = nullptr) {
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(QFile::encodeName(pdf).toStdString()));
  if (!doc) return 0;
  // Runs only when the caller wants the text, and then adds that of every page, each followed by
  // "<page>".
  for (int i = 0; firstPageText && i < doc->pages(); ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    // The bytes come without a closing zero, so their number is passed along.
    const auto utf8 = page->text().to_utf8();
    *firstPageText += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())) + QStringLiteral("<page>");
  }
  return doc->pages();
}

TEST_F(RtfEditor, PrintsToThePrinterOfTheDialog) {
  open();
  const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
  // First the cancelled dialog: it must leave no file behind.
  onPrintDialog(pdf, 1, false);
  click("Print");
  EXPECT_FALSE(QFile::exists(pdf));

  onPrintDialog(pdf, 1, true);
  click("Print");
  QString text;
  ASSERT_EQ(pdfPages(pdf, &text), 1) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Procedure for incoming goods")));
  EXPECT_TRUE(text.contains(QStringLiteral("quality manager signs")));

  // The old file is removed so that the pages counted next can only come from the second print.
  QFile::remove(pdf);
  onPrintDialog(pdf, 2, true);
  click("Print");
  // One page in two copies makes two pages in the file.
  EXPECT_EQ(pdfPages(pdf), 2);
}

// Clicks the entry of a tool in a menu of the window's menu bar, as a person does: the title,
// then the entry. False when no shown menu holds the tool shown.
bool clickMenuEntry(QWidget* window, const QString& tool) {
  // Looks through the visible menu bars for the first menu that shows the tool, identified by its
  // object name and not by its caption.
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* title : bar->actions()) {
      QMenu* menu = title->menu();
      if (!title->isVisible() || !menu) continue;
      QAction* entry = nullptr;
      for (QAction* a : menu->actions())
        if (a->objectName() == tool && a->isVisible()) entry = a;
      if (!entry) continue;
      // The entry can be clicked only once its menu is open, so the title is clicked first and the
      // menu waited for.
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
      if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) return false;
      QTest::mouseMove(menu, menu->actionGeometry(entry).center());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
      return true;
    }
  }
  return false;
}

// The menus and tool bands offer what the window does, each entry enabled by what it acts on;
// Undo and Print are reached from the menus.
TEST_F(RtfEditor, TheMenusOfferWhatTheWindowDoes) {
  open();
  CommandBar& bar = *w_->commandBar();
  for (QMenuBar* menus : w_->findChildren<QMenuBar*>()) {
    for (QAction* title : menus->actions()) {
      if (!title->menu()) continue;
      // Counts the visible entries: a title whose entries are all hidden would open an empty menu.
      int shown = 0;
      for (QAction* a : title->menu()->actions()) {
        if (!a->isVisible()) continue;
        ++shown;
        EXPECT_FALSE(bar.isLocked(a->objectName())) << title->text().toStdString() << " " << a->objectName().toStdString();
        // An entry that opens a submenu must have something in it.
        if (a->menu()) EXPECT_FALSE(a->menu()->actions().isEmpty()) << a->objectName().toStdString();
      }
      EXPECT_GT(shown, 0) << title->text().toStdString();
    }
  }
  // Tools of the shared bands that do nothing here are not offered: text colour, replace in the
  // main window's sense, the main window's file commands, an embedded object.
  for (const char* name : {"ForeColor", "New", "Open", "Rename", "LogOff", "InsertObject", "ProductHelp", "VideosMenu"})
    EXPECT_FALSE(bar.tool(QString::fromLatin1(name))->isVisible()) << name;
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("editors-rtf-menus"));

  const QString before = box()->Text();
  QTest::keyClick(box(), Qt::Key_End);
  // Six key presses, and one Undo has to take them all back.
  type(QStringLiteral(" typed"));
  ASSERT_NE(box()->Text(), before);
  ASSERT_TRUE(clickMenuEntry(w_.get(), QStringLiteral("Undo")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return box()->Text() == before; }, 5000)) << box()->Text().toStdString();

  const QString pdf = dir_.filePath(QStringLiteral("from-menu.pdf"));
  onPrintDialog(pdf, 1, true);
  ASSERT_TRUE(clickMenuEntry(w_.get(), QStringLiteral("Print")));
  // Reads the file again until it has its one page; while it is missing or incomplete the count is
  // 0.
  EXPECT_TRUE(QTest::qWaitFor([&] { return pdfPages(pdf) == 1; }, 10000));
}

TEST_F(RtfEditor, CancelInTheProgressWindowStopsFurtherPages) {
  QByteArray longDocument = "{\\rtf1\\ansi\\f0\\fs24 ";
  // Six hundred paragraphs make sure that pages are left to stop after the first one.
  for (int i = 0; i < 600; ++i) longDocument += "Line " + QByteArray::number(i) + "\\par\n";
  write(longDocument + "}");
  open();
  const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
  // An uninterrupted print of the same document gives the full number of pages, against which the
  // cancelled one is measured.
  QPrinter all(QPrinter::HighResolution);
  all.setOutputFormat(QPrinter::PdfFormat);
  all.setOutputFileName(dir_.filePath(QStringLiteral("all.pdf")));
  w_->printDocument(all, 0, 0, 1);
  const int pages = pdfPages(all.outputFileName());
  ASSERT_GT(pages, 3);

  // Cancel once the first page is out.
  QTimer timer;
  // An interval of 0 fires on every pass of the event loop. This works because printing handles
  // events between pages, which the Cancel button needs as well.
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* progress = w_->findChild<frmPrintProgress*>();
    // The progress window need not exist yet when the timer first fires.
    if (!progress || !progress->isVisible()) return;
    if (auto* bar = progress->findChild<QProgressBar*>(); bar && bar->value() >= 1) {
      QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
      timer.stop();
    }
  });
  timer.start();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  w_->printDocument(printer, 0, 0, 1);
  const int printed = pdfPages(pdf);
  // How many pages are out when the click takes effect is not fixed, so the result is held between
  // one page and fewer than all.
  EXPECT_GE(printed, 1);
  EXPECT_LT(printed, pages);
}

}  // namespace
