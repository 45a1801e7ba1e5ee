// The pick-registration dialog: the folder's data structures that are no longer drafts, each
// with its data table and number of registrations.
#include "Source/Main/lists/frmpickregistration.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QLocale>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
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

QString text(int n) {
  try {
    return GFUNC::gfuncGetText(n);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gfuncGetText"), e);
    return {};
  }
}

QString cellText(const com::Variant& v) {
  if (com::isNull(v)) return {};
  if (v.metaType().id() == QMetaType::QDateTime) return QLocale().toString(v.toDateTime().date(), QLocale::ShortFormat);
  return com::textOf(v);
}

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
  lvwRegistrations_ = new QTreeWidget(this);
  lvwRegistrations_->setObjectName(QStringLiteral("lvwRegistrations"));
  lvwRegistrations_->setRootIsDecorated(false);
  lvwRegistrations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(lvwRegistrations_, 1);
  frNoRecords_ = new QFrame(lvwRegistrations_);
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
  connect(lvwRegistrations_, &QTreeWidget::itemDoubleClicked, this, [this] { mprocShow(); });
  connect(lvwRegistrations_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* line) { onLineClicked(line); });
  resize(520, 320);
}

void frmPickRegistration::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mbListFilled_) return;
  mbListFilled_ = true;
  mprocSetupDocumentComponent();
  mprocPopulateList();
}

void frmPickRegistration::mprocSetupDocumentComponent() {
  try {
    documentApplication_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    documentApplication_.get(members::application::Views);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocSetupDocumentComponent"), e);
  }
}

void frmPickRegistration::mprocPopulateList() {
  GPROC::gprocInitListView(lvwRegistrations_, 3);
  lvwRegistrations_->setHeaderLabels({text(213), text(214), text(215)});
  const int width = lvwRegistrations_->viewport()->width();
  lvwRegistrations_->setColumnWidth(0, width / 5);
  lvwRegistrations_->setColumnWidth(1, width * 2 / 5);
  lvwRegistrations_->clear();
  QTreeWidgetItem* last = nullptr;
  try {
    ado::Recordset rs = com::call(folder_, members::TOVCDataAnalysis::Folder::GetAllButDraftRegistrations).value<ado::Recordset>();
    const QPixmap icon = IconStore::instance().pictureOrBuiltIn(100, false);
    for (; !rs.Eof(); rs.MoveNext()) {
      const ado::Fields fields = rs.Fields();
      const std::int32_t number = com::longOf(fields.Item(QStringLiteral("SeqNumber")).Value());
      auto* line = new QTreeWidgetItem(lvwRegistrations_);
      line->setText(0, cellText(fields.Item(0).Value()));
      line->setData(0, Qt::UserRole, GOBJECTS::gfuncObjectKey(number));
      line->setToolTip(0, GOBJECTS::gfuncObjectKey(number));
      line->setIcon(0, icon);
      int column = 1;
      for (int i = 1; i < fields.Count(); ++i) {
        if (fields.Item(i).Name().compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) == 0) continue;
        line->setText(column++, cellText(fields.Item(i).Value()));
      }
      if (mlSelectedRegistration > 0 && number == mlSelectedRegistration) lvwRegistrations_->setCurrentItem(line);
      last = line;
    }
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmPickRegistration.mprocPopulateList: ") + e.description());
  }
  if (last) {
    if (mlSelectedRegistration == 0) lvwRegistrations_->setCurrentItem(last);
    frNoRecords_->hide();
    lvwRegistrations_->setFocus();
    return;
  }
  frNoRecords_->setGeometry(3, 23, std::max(lvwRegistrations_->width() - 7, 50), 40);
  frNoRecords_->setAutoFillBackground(true);
  frNoRecords_->show();
}

void frmPickRegistration::onLineClicked(QTreeWidgetItem* line) {
  if (!line) return;
  const std::int32_t number = GOBJECTS::gfuncObjectKeyNumber(line->data(0, Qt::UserRole).toString());
  QString table;
  try {
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
    const TOV::Obj document = documents.owned(documents.call(members::TOVCDocument::Documents::FindObject, {number}));
    if (!document.isNothing()) table = com::textOf(document.call(members::TOVCDocument::Document::GetRegistrationTableName, {false}));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmPickRegistration: ") + e.description());
  }
  mprocShowRegistrationCount(table);
}

void frmPickRegistration::mprocShowRegistrationCount(const QString& table) {
  lblTable_->setText(table);
  lblCount_->clear();
  // Only a name of the data tables' own form reaches the statement, and quoted.
  static const QRegularExpression rule(QStringLiteral("^TOVRegistrationX[0-9]+Y[0-9]+$"));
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
  QTreeWidgetItem* line = lvwRegistrations_->currentItem();
  mlSelectedRegistration = line ? GOBJECTS::gfuncObjectKeyNumber(line->data(0, Qt::UserRole).toString()) : 0;
  accept();
}

}  // namespace lists
