// The HTML editor's table and cell properties, insert-table and insert-HTML dialogs, opened from
// the editor's tools offscreen on a new installation and driven through their controls.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/state.h"
#include "Source/Main/editors/designer/frminserttabledlg.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/tests/surfacedriver.h"
#include "Source/Main/testing/desktoptest.h"

using desktoptest::Installation;

namespace {

// The tests rely on these attributes: there is no height, the bgcolor is one the dialog's list
// does not hold, and the first cell has a valign and a rowspan to read back. The paragraph gives
// the caret a place outside the table.
const QString kTable = QStringLiteral(
    "<p>Before the table.</p><table border=\"1\" align=\"justify\" width=\"300\" cellpadding=\"4\" "
    "bordercolor=\"#000000\" bgcolor=\"#123456\"><tr><td valign=\"bottom\" rowspan=\"1\">Cell one</td>"
    "<td>Cell two</td></tr></table>");

// Finds a control at any depth under the dialog by both its type and its object name, so the names
// in the tests must match the dialogs' object names exactly.
template <typename W>
W* child(QWidget* d, const char* name) {
  W* w = d->findChild<W*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own installation,
// its own editor and an unchanged kTable; nothing applied in one test reaches the next.
class TableDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    w_ = std::make_unique<frmHTMLEditor>();
    w_->setIsForm(false);
    w_->setIsText(0);
    w_->resize(1100, 720);
    w_->show();
    editors::HtmlSurface& s = surface();
    // The focus proxy is waited for as well as readiness, since clickInto sends its mouse events
    // to that widget. A failed ASSERT here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isReady() && s.view()->focusProxy(); }, 60000));
    s.setBodyHtml(kTable);
    // The body must have settled in the page before a test looks up an element or clicks into it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.isSettled(); }, 30000));
    QTest::qWait(200);
  }
  // Runs even when an ASSERT has ended the test early, so a handler registered by that test does
  // not stay for the next one.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  editors::HtmlSurface& surface() { return *w_->designSurface(); }
  // Runs the tool with `act` on the dialog it opens; false when no dialog of that name came.
  bool runTool(const char* tool, const char* dialog, std::function<void(QWidget*)> act) {
    // The handler is registered before the tool is triggered because the dialog is modal:
    // trigger() comes back only after it has closed. For the same reason `act` must finish by
    // clicking a button that closes the dialog. `shown` is then already set when it is returned.
    bool shown = false;
    desktoptest::onModal(QLatin1String(dialog), [&](QWidget* d) {
      shown = true;
      act(d);
    });
    w_->commandBar()->tool(QLatin1String(tool))->trigger();
    return shown;
  }
  QString body() {
    // The flush comes before the read so that bodyHtml() reflects the latest changes in the page.
    EXPECT_TRUE(surface().flushBody());
    return surface().bodyHtml();
  }
  QString tableTag() {
    // Matches the opening tag of the first table only and stops at its ">", so attributes of cells
    // cannot satisfy a check meant for the table. Without a table the result is an empty string.
    static const QRegularExpression tag(QStringLiteral("<table[^>]*>"));
    return tag.match(body()).captured(0);
  }

  // Declared before the editor, so it is destroyed after it: the editor goes away while its
  // installation still exists.
  Installation inst_;
  std::unique_ptr<frmHTMLEditor> w_;
};

TEST_F(TableDialogs, TablePropertiesReadTheTableAndApplyThenCancelKeepsWhatWasApplied) {
  // The tool works on the table around the caret, so the caret has to be in a cell first.
  surfacedriver::clickInto(surface(), QStringLiteral("td"));
  ASSERT_TRUE(runTool("TableProperties", "frmHTMLTableCellProperties", [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Table properties"));
    // Table and cell properties share one dialog; which of the two layout groups is visible shows
    // the mode it opened in.
    EXPECT_TRUE(child<QGroupBox>(d, "frLayoutTable")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(d, "frLayoutCell")->isVisible());
    EXPECT_EQ(child<QComboBox>(d, "cboAlignment")->currentText(), QStringLiteral("Justify"));
    EXPECT_TRUE(child<QCheckBox>(d, "chkSpecifyWidth")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d, "txtWidth")->text(), QStringLiteral("300"));
    EXPECT_TRUE(child<QRadioButton>(d, "optWidthPixels")->isChecked());
    // kTable gives no height, so the field for it starts disabled, while the given width of 300 is
    // checked, filled in and in pixels.
    EXPECT_FALSE(child<QLineEdit>(d, "txtHeight")->isEnabled());
    // Black is a colour of its own; a colour outside the list shows as Automatic.
    EXPECT_EQ(child<QComboBox>(d, "cboBorderColor")->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(child<QComboBox>(d, "cboBackgroundColor")->currentText(), QStringLiteral("Automatic"));

    child<QLineEdit>(d, "txtWidth")->setText(QStringLiteral("50"));
    child<QRadioButton>(d, "optWidthPercent")->click();
    child<QComboBox>(d, "cboBorderColor")->setCurrentText(QStringLiteral("Maroon"));
    // One number below the range and one larger than a 32-bit integer can hold. They are applied
    // in the same click as valid changes, which shows that a refused field does not hold back the
    // others.
    child<QLineEdit>(d, "txtCellPadding")->setText(QStringLiteral("-1"));
    child<QLineEdit>(d, "txtBorderSize")->setText(QStringLiteral("99999999999"));
    desktoptest::saveScreenshot(d, QStringLiteral("editors-table-properties"));
    child<QPushButton>(d, "cmdApply")->click();
    // Refused numbers go back to the table's own values.
    EXPECT_EQ(child<QLineEdit>(d, "txtCellPadding")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(d, "txtBorderSize")->text(), QStringLiteral("1"));
    // Apply writes to the page but leaves the dialog open; the Cancel after it must not take back
    // what was written, as the checks on the tag below show.
    EXPECT_TRUE(d->isVisible());
    child<QPushButton>(d, "cmdCancel")->click();
  }));
  const QString tag = tableTag();
  // The number 50 and the percent choice are two controls but one attribute, "50%"; the old 300
  // pixels are gone.
  EXPECT_TRUE(tag.contains(QStringLiteral("width=\"50%\""))) << tag.toStdString();
  EXPECT_TRUE(tag.contains(QStringLiteral("bordercolor=\"Maroon\""), Qt::CaseInsensitive)) << tag.toStdString();
  EXPECT_TRUE(tag.contains(QStringLiteral("align=\"justify\""), Qt::CaseInsensitive)) << tag.toStdString();
  EXPECT_TRUE(tag.contains(QStringLiteral("cellpadding=\"4\""))) << tag.toStdString();
  EXPECT_TRUE(tag.contains(QStringLiteral("border=\"1\""))) << tag.toStdString();
  // Automatic writes no colour.
  EXPECT_FALSE(tag.contains(QStringLiteral("bgcolor"), Qt::CaseInsensitive)) << tag.toStdString();

  // Opened again, the dialog reads what was applied.
  ASSERT_TRUE(runTool("TableProperties", "frmHTMLTableCellProperties", [&](QWidget* d) {
    EXPECT_EQ(child<QComboBox>(d, "cboBorderColor")->currentText(), QStringLiteral("Maroon"));
    EXPECT_TRUE(child<QRadioButton>(d, "optWidthPercent")->isChecked());
    // The reverse of what was written: "50%" is split again into the number 50 and the percent
    // button.
    EXPECT_EQ(child<QLineEdit>(d, "txtWidth")->text(), QStringLiteral("50"));
    // The box opens checked because the table has a width, so this click clears it, and OK then
    // removes the attribute altogether.
    child<QCheckBox>(d, "chkSpecifyWidth")->click();
    child<QPushButton>(d, "cmdOK")->click();
  }));
  EXPECT_FALSE(tableTag().contains(QStringLiteral("width="))) << tableTag().toStdString();
}

TEST_F(TableDialogs, ABackgroundPictureOutsideTheResourcesFolderIsRefused) {
  surfacedriver::clickInto(surface(), QStringLiteral("td"));
  // A picture in the resources folder, and one beside it outside.
  const QDir resources(TOV::installation().ResourcesPath);
  const QStringList files = {QStringLiteral("paper.gif")};
  // Both files exist and have the same name, so the refusal can only come from the folder, not
  // from a missing file.
  for (const QString& path : {resources.filePath(files.first()), resources.filePath(QStringLiteral("../paper.gif"))}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("GIF89a");
  }
  // Answers each message box with its Ok button and collects the texts, so the tests can count the
  // refusals.
  desktoptest::MessageBoxes boxes(QStringLiteral("&Ok"));
  ASSERT_TRUE(runTool("TableProperties", "frmHTMLTableCellProperties", [&](QWidget* d) {
    child<QCheckBox>(d, "chkUseBackgroundPicture")->click();
    EXPECT_TRUE(child<QPushButton>(d, "cmdBrowse")->isEnabled());
    // The path still begins with the resources folder and only leaves it through "..", so
    // comparing the beginnings of the two paths would wrongly accept it.
    child<QLineEdit>(d, "txtPicturePath")->setText(resources.filePath(QStringLiteral("../") + files.first()));
    child<QPushButton>(d, "cmdOK")->click();
    EXPECT_EQ(boxes.texts.size(), 1);
    // After the refusal the dialog stays open with its controls usable, so the path can be
    // corrected and OK clicked again.
    EXPECT_TRUE(d->isVisible());
    child<QLineEdit>(d, "txtPicturePath")->setText(resources.filePath(files.first()));
    child<QPushButton>(d, "cmdOK")->click();
  }));
  // Still one text: the picture inside the folder was accepted without a message.
  EXPECT_EQ(boxes.texts.size(), 1);
  // Saved, the picture is named as a file of the resources folder.
  const QString stored = editors::storeResources(tableTag(), editors::resourcesUrl(resources.path()));
  EXPECT_TRUE(stored.contains(QStringLiteral("background=\"resources\\") + files.first())) << stored.toStdString();
}

TEST_F(TableDialogs, ACellOpensWithoutTheBorderSizeAndRefusesASpanBelowOne) {
  surfacedriver::clickInto(surface(), QStringLiteral("td"));
  ASSERT_TRUE(runTool("CellProperties", "frmHTMLTableCellProperties", [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cell properties"));
    // The size field and its label are both checked, so that no label is left standing without its
    // field.
    EXPECT_FALSE(child<QLineEdit>(d, "txtBorderSize")->isVisible());
    EXPECT_FALSE(child<QWidget>(d, "lblSize")->isVisible());
    EXPECT_FALSE(child<QComboBox>(d, "cboFloat")->isVisible());
    EXPECT_TRUE(child<QGroupBox>(d, "frLayoutCell")->isVisible());
    EXPECT_EQ(child<QComboBox>(d, "cboVertAlign")->currentText(), QStringLiteral("Bottom"));
    // A span of 0 is refused and goes back to the cell's own 1, while the column span, no-wrap and
    // alignment set beside it are applied.
    child<QLineEdit>(d, "txtRowsSpanned")->setText(QStringLiteral("0"));
    child<QLineEdit>(d, "txtColsSpanned")->setText(QStringLiteral("2"));
    child<QCheckBox>(d, "chkNoWrap")->click();
    child<QComboBox>(d, "cboVertAlign")->setCurrentText(QStringLiteral("Top"));
    child<QPushButton>(d, "cmdApply")->click();
    EXPECT_EQ(child<QLineEdit>(d, "txtRowsSpanned")->text(), QStringLiteral("1"));
    child<QPushButton>(d, "cmdOK")->click();
  }));
  // The cell's text is part of the pattern so that the match is the edited cell and not its
  // neighbour.
  static const QRegularExpression cell(QStringLiteral("<td[^>]*>Cell one"));
  const QString td = cell.match(body()).captured(0);
  EXPECT_TRUE(td.contains(QStringLiteral("colspan=\"2\""))) << td.toStdString();
  EXPECT_TRUE(td.contains(QStringLiteral("rowspan=\"1\""))) << td.toStdString();
  EXPECT_TRUE(td.contains(QStringLiteral("nowrap"))) << td.toStdString();
  EXPECT_TRUE(td.contains(QStringLiteral("valign=\"Top\""))) << td.toStdString();
  // No-wrap belongs to the cell; the table's own tag must not have received it.
  EXPECT_FALSE(tableTag().contains(QStringLiteral("nowrap"))) << tableTag().toStdString();
}

TEST_F(TableDialogs, InsertTableTestsTheRowsFirstAndRoundsHalvesToEven) {
  // Halves go to the even neighbour: 2.5 gives 2, where rounding up would give 3, and 3.5 gives 4.
  const struct {
    const char* text;
    int rows;  // 0: refused
  } cases[] = {{"2.5", 2}, {"3.5", 4}, {"1", 1}, {"", 0}, {"abc", 0}, {"-1", 0}, {"0", 0}};
  // A refused text gives no value, which value_or turns into the 0 used in the cases.
  for (const auto& c : cases)
    EXPECT_EQ(frmInsertTableDlg::rowsOrColumns(QLatin1String(c.text)).value_or(0), c.rows) << c.text;

  // The caret goes into the paragraph before the table, so the new table is not nested in a cell
  // of the old one.
  surfacedriver::clickInto(surface(), QStringLiteral("p"));
  desktoptest::MessageBoxes boxes(QStringLiteral("&Ok"));
  ASSERT_TRUE(runTool("InsertTable", "frmInsertTableDlg", [&](QWidget* d) {
    EXPECT_EQ(child<QLineEdit>(d, "txtRows")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(d, "txtTableAttrs")->text(), QStringLiteral("border=\"1\""));
    for (const char* rows : {"", "abc", "-1"}) {
      child<QLineEdit>(d, "txtRows")->setText(QLatin1String(rows));
      // The columns are invalid too, yet each message expected below is about rows: the rows are
      // tested first and only one message appears per click.
      child<QLineEdit>(d, "txtCols")->setText(QStringLiteral("x"));
      child<QPushButton>(d, "cmdOk")->click();
      EXPECT_TRUE(d->isVisible()) << rows;
      EXPECT_EQ(child<QLineEdit>(d, "txtRows")->text(), QLatin1String(rows));
    }
    EXPECT_EQ(boxes.texts, QStringList(3, QStringLiteral("Please specify a positive integer for the number of table rows.")));
    // With the rows now valid, the "x" left in the columns is what gets refused. After the three
    // row messages, its text is the fourth, at index 3.
    child<QLineEdit>(d, "txtRows")->setText(QStringLiteral("2.5"));
    child<QPushButton>(d, "cmdOk")->click();
    EXPECT_EQ(boxes.texts.value(3), QStringLiteral("Please specify a positive integer for the number of table columns."));
    child<QLineEdit>(d, "txtCols")->setText(QStringLiteral("3"));
    child<QLineEdit>(d, "txtTableCaption")->setText(QStringLiteral("Measurements"));
    child<QPushButton>(d, "cmdOk")->click();
  }));
  // The new table reaches the page asynchronously, so the page is questioned only once it has
  // settled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface().isSettled(); }, 30000));
  // With two tables in the page, the new one is the first in document order, because it was
  // inserted at the paragraph before the old one. It has the 2 rows rounded from 2.5, 3 columns,
  // the border from the default attributes and the caption typed in.
  const QVariantList shape =
      surfacedriver::js(surface(), QStringLiteral("(() => { const t = document.querySelectorAll('table');"
                                                  " const n = t[t.length === 2 ? 0 : 1]; return [t.length,"
                                                  " n.rows.length, n.rows[0].cells.length, n.getAttribute('border'),"
                                                  " n.caption ? n.caption.textContent : '']; })()"))
          .toList();
  EXPECT_EQ(shape, (QVariantList{2, 2, 3, QStringLiteral("1"), QStringLiteral("Measurements")}));
}

TEST_F(TableDialogs, InsertHtmlPastesTheSourceAndCancelChangesNothing) {
  surfacedriver::clickInto(surface(), QStringLiteral("p"));
  // Taken after the click, so that the comparison following Cancel covers only what the dialog
  // did.
  const QString before = body();
  ASSERT_TRUE(runTool("HTML", "frmInsertHTML", [&](QWidget* d) { child<QPushButton>(d, "cmdCancel")->click(); }));
  EXPECT_EQ(body(), before);
  ASSERT_TRUE(runTool("HTML", "frmInsertHTML", [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Insert HTML"));
    // The dialog opens with sample source already in its box, so OK without typing pastes that
    // sample.
    EXPECT_TRUE(child<QPlainTextEdit>(d, "txtHTMLSource")->toPlainText().startsWith(QStringLiteral("<B> here's some")));
    child<QPushButton>(d, "cmdOk")->click();
  }));
  // Compared without regard to case because the sample writes its tags in capitals, while the page
  // may give them back in lower case.
  EXPECT_TRUE(body().contains(QStringLiteral("<b> here's some <i>HTML</i></b>"), Qt::CaseInsensitive)) << body().toStdString();
}

}  // namespace
