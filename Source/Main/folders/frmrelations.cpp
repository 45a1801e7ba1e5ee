// The relationship editor: its tabs built from the object's relation kinds, the columns from
// the kinds' field rows, the folder trees filtered by the user's rights, and the choosing,
// ordering and marking of related objects. Nothing is written here.
#include "Source/Main/folders/frmrelations.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCRelationship/Relationships.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace {

namespace Rel = members::TOVCRelationship::Relationship;
namespace Rels = members::TOVCRelationship::Relationships;

// Item data beside the key (GFUNC::kKeyRole): the picture number, a tree node's index and the
// user's level for its folder, and the check state the dialog last gave an item.
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kNodeIndexRole = Qt::UserRole + 3;
constexpr int kLevelRole = Qt::UserRole + 4;
constexpr int kCheckedRole = Qt::UserRole + 5;

int px(double twips) { return GFUNC::twipsToPixels(static_cast<int>(twips + 0.5)); }
bool isDocumentModule(std::uint8_t n) { return n == 17 || n == 19 || n == 20 || n == 21; }

// The picture of a field by its type, user or system field; 0 keeps the tab's picture.
int fieldImage(std::int32_t fieldType, bool systemField) {
  static const int user[] = {103, 104, 106, 105, 107, 117};
  static const int system[] = {113, 115, 114, 112, 116, 118};
  if (fieldType < 1 || fieldType > 6) return 0;
  return systemField ? system[fieldType - 1] : user[fieldType - 1];
}

void setImage(QTreeWidgetItem* item, int n) {
  item->setData(0, kImageRole, n);
  item->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(n, true)));
}

// An alignment code of the column rows: 0 left, 1 right, 2 centre.
Qt::Alignment alignmentOf(int code) {
  switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The index of a recordset's field by name, -1 when it has none.
int fieldIndex(const ado::Recordset& rs, const QString& name) {
  const ado::Fields fields = rs.Fields();
  for (int c = 0; c < fields.Count(); ++c)
    if (fields.Item(c).Name().compare(name, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

QTreeWidget* reportList(QWidget* parent, const char* name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformRowHeights(true);
  list->header()->setSectionsClickable(true);
  list->header()->setStretchLastSection(false);
  return list;
}

QLineEdit* header(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  box->setPalette(p);
  return box;
}

// A copy of a list row for another list: text, key, pictures and the sub-items of the source's
// columns; unselected and without a mark.
QTreeWidgetItem* copyRow(const QTreeWidgetItem* item, int columns) {
  auto* copy = new QTreeWidgetItem;
  copy->setText(0, item->text(0));
  copy->setData(0, GFUNC::kKeyRole, item->data(0, GFUNC::kKeyRole));
  setImage(copy, item->data(0, kImageRole).toInt());
  for (int c = 1; c < columns; ++c) {
    copy->setText(c, item->text(c));
    copy->setTextAlignment(c, item->textAlignment(c));
  }
  return copy;
}

}  // namespace

frmRelations::frmRelations(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRelations"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Laid out, not placed: the window opens at its usual size and can be made larger.
  ssRelations_ = new QTabWidget(this);
  ssRelations_->setObjectName(QStringLiteral("ssRelations"));
  cmdOK_ = button(this, "cmdOK");
  connect(cmdOK_, &QPushButton::clicked, this, &frmRelations::cmdOK_Click);
  cmdCancel_ = button(this, "cmdCancel");
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* b : {cmdOK_, cmdCancel_}) b->setMinimumWidth(px(1120));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ssRelations_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  resize(px(12675), px(6650));
  mprocCreateControls(1, true);
  cmdShowInViewer_ = button(tabs_[0].frame, "cmdShowInViewer");
  tabs_[0].buttons->insertWidget(1, cmdShowInViewer_);
  cmdShowInViewer_->hide();
  connect(cmdShowInViewer_, &QPushButton::clicked, this, &frmRelations::cmdShowInViewer_Click);
  ssRelations_->addTab(tabs_[0].frame, QString());
}

frmRelations::~frmRelations() = default;

TOV::Obj frmRelations::relationship(int i) const {
  return moRelationships.owned(moRelationships.call(Rels::Item, {i}));
}

void frmRelations::mprocSetObject(QObject* o) {
  moObject = TOV::Obj::borrowed(o);
  const com::Variant list = isDocumentModule(mnProgramId)
                                ? moObject.call(members::TOVCDocument::Document::Relationships, {static_cast<int>(mnProgramId)})
                                : moObject.get(members::TOVCUser::User::Relationships);
  moRelationships = moObject.owned(list);
  if (moRelationships.isNothing()) throw com::Error::runtime(91);
  moRelationships.put(Rels::CurrentUserId, TOV::logOn().CurrentUserId);
  moRelationships.put(Rels::CurrentUserName, TOV::logOn().CurrentUserName);
}

bool frmRelations::mbfuncRelationExists(std::int32_t n) const {
  if (mnCurrentTab < 1 || mnCurrentTab > tabCount()) return false;
  const QString key = GOBJECTS::gfuncObjectKey(n);
  const QTreeWidget* list = lvwRelatedObjects(mnCurrentTab);
  for (int r = 0; r < list->topLevelItemCount(); ++r)
    if (list->topLevelItem(r)->data(0, GFUNC::kKeyRole).toString() == key) return true;
  return false;
}

bool frmRelations::mbfuncIsApproverTab(int i) const {
  return mbAddApprovers && (i == 4 || tabCount() == 1);
}

void frmRelations::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mbPainted) return;
  mbPainted = true;
  cmdOK_->setText(GFUNC::gfuncGetText(66));
  cmdCancel_->setText(GFUNC::gfuncGetText(67));
  setWindowTitle(caption());
  mprocCreateTabs();
}

QString frmRelations::caption() const {
  QString name;
  bool objectEnabled = true;
  if (!moObject.isNothing()) {
    name = com::textOf(moObject.get(members::folder::Name));
    // Folders and steps carry no Enabled of their own: they count as editable.
    if (com::has(moObject.get(), members::entry::Enabled))
      objectEnabled = com::boolOf(moObject.get(members::entry::Enabled));
  }
  int mode = 347;
  bool readOnlyShown = !mbEnabled || !objectEnabled;
  if (mbAddDocuments) {
    mode = 16, readOnlyShown = false;
  } else if (mbAddHandbookUsers || mbAddUsers) {
    mode = 17, readOnlyShown = false;
  } else if (mbAddFields && !mbAddApprovers) {
    mode = 478, readOnlyShown = !mbEnabled;
  }
  QString text = TOV::applicationTitle() + QStringLiteral("   ") + name + QStringLiteral(" - ") + GFUNC::gfuncGetText(mode);
  if (readOnlyShown) text += QStringLiteral(" (") + GFUNC::gfuncGetText(619) + QStringLiteral(")");
  return text;
}

void frmRelations::mprocCreateTabs() {
  // The caller's right decides in every mode; the object's own state where it has one.
  bool editable = mbEnabled;
  if (!mbAddDocuments && !mbAddHandbookUsers && !mbAddUsers && !moObject.isNothing() &&
      com::has(moObject.get(), members::entry::Enabled))
    editable = editable && com::boolOf(moObject.get(members::entry::Enabled));
  const int count = moRelationships.isNothing() ? 0 : com::toLong(moRelationships.get(Rels::Count));
  const QSignalBlocker quiet(ssRelations_);
  for (int i = 1; i <= count; ++i) {
    const TOV::Obj rel = relationship(i);
    const bool enabled = editable && com::boolOf(rel.get(Rel::Enabled));
    const QString text = GFUNC::gfuncGetText(com::textOf(rel.get(Rel::Caption)).toInt());
    if (i == 1) {
      ssRelations_->setTabText(0, text);
    } else {
      mprocCreateControls(i, enabled);
      ssRelations_->insertTab(i - 1, tab(i).frame, text);
    }
    Tab& t = tab(i);
    t.enabled = enabled;
    for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(enabled);
    t.tag = QString::number(com::longOf(rel.get(Rel::Image))) + QLatin1Char(',') + com::textOf(rel.get(Rel::ProgId));
    t.key = QString::number(i) + (com::boolOf(rel.get(Rel::TreeView)) ? QStringLiteral(",TreeView") : QStringLiteral(",ListView"));
    mbTabInitialized.resize(static_cast<std::size_t>(i), false);
    mnLastNodeIndex.resize(static_cast<std::size_t>(i), 0);
  }
  connect(ssRelations_, &QTabWidget::currentChanged, this, &frmRelations::ssRelations_Click, Qt::UniqueConnection);
  if (count > 0) {
    ssRelations_->setCurrentIndex(0);
    ssRelations_Click();
  } else {
    showTabMessage(1, GFUNC::gfuncGetText(4000));
  }
}

void frmRelations::mprocCreateControls(int i, bool enabled) {
  if (static_cast<int>(tabs_.size()) < i) tabs_.resize(static_cast<std::size_t>(i));
  Tab& t = tab(i);
  t.frame = new QFrame;
  t.frame->setObjectName(QStringLiteral("frContainer"));
  t.availableHeader = header(t.frame, "ssAvailableObjects");
  t.relatedHeader = header(t.frame, "ssRelatedObjects");
  t.tree = new QTreeWidget(t.frame);
  t.tree->setObjectName(QStringLiteral("tvwAvailableObjects"));
  t.tree->setHeaderHidden(true);
  t.tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t.available = reportList(t.frame, "lvwAvailableObjects");
  t.related = reportList(t.frame, "lvwRelatedObjects");
  // Until the columns are read, no header names a column.
  for (QTreeWidget* list : {t.available, t.related}) list->setHeaderLabels({QString()});
  t.relate = button(t.frame, "cmdRelate");
  t.relate->setText(QStringLiteral(">"));
  t.remove = button(t.frame, "cmdRemove");
  t.remove->setText(QStringLiteral("<"));
  for (QPushButton* b : {t.relate, t.remove}) b->setFixedWidth(px(660));
  t.moveDown = button(t.frame, "cmdMoveDown");
  t.moveUp = button(t.frame, "cmdMoveUp");
  t.systemApprover = button(t.frame, "cmdSystemApprover");
  // Available objects (the folder tree beside them when the kind has one), the relate and
  // remove buttons between, the related objects and the tools under them.
  auto* grid = new QGridLayout(t.frame);
  grid->addWidget(t.availableHeader, 0, 0);
  grid->addWidget(t.relatedHeader, 0, 2);
  auto* left = new QHBoxLayout;
  left->setSpacing(px(50));
  left->addWidget(t.tree, 2);
  left->addWidget(t.available, 3);
  grid->addLayout(left, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(t.relate);
  middle->addWidget(t.remove);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(t.related, 1, 2);
  t.buttons = new QHBoxLayout;
  t.buttons->addStretch(1);
  t.buttons->addWidget(t.systemApprover);
  t.buttons->addWidget(t.moveDown);
  t.buttons->addWidget(t.moveUp);
  grid->addLayout(t.buttons, 2, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
  for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(enabled);
  for (QPushButton* b : {t.moveDown, t.moveUp, t.systemApprover}) b->hide();

  connect(t.relate, &QPushButton::clicked, this, &frmRelations::cmdRelate_Click);
  connect(t.remove, &QPushButton::clicked, this, &frmRelations::cmdRemove_Click);
  connect(t.moveUp, &QPushButton::clicked, this, &frmRelations::cmdMoveUp_Click);
  connect(t.moveDown, &QPushButton::clicked, this, &frmRelations::cmdMoveDown_Click);
  connect(t.systemApprover, &QPushButton::clicked, this, &frmRelations::cmdSystemApprover_Click);
  connect(t.available, &QTreeWidget::itemDoubleClicked, this, [this] { lvwAvailableObjects_DblClick(); });
  connect(t.related, &QTreeWidget::itemDoubleClicked, this, [this] { lvwRelatedObjects_DblClick(); });
  connect(t.related, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column == 0) lvwRelatedObjects_ItemCheck(item);
  });
  for (QTreeWidget* list : {t.available, t.related}) {
    list->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionClicked, list,
            [list](int column) { GPROC::gprocSortListView(list, column); });
  }
  connect(t.tree, &QTreeWidget::itemExpanded, this, &frmRelations::tvwAvailableObjects_Expand);
  connect(t.tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwAvailableObjects_NodeClick(node); });
}

void frmRelations::ssRelations_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  mnCurrentTab = ssRelations_->currentIndex() + 1;
  if (mnCurrentTab < 1 || mnCurrentTab > tabCount()) return;
  const QString showInViewer = GFUNC::gfuncGetText(1138);
  cmdShowInViewer_->setText(showInViewer);
  GPROC::gprocAddToolTip(cmdShowInViewer_, showInViewer, GFUNC::gfuncGetText(1227), 1);
  const int i = mnCurrentTab;
  if (mbTabInitialized[static_cast<std::size_t>(i - 1)]) return;
  Tab& t = tab(i);
  GPROC::gprocAddToolTip(t.remove, t.remove->text(), GFUNC::gfuncGetText(109), 1);
  GPROC::gprocAddToolTip(t.relate, t.relate->text(), GFUNC::gfuncGetText(108), 1);
  t.moveDown->setText(GFUNC::gfuncGetText(348));
  t.moveUp->setText(GFUNC::gfuncGetText(349));
  t.systemApprover->setText(GFUNC::gfuncGetText(841));
  GPROC::gprocAddToolTip(t.moveDown, t.moveDown->text(), GFUNC::gfuncGetText(343), 1);
  GPROC::gprocAddToolTip(t.moveUp, t.moveUp->text(), GFUNC::gfuncGetText(342), 1);
  GPROC::gprocAddToolTip(t.systemApprover, t.systemApprover->text(), GFUNC::gfuncGetText(842), 1);
  t.availableHeader->setText(GFUNC::gfuncGetText(227));
  t.relatedHeader->setText(GFUNC::gfuncGetText(228));
  try {
    mprocSetupRightView(true);
    mprocSetupLeftView(true);
  } catch (const com::Error& e) {
    // A tab whose lists cannot be read is left unsaved and unchangeable: an empty related list
    // would otherwise replace the stored relations. The other tabs stay usable.
    showTabMessage(i, GFUNC::gfuncGetText(4001) + QStringLiteral("\n") + e.description());
    return;
  }
  mbTabInitialized[static_cast<std::size_t>(i - 1)] = true;
}

void frmRelations::showTabMessage(int i, const QString& message) {
  Tab& t = tab(i);
  t.message = message;
  for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(false);
  auto* label = t.frame->findChild<QLabel*>(QStringLiteral("lblMessage"));
  if (!label) {
    label = new QLabel(t.frame);
    label->setObjectName(QStringLiteral("lblMessage"));
    label->setTextFormat(Qt::PlainText);
    // Over the related objects, in their place of the layout.
    static_cast<QGridLayout*>(t.frame->layout())->addWidget(label, 1, 2);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
  }
  label->setText(message);
  label->show();
  label->raise();
}

void frmRelations::mprocInitializeListView(QTreeWidget* list) {
  GPROC::gprocInitListView(list, GPROC::lvwReport);
  const ado::Connection cn(TOV::installation().AppConnectionString);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT TOVRelationshipField.UserType As UserType, TOVRelationshipField.Name as FieldName,"
                         " TOVRelationshipField.Caption As FieldCaption, TOVRelationshipField.Alignment As FieldAlignment,"
                         " TOVRelationshipField.DisplayWidth As FieldDisplayWidth, TOVRelationshipField.Visible As FieldVisible,"
                         " TOVUserType.Alignment as UserTypeAlignment"
                         " FROM TOVRelationshipField LEFT JOIN TOVUserType ON TOVRelationshipField.UserType = TOVUserType.SeqNumber"
                         " WHERE TOVRelationshipField.Relationship = ? ORDER BY TOVRelationshipField.FieldPosition"),
          cn, ado::adOpenStatic, ado::adLockReadOnly,
          ado::Params{com::longOf(relationship(mnCurrentTab).get(Rel::SeqNumber))});
  QStringList headers;
  QList<Qt::Alignment> alignments;
  QList<int> widths;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (!com::boolOf(rs.value(QStringLiteral("FieldVisible")))) continue;
    const com::Variant caption = rs.value(QStringLiteral("FieldCaption"));
    headers << (com::isNull(caption) ? com::textOf(rs.value(QStringLiteral("FieldName")))
                                     : GFUNC::gfuncGetText(com::longOf(caption)));
    const com::Variant typeAlignment = rs.value(QStringLiteral("UserTypeAlignment"));
    const com::Variant own = com::isNull(typeAlignment) ? rs.value(QStringLiteral("FieldAlignment")) : typeAlignment;
    alignments << alignmentOf(com::longOf(own));
    const com::Variant width = rs.value(QStringLiteral("FieldDisplayWidth"));
    widths << (com::isNull(width) ? 0 : px(GFUNC::gfuncWidthToTwips(com::longOf(width))));
  }
  rs.Close();
  if (headers.isEmpty()) headers << QString();
  list->clear();
  list->setColumnCount(static_cast<int>(headers.size()));
  list->setHeaderLabels(headers);
  for (int c = 0; c < alignments.size(); ++c) {
    list->headerItem()->setTextAlignment(c, alignments[c]);
    if (widths[c] > 0) list->setColumnWidth(c, widths[c]);
  }
  QVariantList kept;
  for (Qt::Alignment a : alignments) kept << static_cast<int>(a);
  list->setProperty("columnAlignments", kept);
}

void frmRelations::mprocInitializeComponent(const QString& progId) {
  namespace App = members::application;
  TOV::Obj app = TOV::Obj::create(progId);
  app.put(App::ConnectionString, TOV::logOn().ConnectionString);
  app.put(App::AppConnectionString, TOV::installation().AppConnectionString);
  app.put(App::CurrentUser, TOV::logOn().CurrentUser);
  app.put(App::CurrentUserId, TOV::logOn().CurrentUserId);
  app.put(App::CurrentUserName, TOV::logOn().CurrentUserName);
  app.put(App::DocumentPath, TOV::logOn().DocumentPath);
  app.put(App::LanguageId, TOV::logOn().LanguageId);
  app.get(App::Views);
}

namespace {

// The module whose folders a tree of this folder class shows: the caller's own when it uses
// that class, else the first program that does; nothing when the user has no such module.
std::shared_ptr<TOV::Program> folderProgram(const QString& progId, std::uint8_t preferred) {
  std::shared_ptr<TOV::Program> first;
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& p : group->Programs()) {
      if (!p || (p->FolderProgId != progId && p->FolderProgId != progId + QLatin1Char('s'))) continue;
      if (p->ProgramId == preferred) return p;
      if (!first) first = p;
    }
  }
  return first;
}

}  // namespace

void frmRelations::mprocInitializeTreeView(QTreeWidget* tree) {
  Tab& t = tab(mnCurrentTab);
  GPROC::gprocInitTreeView(tree);
  auto* root = new QTreeWidgetItem(tree, QStringList{ssRelations_->tabText(mnCurrentTab - 1)});
  root->setData(0, GFUNC::kKeyRole, GOBJECTS::gfuncFolderKey(0));
  root->setData(0, kNodeIndexRole, ++t.nodeCounter);
  setImage(root, 1);
  moRootNode = root;
  const QString progId = GOBJECTS::gfuncGetField(t.tag, 2, QStringLiteral(","));
  if (!progId.isEmpty()) {
    if (progId == QLatin1String("TOVCUser.Folder"))
      mprocInitializeComponent(QStringLiteral("TOVCUser.Application"));
    else if (progId == QLatin1String("TOVCDocument.Folder") && !isDocumentModule(mnProgramId))
      mprocInitializeComponent(QStringLiteral("TOVCDocument.ApplicationDraft"));
    const TOV::Obj folder = TOV::Obj::create(progId);
    GFUNC::setNodeTag(root, GFUNC::NodeTag{nullptr, folder, folder.get()});
    // The folders are shown as the navigation tree shows them: only those the user may see.
    const auto program = folderProgram(progId, mnProgramId);
    t.programId = program ? program->ProgramId : 0;
    root->setData(0, kLevelRole, program ? static_cast<int>(program->Permissions) : 0);
    if (program && program->Permissions > 0) fillFolderNodes(root, program->Permissions, folder.get());
  } else {
    // No folder class: no module to ask, and the root stands alone.
    root->setData(0, kLevelRole, -1);
  }
  root->setExpanded(true);
  tree->setFocus();
  tree->setCurrentItem(root);
}

void frmRelations::fillFolderNodes(QTreeWidgetItem* node, std::int32_t parentLevel, QObject* folder) {
  Tab& t = tab(mnCurrentTab);
  if (t.programId == 0 || !folder) return;
  GFUNC::gprocPopulateFolderNodes(t.tree, node, static_cast<std::uint8_t>(t.programId), parentLevel, 0, folder);
  // The keys of this tree name the folder alone; the level goes with the node for its children.
  for (int c = 0; c < node->childCount(); ++c) {
    QTreeWidgetItem* child = node->child(c);
    const QString key = GFUNC::nodeKey(child);
    child->setData(0, kLevelRole, GFUNC::gfuncNodeKeyPermission(key));
    child->setData(0, GFUNC::kKeyRole, GOBJECTS::gfuncFolderKey(GOBJECTS::gfuncNodeKeyNumber(key)));
    child->setData(0, kNodeIndexRole, ++t.nodeCounter);
    setImage(child, child->data(0, kImageRole).toInt());
  }
}

void frmRelations::tvwAvailableObjects_Expand(QTreeWidgetItem* node) {
  if (!node || !node->parent()) return;
  // Filled once, when the placeholder is still its only child.
  if (node->childCount() != 1 || !node->child(0)->data(0, GFUNC::kKeyRole).toString().isEmpty()) return;
  for (int i = 1; i <= tabCount(); ++i) {
    if (tab(i).tree != node->treeWidget()) continue;
    const int current = mnCurrentTab;
    mnCurrentTab = i;
    fillFolderNodes(node, node->data(0, kLevelRole).toInt(), GFUNC::nodeTag(node).folder);
    mnCurrentTab = current;
  }
}

void frmRelations::tvwAvailableObjects_NodeClick(QTreeWidgetItem* node) {
  if (!node || mnCurrentTab < 1) return;
  Tab& t = tab(mnCurrentTab);
  if (node->treeWidget() != t.tree || !mbTabInitialized[static_cast<std::size_t>(mnCurrentTab - 1)]) return;
  int& last = mnLastNodeIndex[static_cast<std::size_t>(mnCurrentTab - 1)];
  const int index = node->data(0, kNodeIndexRole).toInt();
  if (index == last) return;
  last = index;
  // A module or folder the user may not see lends no candidates.
  if (node->data(0, kLevelRole).toInt() == 0) {
    t.available->clear();
    return;
  }
  try {
    mprocPopulateListView(t.available, true, node);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), 3);
  }
}

void frmRelations::mprocSetupRightView(bool initializeColumns) {
  Tab& t = tab(mnCurrentTab);
  if (initializeColumns) mprocInitializeListView(t.related);
  if (mbAddDocuments) {
    t.moveUp->show();
    t.moveDown->show();
  } else if (mbfuncIsApproverTab(mnCurrentTab)) {
    t.systemApprover->show();
  } else if (mbAddFields && mnCurrentTab == 1) {
    // Shown, so that the marks the fields carry can be seen and kept.
    cmdShowInViewer_->setEnabled(t.relate->isEnabled());
    cmdShowInViewer_->show();
  }
  mprocPopulateListView(t.related, false, nullptr);
}

void frmRelations::mprocSetupLeftView(bool initializeColumns) {
  Tab& t = tab(mnCurrentTab);
  if (!GOBJECTS::gfuncGetField(t.key, 2, QStringLiteral(",")).endsWith(QLatin1String("TreeView"))) {
    t.tree->hide();
    if (initializeColumns) mprocInitializeListView(t.available);
    mprocPopulateListView(t.available, true, nullptr);
    return;
  }
  t.tree->show();
  mprocInitializeTreeView(t.tree);
  if (initializeColumns) mprocInitializeListView(t.available);
}

void frmRelations::mprocPopulateListView(QTreeWidget* list, bool left, QTreeWidgetItem* node) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const TOV::Obj rel = relationship(mnCurrentTab);
  const std::int32_t number = node ? GOBJECTS::gfuncFolderKeyNumber(GFUNC::nodeKey(node))
                                   : com::longOf(moObject.get(members::object::SeqNumber));
  ado::Recordset rs = (left ? rel.call(Rel::ViewOthers, {number}) : rel.call(Rel::ViewRelations, {number}))
                          .value<ado::Recordset>();
  const bool approvers = !left && mbfuncIsApproverTab(mnCurrentTab);
  const bool fields = !left && !approvers && mbAddFields && mnCurrentTab == 1;
  const bool checks = approvers || fields;
  const QSignalBlocker quiet(list);
  list->clear();
  relatedKeys_.clear();
  if (left) {
    const QTreeWidget* related = lvwRelatedObjects(mnCurrentTab);
    for (int r = 0; r < related->topLevelItemCount(); ++r)
      relatedKeys_.insert(related->topLevelItem(r)->data(0, GFUNC::kKeyRole).toString());
  }
  RelationRows how;
  how.image = GOBJECTS::gfuncGetField(tab(mnCurrentTab).tag, 1, QStringLiteral(",")).toInt();
  how.columns = list->columnCount();
  how.alignments = list->property("columnAlignments").toList();
  if (checks) how.markField = approvers ? QStringLiteral("SystemApprover") : QStringLiteral("ShowInViewer");
  if (left) how.leaveOut = &relatedKeys_;
  const QList<QTreeWidgetItem*> items = mfuncRelationItems(rs, how);
  rs.Close();
  list->addTopLevelItems(items);
  relatedKeys_.clear();
  if (left) return;
  std::vector<std::int32_t> numbers;
  for (const QTreeWidgetItem* item : items)
    numbers.push_back(GOBJECTS::gfuncObjectKeyNumber(item->data(0, GFUNC::kKeyRole).toString()));
  if (numbers.empty()) numbers.push_back(0);
  if (mbAddHandbookUsers) mlOldHandbookUsers = numbers;
  if (mbAddDocuments) mlOldDocuments = numbers;
}

QList<QTreeWidgetItem*> frmRelations::mfuncRelationItems(ado::Recordset& rs, const RelationRows& how) {
  const int seqField = fieldIndex(rs, QStringLiteral("SeqNumber"));
  const int arrayField = fieldIndex(rs, QStringLiteral("Array"));
  const int typeField = fieldIndex(rs, QStringLiteral("FieldType"));
  const int systemField = fieldIndex(rs, QStringLiteral("SystemField"));
  const int documentTypeField = fieldIndex(rs, QStringLiteral("DocumentType"));
  const int markField = how.markField.isEmpty() ? -1 : fieldIndex(rs, how.markField);
  const int fieldCount = rs.Fields().Count();
  QList<QTreeWidgetItem*> items;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t n = seqField < 0 ? 0 : com::longOf(rs.value(seqField));
    if (n <= 0) continue;
    const QString key = GOBJECTS::gfuncObjectKey(n);
    if (how.leaveOut && how.leaveOut->contains(key)) continue;
    auto* item = new QTreeWidgetItem;
    item->setText(0, fieldCount > 0 ? com::textOf(rs.value(0)) : QString());
    item->setData(0, GFUNC::kKeyRole, key);
    int image = how.image;
    int column = 0;
    for (int c = 1; c < fieldCount; ++c) {
      if (c == seqField) continue;
      ++column;
      const com::Variant v = rs.value(c);
      if (column < how.columns) {
        item->setText(column, c == arrayField ? GFUNC::gfuncGetText(com::boolOf(v) ? 486 : 487) : com::textOf(v));
        if (column < how.alignments.size()) item->setTextAlignment(column, Qt::Alignment(how.alignments[column].toInt()));
      }
      if (c == typeField) {
        const int picture = fieldImage(com::longOf(v), systemField >= 0 && com::boolOf(rs.value(systemField)));
        if (picture > 0) image = picture;
      } else if (c == documentTypeField && com::longOf(v) == 1) {
        image = 121;
      }
    }
    setImage(item, image);
    if (!how.markField.isEmpty()) {
      const bool marked = markField >= 0 && com::boolOf(rs.value(markField));
      item->setData(0, Qt::CheckStateRole, marked ? Qt::Checked : Qt::Unchecked);
      item->setData(0, kCheckedRole, marked);
    }
    items << item;
  }
  return items;
}

void frmRelations::mprocChangeRelations(QTreeWidget* from, QTreeWidget* to, bool enabled) {
  if (!enabled) return;
  mbChanged = true;
  const bool checks = to == lvwRelatedObjects(mnCurrentTab) &&
                      (mbfuncIsApproverTab(mnCurrentTab) || (mbAddFields && mnCurrentTab == 1));
  QList<QTreeWidgetItem*> moved;
  QList<QTreeWidgetItem*> copies;
  for (int r = 0; r < from->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = from->topLevelItem(r);
    if (!item->isSelected()) continue;
    QTreeWidgetItem* copy = copyRow(item, from->columnCount());
    if (checks) {
      copy->setData(0, Qt::CheckStateRole, Qt::Unchecked);
      copy->setData(0, kCheckedRole, false);
    }
    copies << copy;
    moved << item;
  }
  {
    const QSignalBlocker quiet(to);
    to->addTopLevelItems(copies);
  }
  qDeleteAll(moved);
}

void frmRelations::cmdRelate_Click() {
  mprocChangeRelations(lvwAvailableObjects(mnCurrentTab), lvwRelatedObjects(mnCurrentTab), true);
}

void frmRelations::cmdRemove_Click() {
  mprocChangeRelations(lvwRelatedObjects(mnCurrentTab), lvwAvailableObjects(mnCurrentTab), true);
}

void frmRelations::lvwAvailableObjects_DblClick() {
  mprocChangeRelations(lvwAvailableObjects(mnCurrentTab), lvwRelatedObjects(mnCurrentTab),
                       cmdRelate(mnCurrentTab)->isEnabled());
}

void frmRelations::lvwRelatedObjects_DblClick() {
  mprocChangeRelations(lvwRelatedObjects(mnCurrentTab), lvwAvailableObjects(mnCurrentTab),
                       cmdRemove(mnCurrentTab)->isEnabled());
}

bool frmRelations::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && mnCurrentTab >= 1) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == lvwAvailableObjects(mnCurrentTab)) {
        lvwAvailableObjects_DblClick();
        return true;
      }
      if (watched == lvwRelatedObjects(mnCurrentTab)) {
        lvwRelatedObjects_DblClick();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void frmRelations::moveRows(bool up) {
  QTreeWidget* list = lvwRelatedObjects(mnCurrentTab);
  const int count = list->topLevelItemCount();
  const QSignalBlocker quiet(list);
  // A selected row moves only past an unselected neighbour, so a selected block moves as one
  // and stops at the end of the list.
  for (int k = 0; k < count; ++k) {
    const int r = up ? k : count - 1 - k;
    const int other = up ? r - 1 : r + 1;
    if (other < 0 || other >= count) continue;
    QTreeWidgetItem* item = list->topLevelItem(r);
    if (!item->isSelected() || list->topLevelItem(other)->isSelected()) continue;
    list->takeTopLevelItem(r);
    list->insertTopLevelItem(other, item);
    item->setSelected(true);
  }
  mbChanged = true;
  list->setFocus();
}

void frmRelations::cmdMoveUp_Click() { moveRows(true); }
void frmRelations::cmdMoveDown_Click() { moveRows(false); }

void frmRelations::lvwRelatedObjects_ItemCheck(QTreeWidgetItem* item) {
  if (checking_ || !item || mnCurrentTab < 1) return;
  const bool now = item->checkState(0) == Qt::Checked;
  const bool before = item->data(0, kCheckedRole).toBool();
  if (now == before) return;
  checking_ = true;
  const auto done = qScopeGuard([this] { checking_ = false; });
  if (!cmdRemove(mnCurrentTab)->isEnabled()) {
    item->setCheckState(0, before ? Qt::Checked : Qt::Unchecked);
    return;
  }
  item->setData(0, kCheckedRole, now);
  mbChanged = true;
  if (!mbfuncIsApproverTab(mnCurrentTab)) return;
  QTreeWidget* list = item->treeWidget();
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QTreeWidgetItem* other = list->topLevelItem(r);
    if (other == item) continue;
    other->setCheckState(0, Qt::Unchecked);
    other->setData(0, kCheckedRole, false);
  }
  item->setSelected(true);
}

void frmRelations::cmdSystemApprover_Click() {
  mbChanged = true;
  QTreeWidget* list = lvwRelatedObjects(mnCurrentTab);
  checking_ = true;
  bool given = false;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = list->topLevelItem(r);
    const bool mark = !given && item->isSelected();
    given = given || mark;
    item->setCheckState(0, mark ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kCheckedRole, mark);
  }
  checking_ = false;
  list->setFocus();
}

void frmRelations::cmdShowInViewer_Click() {
  mbChanged = true;
  QTreeWidget* list = lvwRelatedObjects(mnCurrentTab);
  checking_ = true;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = list->topLevelItem(r);
    if (!item->isSelected()) continue;
    item->setCheckState(0, Qt::Checked);
    item->setData(0, kCheckedRole, true);
  }
  checking_ = false;
  list->setFocus();
}
