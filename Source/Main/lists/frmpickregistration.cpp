// The pick-registration dialog: the folder's data structures that are no longer drafts, each
// with its data table and number of registrations.
#include "Source/Main/lists/frmpickregistration.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QPointer>
#include <QLocale>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/lists/listtext.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

// Lets the user pick one registration from a list that a loader fills after the dialog first
// appears. The first show sets up the document component, lays out the columns and starts the
// load; whether it succeeds, fails or is cancelled, showList then selects a line or shows the
// no-records panel. Clicking a line looks up its data table and counts the rows in it. Confirming
// stores the line's number in mlSelectedRegistration, which showList also uses to find the line to
// preselect.
QString text(int n) { return listText(n); }


}  // namespace

frmPickRegistration::frmPickRegistration(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPickRegistration"));
  setWindowTitle(text(1043));
  GPROC::gprocSetFormIcon(this, 13, false);
  auto* layout = new QVBoxLayout(this);
  auto* help = new QLabel(text(1044), this);
  help->setObjectName(QStringLiteral("lblHelp"));
  help->setWordWrap(true);
  layout->addWidget(help);
  lvwRegistrations_ = new grid::ObjectGrid(this);
  lvwRegistrations_->setObjectName(QStringLiteral("lvwRegistrations"));
  lvwRegistrations_->setBackdrop(palette().color(QPalette::Base));
  layout->addWidget(lvwRegistrations_, 1);
  // A child of the table's viewport, so the panel lies over the empty rows and takes no space in
  // the layout.
  frNoRecords_ = new QFrame(lvwRegistrations_->table()->viewport());
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  auto* noRecords = new QLabel(text(1060), frNoRecords_);
  noRecords->setObjectName(QStringLiteral("lblNoRecords"));
  (new QHBoxLayout(frNoRecords_))->addWidget(noRecords);
  frNoRecords_->hide();
  lblTable_ = new QLabel(this);
  lblTable_->setTextFormat(Qt::PlainText);
  lblTable_->setObjectName(QStringLiteral("lblTable"));
  lblCount_ = new QLabel(this);
  lblCount_->setObjectName(QStringLiteral("lblCount"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblTable_, 3);
  bottom->addWidget(lblCount_, 2);
  auto* view = new QPushButton(text(38), this);
  view->setObjectName(QStringLiteral("cmdClose"));
  view->setDefault(true);
  bottom->addWidget(view);
  layout->addLayout(bottom);
  connect(view, &QPushButton::clicked, this, &frmPickRegistration::mprocShow);
  // Opening a line or pressing Enter confirms just as the button does; a single click only updates
  // the table name and count.
  connect(lvwRegistrations_, &grid::ObjectGrid::openRequested, this, &frmPickRegistration::mprocShow);
  connect(lvwRegistrations_, &grid::ObjectGrid::enterPressed, this, &frmPickRegistration::mprocShow);
  connect(lvwRegistrations_->table(), &QAbstractItemView::clicked, this, [this] { onLineClicked(); });
  loader_ = new grid::ListLoader(this);
  connect(loader_, &grid::ListLoader::loaded, this, [this](const std::shared_ptr<grid::ListLoader::Result>& rows) {
    // Moves the contents out of the result, which must not be used afterwards.
    lvwRegistrations_->setSource(std::move(rows->source), std::move(rows->snapshot));
    showList();
  });
  connect(loader_, &grid::ListLoader::failed, this, [this](int number, const QString& description) {
    GFUNC::gprocWriteLog(QStringLiteral("frmPickRegistration.mprocPopulateList: ") + com::Error(number, description).description());
    // mprocPopulateList has already removed the old source, so after a failure the user sees the
    // no-records panel and the reason is only in the log.
    showList();
  });
  connect(loader_, &grid::ListLoader::cancelled, this, [this] { showList(); });
  resize(520, 320);
}

// The loader's handlers use this dialog's widgets, so it is deleted here, before the base classes
// destroy the remaining children.
frmPickRegistration::~frmPickRegistration() { delete loader_; }

void frmPickRegistration::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mbListFilled_) return;
  mbListFilled_ = true;
  mprocSetupDocumentComponent();
  mprocPopulateList();
}

void frmPickRegistration::keyPressEvent(QKeyEvent* e) {
  // While a load is running, Escape stops the load and leaves the dialog open; otherwise it
  // reaches QDialog and closes it.
  if (e->key() == Qt::Key_Escape && loader_->busy()) {
    loader_->cancel();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPickRegistration::mprocSetupDocumentComponent() {
  try {
    documentApplication_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    // The value read is discarded. An error here or in the creation above doesn't stop the dialog,
    // and the list is still filled.
    documentApplication_.get(members::application::Views);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocSetupDocumentComponent"), e);
  }
}

// The version, the approval and the start of validity of each data structure.
void frmPickRegistration::layOut() {
  grid::ViewLayout layout = grid::windowListLayout(*this);
  // A width of 480 gives columns of 96, 192 and 184 pixels, 472 in all, so they fit with 8 to
  // spare.
  const int width = std::max(lvwRegistrations_->width(), 480);
  const auto column = [&](const char* key, int caption, int pixels) {
    grid::ColumnSetting c;
    c.key = QLatin1String(key);
    c.caption = text(caption);
    // Widths are kept in twips, 15 to a pixel: 96 pixels become 1440.
    c.widthTwips = 15 * pixels;
    layout.columns.push_back(c);
  };
  column("Version", 213, width / 5);
  // back() is the column just added, so these two lines must directly follow the Version column.
  layout.columns.back().columnType = grid::IconTextColumn;
  layout.columns.back().imageId = 100;
  column("Approved", 214, width * 2 / 5);
  column("ValidFrom", 215, width * 2 / 5 - 8);
  lvwRegistrations_->applyLayout(layout);
  lvwRegistrations_->model()->setIconProvider([](int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, false)); });
}

// The layout is applied before the keys are taken from the model, and the old rows are removed
// before the load starts, so showList never finds lines of an earlier load.
void frmPickRegistration::mprocPopulateList() {
  layOut();
  lvwRegistrations_->setSource(nullptr);
  frNoRecords_->hide();
  grid::ListLoader::Request request;
  request.keys = lvwRegistrations_->model()->snapshotKeys();
  // Captures a guarded pointer to the folder and not the dialog; if the folder has been destroyed,
  // the pointer is null and the result is an empty list.
  request.read = [folder = QPointer<QObject>(folder_)](const std::atomic_bool& cancelled, std::atomic_int& done)
      -> std::shared_ptr<grid::RowSource> {
    // Cancellation is checked only here; once the folder's call has begun, it runs to its end.
    if (!folder || cancelled) return std::make_shared<grid::RecordsetRowSource>(ado::Recordset());
    auto rows = std::make_shared<grid::RecordsetRowSource>(
        com::call(folder, members::TOVCDataAnalysis::Folder::GetAllButDraftRegistrations).value<ado::Recordset>());
    done = rows->count();
    return rows;
  };
  loader_->start(request);
}

void frmPickRegistration::showList() {
  const int rows = lvwRegistrations_->rowCount();
  if (rows > 0) {
    int chosen = rows;  // with no choice before, the last line
    for (int r = 1; r <= rows && mlSelectedRegistration > 0; ++r) {
      // Lines count from 1 and are translated to records by recordAt, since the source is read by
      // record and not by line.
      const std::optional<QVariant> number = lvwRegistrations_->model()->source()->value(lvwRegistrations_->recordAt(r), QStringLiteral("SeqNumber"));
      if (number && number->toInt() == mlSelectedRegistration) chosen = r;
    }
    lvwRegistrations_->setCurrentRecord(lvwRegistrations_->recordAt(chosen));
    frNoRecords_->hide();
    lvwRegistrations_->table()->setFocus();
    return;
  }
  // In a viewport 500 wide the panel gets 493, leaving 3 pixels on the left and 4 on the right; it
  // is never narrower than 50.
  frNoRecords_->setGeometry(3, 3, std::max(lvwRegistrations_->table()->viewport()->width() - 7, 50), 40);
  frNoRecords_->setAutoFillBackground(true);
  frNoRecords_->show();
}

// Returns 0 when there is no current record, no source or no number, and callers treat 0 as no
// choice.
std::int32_t frmPickRegistration::currentNumber() const {
  const int record = lvwRegistrations_->currentRecord();
  grid::RowSource* rows = lvwRegistrations_->model()->source();
  if (record < 1 || !rows) return 0;
  return rows->value(record, QStringLiteral("SeqNumber")).value_or(QVariant()).toInt();
}

void frmPickRegistration::onLineClicked() {
  const std::int32_t number = currentNumber();
  if (number == 0) return;
  QString table;
  try {
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
    const TOV::Obj document = documents.owned(documents.call(members::TOVCDocument::Documents::FindObject, {number}));
    // The name stays empty if the document isn't found or a call fails; the call below then clears
    // both labels.
    if (!document.isNothing()) table = com::textOf(document.call(members::TOVCDocument::Document::GetRegistrationTableName, {false}));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmPickRegistration: ") + e.description());
  }
  mprocShowRegistrationCount(table);
}

void frmPickRegistration::mprocShowRegistrationCount(const QString& table) {
  lblTable_->setText(table);
  // Cleared before the name is checked, so the count of the line clicked earlier can't remain
  // beside a new table name.
  lblCount_->clear();
  // Only a name of the data tables' own form reaches the statement, and quoted.
  static const QRegularExpression rule(QStringLiteral("^TOVRegistrationX[0-9]+Y[0-9]+$"));
  // A table name can't be passed as a parameter, so its form is checked: "TOVRegistrationX12Y3"
  // goes on, while "TOVRegistrationX12" or an empty name ends here with no count.
  if (!rule.match(table).hasMatch()) return;
  try {
    const com::Variant count = ado::Connection(TOV::logOn().ConnectionString)
                                   .ExecuteScalar(QStringLiteral("SELECT Count(SeqNumber) AS NoOfRegistrations FROM \"%1\"").arg(table));
    const qint64 n = com::isNull(count) ? 0 : count.toLongLong();
    lblCount_->setText(text(1518).replace(QLatin1Char('%'), QString::number(n)));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmPickRegistration.mprocShowRegistrationCount: ") + e.description());
  }
}

void frmPickRegistration::mprocShow() {
  // With no current line this stores 0 and the dialog is still accepted, so whoever reads the
  // number must allow for 0. Closing with Escape leaves the earlier value in place.
  mlSelectedRegistration = currentNumber();
  accept();
}

}  // namespace lists
