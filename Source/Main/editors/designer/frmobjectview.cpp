// The insert-hyperlink dialog of the HTML editor.
#include "Source/Main/editors/designer/frmobjectview.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/designer/dialogparts.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCRelationship/Relationships.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace {

namespace Rel = members::TOVCRelationship::Relationship;
namespace Rels = members::TOVCRelationship::Relationships;

// Lists the objects related to the edited one and turns the chosen row into a link pasted into the
// editor. The first show picks the relation kind by the tool name, lays out a grid column for each
// field of that kind and starts the loader, whose rows come back to showRows. sortBy replaces the
// row source with a reordered copy, and insertLink reads the key and texts of the current row. The
// tool name and the object must be set before the first show, because the list is set up there
// once.
const QString kKey = QStringLiteral("Key");

// Columns count from 0, so the first is "C0". The row source, the grid layout and cellText all
// take their keys from here; a key built differently would find no text.
QString textKey(int column) { return QStringLiteral("C%1").arg(column); }

// The row source's keys: the object's key, then the text of each column.
QStringList rowKeys(int columns) {
  // The object's key stands first, and the values of each row must follow the same order: two
  // columns give "Key", "C0", "C1".
  QStringList keys{kKey};
  for (int c = 0; c < columns; ++c) keys << textKey(c);
  return keys;
}

// The related objects of `number`, one row each: the first field's text, then the others but
// the record number, as many as there are columns.
std::shared_ptr<grid::ValueRowSource> relatedRows(QObject* relationship, std::int32_t number, int columns,
                                                  const std::atomic_bool& cancelled, std::atomic_int& done) {
  // This is the loader's read step. `cancelled` is looked at before the query and again before
  // each record, so a stop takes effect after the record in hand and returns the rows gathered so
  // far.
  auto rows = std::make_shared<grid::ValueRowSource>(rowKeys(columns));
  if (!relationship || cancelled) return rows;
  ado::Recordset rs = com::call(relationship, Rel::ViewRelations, {number}).value<ado::Recordset>();
  for (; !rs.Eof() && !cancelled; rs.MoveNext()) {
    const ado::Fields fields = rs.Fields();
    std::vector<QVariant> row{GOBJECTS::gfuncObjectKey(com::longOf(rs.value(QStringLiteral("SeqNumber"))))};
    row.emplace_back(fields.Count() > 0 ? com::textOf(fields.Item(0).Value()) : QString());
    // row.size() counts the key too, so the loop ends once the row holds the key and `columns`
    // texts. With two columns and the fields Name, SeqNumber, Date, City the row becomes key,
    // Name, Date: SeqNumber is skipped without using up a column, and City is left out because the
    // size is then 3.
    for (int f = 1; f < fields.Count() && static_cast<int>(row.size()) <= columns; ++f) {
      if (fields.Item(f).Name().compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) == 0) continue;
      row.emplace_back(com::textOf(fields.Item(f).Value()));
    }
    rows->append(std::move(row));
    ++done;
  }
  rs.Close();
  return rows;
}

}  // namespace

frmObjectView::frmObjectView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmObjectView"));
  setWindowTitle(gfuncGetText(709));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  lblHelp_ = new QLabel(this);
  lblHelp_->setObjectName(QStringLiteral("lblHelp"));
  // The callback captures `this`, so the loader must not outlive the dialog.
  loader_ = designer::listLoader(this, [this](std::shared_ptr<grid::RowSource> rows) { showRows(std::move(rows)); });
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lblHelp_);
  outer->addWidget(buildList(), 1);
  outer->addLayout(buildButtons());
  GPROC::gprocSetFormIcon(this, 14, false);
}

// The list on the grid, with the notice over it when it is empty.
grid::ObjectGrid* frmObjectView::buildList() {
  lvwAvailableObjects_ = designer::orderedList(this, "lvwAvailableObjects");
  QTreeView* table = lvwAvailableObjects_->table();
  lvwAvailableObjects_->setMinimumSize(GFUNC::twipsToPixels(7200), GFUNC::twipsToPixels(3000));
  // The pictures of the rows and the header's arrows, none where the image list has none.
  lvwAvailableObjects_->model()->setIconProvider([](int n) {
    const QPixmap picture = GFUNC::gfuncImageListPicture(n, true);
    return picture.isNull() ? QIcon() : QIcon(picture);
  });
  // The header sorts as the dialog says, not as the grid does: the rows stand in the order given.
  lvwAvailableObjects_->sortProxy()->sort(-1);
  // The header emits sectionClicked only while its sections are clickable, and sortBy depends on
  // that signal.
  table->header()->setSectionsClickable(true);
  connect(table->header(), &QHeaderView::sectionClicked, this, &frmObjectView::sortBy);
  // Opening a row, Enter in the list and the OK button all end in insertLink, which therefore has
  // to cope with no row being chosen.
  connect(lvwAvailableObjects_, &grid::ObjectGrid::openRequested, this, &frmObjectView::insertLink);
  connect(lvwAvailableObjects_, &grid::ObjectGrid::enterPressed, this, &frmObjectView::insertLink);

  // The notice over the list when it is empty.
  frNoRecords_ = new QFrame(table->viewport());
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setAutoFillBackground(true);
  lblNoRecords_ = new QLabel(frNoRecords_);
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setWordWrap(true);
  lblNoRecords_->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(frNoRecords_))->addWidget(lblNoRecords_);
  frNoRecords_->hide();
  return lvwAvailableObjects_;
}

QLayout* frmObjectView::buildButtons() {
  chkNewWindow_ = new QCheckBox(gfuncGetText(710), this);
  chkNewWindow_->setObjectName(QStringLiteral("chkNewWindow"));
  cmdOK_ = new QPushButton(gfuncGetText(66), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(gfuncGetText(67), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdOK_, &QPushButton::clicked, this, &frmObjectView::insertLink);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkNewWindow_);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  return buttons;
}

// QObject deletes child objects only in its own destructor, after members such as relationship_
// are gone. The explicit delete ends the loader while they still exist.
frmObjectView::~frmObjectView() { delete loader_; }

void frmObjectView::mprocToolName(const QString& name) {
  toolName_ = name;
  // Only "Documentlist" has its own help text; every other name gets the second one.
  lblHelp_->setText(gfuncGetText(name == u"Documentlist" ? 931 : 708));
}

// Stores the object and fetches its relation kinds at once, so that mprocInitializeListView finds
// them ready. An object that has CreateDocumentLink counts as a document and is asked with
// programId; for any other object programId goes unused.
void frmObjectView::mprocSetObject(QObject* o, int programId) {
  object_ = TOV::Obj::borrowed(o);
  // A document's relation kinds depend on its module.
  const com::Variant list = com::has(o, members::TOVCDocument::Document::CreateDocumentLink)
                                ? object_.call(members::TOVCDocument::Document::Relationships, {programId})
                                : object_.get(members::most::entry::Relationships);
  relationships_ = object_.owned(list);
}

void frmObjectView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A show event comes again whenever the dialog is shown after being hidden; the flag keeps the
  // list from being set up and loaded a second time.
  if (painted_) return;
  painted_ = true;
  // The order matters: the first call sets relationship_, columns_ and the grid's layout, and the
  // second builds the load request from them.
  mprocInitializeListView();
  mprocPopulateListView();
}

void frmObjectView::mprocInitializeListView() {
  // Positions in the relation list count from 1. Any other tool name gives 0, which leaves
  // relationship_ empty.
  const int position = toolName_ == u"Wordlist" ? 2 : toolName_ == u"Documentlist" ? 1 : 0;
  if (position == 0 || relationships_.isNothing()) return;
  // A list too short has no such kind: for "Wordlist" with a count of 1, 1 < 2 returns here,
  // relationship_ stays empty and mprocPopulateListView shows the notice instead of loading.
  if (com::toLong(relationships_.get(Rels::Count)) < position) return;
  relationship_ = relationships_.owned(relationships_.call(Rels::Item, {position}));

  const ado::Connection cn(TOV::installation().AppConnectionString);
  ado::Recordset rs;
  // The LEFT JOIN keeps fields that have no user type; their UserTypeAlignment comes back null.
  // The order by FieldPosition becomes the order of the columns.
  rs.Open(QStringLiteral("SELECT TOVRelationshipField.UserType AS UserType, TOVRelationshipField.Name AS FieldName,"
                         " TOVRelationshipField.Caption AS FieldCaption, TOVRelationshipField.Alignment AS FieldAlignment,"
                         " TOVRelationshipField.DisplayWidth AS FieldDisplayWidth, TOVUserType.Alignment AS UserTypeAlignment"
                         " FROM TOVRelationshipField LEFT JOIN TOVUserType ON TOVRelationshipField.UserType = TOVUserType.SeqNumber"
                         " WHERE TOVRelationshipField.Relationship = ? ORDER BY TOVRelationshipField.FieldPosition"),
          cn, ado::adOpenStatic, ado::adLockReadOnly, ado::Params{com::longOf(relationship_.get(Rel::SeqNumber))});
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.gridlines = 0;  // the rows without lines between their cells
  for (; !rs.Eof(); rs.MoveNext()) {
    grid::ColumnSetting& c = layout.columns.emplace_back();
    // The column has already been added, so its index is the size less one: the first field gets
    // "C0".
    c.key = textKey(static_cast<int>(layout.columns.size()) - 1);
    const com::Variant caption = rs.value(QStringLiteral("FieldCaption"));
    // A stored caption is a text number for gfuncGetText; a null one falls back to the field's
    // plain name.
    c.caption = com::isNull(caption) ? com::textOf(rs.value(QStringLiteral("FieldName"))) : gfuncGetText(com::longOf(caption));
    // A column of a user type with an alignment takes that one, every other column its own.
    const com::Variant typeAlignment = rs.value(QStringLiteral("UserTypeAlignment"));
    const bool typed = !com::isNull(rs.value(QStringLiteral("UserType"))) && !com::isNull(typeAlignment);
    c.alignment = grid::gridAlignmentFromStored(com::longOf(typed ? typeAlignment : rs.value(QStringLiteral("FieldAlignment"))));
    const com::Variant width = rs.value(QStringLiteral("FieldDisplayWidth"));
    // A null width leaves the column setting's default in place.
    if (!com::isNull(width)) c.widthTwips = GFUNC::gfuncWidthToTwips(com::longOf(width));
    c.sortType = grid::SortText;
  }
  rs.Close();
  // A relation kind without fields lists its rows' first text under an empty header.
  if (layout.columns.empty()) layout.columns.emplace_back().key = textKey(0);
  // The first column shows the relation kind's picture before its text.
  layout.columns.front().columnType = grid::IconTextColumn;
  layout.columns.front().imageId = com::longOf(relationship_.get(Rel::Image));
  // Counted after the fallback column has been added, so columns_ is at least 1 here.
  columns_ = static_cast<int>(layout.columns.size());
  lvwAvailableObjects_->applyLayout(layout);
  // Column -1 turns a Qt sort proxy's own sorting off. It is repeated after applyLayout so that
  // the rows stand in source order, which sortBy relies on to show its result.
  lvwAvailableObjects_->sortProxy()->sort(-1);
}

void frmObjectView::mprocPopulateListView() {
  if (relationship_.isNothing()) {
    showRows(nullptr);
    return;
  }
  grid::ListLoader::Request request;
  request.keys = lvwAvailableObjects_->model()->snapshotKeys();
  // The lambda captures values and a QPointer but not `this`, so the worker does not reach into
  // the dialog's members. The record number is read here, before the load starts. Should the
  // relation object be deleted, the QPointer turns null and relatedRows returns an empty source.
  request.read = [rel = QPointer<QObject>(relationship_.get()), number = com::longOf(object_.get(members::object::SeqNumber)),
                  columns = columns_](const std::atomic_bool& cancelled, std::atomic_int& done) -> std::shared_ptr<grid::RowSource> {
    return relatedRows(rel, number, columns, cancelled, done);
  };
  loader_->start(request);
}

void frmObjectView::showRows(std::shared_ptr<grid::RowSource> rows) {
  lvwAvailableObjects_->setSource(std::move(rows));
  if (lvwAvailableObjects_->rowCount() > 0) {
    frNoRecords_->hide();
    // Display rows count from 1; recordAt turns the first of them into the record number that
    // setCurrentRecord takes.
    lvwAvailableObjects_->setCurrentRecord(lvwAvailableObjects_->recordAt(1));
    lvwAvailableObjects_->table()->setFocus();
    return;
  }
  lblNoRecords_->setText(gfuncGetText(toolName_ == u"Documentlist" ? 932 : 720));
  QTreeView* table = lvwAvailableObjects_->table();
  const QRect area = table->viewport()->rect();
  // The frame is a child of the viewport, whose origin lies below the header, so the header's
  // height comes off the top offset. Taking 100 twips off the width leaves 50 on each side. The
  // text has to be set before this, because the height is twice the label's size hint.
  frNoRecords_->setGeometry(GFUNC::twipsToPixels(50), GFUNC::twipsToPixels(350) - table->header()->height(),
                            area.width() - GFUNC::twipsToPixels(100), lblNoRecords_->sizeHint().height() * 2);
  frNoRecords_->setPalette(table->viewport()->palette());
  frNoRecords_->show();
  frNoRecords_->raise();
}

// Gives an empty string when the grid has no source or the record has no value under that column.
// `record` is a number in the source, not a position on screen.
QString frmObjectView::cellText(int record, int column) const {
  const grid::RowSource* rows = lvwAvailableObjects_->model()->source();
  return rows ? rows->value(record, textKey(column)).value_or(QVariant()).toString() : QString();
}

void frmObjectView::sortBy(int column) {
  grid::ObjectListModel* model = lvwAvailableObjects_->model();
  const auto* rows = dynamic_cast<const grid::ValueRowSource*>(model->source());
  // Only a ValueRowSource can be rebuilt in a new order, so a null source or one of another type
  // ignores the click. Leaving before descending_ flips keeps the direction for the next click
  // that does sort.
  if (!rows || column < 0 || column >= columns_) return;
  // One flag serves all columns: a first click on column 0 sorts descending, and a click on column
  // 1 after it sorts ascending.
  descending_ = !descending_;
  const int arrow = GOBJECTS::gfuncIconIndex(descending_ ? QStringLiteral("Sort Descending") : QStringLiteral("Sort Ascending"));
  // The -1 on the other columns clears the arrow left by an earlier sort.
  for (int c = 0; c < columns_; ++c) model->mutableLayout().columns[static_cast<size_t>(c)].headerImage = c == column ? arrow : -1;
  // The images were changed directly in the layout, so the header learns of it only through this
  // signal.
  emit model->headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
  // The rows in the order shown, sorted on from there: rows of the same text keep their order.
  std::vector<int> order;
  for (int r = 1; r <= lvwAvailableObjects_->rowCount(); ++r) order.push_back(lvwAvailableObjects_->recordAt(r));
  // Indexed by record number, which counts from 1, hence one slot more than there are rows; slot 0
  // stays unused. Fetching the texts once spares a lookup in every comparison.
  std::vector<QString> texts(static_cast<size_t>(rows->count()) + 1);
  for (int record : order) texts[static_cast<size_t>(record)] = cellText(record, column);
  // Descending turns the comparison round instead of reversing the finished list, so equal texts
  // keep their order both ways. The comparison is by character code: ascending, "10" comes before
  // "9" and "Z" before "a".
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = QString::compare(texts[static_cast<size_t>(a)], texts[static_cast<size_t>(b)], Qt::CaseSensitive);
    return descending_ ? c > 0 : c < 0;
  });
  const QStringList keys = rowKeys(columns_);
  auto sorted = std::make_shared<grid::ValueRowSource>(keys);
  // The current record and the selection are numbers in the old source, so they are read before it
  // is replaced. The loop translates them: if record 3 is current and comes first in the new
  // order, currentAfter becomes 1.
  const int current = lvwAvailableObjects_->currentRecord();
  const std::vector<int> selected = lvwAvailableObjects_->selectedRecords();
  int currentAfter = 0;
  std::vector<int> selectedAfter;
  for (int record : order) {
    std::vector<QVariant> row;
    // Every key is copied, "Key" included, so that insertLink still finds the right object after a
    // sort.
    for (const QString& key : keys) row.push_back(rows->value(record, key).value_or(QVariant()));
    const int now = sorted->append(std::move(row));
    if (record == current) currentAfter = now;
    if (std::find(selected.begin(), selected.end(), record) != selected.end()) selectedAfter.push_back(now);
  }
  // `rows` points to the source being replaced here and must not be used past this line.
  lvwAvailableObjects_->setSource(std::move(sorted));
  if (currentAfter > 0) lvwAvailableObjects_->setCurrentRecord(currentAfter);
  // Cleared after the current row is set and then rebuilt, so that just the rows selected before
  // the sort end up selected.
  lvwAvailableObjects_->table()->clearSelection();
  for (int record : selectedAfter) lvwAvailableObjects_->selectRow(record);
}

void frmObjectView::insertLink() {
  const int record = lvwAvailableObjects_->currentRecord();
  const std::vector<int> selected = lvwAvailableObjects_->selectedRecords();
  const grid::RowSource* rows = lvwAvailableObjects_->model()->source();
  // A link needs a current row that is also selected; a row the user has deselected with
  // Ctrl+click can still be current. Without one the dialog closes as accepted and inserts
  // nothing.
  if (record < 1 || !rows || std::find(selected.begin(), selected.end(), record) == selected.end()) {
    accept();
    return;
  }
  // Turns the key that relatedRows made with gfuncObjectKey back into the object's number.
  const std::int32_t number = GOBJECTS::gfuncObjectKeyNumber(rows->value(record, kKey).value_or(QVariant()).toString());
  QString link, text;
  if (toolName_ == u"Wordlist") {
    // The & signs stay plain here, because toHtmlEscaped turns them into &amp; when the anchor is
    // built; escaping them here would do it twice.
    link = QStringLiteral("default.asp?WCI=Online&WCE=%1&WP=WD").arg(number);
    text = cellText(record, 0);
  } else {
    link = com::textOf(object_.call(members::TOVCDocument::Document::CreateDocumentLink, {number}));
    // The second column comes before the first: cells "A12" and "Plan" give the text "Plan A12".
    text = cellText(record, 1) + QLatin1Char(' ') + cellText(record, 0);
  }
  // Related names and addresses are data: they land as text and as one attribute value.
  const QString anchor = QStringLiteral("<SPAN>&nbsp;<A %1 href=\"%2\">%3</A>&nbsp;</SPAN>")
                             .arg(chkNewWindow_->isChecked() ? QStringLiteral("target=\"_blank\"") : QString(),
                                  link.toHtmlEscaped(), text.toHtmlEscaped());
  // The anchor's three parts went in through a single arg call, which fills all places in one
  // pass, so a "%3" inside a link or name stays as it is. Chained calls would replace it.
  if (htmlEditor_) htmlEditor_->pasteHtml(anchor);
  accept();
}
