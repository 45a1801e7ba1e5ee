// The editors' tool states and format lists on the bar of a new installation: the HTML tools
// from a fake surface state, the rich-text tools from selection formats, the popup bands, the
// style, size and font lists, and the band lists of a program.
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMap>
#include <gtest/gtest.h>
#include <optional>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/surface/decmd.h"
#include "Source/Main/editors/textbox.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using namespace editors;
using desktoptest::Installation;

namespace {

// A surface state: statuses by command, GET answers, the selected element's tag.
struct FakeState : HtmlToolSource {
  QMap<int, int> statuses;
  QMap<int, QVariant> values;
  std::optional<QString> tag;
  int queryStatus(int id) const override { return statuses.value(id, DECMDF_DISABLED); }
  QVariant value(int id) const override { return values.value(id); }
  std::optional<QString> selectedTag() const override { return tag; }
};

class ShippedBar : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    GPROC::gprocLoadTools(bar_, true, true);
    GPROC::gprocLoadBands(bar_, false, true);
  }
  bool enabled(const char* name) { return GPROC::gfuncEditorToolEnabled(bar_, QString::fromLatin1(name)); }
  bool checked(const char* name) { return bar_.tool(QString::fromLatin1(name))->isChecked(); }
  ListTool* list(const char* name) { return bar_.listTool(QString::fromLatin1(name)); }
  Installation inst_;
  QMainWindow window_;
  CommandBar bar_{&window_};
};

const char* const kTableTools[] = {"InsertRow", "InsertCol", "InsertCell", "DeleteRow", "DeleteCol",
                                   "DeleteCell", "MergeCells", "SplitCell", "CellProperties", "TableProperties"};
const char* const kElementTools[] = {"Style", "Bold", "BackColor", "DecreaseIndent", "FontProperties",
                                     "InsertTable", "Hyperlink", "InsertPicture", "InsertField", "HTML", "Wordlist"};

TEST_F(ShippedBar, TheHTMLToolsFollowTheSurfaceState) {
  const struct {
    const char* what;
    bool inTable;
    std::optional<QString> tag;
    int bold, italic, fontStatus, sizeStatus;
    QVariant font, size;
    bool elementToolsOn, fontOn, sizeOn;
    const char *fontText, *sizeText, *styleText;
  } cases[] = {
      // The caret in a cell: table tools on; a mixed italic shows checked; size 0 shows "".
      {"cell", true, QStringLiteral("td"), DECMDF_LATCHED, DECMDF_NINCHED, DECMDF_ENABLED, DECMDF_ENABLED,
       QStringLiteral("Arial"), 0, true, true, true, "Arial", "", "Heading 1"},
      // A paragraph with mixed fonts: "Font" on and empty.
      {"paragraph", false, QStringLiteral("P"), DECMDF_ENABLED, DECMDF_DISABLED, DECMDF_NINCHED, DECMDF_LATCHED,
       QStringLiteral("Arial"), 4, true, true, true, "", "4", "Heading 1"},
      // A selected field: format and insert tools off; the disabled boxes keep their texts.
      {"input", false, QStringLiteral("input"), DECMDF_ENABLED, DECMDF_ENABLED, DECMDF_DISABLED, DECMDF_NOTSUPPORTED,
       QStringLiteral("Courier"), 5, false, false, false, "", "4", "Heading 1"},
      // No element: only the table tools change.
      {"none", true, std::nullopt, DECMDF_ENABLED, DECMDF_ENABLED, DECMDF_DISABLED, DECMDF_DISABLED, {}, {}, false,
       false, false, "", "4", "Heading 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeState s;
    s.statuses = {{DECMD_INSERTROW, c.inTable ? DECMDF_ENABLED : DECMDF_DISABLED},
                  {DECMD_BOLD, c.bold},
                  {DECMD_ITALIC, c.italic},
                  {DECMD_GETFONTNAME, c.fontStatus},
                  {DECMD_GETFONTSIZE, c.sizeStatus},
                  {DECMD_GETBLOCKFMT, DECMDF_ENABLED}};
    s.values = {{DECMD_GETFONTNAME, c.font}, {DECMD_GETFONTSIZE, c.size}, {DECMD_GETBLOCKFMT, QStringLiteral("Heading 1")}};
    s.tag = c.tag;
    GPROC::gprocUpdateHTMLEditorTools(s, bar_);
    GPROC::gprocUpdateHTMLFontTools(s, bar_);
    GPROC::gprocUpdateHTMLFormatTools(s, bar_);
    for (const char* t : kTableTools) EXPECT_EQ(enabled(t), c.inTable) << t;
    for (const char* t : kElementTools) EXPECT_EQ(enabled(t), c.elementToolsOn) << t;
    EXPECT_EQ(checked("Bold"), c.bold >= DECMDF_LATCHED);
    EXPECT_EQ(checked("Italic"), c.italic >= DECMDF_LATCHED);
    EXPECT_FALSE(checked("Underline"));
    EXPECT_EQ(enabled("Font"), c.fontOn);
    EXPECT_EQ(enabled("FontSize"), c.sizeOn);
    EXPECT_EQ(list("Font")->listText(), QLatin1String(c.fontText));
    EXPECT_EQ(list("FontSize")->listText(), QLatin1String(c.sizeText));
    EXPECT_EQ(list("Style")->listText(), QLatin1String(c.styleText));
  }
}

TEST_F(ShippedBar, TheRichTextToolsFollowTheSelectionFormats) {
  const QVariant null = com::Null();
  const struct {
    QVariant alignment, indent;
    bool left, right, center, decrease;
  } cases[] = {
      {null, 0, false, false, false, false},
      {0, 500, true, false, false, true},
      {1, null, false, true, false, false},
      {2, 500, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment.toString().toStdString());
    GPROC::gprocUpdateRTFEditorTools(RtfSelection{null, true, false, QStringLiteral("Liberation Serif"), 12.0, c.alignment,
                                                  null, c.indent},
                                     bar_);
    EXPECT_EQ(checked("LeftAlign"), c.left);
    EXPECT_EQ(checked("RightAlign"), c.right);
    EXPECT_EQ(checked("CenterAlign"), c.center);
    EXPECT_EQ(enabled("DecreaseIndent"), c.decrease);
    // Null is unchecked: a partly bold selection shows "Bold" off here.
    EXPECT_FALSE(checked("Bold"));
    EXPECT_TRUE(checked("Italic"));
    EXPECT_FALSE(checked("Bullets"));
    EXPECT_EQ(list("Font")->listText(), QLatin1String("Liberation Serif"));
    EXPECT_EQ(list("FontSize")->listText(), QLatin1String("12"));
  }
  // A value out of range leaves the alignment as it was.
  GPROC::gprocUpdateRTFEditorTools(RtfSelection{false, false, false, null, null, 7, null, null}, bar_);
  EXPECT_TRUE(checked("CenterAlign"));
  EXPECT_EQ(list("Font")->listText(), QString());
  // A plain text box leaves the band alone.
  bar_.setToolChecked(QStringLiteral("Italic"), true);
  TextBox box;
  GPROC::gprocUpdateRTFEditorTools(&box, bar_);
  EXPECT_TRUE(checked("CenterAlign"));
  EXPECT_TRUE(checked("Italic"));
}

TEST_F(ShippedBar, TheFormatListsOfTheTwoEditors) {
  QComboBox cboFonts;
  GPROC::gprocPopulateBlockFormats(bar_, nullptr, &cboFonts,
                                   QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Beta")});
  ASSERT_EQ(list("Style")->items().size(), 16);
  EXPECT_EQ(list("Style")->items().at(3), QLatin1String("Heading 1"));
  EXPECT_EQ(list("Style")->items().last(), QLatin1String("Paragraph"));
  EXPECT_EQ(list("Style")->listText(), QLatin1String("Normal"));
  EXPECT_EQ(list("FontSize")->items(), htmlFontSizes());
  EXPECT_EQ(list("FontSize")->listText(), QLatin1String("3"));
  EXPECT_EQ(list("Font")->items(), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
  // Shown whatever is installed; it is no entry of the list.
  EXPECT_EQ(list("Font")->listText(), QLatin1String("Times New Roman"));
  EXPECT_EQ(list("Font")->listIndex(), -1);

  // The rich-text band: sizes 8 to 72 showing "10", the fonts in the screen's order.
  QStringList many;
  for (int i = 2000; i > 0; --i) many << QStringLiteral("Family %1").arg(i);
  GPROC::gprocPopulateFontLists(bar_, many);
  const ListTool* size = bar_.listTool(QStringLiteral("FontSize"));
  // "FontSize" is one tool in both bands: the rich-text sizes follow the HTML ones.
  EXPECT_EQ(size->items().mid(7), rtfFontSizes());
  EXPECT_EQ(size->items().mid(7).size(), 16);
  EXPECT_EQ(list("Font")->items().mid(3), many);
  EXPECT_EQ(list("Font")->listText(), QLatin1String("Times New Roman"));
}

TEST_F(ShippedBar, TheRichTextFontSizeShowsTen) {
  GPROC::gprocPopulateFontLists(bar_, QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha")});
  EXPECT_EQ(list("FontSize")->listText(), QLatin1String("10"));
  EXPECT_EQ(list("Font")->items(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha")}));
}

TEST_F(ShippedBar, ABandListShowsItsBandsUpToTheFirstEmptyItem) {
  const QString menu = QStringLiteral("MenuBarRegistrations"), users = QStringLiteral("UserToolbar");
  const struct {
    const char* list;
    bool menuShown, usersShown;
  } cases[] = {{"4-9", true, true}, {"4--9", true, false}, {"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    GPROC::gprocShowMenuBands(bar_, QStringLiteral("4-9"), false, false, true);
    GPROC::gprocShowToolbarBands(bar_, QStringLiteral("4-9"), false, false, true);
    GPROC::gprocShowMenuBands(bar_, QString::fromLatin1(c.list), true, false, true);
    GPROC::gprocShowToolbarBands(bar_, QString::fromLatin1(c.list), true, false, true);
    EXPECT_EQ(bar_.isBandVisible(menu), c.menuShown);
    EXPECT_EQ(bar_.isBandVisible(users), c.usersShown);
  }
  // A number without a row is skipped.
  EXPECT_NO_THROW(GPROC::gprocShowToolbarBands(bar_, QStringLiteral("999-9"), true, false, true));
  EXPECT_TRUE(bar_.isBandVisible(users));
}

// A bar of the popup bands named, each with one tool of its own.
struct PopupBar {
  explicit PopupBar(const QStringList& bands) {
    for (const QString& b : bands) {
      bar.addTool(0, b + QStringLiteral("Tool"))->setEnabled(false);
      bar.addBand(b, CommandBar::PopupBand, b);
      bar.appendTool(b, b + QStringLiteral("Tool"));
    }
  }
  bool on(const QString& band) { return bar.tool(band + QStringLiteral("Tool"))->isEnabled(); }
  QMainWindow window;
  CommandBar bar{&window};
};

TEST(PopupMenus, AMissingTableMenuIsSkippedAMissingEditMenuRaisesAfterTheBandsBeforeIt) {
  const QString edit = QStringLiteral("HTMLOpenObjectEdit"), insert = QStringLiteral("HTMLOpenObjectInsert"),
                format = QStringLiteral("HTMLEditorFormat"), table = QStringLiteral("HTMLTableMenu"),
                html = QStringLiteral("HTMLFormat");
  {
    PopupBar p({edit, insert, format, html});
    GPROC::gprocSetEditorPopupMenus(p.bar, true);
    for (const QString& b : {edit, insert, format, html}) EXPECT_TRUE(p.on(b)) << b.toStdString();
  }
  {
    PopupBar p({edit, insert, table, html});
    EXPECT_THROW(GPROC::gprocSetEditorPopupMenus(p.bar, true), com::Error);
    EXPECT_TRUE(p.on(edit));
    EXPECT_TRUE(p.on(insert));
    EXPECT_FALSE(p.on(table));
  }
  {
    PopupBar p({insert, format, table});
    EXPECT_THROW(GPROC::gprocSetEditorPopupMenus(p.bar, true), com::Error);
    EXPECT_FALSE(p.on(insert));
  }
  {
    QMainWindow w;
    CommandBar empty(&w);
    EXPECT_NO_THROW(GPROC::gprocSetEditorPopupMenus(empty, true));
  }
}

}  // namespace
