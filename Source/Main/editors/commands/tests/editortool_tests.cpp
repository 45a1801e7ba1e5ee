// The editor command layer over a recording host window and owner, and over the real targets:
// the rich-text box, the plain text box and the HTML edit surface in a WebEngine page offscreen.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/textbox.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/com/error.h"

namespace {

using editors::HostMember;

// A window offering no member: every one it is asked for raises.
class BareWindow : public QDialog, public editors::EditorHost {
 public:
  QWidget* hostWindow() override { return this; }
  editors::HostMembers hostMembers() const override { return {}; }
};

// A window offering every member the tools call but the embedded object, each writing what it
// was called with.
class RecordingHost : public QDialog, public editors::EditorHost {
 public:
  QStringList calls;
  bool saves = true;
  QColorDialog* colors = nullptr;
  QWidget* hostWindow() override { return this; }
  editors::HostMembers hostMembers() const override {
    return HostMember::Save | HostMember::PrintDocument | HostMember::SaveDocument | HostMember::CheckForm |
           HostMember::ShowPreview | HostMember::InsertPicture | HostMember::InsertDefaultText | HostMember::GetObject |
           HostMember::CommonDialog | HostMember::ShowSource | HostMember::ShowProperties | HostMember::ShowFields;
  }
  bool mbfuncSave() override {
    calls << QStringLiteral("mbfuncSave");
    return saves;
  }
  void mprocPrintDocument() override { calls << QStringLiteral("mprocPrintDocument"); }
  void mprocSaveDocument() override { calls << QStringLiteral("mprocSaveDocument"); }
  void mprocCheckForm() override { calls << QStringLiteral("mprocCheckForm"); }
  void mprocShowPreview(int step) override { calls << QStringLiteral("mprocShowPreview(%1)").arg(step); }
  void mprocInsertPicture() override { calls << QStringLiteral("mprocInsertPicture"); }
  void mprocInsertDefaultText() override { calls << QStringLiteral("mprocInsertDefaultText"); }
  void mprocShowSource() override { calls << QStringLiteral("mprocShowSource"); }
  void mprocShowProperties() override { calls << QStringLiteral("mprocShowProperties"); }
  void mprocShowFields() override { calls << QStringLiteral("mprocShowFields"); }
  QObject* mofuncGetObject() override { return this; }
  QColorDialog* mprocCommonDialog() override {
    calls << QStringLiteral("mprocCommonDialog");
    if (!colors) {
      colors = new QColorDialog(this);
      colors->setObjectName(QStringLiteral("colors"));
    }
    return colors;
  }
};

// The window that opened the host.
class RecordingOwner : public editors::EditorOwner {
 public:
  QStringList* calls = nullptr;
  void mprocAddObject() override { *calls << QStringLiteral("owner.mprocAddObject"); }
};

// A window like the object window: it saves, and offers the object and the colour dialog.
class SavingWindow : public QDialog, public editors::EditorHost {
 public:
  QWidget* hostWindow() override { return this; }
  editors::HostMembers hostMembers() const override {
    return HostMember::Save | HostMember::GetObject | HostMember::CommonDialog;
  }
  bool mbfuncSave() override { return true; }
  QObject* mofuncGetObject() override { return nullptr; }
  QColorDialog* mprocCommonDialog() override { return nullptr; }
};

// Other dialogs in place of the program's for a while.
class DialogsInPlace {
 public:
  explicit DialogsInPlace(const editors::EditorDialogs& dialogs) : program_(GPROC::gfuncEditorDialogs()) {
    GPROC::gprocSetEditorDialogs(&dialogs);
  }
  ~DialogsInPlace() { GPROC::gprocSetEditorDialogs(program_); }

 private:
  const editors::EditorDialogs* program_;
};

class EditorTool : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_.calls = &host_.calls;
    auto* layout = new QVBoxLayout(&host_);
    tabs_ = new QTabWidget(&host_);
    tabs_->addTab(new QWidget, QStringLiteral("One"));
    tabs_->addTab(new QWidget, QStringLiteral("Two"));
    rich_ = new editors::RichTextBox(&host_);
    plain_ = new editors::TextBox(&host_);
    layout->addWidget(tabs_);
    layout->addWidget(rich_);
    layout->addWidget(plain_);
    host_.resize(600, 400);
    host_.show();
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Runs the tool as the window's bar hands it over; the cancel flag afterwards.
  std::int16_t run(const QString& name, bool htmlMode = false, QWidget* control = nullptr) {
    QAction tool;
    tool.setObjectName(name);
    std::int16_t cancel = 0;
    GPROC::gprocRunEditorTool(&tool, &host_, &owner_, htmlMode, cancel, control);
    return cancel;
  }
  void focus(QWidget* w) {
    w->setFocus();
    ASSERT_EQ(host_.focusWidget(), w);
  }
  // "ab" with "a" bold, all selected.
  void partlyBold() {
    rich_->setTextValue(QStringLiteral("ab"));
    QTextCursor c(rich_->document());
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    rich_->selectAll();
  }

  RecordingHost host_;
  RecordingOwner owner_;
  QTabWidget* tabs_ = nullptr;
  editors::RichTextBox* rich_ = nullptr;
  editors::TextBox* plain_ = nullptr;
};

// The window commands: the member each calls, the cancel flag, and whether the window stays.
TEST_F(EditorTool, WindowCommandsCallTheHost) {
  struct Case {
    const char* tool;
    bool saves;
    QStringList calls;
    std::int16_t cancel;
    bool staysOpen;
  } cases[] = {
      {"PreviewStep4", true, {"mprocShowPreview(4)"}, 0, true},
      {"PreviewStep0", true, {"mprocShowPreview(0)"}, 0, true},
      {"PreviewStep6", true, {"mprocShowPreview(6)"}, 0, true},
      {"PreviewStep12", true, {"mprocShowPreview(12)"}, 0, true},
      {"PreviewStepx", true, {}, 0, true},
      {"Close", false, {"mbfuncSave"}, 1, true},
      {"Close", true, {"mbfuncSave"}, 0, false},
      {"SaveAndClose", false, {"mbfuncSave"}, 1, true},
      {"SaveAndClose", true, {"mbfuncSave"}, 0, false},
      {"SaveAndNew", false, {"mbfuncSave"}, 0, true},
      {"SaveAndNew", true, {"mbfuncSave", "owner.mprocAddObject"}, 0, false},
      {"Print", true, {"mprocPrintDocument"}, 0, true},
      {"Save", true, {"mprocSaveDocument"}, 0, true},
      {"Check", true, {"mprocCheckForm"}, 0, true},
      {"Exit", true, {}, 0, false},
      {"ProductHelp", true, {}, 0, true},
      {"save", true, {}, 0, true},
      {"Close ", false, {}, 0, true},
      {"NoSuchTool", true, {}, 0, true},
  };
  for (const Case& c : cases) {
    host_.show();
    host_.calls.clear();
    host_.saves = c.saves;
    EXPECT_EQ(run(QLatin1String(c.tool)), c.cancel) << c.tool;
    EXPECT_EQ(host_.calls, c.calls) << c.tool;
    EXPECT_EQ(host_.isVisible(), c.staysOpen) << c.tool << " saves " << c.saves;
    if (!c.staysOpen) {
      EXPECT_EQ(host_.result(), QString::fromLatin1(c.tool) == u"Exit" ? QDialog::Rejected : QDialog::Accepted) << c.tool;
    }
  }
}

// The HTML tools that call the window do so only with the surface as the target; a member the
// window does not offer reaches the caller.
TEST_F(EditorTool, MissingMembersReachTheCaller) {
  BareWindow bare;
  bare.show();
  QAction tool;
  tool.setObjectName(QStringLiteral("Print"));
  std::int16_t cancel = 0;
  try {
    GPROC::gprocRunEditorTool(&tool, &bare, nullptr, false, cancel);
    ADD_FAILURE() << "Print on a window without mprocPrintDocument";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 438);
  }
  focus(plain_);
  try {
    run(QStringLiteral("Bold"));
    ADD_FAILURE() << "Bold on a plain text box";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 438);
  }
  // Without an HTML surface the HTML tools do nothing, in either mode.
  focus(rich_);
  for (const char* name : {"Source", "InsertPicture", "HTMLProperties", "ForeColor"}) {
    host_.calls.clear();
    run(QLatin1String(name), true);
    EXPECT_TRUE(host_.calls.isEmpty()) << name;
  }
}

// The editing commands on the rich-text box when the HTML mode is off.
TEST_F(EditorTool, TextCommandsWorkOnTheSelection) {
  focus(rich_);
  partlyBold();
  ASSERT_TRUE(rich_->SelBold().isNull());
  run(QStringLiteral("Bold"));
  EXPECT_EQ(rich_->SelBold(), QVariant(true));
  run(QStringLiteral("Bold"));
  EXPECT_EQ(rich_->SelBold(), QVariant(false));
  // The HTML mode sends it to a surface; there is none, so nothing changes.
  run(QStringLiteral("Bold"), true);
  EXPECT_EQ(rich_->SelBold(), QVariant(false));
  // The HTML-only list does nothing on a text target.
  run(QStringLiteral("NumberedList"));
  EXPECT_EQ(rich_->SelBullet(), QVariant(false));

  struct Case {
    const char* tool;
    const char* property;
    QVariant expected;
  } cases[] = {
      {"CenterAlign", "SelAlignment", 2}, {"RightAlign", "SelAlignment", 1}, {"LeftAlign", "SelAlignment", 0},
      {"IncreaseIndent", "SelIndent", 500}, {"DecreaseIndent", "SelIndent", 0}, {"Bullets", "SelBullet", true},
      {"Italic", "SelItalic", true},        {"Underline", "SelUnderline", true},
  };
  for (const Case& c : cases) {
    run(QLatin1String(c.tool));
    EXPECT_EQ(rich_->property(c.property), c.expected) << c.tool;
  }

  rich_->setTextValue(QStringLiteral("one two"));
  run(QStringLiteral("SelectAll"));
  EXPECT_EQ(rich_->SelLength(), 7);
  rich_->setSelStart(4);
  rich_->setSelLength(3);
  QApplication::clipboard()->setText(QStringLiteral("old"));
  run(QStringLiteral("Cut"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("two"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("one "));
  run(QStringLiteral("Paste"));
  run(QStringLiteral("Paste"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("one twotwo"));
  rich_->setSelStart(0);
  rich_->setSelLength(4);
  run(QStringLiteral("Delete"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("twotwo"));

  // Date and time on the plain text box too: the SelText subset is enough.
  focus(plain_);
  plain_->setPlainText(QString());
  run(QStringLiteral("Date"));
  EXPECT_EQ(plain_->Text(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

// A tab bar holding the focus, or no focus at all, leaves no target: the editing commands do
// nothing while the window commands still run.
TEST_F(EditorTool, NoTargetWithTheTabBarFocused) {
  rich_->setTextValue(QStringLiteral("ab"));
  rich_->selectAll();
  tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  focus(tabs_->tabBar());
  for (const char* name : {"Bold", "Date", "Time", "Delete", "SelectAll"}) {
    run(QLatin1String(name), false, rich_);
    EXPECT_EQ(rich_->Text(), QStringLiteral("ab")) << name;
    EXPECT_EQ(rich_->SelBold(), QVariant(false)) << name;
  }
  host_.calls.clear();
  run(QStringLiteral("PreviewStep2"));
  EXPECT_EQ(host_.calls, QStringList{QStringLiteral("mprocShowPreview(2)")});

  BareWindow empty;
  empty.show();
  QAction tool;
  tool.setObjectName(QStringLiteral("Date"));
  std::int16_t cancel = 0;
  GPROC::gprocRunEditorTool(&tool, &empty, nullptr, false, cancel, rich_);
  EXPECT_EQ(rich_->Text(), QStringLiteral("ab"));
}

// "InsertFile" loads a chosen text or rich-text file into the rich-text box; a cancelled dialog
// changes nothing, and a plain text box is no target for it.
TEST_F(EditorTool, InsertFileLoadsTheChosenFile) {
  QTemporaryDir dir;
  const QString txt = dir.filePath(QStringLiteral("notes.txt")), rtf = dir.filePath(QStringLiteral("notes.rtf"));
  for (const auto& [path, data] : {std::pair{txt, QByteArray("plain words")},
                                   std::pair{rtf, QByteArray("{\\rtf1\\ansi {\\b bold} words}")}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  // The user types the file's path into the dialog's name box and presses Enter.
  const auto choose = [](const QString& path) {
    desktoptest::onModal(QStringLiteral("commondialog"), [path](QWidget* d) {
      auto* dialog = static_cast<QFileDialog*>(d);
      if (path.isEmpty()) {
        dialog->reject();
        return;
      }
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(path);
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();  // the test fails below, not hangs
    });
  };
  focus(rich_);
  rich_->setTextValue(QStringLiteral("before"));
  choose({});
  run(QStringLiteral("InsertFile"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("before"));
  choose(txt);
  run(QStringLiteral("InsertFile"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("plain words"));
  choose(rtf);
  run(QStringLiteral("InsertFile"));
  EXPECT_EQ(rich_->Text(), QStringLiteral("bold words"));
  rich_->setSelStart(0);
  rich_->setSelLength(4);
  EXPECT_EQ(rich_->SelBold(), QVariant(true));
  desktoptest::cancelModalHandlers();
  focus(plain_);
  plain_->setPlainText(QStringLiteral("kept"));
  run(QStringLiteral("InsertFile"));  // no dialog opens: nothing waits for it
  EXPECT_EQ(plain_->Text(), QStringLiteral("kept"));
}

// The runs test a window bar asks: a tool of the tables whose member the window offers, or whose
// dialog is in place (the form designer's, which the program passes in).
TEST(EditorToolRuns, ByTheMembersOfTheWindow) {
  SavingWindow window;
  struct Case {
    const char* tool;
    bool runs;
  } cases[] = {
      {"Bold", true},         {"NumberedList", true},  {"InsertRow", true},     {"Close", true},
      {"SaveAndNew", true},   {"SaveAndClose", true},  {"ForeColor", true},     {"About", true},
      {"TipOfToday", true},   {"MakerWeb", true},      {"Date", true},          {"Borders", true},
      {"Print", false},       {"Save", false},         {"PreviewStep3", false}, {"InsertObject", false},
      {"ProductHelp", false}, {"TableProperties", true}, {"InsertTable", true},  {"Source", false},
      {"bold", false},        {"Bold ", false},        {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GPROC::gfuncEditorToolRuns(QLatin1String(c.tool), &window), c.runs) << c.tool;
  editors::EditorDialogs tableOnly;
  tableOnly.set(editors::EditorDialogKind::InsertTable, [](const editors::EditorDialogCall&) {});
  {
    DialogsInPlace other(tableOnly);
    EXPECT_TRUE(GPROC::gfuncEditorToolRuns(QStringLiteral("InsertTable"), &window));
    EXPECT_FALSE(GPROC::gfuncEditorToolRuns(QStringLiteral("TableProperties"), &window));
    tableOnly.set(editors::EditorDialogKind::InsertTable, {});
    EXPECT_FALSE(GPROC::gfuncEditorToolRuns(QStringLiteral("InsertTable"), &window));
  }
  EXPECT_TRUE(GPROC::gfuncEditorToolRuns(QStringLiteral("InsertTable"), &window));
}

// The HTML tools on a real surface: formatting and table commands reach the page, Borders keeps
// its tool's checked state, the properties dialogs get the cell and the table, a cancelled
// colour dialog changes nothing.
class EditorToolSurface : public EditorTool {
 protected:
  void SetUp() override {
    EditorTool::SetUp();
    surface_ = new editors::HtmlSurface(&host_);
    host_.layout()->addWidget(surface_);
    host_.resize(700, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface_->isReady() && surface_->view()->focusProxy(); }, 60000));
    surface_->view()->focusProxy()->setFocus();
  }
  void load(const QString& html) {
    surface_->setBodyHtml(html);
    settle();
  }
  void settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return surface_->isSettled(); }, 30000)); }
  QString body() {
    EXPECT_TRUE(surface_->flushBody());
    return surface_->bodyHtml();
  }
  void runSettled(const QString& name, bool htmlMode = true) {
    run(name, htmlMode);
    settle();
  }
  editors::HtmlSurface* surface_ = nullptr;
};

TEST_F(EditorToolSurface, HtmlToolsReachTheSurface) {
  load(QStringLiteral("<p>ab</p>"));
  runSettled(QStringLiteral("SelectAll"));
  runSettled(QStringLiteral("Bold"));
  EXPECT_TRUE(body().contains(QLatin1String("<b>ab</b>"))) << body().toStdString();
  EXPECT_EQ(surface_->queryStatus(editors::DECMD_BOLD), editors::DECMDF_LATCHED);
  // The list needs the surface, not the mode.
  runSettled(QStringLiteral("NumberedList"), false);
  EXPECT_TRUE(body().contains(QLatin1String("<ol>"))) << body().toStdString();

  QAction borders;
  borders.setObjectName(QStringLiteral("Borders"));
  std::int16_t cancel = 0;
  GPROC::gprocRunEditorTool(&borders, &host_, nullptr, true, cancel);
  EXPECT_TRUE(surface_->showBorders());
  EXPECT_TRUE(borders.isChecked());
  GPROC::gprocRunEditorTool(&borders, &host_, nullptr, true, cancel);
  EXPECT_FALSE(surface_->showBorders());
  EXPECT_FALSE(borders.isChecked());

  for (const char* name : {"Source", "HTMLProperties", "InsertField", "InsertPicture", "InsertDefaultText"}) {
    host_.calls.clear();
    run(QLatin1String(name), false);
    EXPECT_EQ(host_.calls.size(), 1) << name;
  }

  // Cancelled: the text keeps its colour. Chosen: the colour as HTML text.
  const QString before = body();
  desktoptest::onModal(QStringLiteral("colors"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
  runSettled(QStringLiteral("ForeColor"));
  EXPECT_EQ(body(), before);
  desktoptest::onModal(QStringLiteral("colors"), [](QWidget* d) {
    auto* colors = static_cast<QColorDialog*>(d);
    colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
    colors->accept();
  });
  runSettled(QStringLiteral("ForeColor"));
  EXPECT_TRUE(body().contains(QLatin1String("#123456"), Qt::CaseInsensitive)) << body().toStdString();
}

TEST_F(EditorToolSurface, TableToolsAndTheSelectedElement) {
  load(QStringLiteral("<table id=T><tr><td id=C>x</td></tr></table>"));
  runSettled(QStringLiteral("SelectAll"));
  ASSERT_EQ(GPROC::gfuncSelectedHTMLElement(surface_).tagName(), QStringLiteral("TD"));
  runSettled(QStringLiteral("InsertRow"));
  EXPECT_EQ(body().count(QLatin1String("<tr>")), 2) << body().toStdString();

  editors::EditorDialogCall seen;
  editors::EditorDialogs recording;
  for (const auto kind : {editors::EditorDialogKind::CellProperties, editors::EditorDialogKind::TableProperties})
    recording.set(kind, [&](const editors::EditorDialogCall& c) { seen = c; });
  DialogsInPlace other(recording);
  runSettled(QStringLiteral("SelectAll"));
  run(QStringLiteral("CellProperties"));
  EXPECT_EQ(seen.element.tagName(), QStringLiteral("TD"));
  EXPECT_EQ(seen.editor, surface_);
  run(QStringLiteral("TableProperties"));
  EXPECT_EQ(seen.element.id(), QStringLiteral("T"));
  EXPECT_TRUE(GPROC::gfuncSelectedHTMLElement(nullptr).isNull());
}

}  // namespace

