// What a view lays out on the list grid: one setting per column, the grid-wide options, the
// named format styles and the format conditions. The view loaders fill it; the model and the
// grid read it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class QWidget;

namespace grid {

// The grid's own style names.
inline constexpr auto kSortedColumn = "SortedColumn";
inline constexpr auto kSystemField = "SystemField";

struct FormatStyle {
  QString name;
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  std::optional<QColor> foreground;
  std::optional<QColor> background;
};

// A row for which the condition on its column holds is drawn in the condition's style.
struct FormatCondition {
  QString key;
  int column = 0;
  int op = 0;
  QVariant value1, value2;
  FormatStyle style;
};

struct ColumnSetting {
  QString key;             // the property shown
  QString caption;
  QString description;     // header tool tip
  bool visible = true;     // shown in table view
  bool cardVisible = false;
  int columnType = 0;      // gridcodes ColumnType
  int alignment = 0;       // grid code (0 left, 1 centred, 2 right)
  int widthTwips = 0;      // 0: the grid's default width
  int editType = 0;
  int sortType = 0;
  bool fetchIcon = false;
  int imageId = 0;         // fixed picture of an icon column that does not fetch
  QString iconKey;         // an icon-with-text column's picture, by row: the property holding its number
  int headerImage = -1;    // -1: none
  bool cardIcon = false, cardTitle = false, allowSizing = true;
  int excludeFrom = 0;
  QString cellStyle;       // "SortedColumn", "SystemField" or empty
  bool checkMarks = false; // a yes/no value shows as a check mark the user cannot change, not as a word
  // "card,table,ExcludeFrom", read by the card/table switch and the registration-root rule.
  QString tag() const;
};

struct GridSettings {
  bool showReadingPane = false;
  bool allowColumnReorder = false;
  int selectionStyle = 0;
  bool allowAddNew = false;
  bool allowEdit = false;
  int gridlines = -1;
  bool multiSelect = false;
  bool showGroupByBox = false;
  QString groupByPrompt;
  int cardWidthTwips = 0;
  QString cardPrefix;
  QFont rowFont;
  QColor foreground = Qt::black;
  QColor background = Qt::white;
  QFont headerFont;
  std::optional<QColor> headerBackground;
  QColor headerForeground = Qt::black;
  int previewLines = 0;
  int previewIndentTwips = 0;
  QString previewColumn;   // key of the column whose value is each row's preview line
  int program = 0;         // the program whose objects are listed, for the texts of its values
};

// One load's whole layout.
struct ViewLayout {
  GridSettings grid;
  std::vector<ColumnSetting> columns;
  std::vector<FormatStyle> styles;       // by name; "SortedColumn" among them after a load
  std::vector<FormatCondition> conditions;
  int sortColumn = -1;                   // the column sorted at first ("Id" or "UserId")
  const FormatStyle* style(const QString& name) const;
};

// The layout of a list a window fills itself: rows selected whole, in the window's font and
// colours, no columns yet.
ViewLayout windowListLayout(const QWidget& window);

}  // namespace grid
