// The list grid widget: table and card views over one model, preview lines, the group-by box,
// drags of one object and drops of files.
#include "Source/Main/grid/objectgrid.h"

#include <QApplication>
#include <QCommonStyle>
#include <QDrag>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

#include "Source/Main/grid/gridcodes.h"

namespace grid {

namespace {

// A card: the title (prefix and the card-title column), the card icon, then one line per
// column shown in card view, "Caption: value".
class CardDelegate : public QStyledItemDelegate {
 public:
  CardDelegate(ObjectListModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const int lines = 1 + cardLines();
    const int width = model_->layout().grid.cardWidthTwips > 0 ? twipsToPixels(model_->layout().grid.cardWidthTwips) : 220;
    return {width, (lines + 1) * option.fontMetrics.height() + 8};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ViewLayout& l = model_->layout();
    p->save();
    const QRect r = option.rect.adjusted(3, 3, -3, -3);
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, selected ? option.palette.highlight().color().lighter(170) : l.grid.background);
    p->setPen(selected ? QColor(Qt::black) : QColor(141, 174, 217));
    p->drawRect(r);
    const int h = option.fontMetrics.height();
    int y = r.top() + 4;
    QString title = l.grid.cardPrefix;
    QIcon icon;
    const QAbstractItemModel* m = index.model();
    for (size_t c = 0; c < l.columns.size(); ++c) {
      const QModelIndex cell = m->index(index.row(), static_cast<int>(c), index.parent());
      if (l.columns[c].cardTitle) title += grid::displayText(cell.data());
      if (l.columns[c].cardIcon) icon = qvariant_cast<QIcon>(cell.data(Qt::DecorationRole));
    }
    int x = r.left() + 6;
    if (!icon.isNull()) {
      icon.paint(p, QRect(x, y, 16, 16));
      x += 20;
    }
    QFont bold = l.grid.rowFont;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(l.grid.foreground);
    p->drawText(QRect(x, y, r.right() - x, h), Qt::AlignLeft | Qt::AlignVCenter, title);
    p->drawLine(r.left() + 4, y + h + 2, r.right() - 4, y + h + 2);
    y += h + 6;
    p->setFont(l.grid.rowFont);
    for (size_t c = 0; c < l.columns.size(); ++c) {
      const ColumnSetting& col = l.columns[c];
      if (!col.cardVisible || col.cardTitle || !showsValue(col.columnType)) continue;
      const QModelIndex cell = m->index(index.row(), static_cast<int>(c), index.parent());
      p->drawText(QRect(r.left() + 6, y, r.width() - 12, h), Qt::AlignLeft | Qt::AlignVCenter,
                  QStringLiteral("%1: %2").arg(col.caption, grid::displayText(cell.data())));
      y += h;
    }
    p->restore();
  }

 private:
  int cardLines() const {
    int n = 0;
    for (const ColumnSetting& c : model_->layout().columns)
      if (c.cardVisible && !c.cardTitle && showsValue(c.columnType)) ++n;
    return n;
  }
  ObjectListModel* model_;
};

// Table cells grow by the preview line's height; the row paints that line itself.
class PreviewDelegate : public QStyledItemDelegate {
 public:
  PreviewDelegate(ObjectListModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.rheight() += previewHeight(option, index);
    return s;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    o.rect.setHeight(option.rect.height() - previewHeight(option, index));
    paintCell(p, o, index);
    if (!showsGridLines(model_->layout().grid.gridlines)) return;
    // The cell's right and bottom edges, one pixel wide, filled as rectangles: the same pixels
    // as a line along each edge, at a fraction of a line's cost, and the painter's pen is not
    // touched.
    const QRect& r = option.rect;
    const QColor line(216, 216, 216);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
  }

 private:
  // What QStyledItemDelegate::paint draws. A cell of one line of text, with no check mark,
  // picture or focus frame, has its text laid out once (twice when it is elided): the style lays
  // a cell's text out three times over (to place it, to see whether it is to be elided, to draw
  // it), which was most of a paint's time. The cell is drawn as the style draws it (the same panel, margins,
  // alignment, pen and clip).
  void paintCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                            QStyleOptionViewItem::WrapText;
    if (opt.text.isEmpty() || (opt.features & others) || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
        !opt.showDecorationSelected || opt.decorationPosition != QStyleOptionViewItem::Left ||
        opt.direction != Qt::LeftToRight || !drawsItemsAsCommonStyle(style)) {
      style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
      return;
    }
    // The text takes the whole cell less the focus frame's margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    const std::optional<QTextLine> line = oneLine(layout, textOption, textRect.width());
    // Placed in height by the laid-out text's size, as the style places it.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    if (!line || line->height() + placed.top() <= textRect.top() || opt.text.contains(QChar(0x9c))) {
      style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
      return;
    }
    // A text too wide for the cell is elided as the style elides it, and the shorter text drawn.
    std::optional<QTextLayout> elided;
    if (line->naturalTextWidth() > textRect.width()) {
      elided.emplace(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()), opt.font);
      if (!oneLine(*elided, textOption, textRect.width())) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
        return;
      }
    }
    // Such a cell is its panel (background, selection) and its text, clipped to the cell.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    p->save();
    p->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, widget);
    p->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    (elided ? *elided : layout).draw(p, QPointF(textRect.x(), placed.top()));
    p->restore();
  }

  // The text laid out as the style lays out a view item's text, when it makes one line.
  static std::optional<QTextLine> oneLine(QTextLayout& layout, const QTextOption& option, int width) {
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool one = line.isValid();
    if (one) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, 0));
      one = !layout.createLine().isValid();
    }
    layout.endLayout();
    return one ? std::optional<QTextLine>(line) : std::nullopt;
  }

  // Whether the style draws a view's item as QCommonStyle does: Fusion and QCommonStyle itself
  // (another style, a style sheet's or a proxy, may draw it otherwise).
  static bool drawsItemsAsCommonStyle(const QStyle* style) {
    const QMetaObject* kind = style->metaObject();
    return kind == &QCommonStyle::staticMetaObject || qstrcmp(kind->className(), "QFusionStyle") == 0;
  }

  // The room below a row's cells for its preview lines (worked out without measuring the cell,
  // which a paint of every cell cannot afford twice over).
  int previewHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const GridSettings& g = model_->layout().grid;
    return g.previewLines > 0 && !index.parent().isValid() && !g.previewColumn.isEmpty()
               ? g.previewLines * option.fontMetrics.height()
               : 0;
  }
  ObjectListModel* model_;
};

bool isObjectDrag(const QMimeData* data) {
  return data && data->hasText() && data->text().startsWith(QLatin1String("Object"));
}

}  // namespace

int GridTable::sizeHintForColumn(int column) const {
  // Grouped rows hang under their groups' rows, which span the table: the table's own measure.
  if (grid_->grouping()->groupColumn() >= 0) return QTreeView::sizeHintForColumn(column);
  ensurePolished();
  QAbstractItemModel* shown = model();
  const int rows = shown ? shown->rowCount() : 0;
  if (rows < 1) return -1;
  // The rows the table measures: from the first row shown, as many as the header's precision
  // asks for (every row when it is negative), then the rows above it.
  const int precision = header()->resizeContentsPrecision();
  const int measured = precision < 0 ? rows : std::min(rows, std::max(precision, 1));
  const QModelIndex top = indexAt(QPoint(0, 0));
  const int first = std::clamp(top.isValid() && !top.parent().isValid() ? top.row() : 0, 0, rows - measured);
  // The widest texts by the sum of their characters' advances in the table's font (which
  // leaves out kerning and a row's own font), a few of them, measured in full.
  constexpr int kCandidates = 12;
  const QFontMetrics metrics(font());
  // The advances of the printable ASCII characters, measured once per font for the process.
  static auto& advances = *new QHash<QString, std::array<int, 128>>;
  auto known = advances.find(font().key());
  if (known == advances.end()) {
    std::array<int, 128> measuredAscii{};
    for (char16_t c = 32; c < 128; ++c) measuredAscii[c] = metrics.horizontalAdvance(QChar(c));
    known = advances.insert(font().key(), measuredAscii);
  }
  const std::array<int, 128>& ascii = *known;
  std::vector<std::pair<qint64, int>> widest;  // estimated width, row
  for (int r = first; r < first + measured; ++r) {
    qint64 estimate = 0;
    for (const QChar c : shown->index(r, column).data(Qt::DisplayRole).toString())
      estimate += c.unicode() < 128 ? ascii[c.unicode()] : metrics.horizontalAdvance(c);
    if (static_cast<int>(widest.size()) == kCandidates) {
      if (estimate <= widest.back().first) continue;
      widest.pop_back();
    }
    widest.insert(std::upper_bound(widest.begin(), widest.end(), estimate,
                                   [](qint64 e, const std::pair<qint64, int>& w) { return e > w.first; }),
                  {estimate, r});
  }
  // A cell that shows what a cell measured already shows (the same text, font and check mark,
  // and no picture or the same one) is as wide as it: a column of one value is measured once.
  // (Pictures do not compare equal: a cell with one is measured.)
  struct Look {
    QString text;
    QVariant font, check, picture;
    bool operator==(const Look&) const = default;
  };
  std::vector<Look> measuredLooks;
  int width = -1;
  for (const auto& [estimate, r] : widest) {
    const QModelIndex cell = shown->index(r, column);
    Look look{cell.data(Qt::DisplayRole).toString(), cell.data(Qt::FontRole), cell.data(Qt::CheckStateRole),
              cell.data(Qt::DecorationRole)};
    if (std::find(measuredLooks.begin(), measuredLooks.end(), look) != measuredLooks.end()) continue;
    width = std::max(width, sizeHintForIndex(cell).width());
    measuredLooks.push_back(std::move(look));
  }
  return width;
}

GridTable::GridTable(ObjectGrid* grid) : QTreeView(grid), grid_(grid) {
  setRootIsDecorated(false);
  setItemsExpandable(true);
  setSortingEnabled(true);
  setAllColumnsShowFocus(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void GridTable::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Rows keep the grid's own background over a backdrop of another colour.
  painter->fillRect(QRect(0, option.rect.top(), viewport()->width(), option.rect.height()), palette().base());
  QTreeView::drawRow(painter, option, index);
  const GridSettings& g = grid_->model()->layout().grid;
  if (g.previewLines <= 0 || g.previewColumn.isEmpty()) return;
  const QString preview = index.data(PreviewRole).toString();
  const int h = option.fontMetrics.height() * g.previewLines;
  QRect r(option.rect.left() + twipsToPixels(g.previewIndentTwips) + 4, option.rect.bottom() - h, viewport()->width(), h);
  painter->save();
  painter->setPen(QColor(0, 0, 160));
  painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, preview);
  painter->restore();
}

void GridTable::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
    emit grid_->enterPressed();
    return;
  }
  if (e->key() == Qt::Key_Escape) emit grid_->escapePressed();
  QTreeView::keyPressEvent(e);
}

// A drag carries "Object" and the record number of the one selected object, or nothing.
void GridTable::startDrag(Qt::DropActions) {
  auto* data = new QMimeData;
  if (grid_->dragText) {
    const QString text = grid_->dragText();
    if (!text.isEmpty()) data->setText(text);
  }
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

void GridTable::dragEnterEvent(QDragEnterEvent* e) {
  if (!isObjectDrag(e->mimeData()) && grid_->canDrop && grid_->canDrop(e->mimeData())) e->acceptProposedAction();
  else e->ignore();
}

void GridTable::dragMoveEvent(QDragMoveEvent* e) {
  if (!isObjectDrag(e->mimeData()) && grid_->canDrop && grid_->canDrop(e->mimeData())) e->acceptProposedAction();
  else e->ignore();
}

void GridTable::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  emit grid_->dropped(e->mimeData());
}

void GridTable::focusInEvent(QFocusEvent* e) {
  QTreeView::focusInEvent(e);
  emit grid_->focusReceived();
}

void GridTable::mousePressEvent(QMouseEvent* e) {
  emit grid_->mousePressed();
  // The right button where no row is leaves the selection as it is and offers the folder's tools.
  if (e->button() == Qt::RightButton && !indexAt(e->pos()).isValid()) {
    emit grid_->backgroundRightPressed();
    e->accept();
    return;
  }
  QTreeView::mousePressEvent(e);
}

void GridTable::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && !indexAt(e->pos()).isValid()) {
    e->accept();
    return;
  }
  QTreeView::mouseReleaseEvent(e);
  if (e->button() == Qt::RightButton) emit grid_->rowRightReleased(e->globalPosition().toPoint());
}

ObjectGrid::ObjectGrid(QWidget* parent)
    : QWidget(parent),
      model_(new ObjectListModel(this)),
      sort_(new ObjectSortProxy(this)),
      grouping_(new GroupingProxy(this)),
      groupBox_(new QLabel(this)),
      stack_(new QStackedWidget(this)),
      table_(new GridTable(this)),
      cards_(new QListView(this)) {
  setObjectName(QStringLiteral("grdMain"));
  sort_->setSourceModel(model_);
  grouping_->setSourceModel(sort_);
  table_->setObjectName(QStringLiteral("grdMainTable"));
  table_->setModel(grouping_);
  table_->setItemDelegate(new PreviewDelegate(model_, table_));
  table_->viewport()->setBackgroundRole(QPalette::Window);
  table_->viewport()->setAutoFillBackground(true);
  cards_->setObjectName(QStringLiteral("grdMainCards"));
  cards_->setModel(sort_);
  cards_->setViewMode(QListView::IconMode);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setMovement(QListView::Static);
  cards_->setSpacing(6);
  cards_->setUniformItemSizes(true);
  cards_->setItemDelegate(new CardDelegate(model_, cards_));
  cards_->setSelectionModel(new QItemSelectionModel(sort_, cards_));
  groupBox_->setObjectName(QStringLiteral("grdMainGroupBy"));
  groupBox_->setFrameShape(QFrame::StyledPanel);
  groupBox_->setMargin(4);
  groupBox_->hide();
  stack_->addWidget(table_);
  stack_->addWidget(cards_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(groupBox_);
  layout->addWidget(stack_);

  // The sorted column carries the "SortedColumn" style; no other column keeps a style.
  connect(table_->header(), &QHeaderView::sortIndicatorChanged, this,
          [this](int section, Qt::SortOrder) {
            model_->setSortedColumn(section);
            table_->viewport()->update();
            cards_->viewport()->update();
          });
  connect(table_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
    if (grouping_->isGroupRow(i)) grouping_->reverseGroupOrder();
    else if (!(model_->flags(toModel(i)) & Qt::ItemIsEditable)) emit openRequested();
  });
  connect(cards_, &QListView::doubleClicked, this, [this] { emit openRequested(); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  connect(cards_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  connect(grouping_, &QAbstractItemModel::modelReset, table_, [this] {
    if (grouping_->groupColumn() >= 0) table_->expandAll();
  });
  connect(groupBox_, &QLabel::linkActivated, this, [this](const QString& link) {
    if (link == QLatin1String("reverse")) grouping_->reverseGroupOrder();
    if (link == QLatin1String("clear")) groupBy(-1);
  });
  table_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table_->header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (model_->layout().grid.showGroupByBox) groupBy(table_->header()->logicalIndexAt(pos));
  });
}

QModelIndex ObjectGrid::toModel(const QModelIndex& viewIndex) const {
  if (!viewIndex.isValid()) return {};
  const QModelIndex sorted = viewIndex.model() == grouping_ ? grouping_->mapToSource(viewIndex) : viewIndex;
  return sort_->mapToSource(sorted);
}

void ObjectGrid::applyLayout(const ViewLayout& layout) {
  groupBy(-1);
  model_->setLayout(layout);
  const GridSettings& g = layout.grid;
  QHeaderView* h = table_->header();
  h->setSectionsMovable(g.allowColumnReorder);
  table_->setSelectionBehavior(g.selectionStyle == SelectRow ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
  const auto mode = g.multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
  table_->setSelectionMode(mode);
  cards_->setSelectionMode(mode);
  // Cells are laid out without text shaping where their script allows it: a screen of cells is
  // laid out at every paint, and shaping Latin text was most of a paint's time.
  QFont rows = g.rowFont;
  rows.setStyleStrategy(QFont::PreferNoShaping);
  table_->setFont(rows);
  h->setFont(g.headerFont);
  QPalette pal = table_->palette();
  pal.setColor(QPalette::Base, g.background);
  pal.setColor(QPalette::Text, g.foreground);
  table_->setPalette(pal);
  cards_->setPalette(pal);
  // The header's own palette holds the colours that its sections' data give: the style option of
  // each section then keeps the palette it has, and the style's cached picture of a section is
  // drawn again only when the layout changes the colours (a changed palette is a cache miss at
  // every paint).
  QPalette headerPal = pal;
  headerPal.setBrush(QPalette::ButtonText, g.headerForeground);
  if (g.headerBackground) {
    headerPal.setBrush(QPalette::Button, *g.headerBackground);
    headerPal.setBrush(QPalette::Window, *g.headerBackground);
  }
  h->setPalette(headerPal);
  groupBox_->setVisible(g.showGroupByBox);
  groupBox_->setText(g.groupByPrompt);
  for (size_t c = 0; c < layout.columns.size(); ++c) {
    const ColumnSetting& col = layout.columns[c];
    const int i = static_cast<int>(c);
    table_->setColumnHidden(i, !col.visible);
    if (col.widthTwips > 0) table_->setColumnWidth(i, twipsToPixels(col.widthTwips));
    h->setSectionResizeMode(i, col.allowSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
  }
  if (layout.sortColumn >= 0) table_->sortByColumn(layout.sortColumn, Qt::AscendingOrder);
  else table_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  if (layout.sortColumn >= 0) model_->setSortedColumn(layout.sortColumn);
}

void ObjectGrid::setSource(std::shared_ptr<RowSource> source, std::optional<Snapshot> snapshot) {
  model_->setSource(std::move(source), std::move(snapshot));
}

void ObjectGrid::setCardView(int mode) {
  const auto& cols = model_->layout().columns;
  for (size_t c = 0; c < cols.size(); ++c) {
    const QStringList tag = cols[c].tag().split(QLatin1Char(','));
    table_->setColumnHidden(static_cast<int>(c), tag.value(mode == 1 ? 0 : 1).toInt() != 1);
  }
  stack_->setCurrentWidget(mode == 1 ? static_cast<QWidget*>(cards_) : table_);
}

bool ObjectGrid::isCardView() const { return stack_->currentWidget() == cards_; }

void ObjectGrid::groupBy(int column) {
  // Ungrouped rows are all of one height: the view need not ask every row for its size (a
  // long list would be measured cell by cell at each sort).
  table_->setUniformRowHeights(column < 0);
  grouping_->setGroupColumn(column);
  if (column < 0) {
    groupBox_->setText(model_->layout().grid.groupByPrompt);
    return;
  }
  groupBox_->setText(QStringLiteral("<b>%1</b> &nbsp; <a href=\"reverse\">&#8645;</a> &nbsp; <a href=\"clear\">&#10005;</a>")
                         .arg(model_->headerData(column, Qt::Horizontal).toString().toHtmlEscaped()));
}

std::vector<QModelIndex> ObjectGrid::shownRows() const {
  std::vector<QModelIndex> out;
  if (isCardView()) {
    for (int r = 0; r < sort_->rowCount(); ++r) out.push_back(sort_->index(r, 0));
    return out;
  }
  for (int r = 0; r < grouping_->rowCount(); ++r) {
    const QModelIndex top = grouping_->index(r, 0);
    if (!grouping_->isGroupRow(top)) {
      out.push_back(top);
      continue;
    }
    for (int c = 0; c < grouping_->rowCount(top); ++c) out.push_back(grouping_->index(c, 0, top));
  }
  return out;
}

int ObjectGrid::rowCount() const { return model_->rowCount(); }

QModelIndex ObjectGrid::viewIndexOfRow(int rowPosition) const {
  // Without groups a row position is a proxy row: no walk over every row for each question.
  if (isCardView()) return sort_->index(rowPosition - 1, 0);
  if (grouping_->groupColumn() < 0) return grouping_->index(rowPosition - 1, 0);
  const auto rows = shownRows();
  return rowPosition >= 1 && rowPosition <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(rowPosition - 1)]
                                                                          : QModelIndex();
}

int ObjectGrid::recordAt(int rowPosition) const {
  const QModelIndex m = toModel(viewIndexOfRow(rowPosition));
  return m.isValid() ? ObjectListModel::recordIndex(m.row()) : 0;
}

int ObjectGrid::currentRecord() const {
  const QAbstractItemView* v = isCardView() ? static_cast<QAbstractItemView*>(cards_) : table_;
  const QModelIndex m = toModel(v->currentIndex());
  return m.isValid() ? ObjectListModel::recordIndex(m.row()) : 0;
}

void ObjectGrid::setCurrentRecord(int record) {
  const QModelIndex source = model_->index(record - 1, 0);
  if (!source.isValid()) return;
  const QModelIndex sorted = sort_->mapFromSource(source);
  if (isCardView()) cards_->setCurrentIndex(sorted);
  else table_->setCurrentIndex(grouping_->mapFromSource(sorted));
}

void ObjectGrid::selectRecords(const std::vector<int>& records) {
  QAbstractItemView* v = isCardView() ? static_cast<QAbstractItemView*>(cards_) : table_;
  for (int record : records) {
    const QModelIndex source = model_->index(record - 1, 0);
    if (!source.isValid()) continue;
    const QModelIndex sorted = sort_->mapFromSource(source);
    v->selectionModel()->select(isCardView() ? sorted : grouping_->mapFromSource(sorted),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

std::vector<int> ObjectGrid::selectedRows() const {
  const QAbstractItemView* v = isCardView() ? static_cast<QAbstractItemView*>(cards_) : table_;
  const QItemSelectionModel* selection = v->selectionModel();
  std::vector<int> out;
  if (!selection || !selection->hasSelection()) return out;
  // Without groups a row's position is its row in the view's model: the selection's own rows
  // are taken, not every row of a long list asked whether it is selected.
  if (isCardView() || grouping_->groupColumn() < 0) {
    for (const QModelIndex& i : selection->selectedRows())
      if (!i.parent().isValid()) out.push_back(i.row() + 1);
    std::sort(out.begin(), out.end());
    return out;
  }
  const auto rows = shownRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (v->selectionModel()->isRowSelected(rows[i].row(), rows[i].parent())) out.push_back(static_cast<int>(i) + 1);
  return out;
}

std::vector<int> ObjectGrid::selectedRecords() const {
  std::vector<int> out;
  for (int row : selectedRows()) out.push_back(recordAt(row));
  return out;
}

void ObjectGrid::selectRow(int rowPosition, bool select) {
  const QModelIndex i = viewIndexOfRow(rowPosition);
  if (!i.isValid()) return;
  QAbstractItemView* v = isCardView() ? static_cast<QAbstractItemView*>(cards_) : table_;
  v->selectionModel()->select(i, (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                     QItemSelectionModel::Rows);
}

int ObjectGrid::currentRow() const {
  const QAbstractItemView* v = isCardView() ? static_cast<QAbstractItemView*>(cards_) : table_;
  const QModelIndex current = v->currentIndex();
  if (!current.isValid()) return 0;
  const auto rows = shownRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].row() == current.row() && rows[i].parent() == current.parent()) return static_cast<int>(i) + 1;
  return 0;
}

int ObjectGrid::find(int column, int op, const QString& value, int startRow) {
  const int col = column - 1;
  const int count = rowCount();
  if (col < 0 || col >= model_->columnCount() || count == 0) return 0;
  const int start = startRow < 0 || startRow > count ? 0 : startRow;
  for (int step = 1; step <= count; ++step) {
    const int row = (start + step - 1) % count + 1;
    const int record = recordAt(row);
    const QVariant shown = model_->index(record - 1, col).data();
    if (!conditionHolds(op, displayText(shown), value, {})) continue;
    setCurrentRecord(record);
    return row;
  }
  return 0;
}

void ObjectGrid::setBackdrop(const QColor& colour) {
  for (QWidget* w : {table_->viewport(), cards_->viewport()}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
  }
  cards_->viewport()->setBackgroundRole(QPalette::Window);
}

QColor ObjectGrid::backdrop() const { return table_->viewport()->palette().color(QPalette::Window); }

bool ObjectGrid::multiSelect() const { return model_->layout().grid.multiSelect; }

}  // namespace grid
