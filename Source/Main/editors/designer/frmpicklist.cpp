// The insert-field dialog of the form designer.
#include "Source/Main/editors/designer/frmpicklist.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/designer/dialogparts.h"
#include "Source/Main/editors/designer/fieldmarkup.h"
#include "Source/Main/editors/designer/fieldquestions.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/fielddescription.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace {

namespace Doc = members::TOVCDocument::Document;

// The type icon of the window: 1 text ... 6 boolean, else none.
int typeIcon(int type) {
  // The table stands in type order, not in icon order: type 3 gives 106 and type 4 gives 105. A
  // type outside 1 to 6, such as the 0 that an empty cell turns into, gives 0.
  static const int kIcons[] = {103, 104, 106, 105, 107, 117};
  return type >= 1 && type <= 6 ? kIcons[type - 1] : 0;
}

// The address of the installation's resources folder that the pictures of the markup follow:
// the one the editor turns back into "resources\" when it saves the form.
QString resourcesFolder() { return editors::resourcesUrl(TOV::installation().ResourcesPath); }

}  // namespace

// Builds and wires the widgets but reads no fields: the opener sets the document after
// construction, so the reading waits for the first showEvent.
frmPickList::frmPickList(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPickList"));
  setWindowTitle(gfuncGetText(958));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  loader_ = designer::listLoader(this, [this](std::shared_ptr<grid::RowSource> rows) { showRows(std::move(rows)); });
  // The rows stand in the order the document gives them; the header does not sort.
  lvwPicklist_ = designer::orderedList(this, "lvwPicklist");
  QTreeView* table = lvwPicklist_->table();
  // A row without an icon number (0 or less) gets an empty icon instead of a lookup in the store.
  lvwPicklist_->model()->setIconProvider([](int n) {
    return n > 0 ? QIcon(IconStore::instance().pictureOrBuiltIn(n, true)) : QIcon();
  });
  lvwPicklist_->setMinimumSize(GFUNC::twipsToPixels(6000), GFUNC::twipsToPixels(3600));

  rtbDescription_ = new QTextEdit(this);
  rtbDescription_->setObjectName(QStringLiteral("rtbDescription"));
  rtbDescription_->setReadOnly(true);
  rtbDescription_->setFixedHeight(GFUNC::twipsToPixels(1800));
  QPalette back = rtbDescription_->palette();
  back.setColor(QPalette::Base, palette().color(QPalette::Window));
  rtbDescription_->setPalette(back);

  cmdAdd_ = new QPushButton(gfuncGetText(172), this);
  cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
  cmdAdd_->setDefault(true);
  cmdClose_ = new QPushButton(gfuncGetText(97), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));

  // The notice over an empty list, in the list's colour.
  frNoRecords_ = new QFrame(table->viewport());
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setFrameShape(QFrame::NoFrame);
  // A plain child frame paints no background of its own; without this the Window colour set below
  // would not show and the grid would be seen through the notice.
  frNoRecords_->setAutoFillBackground(true);
  QPalette list = frNoRecords_->palette();
  list.setColor(QPalette::Window, table->viewport()->palette().color(QPalette::Base));
  frNoRecords_->setPalette(list);
  lblNoRecords_ = new QLabel(gfuncGetText(977), frNoRecords_);
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setWordWrap(true);
  frNoRecords_->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdAdd_);
  buttons->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvwPicklist_, 1);
  layout->addWidget(rtbDescription_);
  layout->addLayout(buttons);
  GPROC::gprocSetFormIcon(this, 129, false);

  // The button and the two grid signals end in one slot. The grid's signals do not pass through
  // the button, so the slot itself checks that cmdAdd_ is enabled.
  connect(cmdAdd_, &QPushButton::clicked, this, &frmPickList::mprocInsertSelectedField);
  connect(lvwPicklist_, &grid::ObjectGrid::openRequested, this, &frmPickList::mprocInsertSelectedField);
  connect(lvwPicklist_, &grid::ObjectGrid::enterPressed, this, &frmPickList::mprocInsertSelectedField);
  // Follows the current row whether the mouse or the keys moved it; the record is asked from the
  // grid, not taken from the signal's indexes.
  connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { itemClick(lvwPicklist_->currentRecord()); });
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::close);
}

// The destructor's body runs before document_ and the child widgets are destroyed, which is what
// puts the loader first.
frmPickList::~frmPickList() { delete loader_; }

void frmPickList::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  // Set before the loading, so a dialog hidden and shown again does not read twice, and a load
  // that failed is not tried again. The error is caught here because an exception must not leave a
  // Qt event handler.
  painted_ = true;
  try {
    mprocLoadFields();
  } catch (const com::Error& error) {
    GFUNC::gfuncMessageBox(error.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

void frmPickList::mprocLoadFields() {
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.gridlines = 0;  // the rows without lines between their cells
  // Column widths are in twips, 15 to a pixel at 96 dpi. A list 400 pixels wide gives w = 6000, so
  // the columns get 2300, 2300 and 1150, and 250 twips stay free at the right.
  const int w = lvwPicklist_->width() * 15;
  const auto column = [&](const QString& key, int caption, int widthTwips) {
    grid::ColumnSetting& c = layout.columns.emplace_back();
    c.key = key;
    c.caption = gfuncGetText(caption);
    c.widthTwips = widthTwips;
  };
  column(GPROC::fieldrows::kName, 8, static_cast<int>(0.4 * w) - 100);
  column(GPROC::fieldrows::kCaption, 959, static_cast<int>(0.4 * w) - 100);
  column(GPROC::fieldrows::kArray, 1061, static_cast<int>(0.2 * w) - 50);
  // The name after the field's type icon.
  layout.columns.front().columnType = grid::IconTextColumn;
  layout.columns.front().iconKey = GPROC::fieldrows::kIcon;
  lvwPicklist_->applyLayout(layout);
  // Column -1 takes the sorting off a Qt proxy model, so the rows keep the order of their source.
  // It comes after applyLayout to have the last word.
  lvwPicklist_->sortProxy()->sort(-1);
  // Without a document the usual empty path is taken: showRows puts up the notice and disables
  // Add.
  if (document_.isNothing()) {
    showRows(nullptr);
    return;
  }
  grid::ListLoader::Request request;
  request.keys = lvwPicklist_->model()->snapshotKeys();
  // The reader captures a guarded document pointer and a plain bool, not the dialog, so it touches
  // no widget and sees a document deleted meanwhile as null. A mail text (isText_ not 0) reads the
  // system fields, a form its own fields.
  request.read = [doc = QPointer<QObject>(document_.get()), systemFields = isText_ != 0](
                     const std::atomic_bool& cancelled, std::atomic_int& done) -> std::shared_ptr<grid::RowSource> {
    if (!doc) return nullptr;
    ado::Recordset fields =
        (systemFields ? com::call(doc, Doc::GetSystemFields, {true}) : com::call(doc, Doc::GetFields, {false})).value<ado::Recordset>();
    return GPROC::fieldDescriptionRows(fields, cancelled, done);
  };
  loader_->start(request);
}

void frmPickList::showRows(std::shared_ptr<grid::RowSource> rows) {
  lvwPicklist_->setSource(std::move(rows));
  if (lvwPicklist_->rowCount() == 0) {
    QWidget* area = lvwPicklist_->table()->viewport();
    // The frame's coordinates are those of the viewport, which begins below the header; the
    // header's height is therefore taken off the 350 twips. The max keeps the width from going
    // negative in a very narrow list.
    frNoRecords_->setGeometry(GFUNC::twipsToPixels(50), GFUNC::twipsToPixels(350) - lvwPicklist_->table()->header()->height(),
                              std::max(0, area->width() - GFUNC::twipsToPixels(100)), GFUNC::twipsToPixels(600));
    lblNoRecords_->setGeometry(0, 0, frNoRecords_->width(), frNoRecords_->height());
    frNoRecords_->show();
    frNoRecords_->raise();
    // This also stops insertion through the grid's own signals, since mprocInsertSelectedField
    // checks the button.
    cmdAdd_->setEnabled(false);
    return;
  }
  frNoRecords_->hide();
  cmdAdd_->setEnabled(true);
  // itemClick is called outright as well, because currentChanged is emitted just when the current
  // index really changes; running it twice for one record does no harm.
  lvwPicklist_->setCurrentRecord(lvwPicklist_->recordAt(1));
  itemClick(lvwPicklist_->currentRecord());
}

// A missing source, a record below 1 or an unknown key all give an empty QVariant, which callers
// turn into 0 or an empty string without a check of their own.
QVariant frmPickList::cell(int record, const QString& key) const {
  const grid::RowSource* rows = lvwPicklist_->model()->source();
  return rows && record > 0 ? rows->value(record, key).value_or(QVariant()) : QVariant();
}

// A record below 1 means no current row; the description and icon shown before then stay.
void frmPickList::itemClick(int record) {
  if (record < 1) return;
  QTextDocument* doc = rtbDescription_->document();
  doc->clear();
  // RTF is 7-bit text that escapes other characters, so Latin-1 bytes are enough for the reader.
  rtf::read(cell(record, GPROC::fieldrows::kDescription).toString().toLatin1(), *doc);
  GPROC::gprocSetFormIcon(this, typeIcon(cell(record, GPROC::fieldrows::kType).toInt()), false);
}

void frmPickList::mprocInsertSelectedField() {
  const int record = lvwPicklist_->currentRecord();
  if (record < 1 || !cmdAdd_->isEnabled() || document_.isNothing()) return;
  try {
    // These defaults hold for a mail text, which asks none of the questions below.
    std::int32_t step = 1;
    bool basicData = true;
    if (isText_ == 0) {
      const TOV::Obj steps = document_.owned(document_.get(Doc::WorkflowSteps));
      steps.call(members::TOVCDocument::WorkflowSteps::View, {true});
      const int count = com::longOf(steps.get(members::collection::Count));
      if (count > 1) {
        frmSelectWorkflowStep question(this);
        question.mprocSetObject(document_.get());
        question.exec();
        // Cancelling the step question does not stop the insertion; it goes on with step 0.
        step = question.Cancelled() ? 0 : question.step();
      }
      if (isDynamicForm_) {
        frmSelectBasicData question(this);
        question.mprocSetObject(document_.get());
        question.exec();
        // A cancelled question leaves basicData at its default, true.
        if (!question.Cancelled()) basicData = question.BasicData();
      }
      // Asked just when there were too few steps for the step question above; any answer other
      // than 1 ends the insertion before anything is written.
      if (count < 2 && GFUNC::gfuncMessageBox(gfuncGetText(1189), GFUNC::YesNo, {}, GFUNC::Question, 1) != 1) return;
    }
    // The document is asked by the field's own number, not by its place in the list. A missing
    // cell reads as 0 and stops here.
    const std::int32_t number = cell(record, GPROC::fieldrows::kNumber).toInt();
    if (number < 1) return;
    ado::Recordset row = document_.call(Doc::FindField, {number}).value<ado::Recordset>();
    // The list may be older than the document: a field that can no longer be found is passed over
    // without a message.
    if (row.Eof()) return;
    const bool array = com::boolOf(row.value(QStringLiteral("Array")));
    const bool inRows = com::boolOf(row.value(QStringLiteral("AlignInRows")));
    // The field itself is laid in rows just when it is an array too; a plain field with
    // AlignInRows set passes false. Its elements below get the flag as it stands.
    mprocInsertField2(row, array && inRows, step, basicData);
    if (array) {
      ado::Recordset elements = document_.call(Doc::GetArrayFields, {number}).value<ado::Recordset>();
      // The elements follow their array field in the order of the recordset. One that the form
      // already holds is reported and skipped, and the loop goes on with the next.
      for (; !elements.Eof(); elements.MoveNext()) mprocInsertField2(elements, inRows, step, basicData);
      elements.Close();
    }
    row.Close();
  } catch (const com::Error& error) {
    GFUNC::gfuncMessageBox(error.description(), GFUNC::Ok, {}, GFUNC::Warning);
  }
}

void frmPickList::mprocInsertField2(const ado::Recordset& row, bool inRows, std::int32_t step, bool basicData) {
  // Without a design surface there is nowhere to write, so the call does nothing.
  if (!htmlEditor_) return;
  const designer::FieldRow field = designer::fieldRowOf(row);
  // The form as it is this instant, the fields just inserted included.
  htmlEditor_->flushBody();
  if (designer::formHoldsField(htmlEditor_->bodyHtml(), field.name)) {
    GFUNC::gfuncMessageBox(gfuncGetText(1051).replace(QStringLiteral("%1"), field.name), GFUNC::Ok, {}, GFUNC::Information);
    return;
  }
  htmlEditor_->pasteHtml(designer::fieldMarkup(field, inRows, step, basicData, isDynamicForm_, resourcesFolder()));
}
