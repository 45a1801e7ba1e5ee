// The insert-hyperlink dialog of the HTML editor.
#include "Source/Main/editors/designer/frmobjectview.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/folders/navtree.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCRelationship/Relationships.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace {

namespace Rel = members::TOVCRelationship::Relationship;
namespace Rels = members::TOVCRelationship::Relationships;

Qt::Alignment alignmentOf(int code) {
  switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

frmObjectView::frmObjectView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmObjectView"));
  setWindowTitle(gfuncGetText(709));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  lblHelp_ = new QLabel(this);
  lblHelp_->setObjectName(QStringLiteral("lblHelp"));
  lvwAvailableObjects_ = new QTreeWidget(this);
  lvwAvailableObjects_->setObjectName(QStringLiteral("lvwAvailableObjects"));
  lvwAvailableObjects_->setRootIsDecorated(false);
  lvwAvailableObjects_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwAvailableObjects_->setMinimumSize(GFUNC::twipsToPixels(7200), GFUNC::twipsToPixels(3000));
  // A header click sorts by its column, each click the other way.
  lvwAvailableObjects_->header()->setSectionsClickable(true);
  connect(lvwAvailableObjects_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { GPROC::gprocSortListView(lvwAvailableObjects_, column); });
  connect(lvwAvailableObjects_, &QTreeWidget::itemDoubleClicked, this, [this] { insertLink(); });

  // The notice over the list when it is empty.
  frNoRecords_ = new QFrame(lvwAvailableObjects_->viewport());
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setAutoFillBackground(true);
  lblNoRecords_ = new QLabel(frNoRecords_);
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setWordWrap(true);
  lblNoRecords_->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(frNoRecords_))->addWidget(lblNoRecords_);
  frNoRecords_->hide();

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
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lblHelp_);
  outer->addWidget(lvwAvailableObjects_, 1);
  outer->addLayout(buttons);
  GPROC::gprocSetFormIcon(this, 14, false);
}

void frmObjectView::mprocToolName(const QString& name) {
  toolName_ = name;
  lblHelp_->setText(gfuncGetText(name == u"Documentlist" ? 931 : 708));
}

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
  if (painted_) return;
  painted_ = true;
  mprocInitializeListView();
  mprocPopulateListView();
}

void frmObjectView::mprocInitializeListView() {
  const int position = toolName_ == u"Wordlist" ? 2 : toolName_ == u"Documentlist" ? 1 : 0;
  if (position == 0 || relationships_.isNothing()) return;
  if (com::toLong(relationships_.get(Rels::Count)) < position) return;
  relationship_ = relationships_.owned(relationships_.call(Rels::Item, {position}));
  GPROC::gprocInitListView(lvwAvailableObjects_, GPROC::lvwReport);
  lvwAvailableObjects_->clear();

  const ado::Connection cn(TOV::installation().AppConnectionString);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT TOVRelationshipField.UserType AS UserType, TOVRelationshipField.Name AS FieldName,"
                         " TOVRelationshipField.Caption AS FieldCaption, TOVRelationshipField.Alignment AS FieldAlignment,"
                         " TOVRelationshipField.DisplayWidth AS FieldDisplayWidth, TOVUserType.Alignment AS UserTypeAlignment"
                         " FROM TOVRelationshipField LEFT JOIN TOVUserType ON TOVRelationshipField.UserType = TOVUserType.SeqNumber"
                         " WHERE TOVRelationshipField.Relationship = ? ORDER BY TOVRelationshipField.FieldPosition"),
          cn, ado::adOpenStatic, ado::adLockReadOnly, ado::Params{com::longOf(relationship_.get(Rel::SeqNumber))});
  QStringList headers;
  QList<Qt::Alignment> alignments;
  QList<int> widths;
  for (; !rs.Eof(); rs.MoveNext()) {
    const com::Variant caption = rs.value(QStringLiteral("FieldCaption"));
    headers << (com::isNull(caption) ? com::textOf(rs.value(QStringLiteral("FieldName")))
                                     : gfuncGetText(com::longOf(caption)));
    // A column of a user type with an alignment takes that one, every other column its own.
    const com::Variant typeAlignment = rs.value(QStringLiteral("UserTypeAlignment"));
    const bool typed = !com::isNull(rs.value(QStringLiteral("UserType"))) && !com::isNull(typeAlignment);
    alignments << alignmentOf(com::longOf(typed ? typeAlignment : rs.value(QStringLiteral("FieldAlignment"))));
    const com::Variant width = rs.value(QStringLiteral("FieldDisplayWidth"));
    widths << (com::isNull(width) ? 0 : GFUNC::twipsToPixels(GFUNC::gfuncWidthToTwips(com::longOf(width))));
  }
  rs.Close();
  if (headers.isEmpty()) return;
  lvwAvailableObjects_->setColumnCount(static_cast<int>(headers.size()));
  lvwAvailableObjects_->setHeaderLabels(headers);
  for (int c = 0; c < headers.size(); ++c) {
    lvwAvailableObjects_->headerItem()->setTextAlignment(c, alignments[c]);
    if (widths[c] > 0) lvwAvailableObjects_->setColumnWidth(c, widths[c]);
  }
  lvwAvailableObjects_->setProperty("columnAlignments", [&] {
    QVariantList kept;
    for (Qt::Alignment a : alignments) kept << static_cast<int>(a);
    return kept;
  }());
}

void frmObjectView::mprocPopulateListView() {
  if (!relationship_.isNothing()) {
    ado::Recordset rs =
        relationship_.call(Rel::ViewRelations, {com::longOf(object_.get(members::object::SeqNumber))}).value<ado::Recordset>();
    lvwAvailableObjects_->clear();
    const QVariantList alignments = lvwAvailableObjects_->property("columnAlignments").toList();
    const QIcon icon(GFUNC::gfuncImageListPicture(com::longOf(relationship_.get(Rel::Image)), true));
    for (; !rs.Eof(); rs.MoveNext()) {
      const ado::Fields fields = rs.Fields();
      auto* item = new QTreeWidgetItem;
      item->setText(0, fields.Count() > 0 ? com::textOf(fields.Item(0).Value()) : QString());
      item->setData(0, GFUNC::kKeyRole, GOBJECTS::gfuncObjectKey(com::longOf(rs.value(QStringLiteral("SeqNumber")))));
      item->setIcon(0, icon);
      int column = 1;
      for (int f = 1; f < fields.Count() && column < lvwAvailableObjects_->columnCount(); ++f) {
        if (fields.Item(f).Name().compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) == 0) continue;
        item->setText(column, com::textOf(fields.Item(f).Value()));
        ++column;
      }
      for (int c = 0; c < alignments.size(); ++c) item->setTextAlignment(c, Qt::Alignment(alignments[c].toInt()));
      lvwAvailableObjects_->addTopLevelItem(item);
    }
    rs.Close();
  }
  if (lvwAvailableObjects_->topLevelItemCount() > 0) {
    frNoRecords_->hide();
    lvwAvailableObjects_->setCurrentItem(lvwAvailableObjects_->topLevelItem(0));
    lvwAvailableObjects_->setFocus();
    return;
  }
  lblNoRecords_->setText(gfuncGetText(toolName_ == u"Documentlist" ? 932 : 720));
  const QRect area = lvwAvailableObjects_->viewport()->rect();
  frNoRecords_->setGeometry(GFUNC::twipsToPixels(50), GFUNC::twipsToPixels(350) - lvwAvailableObjects_->header()->height(),
                            area.width() - GFUNC::twipsToPixels(100), lblNoRecords_->sizeHint().height() * 2);
  frNoRecords_->setPalette(lvwAvailableObjects_->viewport()->palette());
  frNoRecords_->show();
  frNoRecords_->raise();
}

void frmObjectView::insertLink() {
  const QTreeWidgetItem* item = lvwAvailableObjects_->currentItem();
  if (!item || !item->isSelected()) {
    accept();
    return;
  }
  const std::int32_t number = GOBJECTS::gfuncObjectKeyNumber(item->data(0, GFUNC::kKeyRole).toString());
  QString link, text;
  if (toolName_ == u"Wordlist") {
    link = QStringLiteral("default.asp?WCI=Online&WCE=%1&WP=WD").arg(number);
    text = item->text(0);
  } else {
    link = com::textOf(object_.call(members::TOVCDocument::Document::CreateDocumentLink, {number}));
    text = item->text(1) + QLatin1Char(' ') + item->text(0);
  }
  // Related names and addresses are data: they land as text and as one attribute value.
  const QString anchor = QStringLiteral("<SPAN>&nbsp;<A %1 href=\"%2\">%3</A>&nbsp;</SPAN>")
                             .arg(chkNewWindow_->isChecked() ? QStringLiteral("target=\"_blank\"") : QString(),
                                  link.toHtmlEscaped(), text.toHtmlEscaped());
  if (htmlEditor_) htmlEditor_->pasteHtml(anchor);
  accept();
}
