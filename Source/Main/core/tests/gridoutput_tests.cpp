// A list grid taken out of the program: printed to a PDF file (read back with poppler), shown
// in the preview window, written into a workbook (read back from its package), and mailed
// through a recording xdg-email.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <zip.h>

#include "Source/Main/core/globals.h"
#include "Source/Main/grid/gridoutput.h"
#include "Source/Main/dialogs/mailing.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/frmpreview.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/testing/fixtures.h"

namespace {

using namespace grid;

// A row source held in memory, which the tests fill and change directly through its public
// members. Edits from the grid are dropped and no record has an object behind it.
class MemorySource : public RowSource {
 public:
  std::vector<QVariantMap> rows;
  int count() const override { return static_cast<int>(rows.size()); }
  // Records count from 1, so record 1 is rows[0]; a number out of range throws from at(). A
  // property the row lacks gives nullopt, which differs from a property that is present with an
  // empty value.
  std::optional<QVariant> value(int record, const QString& key) const override {
    const QVariantMap& r = rows.at(static_cast<size_t>(record - 1));
    return r.contains(key) ? std::optional<QVariant>(r.value(key)) : std::nullopt;
  }
  std::map<QString, int> declared;  // the ADO types the rows declare, by property
  void write(int, const Changes&) override {}
  QObject* object(int) const override { return nullptr; }
  // Without an entry in `declared` the type is unknown (nullopt), as it is in the tests that leave
  // the map empty.
  std::optional<int> declaredType(const QString& key) const override {
    const auto it = declared.find(key);
    return it == declared.end() ? std::nullopt : std::optional<int>(it->second);
  }
};

ColumnSetting column(const QString& key, int type = TextColumn) {
  ColumnSetting c;
  c.key = key;
  c.caption = key;
  c.columnType = type;
  c.fetchIcon = type != TextColumn;
  return c;
}

// A grid of `rows` documents with a picture column, three text columns, a Boolean column and
// a column of notes that hold the words True and TRUE as text.
struct GridFixture {
  std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
  ObjectGrid grid;
  explicit GridFixture(int rows) {
    for (int i = 1; i <= rows; ++i)
      source->rows.push_back({{"Icon", 7},
                              {"Id", QStringLiteral("D-%1").arg(i, 3, 10, QLatin1Char('0'))},
                              {"Name", QStringLiteral("Procedure %1").arg(i)},
                              {"Approved", i % 2 == 0},
                              {"Note", i == 1 ? QStringLiteral("Trueman said TRUE\r\nand left") : QStringLiteral("plain")},
                              {"Email", QStringLiteral("user%1@example.org").arg(i)}});
    ViewLayout l;
    l.columns = {column("Icon", IconColumn), column("Id"), column("Name"), column("Approved"), column("Note"),
                 column("Email")};
    l.grid.multiSelect = true;
    grid.applyLayout(l);
    grid.setSource(source);
    grid.resize(900, 500);
  }
};

// Each test runs on a fixture installation, logged on as its administrator (English texts).
class ListOutput : public testing::Test {
 protected:
  ListOutput() { inst.logOnAsAdmin(); }
  // Runs before the member `inst` is destroyed, so the program is reset while its installation
  // still exists.
  ~ListOutput() override { desktoptest::Installation::resetProgram(); }
  desktoptest::Installation inst;
};

struct PdfPage {
  std::string text;
  QImage image;
};

// Returns one entry per page, with its text and a picture rendered at 100 dpi. A file that cannot
// be loaded gives an empty list, which the caller's page count check then reports.
std::vector<PdfPage> readPdf(const QString& path) {
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
  std::vector<PdfPage> pages;
  if (!doc) return pages;
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  for (int i = 0; i < doc->pages(); ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    const poppler::byte_array utf8 = page->text().to_utf8();
    const poppler::image img = renderer.render_page(page.get(), 100, 100);
    // This QImage only borrows the pixels of `img`, which is gone at the end of the loop step; the
    // copy() below gives the page pixels of its own.
    QImage image(reinterpret_cast<const uchar*>(img.const_data()), img.width(), img.height(), img.bytes_per_row(),
                 QImage::Format_ARGB32);
    pages.push_back({std::string(utf8.begin(), utf8.end()), image.copy()});
  }
  return pages;
}

bool has(const std::string& text, const QString& what) { return text.find(what.toStdString()) != std::string::npos; }

TEST_F(ListOutput, GridPrint_SixtyRowsGoOnPagesUnderTheTitleWithTheDateInTheFooter) {
  GridFixture f(60);
  fixture::TempDir dir;
  const QString pdf = dir.path() + QStringLiteral("/list.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageLayout(GFUNC::gfuncGridPageLayout(&f.grid));
  // A fixed day makes the footer text predictable. The expected text is formed with the default
  // locale, so the test does not depend on one language's date format.
  const QDate day(2026, 3, 14);
  const GFUNC::PageTitles titles = GFUNC::gfuncPageTitles(QStringLiteral("Documents"), QStringLiteral("Procedures"),
                                                          QStringLiteral("By status"), day);
  // False asks for the whole list, whatever is selected. The returned page count is checked
  // against the pages really found in the PDF.
  const int pages = GFUNC::gfuncRenderGridPages(printer, GFUNC::gfuncGridText(&f.grid, false), titles);
  const std::vector<PdfPage> read = readPdf(pdf);
  ASSERT_EQ(static_cast<int>(read.size()), pages);
  // The rows must fill more than one page: on a single page the first and last page would be the
  // same, and the check that D-060 is missing from the first could not hold.
  ASSERT_GE(pages, 2);

  const QString longDate = QLocale().toString(day, QLocale::LongFormat);
  for (const PdfPage& p : read) {
    EXPECT_TRUE(has(p.text, QStringLiteral("Documents")));
    EXPECT_TRUE(has(p.text, QStringLiteral("Procedures (By status)")));
    EXPECT_TRUE(has(p.text, longDate)) << longDate.toStdString();
    EXPECT_TRUE(has(p.text, QStringLiteral("Approved")));  // the captions on every page
  }
  // Every row once, in the grid's order, the first on page 1 and the last on the last page.
  EXPECT_TRUE(has(read.front().text, QStringLiteral("D-001")));
  EXPECT_TRUE(has(read.back().text, QStringLiteral("D-060")));
  EXPECT_FALSE(has(read.front().text, QStringLiteral("D-060")));
  // The picture column is not printed; Booleans read as words.
  EXPECT_FALSE(has(read.front().text, QStringLiteral("Icon")));
  EXPECT_TRUE(has(read.front().text, QStringLiteral("Yes")));

  QLabel shown;
  shown.setPixmap(QPixmap::fromImage(read.front().image));
  shown.resize(read.front().image.size());
  desktoptest::saveScreenshot(&shown, QStringLiteral("views-print-page1"));
}

TEST_F(ListOutput, GridPrint_SeveralSelectedRowsAreTheOnlyOnesPrinted) {
  GridFixture f(5);
  f.grid.show();
  f.grid.selectRow(2);
  // One selected row does not count as a selection to print: with only row 2 selected the flag is
  // false and all 5 rows are taken.
  EXPECT_FALSE(GFUNC::gfuncGridMultiSelected(&f.grid));
  EXPECT_EQ(GFUNC::gfuncGridText(&f.grid, GFUNC::gfuncGridMultiSelected(&f.grid)).rows.size(), 5u);
  // Adds row 4 to the selection rather than replacing row 2, which gives the two rows expected
  // below.
  f.grid.selectRow(4);
  ASSERT_TRUE(GFUNC::gfuncGridMultiSelected(&f.grid));
  const GFUNC::GridText two = GFUNC::gfuncGridText(&f.grid, true);
  ASSERT_EQ(two.rows.size(), 2u);
  // Cell 0 is the Id, since the picture column in front of it is left out of the grid text.
  EXPECT_EQ(two.rows[0][0], QStringLiteral("D-002"));
  EXPECT_EQ(two.rows[1][0], QStringLiteral("D-004"));
}

TEST_F(ListOutput, GridPrint_AnEmptySubtitleGivesAOneLineHeader) {
  const GFUNC::PageTitles t = GFUNC::gfuncPageTitles(QStringLiteral("Users"), {}, {});
  EXPECT_EQ(t.header, QStringList{QStringLiteral("Users")});
  // A filter without a subtitle still gets its own header line, and keeps the blank that would
  // separate it from the subtitle: " (All)".
  EXPECT_EQ(GFUNC::gfuncPageTitles(QStringLiteral("Users"), {}, QStringLiteral("All")).header,
            (QStringList{QStringLiteral("Users"), QStringLiteral(" (All)")}));
}

TEST_F(ListOutput, GridPreview_StatusTexts) {
  struct Case {
    int page, count;
    bool facing;
    const char* text;
  };
  // With facing pages the text names a pair, 3 - 4 of 5, but the last page of an odd count has no
  // partner and reads as a single page, 5 of 5.
  for (const Case& c : {Case{1, 1, false, "Page 1 of 1"}, Case{3, 5, true, "Page 3 - 4 of 5"},
                        Case{5, 5, true, "Page 5 of 5"}, Case{3, 5, false, "Page 3 of 5"}})
    EXPECT_EQ(frmPreview::statusText(c.page, c.count, c.facing), QLatin1String(c.text)) << c.text;
}

TEST_F(ListOutput, GridPreview_TheWindowShowsTheGridsPagesAndFacingPagesInItsStatusBar) {
  GridFixture f(60);
  const GFUNC::GridText text = GFUNC::gfuncGridText(&f.grid, false);
  const GFUNC::PageTitles titles = GFUNC::gfuncPageTitles(QStringLiteral("Documents"), {}, {});
  frmPreview w;
  int painted = 0;
  // The window calls this whenever it needs the pages, possibly more than once. The count
  // therefore tells only that it has painted, not how often it should.
  w.setRenderer([&](QPrinter* p) {
    ++painted;
    GFUNC::gfuncRenderGridPages(*p, text, titles);
  });
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Print Preview"));  // the mnemonic is the menu's
  QStringList buttons;
  for (QAction* a : w.toolBar()->actions()) buttons << a->text();
  // The list covers each action of the tool bar in order, with mnemonics. A separator would add an
  // empty text and fail the comparison.
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Page Set&up..."), QStringLiteral("&Print..."), QStringLiteral("&Close")}));
  w.show();
  // Painting and the status text may come only after the event loop has run, so these checks retry
  // instead of looking once.
  QTRY_VERIFY(painted > 0);
  const int pages = w.grdPreview()->pageCount();
  ASSERT_GE(pages, 2);
  QTRY_COMPARE(w.sbPreview()->currentMessage(), QStringLiteral("Page 1 of %1").arg(pages));
  w.grdPreview()->setViewMode(QPrintPreviewWidget::FacingPagesView);
  w.grdPreview()->setCurrentPage(1);
  // The pair 1 - 2 needs at least two pages, which the assertion above guarantees.
  QTRY_COMPARE(w.sbPreview()->currentMessage(), QStringLiteral("Page 1 - 2 of %1").arg(pages));
  desktoptest::saveScreenshot(&w, QStringLiteral("views-preview"));
  // Too small for its status bar, the window still lays itself out.
  w.resize(40, 10);
  QApplication::processEvents();
}

// The text of one member of the workbook's package.
QString packageFile(const QString& path, const char* name) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!z) return {};
  QByteArray out;
  if (zip_file_t* f = zip_fopen(z, name, 0)) {
    char buffer[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<qsizetype>(n));
    zip_fclose(f);
  }
  zip_close(z);
  return QString::fromUtf8(out);
}

TEST_F(ListOutput, GridExport_TheWorkbookHoldsTheTitleBlockAndYesOnlyInTheBooleanColumn) {
  GridFixture f(4);
  // The Boolean column as some engines and views hand it over: 0 and 1, declared Boolean.
  for (QVariantMap& row : f.source->rows) row[QStringLiteral("Approved")] = row.value(QStringLiteral("Approved")).toBool() ? 1 : 0;
  // Type 11 is the Boolean declaration. With it the numbers 0 and 1 must come out as No and Yes;
  // without it they would be plain numbers to the grid.
  f.source->declared = {{QStringLiteral("Approved"), 11}, {QStringLiteral("Note"), 202}, {QStringLiteral("Id"), 202}};
  // The rows and types were changed in place and MemorySource sends no notice of that, so the
  // source is handed to the grid again before its text is taken.
  f.grid.setSource(f.source);
  fixture::TempDir dir;
  const QString path = dir.path() + QStringLiteral("/list.xlsx");
  const GFUNC::GridText text = GFUNC::gfuncGridText(&f.grid, false);
  ASSERT_EQ(text.captions.size(), 5);  // the picture column is left out
  // An empty result means the workbook was written; otherwise the result is the message for the
  // user.
  ASSERT_EQ(GFUNC::gfuncWriteGridWorkbook(path, text, QStringLiteral("Documents"), QStringLiteral("Procedures")), QString());
  const QString strings = packageFile(path, "xl/sharedStrings.xml");
  for (const char* s : {"Sorvani Rarodevidi", "Module: Documents", "Folder:Procedures", "Approved", "Yes", "No"})
    EXPECT_TRUE(strings.contains(QLatin1String(s))) << s;
  // Text that holds the words stays as it is, on one row.
  EXPECT_TRUE(strings.contains(QStringLiteral("Trueman said TRUE and left")));
  // "Yesman" is what replacing True by Yes inside any text would make of "Trueman"; only whole
  // values of the Boolean column may be turned into words.
  EXPECT_FALSE(strings.contains(QStringLiteral("Yesman")));
  EXPECT_FALSE(strings.contains(QStringLiteral("\r\n")));
  // Rows 2 and 4 are both approved, yet one entry is expected: the shared strings hold equal texts
  // once and the cells refer to them.
  EXPECT_EQ(strings.count(QStringLiteral(">Yes<")), 1);
  EXPECT_EQ(text.rows[1][2], QStringLiteral("Yes"));
  EXPECT_EQ(text.rows[0][2], QStringLiteral("No"));
  // Row 5 bold, the captions across A to E, the data from row 6.
  const QString sheet = packageFile(path, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"E5\"")));
  // Four data rows starting at row 6 end at row 9, so there must be a row 9 and no row 10. E5 is
  // the caption of the fifth and last column.
  EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"9\"")));
  EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"10\"")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>")));
  EXPECT_TRUE(packageFile(path, "docProps/core.xml").contains(QStringLiteral("Export of data from Sorvani Rarodevidi")));
}

TEST_F(ListOutput, GridExport_AnUnwritablePlaceIsReported) {
  const QString error =
      GFUNC::gfuncWriteGridWorkbook(QStringLiteral("/nonexistent-folder/x.xlsx"), {}, QStringLiteral("T"), {});
  EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();
}

TEST_F(ListOutput, MailTemplate_OnePassWithEscapedValues) {
  // The first value contains the second placeholder on purpose. It must stay as %%ID%% in the
  // result, which shows that inserted values are not searched again, while its <, > and & are
  // escaped for HTML.
  const QList<std::pair<QString, QString>> values{{QStringLiteral("%%NAME%%"), QStringLiteral("A <b> & %%ID%%")},
                                                  {QStringLiteral("%%ID%%"), QStringLiteral("D-7")}};
  // %%OTHER%% has no value and the lone percent sign starts no placeholder, so both are kept as
  // they are.
  EXPECT_EQ(GFUNC::gfuncFillTemplate(QStringLiteral("<h1>%%NAME%%</h1>%%ID%%/%%ID%% %%OTHER%% 100%"), values),
            QStringLiteral("<h1>A &lt;b&gt; &amp; %%ID%%</h1>D-7/D-7 %%OTHER%% 100%"));
  EXPECT_EQ(GFUNC::gfuncFillTemplate(QStringLiteral("no placeholders"), values), QStringLiteral("no placeholders"));
}

TEST_F(ListOutput, GridMail_TheSelectedRowsAreTheRecipientsInOrder) {
  desktoptest::RecordingProgram mailer(QStringLiteral("xdg-email"));
  GridFixture f(4);
  // Index 2 is record 3, "Procedure 3". With its address empty, the mail has to fall back on the
  // name column.
  f.source->rows[2]["Email"] = QString();  // addressed by name
  f.grid.show();
  // Selected as 3 and then 1, but the recipients are expected in the order of the rows: user1
  // first, then Procedure 3.
  f.grid.selectRow(3);
  f.grid.selectRow(1);
  // The setting belongs to the process-wide state, not to the fixture's grid, so the test puts it
  // back to its default at the end. With 2 the mail goes out through xdg-email; with 5, further
  // down, it must not.
  TOV::StateOwner::writer().application().MailSystem = 2;
  GFUNC::gprocSendMail(&f.grid, QStringLiteral("Name"), QStringLiteral("Email"));
  QTRY_COMPARE(mailer.arguments(),
               (QStringList{QStringLiteral("--utf8"), QStringLiteral("user1@example.org"), QStringLiteral("Procedure 3")}));

  // A fresh recorder, so that the mail sent above does not count as a run.
  desktoptest::RecordingProgram none(QStringLiteral("xdg-email"));
  TOV::StateOwner::writer().application().MailSystem = 5;
  GFUNC::gprocSendMail(&f.grid, QStringLiteral("Name"), QStringLiteral("Email"));
  // That nothing was started can only be seen after a wait: a check made at once would pass even
  // if the program were just about to run.
  QTest::qWait(300);
  EXPECT_FALSE(none.ran());
  TOV::StateOwner::writer().application().MailSystem = {};
}

}  // namespace
