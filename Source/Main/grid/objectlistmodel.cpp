// The list grid's model over the objects' property bags.
#include "Source/Main/grid/objectlistmodel.h"

#include <QFont>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/grid/gridcodes.h"
#include "platform/com/error.h"

namespace grid {

namespace {

// Serves a table model's cells from a snapshot that holds, for each row, the property values the
// layout's columns need. A new layout or source runs inside a model reset and passes through
// takeSnapshot, which picks where the values come from and maps columns to snapshot keys. Reads
// then go from roleData through raw and rawByKey, which fetches a row from the source the first
// time it is asked for. The sort ranks live in the snapshot too and may be provisional until
// completeRanks replaces them. An edit is written to the source first, then its row is read again
// and the ranks and cached row styles are dropped.
bool isEmptyValue(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

// The text a cell shows: Null reads as empty text.
QVariant shown(const QVariant& v) { return v.isNull() ? QVariant(QString()) : v; }

}  // namespace

ObjectListModel::ObjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ObjectListModel::setLayout(ViewLayout layout) {
  beginResetModel();
  // The new layout has to be in place before takeSnapshot runs, since that derives the wanted keys
  // and the column maps from it.
  layout_ = std::move(layout);
  // Other columns are read from the objects now; the same ones keep what was read.
  takeSnapshot(snapshot_.matches(snapshotKeys()) ? std::optional<Snapshot>(std::move(snapshot_)) : std::nullopt);
  endResetModel();
}

void ObjectListModel::setSource(std::shared_ptr<RowSource> source, std::optional<Snapshot> snapshot) {
  beginResetModel();
  // The old source may hold the last share of its collection: it must not reset us as it goes.
  disconnect(lifetime_);
  // Letting go of the old source can destroy the object it watched. With the connection still
  // there, sourceGone would start a second reset inside this one.
  source_ = std::move(source);
  watch(source_.get());
  // A snapshot handed in is used only if its keys fit the current layout; otherwise the rows are
  // taken from the source.
  takeSnapshot(std::move(snapshot));
  endResetModel();
}

// Lists each property once, in column order, with a column's icon key right after its own key.
// Columns Name (icon from Type) and Type give Name, Type, ReadDate: the second Type is skipped,
// and ReadDate is added for the unread test even when no column shows it.
QStringList ObjectListModel::snapshotKeys(const ViewLayout& layout) {
  QStringList keys;
  for (const ColumnSetting& c : layout.columns)
    for (const QString& key : {c.key, c.iconKey})
      if (!key.isEmpty() && !keys.contains(key)) keys << key;
  if (!keys.contains(QStringLiteral("ReadDate"))) keys << QStringLiteral("ReadDate");
  return keys;
}

// Called between a begin and an end of a reset.
void ObjectListModel::takeSnapshot(std::optional<Snapshot> given) {
  const QStringList keys = snapshotKeys();
  // The cached styles are pointers into the layout's conditions and were chosen from the old
  // values, so they must not outlive either.
  rowConditions_.row = -1;
  // The order of the cases matters. No source means no rows; a fitting snapshot saves reading; a
  // source that reads in place gets its full row count with the rows still unread, to be filled
  // one by one in rawByKey. Any other source is read whole here, and if that read yields nothing
  // the model shows no rows.
  if (!source_) snapshot_ = Snapshot::unread(keys, 0);
  else if (given && given->matches(keys)) snapshot_ = std::move(*given);
  else if (source_->readsInPlace()) snapshot_ = Snapshot::unread(keys, source_->count());
  else snapshot_ = readSnapshot(*source_, keys).value_or(Snapshot::unread(keys, 0));
  // Both lists run parallel to the layout's columns, so that a cell is found by number and not by
  // comparing names on each paint.
  keyOfColumn_.clear();
  iconKeyOfColumn_.clear();
  for (const ColumnSetting& c : layout_.columns) {
    // A column with an empty key gets -1, because snapshotKeys leaves empty keys out; rawByKey
    // then answers that there is no value.
    keyOfColumn_.push_back(static_cast<int>(keys.indexOf(c.key)));
    iconKeyOfColumn_.push_back(c.iconKey.isEmpty() ? -1 : static_cast<int>(keys.indexOf(c.iconKey)));
  }
  readDateKey_ = static_cast<int>(keys.indexOf(QStringLiteral("ReadDate")));
}

// A source without a lifetime object is simply not watched. The caller drops the previous
// connection first, as lifetime_ holds just one.
void ObjectListModel::watch(RowSource* source) {
  if (QObject* owner = source ? source->lifetime() : nullptr)
    lifetime_ = connect(owner, &QObject::destroyed, this, &ObjectListModel::sourceGone);
}

// The collection went while its rows were shown: no row stays that could reach its objects.
void ObjectListModel::sourceGone() {
  beginResetModel();
  disconnect(lifetime_);
  // The source must be gone before takeSnapshot, which then builds a snapshot of no rows.
  source_.reset();
  takeSnapshot(std::nullopt);
  endResetModel();
}

// Gives only finished ranks, and null for provisional ones or another column's. The pointer leads
// into the snapshot, so it must not be kept across a reset or a change of ranks.
const std::vector<int>* ObjectListModel::readyRanks(int column) const {
  return column >= 0 && column == snapshot_.rankColumn && snapshot_.rankFinal ? &snapshot_.rank : nullptr;
}

// The first screen's ranks will do until the whole order comes.
const std::vector<int>& ObjectListModel::sortRanks(int column) {
  // Unlike readyRanks, this also accepts ranks that are not final, which spares ranking the whole
  // column now.
  if (column >= 0 && column == snapshot_.rankColumn) return snapshot_.rank;
  // Ranks all rows and keeps the result under this column, so a second call for it returns at
  // once. A negative column is never matched above and is ranked anew on each call.
  snapshot_.rank = rankValues(sortValuesOf(column), sortTypeOf(column));
  snapshot_.rankColumn = column;
  snapshot_.rankFinal = true;
  return snapshot_.rank;
}

int ObjectListModel::sortTypeOf(int column) const {
  return column >= 0 && column < columnCount() ? layout_.columns[static_cast<size_t>(column)].sortType
                                               : static_cast<int>(SortAuto);
}

std::vector<QVariant> ObjectListModel::sortValuesOf(int column, int first, int count) const {
  // A column out of range is passed on as key -1, the same mark as a column without a key.
  const int key = column >= 0 && column < columnCount() ? keyOfColumn_[static_cast<size_t>(column)] : -1;
  return sortValues(snapshot_, key, sortTypeOf(column), source_.get(), first, count);
}

void ObjectListModel::setRanks(int column, std::vector<int> rank) {
  // Ranks are one per row: a list made for 500 rows is dropped when the snapshot now has 480.
  if (static_cast<int>(rank.size()) != snapshot_.rows) return;
  snapshot_.rank = std::move(rank);
  snapshot_.rankColumn = column;
  snapshot_.rankFinal = true;
}

void ObjectListModel::completeRanks(int column, std::vector<int> rank) {
  // Late ranks count only while provisional ones of the same column are still in use. If the sort
  // has moved to another column, or an edit has dropped the ranks, they are ignored.
  if (snapshot_.rankFinal || column != snapshot_.rankColumn) return;
  setRanks(column, std::move(rank));
  // setRanks may have refused the list for its length, so the flag is tested again before anyone
  // is told.
  if (snapshot_.rankFinal) emit ranksCompleted(column);
}

QVariant ObjectListModel::sortValue(int row, int column) const {
  if (column < 0 || column >= columnCount()) return {};
  const auto v = raw(row, column);
  // A text column sorts Null and a missing property alike, as empty text; other sort types get the
  // raw value, or an invalid one when the property is missing.
  if (layout_.columns[static_cast<size_t>(column)].sortType == SortText) return v ? shown(*v) : QVariant(QString());
  return v ? *v : QVariant();
}

void ObjectListModel::setSortedColumn(int column) {
  // Takes the mark off the column that had it, so at most one column is drawn as sorted. A column
  // out of range, such as -1, thus just clears it.
  for (ColumnSetting& c : layout_.columns)
    if (c.cellStyle == QLatin1String(kSortedColumn)) c.cellStyle.clear();
  if (column < 0 || column >= columnCount()) return;
  layout_.columns[static_cast<size_t>(column)].cellStyle = QString::fromLatin1(kSortedColumn);
  // Only the look changes: the views repaint (the grid sees to it); no row signal goes through
  // the proxies, which would look at every row of a long list for it.
}

// The first match wins, and case is ignored here, while snapshotKeys tells keys apart by case.
int ObjectListModel::columnOf(const QString& key) const {
  for (size_t i = 0; i < layout_.columns.size(); ++i)
    if (layout_.columns[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

// Fills the row for all keys at once. Without a source, each key is stored as having no value,
// which still gives the row its full width.
void ObjectListModel::readRow(int row) const {
  snapshot_.setRow(row, source_ ? source_->values(recordIndex(row), snapshot_.keys)
                                : std::vector<std::optional<QVariant>>(static_cast<size_t>(snapshot_.keys.size())));
}

// No value means that the object lacks the property or that the row or key is out of range. A
// property that is there but Null comes back as a null QVariant, and callers such as setData rely
// on the difference.
std::optional<QVariant> ObjectListModel::rawByKey(int row, int key) const {
  if (key < 0 || row < 0 || row >= snapshot_.rows) return std::nullopt;
  if (!snapshot_.isRead(row)) readRow(row);
  const QVariant* v = snapshot_.at(row, key);
  return v ? std::optional<QVariant>(*v) : std::nullopt;
}

std::optional<QVariant> ObjectListModel::raw(int row, int column) const {
  if (column < 0 || column >= columnCount()) return std::nullopt;
  return rawByKey(row, keyOfColumn_[static_cast<size_t>(column)]);
}

// Unread marks exist only while preview lines are on. The object must have ReadDate with an empty
// value; one without the property does not count as unread.
bool ObjectListModel::unread(int row) const {
  if (layout_.grid.previewLines <= 0) return false;
  const auto readDate = rawByKey(row, readDateKey_);
  return readDate && isEmptyValue(*readDate);
}

// The order sets the priority: the column's style comes first and the conditions follow in layout
// order, so for colours a later one overrides. The column must be in range, as it is not checked
// here.
std::vector<const FormatStyle*> ObjectListModel::stylesOf(int row, int column) const {
  std::vector<const FormatStyle*> out;
  const ColumnSetting& c = layout_.columns[static_cast<size_t>(column)];
  if (!c.cellStyle.isEmpty())
    if (const FormatStyle* s = layout_.style(c.cellStyle)) out.push_back(s);
  const std::vector<const FormatStyle*>& conditions = conditionStylesOf(row);
  out.insert(out.end(), conditions.begin(), conditions.end());
  return out;
}

const std::vector<const FormatStyle*>& ObjectListModel::conditionStylesOf(int row) const {
  // One row is remembered, since a view tends to ask for cell after cell of the same row and the
  // conditions depend on the row alone. The returned reference holds the next row's styles once
  // another row is asked for.
  if (rowConditions_.row == row) return rowConditions_.styles;
  rowConditions_.styles.clear();
  for (const FormatCondition& fc : layout_.conditions) {
    // A condition on a column that does not exist, or on a property the object lacks, does not
    // apply.
    const auto v = raw(row, fc.column);
    if (v && conditionHolds(fc.op, *v, fc.value1, fc.value2)) rowConditions_.styles.push_back(&fc.style);
  }
  rowConditions_.row = row;
  return rowConditions_.styles;
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const { return roleData(index, role, nullptr); }

void ObjectListModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
  const bool cell = index.isValid() && index.column() < columnCount();
  // Found at the first font or colour role and shared by the others, so a cell asked for all three
  // works out its styles once. The cell test keeps stylesOf from a column out of range.
  std::optional<std::vector<const FormatStyle*>> styles;
  for (QModelRoleData& d : roleDataSpan) {
    const int role = d.role();
    if (cell && (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) && !styles)
      styles = stylesOf(index.row(), index.column());
    d.setData(roleData(index, role, styles ? &*styles : nullptr));
  }
}

QVariant ObjectListModel::roleData(const QModelIndex& index, int role, const std::vector<const FormatStyle*>* styles) const {
  if (!index.isValid() || index.column() >= columnCount()) return {};
  std::vector<const FormatStyle*> own;
  // Uses the list multiData passed in; a plain data call passes none, and the styles are then
  // looked up only for the roles that need them.
  const auto stylesHere = [&]() -> const std::vector<const FormatStyle*>& {
    if (styles) return *styles;
    own = stylesOf(index.row(), index.column());
    return own;
  };
  const int row = index.row();
  const ColumnSetting& c = layout_.columns[static_cast<size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole: {
      if (!showsValue(c.columnType)) return {};
      const auto v = raw(row, index.column());
      // The value is drawn as a check box through CheckStateRole, so its text stays empty. Values
      // that are not Bool in such a column still show as text.
      if (v && c.checkMarks && v->metaType().id() == QMetaType::Bool) return QString();
      return v ? cellText(c.key, *v, layout_.grid.program) : QString();
    }
    case Qt::CheckStateRole: {
      if (!c.checkMarks) return {};
      const auto v = raw(row, index.column());
      if (!v || v->metaType().id() != QMetaType::Bool) return {};
      return v->toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::EditRole: {
      if (!showsValue(c.columnType)) return {};
      const auto v = raw(row, index.column());
      return v ? shown(*v) : QVariant(QString());
    }
    case SortValueRole: {
      const auto v = raw(row, index.column());
      return v ? *v : QVariant();
    }
    case Qt::DecorationRole: {
      if (!isNarrowColumn(c.columnType) || !icons_) return {};
      // The column's fixed image is the default. An icon key takes the number from that property
      // instead, and fetchIcon alone takes it from the cell's own value: a value of "12" asks for
      // icon 12, while "abc" gives no icon, not the default.
      int number = c.imageId;
      const int iconKey = iconKeyOfColumn_[static_cast<size_t>(index.column())];
      if (c.fetchIcon || iconKey >= 0) {
        const auto v = iconKey >= 0 ? rawByKey(row, iconKey) : raw(row, index.column());
        bool ok = false;
        const int n = v ? v->toInt(&ok) : 0;
        if (!ok) return {};
        number = n;
      }
      return icons_(number);
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(qtAlignment(c.alignment));
    case Qt::FontRole: {
      // Nothing for a cell in the rows' own font, which the grid shows them in (a font per cell
      // costs every cell of a paint a look-up of its metrics).
      QFont f = layout_.grid.rowFont;
      bool own = false;
      // Styles only add bold, italic or strike-out; none can take away what an earlier one or the
      // row font set.
      for (const FormatStyle* s : stylesHere()) {
        if (s->bold) f.setBold(true);
        if (s->italic) f.setItalic(true);
        if (s->strikeOut) f.setStrikeOut(true);
        own = own || s->bold || s->italic || s->strikeOut;
      }
      if (unread(row)) {
        f.setBold(true);
        own = true;
      }
      return own ? QVariant(f) : QVariant();
    }
    // Only a style gives a cell its own colours; the rest take the grid's palette, so that a
    // selected row is drawn as selected.
    case Qt::ForegroundRole: {
      // The last style with a colour wins: with red from the column's style and blue from a
      // condition, the cell is blue.
      QVariant colour;
      for (const FormatStyle* s : stylesHere())
        if (s->foreground) colour = *s->foreground;
      return colour;
    }
    case Qt::BackgroundRole: {
      QVariant colour;
      for (const FormatStyle* s : stylesHere())
        if (s->background) colour = *s->background;
      return colour;
    }
    case RecordRole:
      return recordIndex(row);
    case PreviewRole: {
      // The preview text is read through a column of the layout, so its key must be among the
      // columns even if it is shown only under the row.
      const int col = columnOf(layout_.grid.previewColumn);
      if (layout_.grid.previewLines <= 0 || col < 0) return {};
      const auto v = raw(row, col);
      return v ? shown(*v) : QVariant(QString());
    }
    case UnreadRole:
      return unread(row);
    default:
      return {};
  }
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const ColumnSetting& c = layout_.columns[static_cast<size_t>(section)];
  switch (role) {
    case Qt::DisplayRole: return c.caption;
    case Qt::ToolTipRole: return c.description.isEmpty() ? QVariant() : QVariant(c.description);
    case Qt::TextAlignmentRole: return QVariant::fromValue(qtAlignment(c.alignment));
    case Qt::DecorationRole: return c.headerImage >= 0 && icons_ ? QVariant(icons_(c.headerImage)) : QVariant();
    case Qt::FontRole: return layout_.grid.headerFont;
    case Qt::ForegroundRole: return layout_.grid.headerForeground;
    case Qt::BackgroundRole:
      return layout_.grid.headerBackground ? QVariant(*layout_.grid.headerBackground) : QVariant();
    default: return {};
  }
}

bool ObjectListModel::editable(int column) const {
  const ColumnSetting& c = layout_.columns[static_cast<size_t>(column)];
  return layout_.grid.allowEdit && isEditable(c.editType) && c.columnType == TextColumn;
}

Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the area outside the rows, which accepts drops too.
  return index.isValid() ? columnFlags(index.column()) : Qt::ItemIsDropEnabled;
}

bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // These cases fail without a message; the refusals below send editRefused so that the user
  // learns the reason.
  if (!index.isValid() || role != Qt::EditRole || !source_) return false;
  if (!editable(index.column())) {
    emit editRefused(QStringLiteral("This column cannot be edited."));
    return false;
  }
  if (permission_ < 3) {
    emit editRefused(QStringLiteral("You are not allowed to edit the objects of this folder."));
    return false;
  }
  const auto old = raw(index.row(), index.column());
  if (!old) {
    emit editRefused(QStringLiteral("The object has no such property."));
    return false;
  }
  // What is shown for Null is the empty text: leaving it empty is no change.
  if (shown(*old) == value || (old->isNull() && value.toString().isEmpty())) return false;
  // The value keeps the type the property already has. Where a whole number was stored, "7" is
  // written as the number 7, "abc" is refused, and empty text becomes a Null of that type. An old
  // Null gives no type to follow, so the input is written as it came.
  QVariant typed = value;
  if (!old->isNull() && old->metaType() != value.metaType()) {
    if (value.toString().isEmpty()) {
      typed = QVariant(old->metaType());
    } else if (!typed.convert(old->metaType())) {
      emit editRefused(QStringLiteral("\"%1\" is not a valid value for this column.").arg(value.toString()));
      return false;
    }
  }
  try {
    // The source is written before the snapshot changes, so a failed write leaves the shown row as
    // it was.
    source_->write(recordIndex(index.row()), {{layout_.columns[static_cast<size_t>(index.column())].key, typed}});
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("setData"), e);
    emit editRefused(e.description());
    return false;
  }
  // The save may have changed more of the object than the cell (a stamp, a worked-out column).
  snapshot_.setRow(index.row(), source_->values(recordIndex(index.row()), snapshot_.keys));
  rowConditions_.row = -1;
  // The edit may change the row's place in the order. With no rank column, sortRanks ranks again
  // when next asked, and the final flag makes completeRanks ignore ranks worked out from the old
  // values.
  snapshot_.rankColumn = -1;
  snapshot_.rankFinal = true;
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

}  // namespace grid
