// The view loader's rules without a window or database: field rows (with and without user
// type) become column settings, a view row becomes the grid-wide settings.
#include <gtest/gtest.h>

#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/lists/viewloader.h"

namespace {

using lists::Row;

// The text lookup answers with its own number, so "text 9" in a result shows that text 9 was asked
// for. The registration flag is not a parameter here; a test that needs it sets it on the returned
// context.
lists::LoaderContext context(bool advancedApproval = false) {
  return {advancedApproval, [](int n) { return QStringLiteral("text %1").arg(n); }};
}

// Builds a visible, editable, resizable text column without a user type. The pairs in more are set
// last, so they replace a base value of the same name or add a new one, and each test row names
// just what differs.
Row field(const QString& name, std::initializer_list<std::pair<QString, QVariant>> more = {}) {
  Row r{{"FieldName", name}, {"Visible", true}, {"FieldColumnType", 0}, {"FieldAlignment", 0}, {"FieldEditType", 1},
        {"FieldSortType", 1}, {"FieldAllowSizing", true}, {"ExcludeFrom", 0}};
  for (const auto& [k, v] : more) r.set(k, v);
  return r;
}

// A user type: right-aligned numbers, not editable, sorted by value, not resizable.
const std::initializer_list<std::pair<QString, QVariant>> kNumberType = {
    {"UserType", 3}, {"UserTypeAlignment", 1}, {"UserTypeColumnType", 0}, {"UserTypeEditType", 0},
    {"UserTypeSortType", 2}, {"UserTypeIsCardIcon", false}, {"UserTypeIsCardTitle", true}, {"UserTypeAllowSizing", false}};

TEST(ViewLoader, FieldRowsBecomeColumnSettings) {
  // The stored alignment is made Null after the user type is in, so the right alignment expected
  // below can come only from UserTypeAlignment 1. OperationDate is the opposite case: its stored
  // alignment 2 wins over the user type's 0 and gives centre.
  Row typed = field(QStringLiteral("Version"), kNumberType);
  typed.set(QStringLiteral("FieldAlignment"), QVariant());
  const std::vector<Row> fields = {
      field(QStringLiteral("AttachmentImage"), {{"FieldColumnType", 1}, {"FieldDisplayWidth", 3}, {"FieldFetchIcon", true},
                                                {"ColHeaderImageId", 12}, {"FieldEditType", 1}}),
      field(QStringLiteral("Flag"), {{"FieldColumnType", 3}, {"FieldDisplayWidth", 4}, {"ImageId", QVariant()}}),
      field(QStringLiteral("Icon"), {{"FieldColumnType", 1}, {"FieldDisplayWidth", 12}, {"ImageId", 9}}),
      field(QStringLiteral("Id"), {{"FieldCaption", 9}, {"FieldDescription", 10}, {"FieldDisplayWidth", 12}, {"ShowInCardView", true}}),
      typed,
      // A row without user type after one with: its own settings.
      field(QStringLiteral("Name"), {{"FieldAlignment", 1}, {"FieldDisplayWidth", 0}, {"FieldIsCardTitle", true}}),
      field(QStringLiteral("Issue"), {{"FieldAlignment", 2}, {"FieldDisplayWidth", 300}, {"ExcludeFrom", 2}}),
      field(QStringLiteral("OperationDate"), {{"UserType", 2}, {"UserTypeSortType", 1}, {"UserTypeAlignment", 0},
                                              {"FieldAlignment", 2}, {"UserTypeColumnType", 0}}),
      field(QStringLiteral("DocumentApproversExist")),
      field(QStringLiteral("UserId"), {{"Visible", false}}),
  };
  // The view row and the previous grid settings are empty, so the expectations below rest on the
  // field rows and the context alone.
  const grid::ViewLayout l = lists::layoutFromRows(Row{}, fields, {}, context());
  ASSERT_EQ(l.columns.size(), fields.size());
  const auto& c = l.columns;
  // One entry per field row, in the same order. A text column's width is its display width times
  // 120: Id has 12, giving 1440, while 0 and 300 both give 0. Icon has the same 12 but is a
  // picture column and gets 330. Columns of type 1 and 3 come out centred with edit type 0 and
  // sort type 2, although their rows store 0, 1 and 1.
  struct Expect {
    int type, alignment, widthTwips, editType, sortType;
    const char* tag;
  } expected[] = {
      {1, grid::AlignCentre, 230, 0, 2, "0,1,0"}, {3, grid::AlignCentre, 280, 0, 2, "0,1,0"},
      {1, grid::AlignCentre, 330, 0, 2, "0,1,0"}, {0, grid::AlignLeft, 1440, 1, 1, "1,1,0"},
      {0, grid::AlignRight, 0, 0, 2, "0,1,0"},    {0, grid::AlignRight, 0, 1, 1, "0,1,0"},
      {0, grid::AlignCentre, 0, 1, 1, "0,1,2"},   {0, grid::AlignCentre, 0, 0, 2, "0,1,0"},
      {0, grid::AlignLeft, 0, 1, 1, "0,0,0"},     {0, grid::AlignLeft, 0, 1, 1, "0,0,0"}};
  for (size_t i = 0; i < c.size(); ++i) {
    // Names the column in a failure message, since the expectations in this loop share their
    // source lines.
    SCOPED_TRACE(c[i].key.toStdString());
    EXPECT_EQ(c[i].columnType, expected[i].type);
    EXPECT_EQ(c[i].alignment, expected[i].alignment);
    EXPECT_EQ(c[i].widthTwips, expected[i].widthTwips);
    EXPECT_EQ(c[i].editType, expected[i].editType);
    EXPECT_EQ(c[i].sortType, expected[i].sortType);
    // The tag joins three values: shown in card view, visible, and ExcludeFrom. Id has
    // ShowInCardView and gives "1,1,0"; Issue has ExcludeFrom 2 and gives "0,1,2"; the hidden
    // UserId gives "0,0,0".
    EXPECT_EQ(c[i].tag(), QString::fromLatin1(expected[i].tag));
  }
  EXPECT_TRUE(c[0].fetchIcon);
  EXPECT_EQ(c[0].headerImage, 12);
  // A Null ImageId becomes 0.
  EXPECT_EQ(c[1].imageId, 0);
  EXPECT_EQ(c[2].imageId, 9);
  EXPECT_EQ(c[3].caption, QStringLiteral("text 9"));
  EXPECT_EQ(c[3].description, QStringLiteral("text 10"));
  // Without a FieldCaption the caption stays empty; the lookup is not asked for text 0.
  EXPECT_TRUE(c[4].caption.isEmpty());
  EXPECT_TRUE(c[4].cardTitle);  // from the user type
  EXPECT_FALSE(c[4].allowSizing);
  EXPECT_TRUE(c[5].cardTitle);  // its own
  EXPECT_TRUE(c[5].allowSizing);
  // The row itself says visible, so the context decides here. The same row is loaded again below
  // with advanced approval on and stays visible.
  EXPECT_FALSE(c[8].visible);   // advanced approval is off
  // UserId, at index 9, is taken although it is hidden; Id is at index 3.
  EXPECT_EQ(l.sortColumn, 9);   // "Id" then "UserId": the later one
  // Must stop the test on null, because the next line dereferences the style.
  ASSERT_NE(l.style(QString::fromLatin1(grid::kSortedColumn)), nullptr);
  EXPECT_EQ(*l.style(QString::fromLatin1(grid::kSortedColumn))->background, QColor(245, 245, 245));

  const grid::ViewLayout on = lists::layoutFromRows(Row{}, {field(QStringLiteral("DocumentApproversExist"))}, {}, context(true));
  EXPECT_TRUE(on.columns[0].visible);
}

TEST(ViewLoader, AFormatConditionAndThePreviewColumn) {
  const std::vector<Row> fields = {
      field(QStringLiteral("Status"), {{"FormatCondition", "Pending"}, {"Operator", 0}, {"Value1", "3"},
                                       {"FormatBold", true}, {"FormatForeColor", 255}}),
      field(QStringLiteral("Stage"), {{"FormatCondition", "Old"}, {"Operator", 2}, {"Value1", "1"}, {"FormatItalic", true}}),
      field(QStringLiteral("DescriptionText"), {{"PreviewColumn", true}}),
      field(QStringLiteral("Empty"), {{"FormatCondition", ""}, {"PreviewColumn", QVariant()}})};
  // Four rows give two conditions: an empty FormatCondition adds none. The Null PreviewColumn in
  // the last row must not displace DescriptionText, which was found before it.
  const grid::ViewLayout l = lists::layoutFromRows(Row{{"PreviewRowLines", 2}, {"PreviewRowIndent", 4}}, fields, {}, context());
  ASSERT_EQ(l.conditions.size(), 2u);
  // A condition points to its column by index in the field rows, here Status at 0 and Stage at 1.
  EXPECT_EQ(l.conditions[0].column, 0);
  EXPECT_EQ(l.conditions[0].op, grid::OpEqual);
  EXPECT_TRUE(l.conditions[0].style.bold);
  // The stored colour number has red in its lowest byte, so 255 is pure red and not blue.
  EXPECT_EQ(*l.conditions[0].style.foreground, QColor(255, 0, 0));
  // No FormatForeColor: colour 0, whatever the earlier condition had.
  EXPECT_EQ(*l.conditions[1].style.foreground, QColor(0, 0, 0));
  EXPECT_EQ(l.conditions[1].column, 1);
  EXPECT_EQ(l.grid.previewColumn, QStringLiteral("DescriptionText"));
  EXPECT_EQ(l.grid.previewLines, 2);
  // The indent uses the same factor as the column widths: 4 times 120 is 480.
  EXPECT_EQ(l.grid.previewIndentTwips, 480);
}

TEST(ViewLoader, GridSettingsAndTheDefaultsOfNullColumns) {
  // These four values stand for a grid that is already set up. The view row below holds Null or 0
  // for the matching columns, so they must come through unchanged.
  grid::GridSettings before;
  before.previewLines = 3;
  before.rowFont = QFont(QStringLiteral("DejaVu Sans"), 9);
  before.headerBackground = QColor(1, 2, 3);
  before.cardWidthTwips = 2000;
  const Row view{{"ShowReadingPane", true}, {"FullRowSelect", true}, {"Multiselect", true}, {"ShowGroupBybox", true},
                 {"AllowEdit", true}, {"Gridlines", 0}, {"FontName", QVariant()}, {"FontSize", QVariant()},
                 {"FontBold", true}, {"BackColor", 0xF0F0F0}, {"BackColorHeader", QVariant()}, {"HeaderFontSize", 0},
                 {"PreviewRowLines", 0}, {"CardWidth", QVariant()}, {"CardPrefix", QVariant()}};
  const grid::GridSettings g = lists::gridSettingsFromView(view, before, context());
  EXPECT_TRUE(g.showReadingPane);
  EXPECT_EQ(g.selectionStyle, grid::SelectRow);
  EXPECT_TRUE(g.multiSelect);
  EXPECT_TRUE(g.showGroupByBox);
  // The prompt is not in the view row; it is text 472 from the context's lookup.
  EXPECT_EQ(g.groupByPrompt, QStringLiteral("text 472"));
  EXPECT_TRUE(g.allowEdit);
  EXPECT_EQ(g.gridlines, 0);
  EXPECT_EQ(g.rowFont.family(), QStringLiteral("DejaVu Sans"));  // a Null font keeps the grid's
  EXPECT_EQ(g.rowFont.pointSize(), 9);
  // Bold is applied to the kept font, so a Null name and size do not discard the other font
  // columns.
  EXPECT_TRUE(g.rowFont.bold());
  // The three bytes are equal, so this checks the value but says nothing about the byte order; the
  // red condition in the test above does that.
  EXPECT_EQ(g.background, QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(*g.headerBackground, QColor(1, 2, 3));
  EXPECT_EQ(g.previewLines, 3);  // 0 leaves the previous preview line
  EXPECT_EQ(g.cardWidthTwips, 2000);
  // Unlike the card width, a Null prefix does not fall back on an earlier value but becomes empty.
  EXPECT_TRUE(g.cardPrefix.isEmpty());
  EXPECT_EQ(lists::gridSettingsFromView(Row{{"FullRowSelect", false}}, {}, context()).selectionStyle, grid::SelectCell);
}

}  // namespace

namespace {

// A registration view's rows: plain captions, stored alignments read as a module view's, type 2 with its
// pictures, the system-field mark, the first sort on the submission date, and font sizes of 8
// where the view leaves them Null.
TEST(RegistrationViewLoader, FieldRowsKeepTheirStoredValues) {
  // The registration flag is the only difference from the context used for the module view at the
  // end of this test.
  lists::LoaderContext ctx = context();
  ctx.registration = true;
  const std::vector<Row> fields = {
      field(QStringLiteral("Id"), {{"FieldCaption", QStringLiteral("12")}, {"FieldAlignment", 1}}),
      field(QStringLiteral("JXSubmittedDate"), {{"FieldAlignment", 2}, {"FieldSystemField", true}, {"FieldDescription", QStringLiteral("When")}}),
      field(QStringLiteral("JXStatus"), {{"FieldSystemField", true}}),
      field(QStringLiteral("Picture"), {{"FieldColumnType", 2}, {"ColHeaderImageId", 7}, {"ImageId", 4}, {"FieldDisplayWidth", 10}}),
  };
  grid::GridSettings previous;
  // Size 14 differs from the registration default of 8, so the check below can tell a kept size
  // from a defaulted one.
  previous.headerFont.setPointSize(14);
  const grid::ViewLayout l = lists::layoutFromRows(Row{{"HeaderFontSize", 0}}, fields, previous, ctx);
  ASSERT_EQ(l.columns.size(), fields.size());
  EXPECT_EQ(l.columns[0].caption, QStringLiteral("12"));  // not text 12
  EXPECT_EQ(l.columns[0].alignment, grid::AlignRight);    // stored 1: right, as the format dialog stores it
  EXPECT_EQ(l.columns[1].alignment, grid::AlignCentre);
  // Index 1 is JXSubmittedDate. Id comes before it and would be the sort column under the module
  // rules.
  EXPECT_EQ(l.sortColumn, 1);                             // the date, not the Id
  // A system field gets text 979 in brackets after its description. JXStatus has no description,
  // so its result starts with the space.
  EXPECT_EQ(l.columns[1].description, QStringLiteral("When (text 979)"));
  EXPECT_EQ(l.columns[2].description, QStringLiteral(" (text 979)"));
  EXPECT_EQ(l.columns[2].cellStyle, QString::fromLatin1(grid::kSystemField));
  EXPECT_TRUE(l.columns[0].cellStyle.isEmpty());
  ASSERT_NE(l.style(QString::fromLatin1(grid::kSystemField)), nullptr);
  EXPECT_EQ(*l.style(QString::fromLatin1(grid::kSystemField))->foreground, QColor(255, 0, 0));
  EXPECT_EQ(l.columns[3].headerImage, 7);
  EXPECT_EQ(l.columns[3].imageId, 4);
  // A type 2 column follows the text rule for widths, 10 times 120, and not the narrow picture
  // widths of types 1 and 3.
  EXPECT_EQ(l.columns[3].widthTwips, 1200);
  EXPECT_EQ(l.grid.rowFont.pointSize(), 8);     // Null FontSize
  EXPECT_EQ(l.grid.headerFont.pointSize(), 14);  // 0 keeps the size
  // The view row has no BackColorHeader, yet a header background is set.
  EXPECT_TRUE(l.grid.headerBackground.has_value());

  // A module view keeps its own rules for the same rows.
  const grid::ViewLayout module = lists::layoutFromRows(Row{}, fields, previous, context());
  // The stored string "12" is now read as a text number and looked up, where the registration view
  // showed it as it stands.
  EXPECT_EQ(module.columns[0].caption, QStringLiteral("text 12"));
  EXPECT_EQ(module.columns[0].alignment, grid::AlignRight);
  // The submission date has no special place in a module view, so Id at index 0 is the sort
  // column.
  EXPECT_EQ(module.sortColumn, 0);
}

}  // namespace
