// The rights editor of a user group.
#include "Source/Main/folders/frmrights.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"
#include "client/common/members/TOVCRight/Folder.h"
#include "client/common/members/TOVCRight/Right.h"
#include "client/common/members/TOVCRight/Rights.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

namespace Group = members::TOVCRight::Folder;
namespace Right = members::TOVCRight::Right;

// The level is kept as a number under this role and read back from there by mtfuncGetPermission,
// so the icon is display and not the source.
constexpr int kLevelRole = Qt::UserRole + 3;
// The not-set image serves in three places: the tree icons, the legend beside the note and the
// picture inside the root's description page.
constexpr int kRootImage = 14, kNotSetImage = 128, kModulePlaceholderImage = 1;
// The pictures of the levels 0 to 5.
constexpr int kLevelImages[6] = {78, 77, 80, 79, 82, 81};
// This name ties the image tag in the root's page to the picture registered on the document in the
// constructor; the two must stay the same.
const QString kNotSetPicture = QStringLiteral("PermissionNotSet.ico");

QIcon iconOf(int image) { return QIcon(GFUNC::gfuncImageListPicture(image, true)); }

// The shared style of the description pane.
QString descriptionPage(const QString& heading, const QString& title, const QString& body) {
  // The three arguments go into the page as they come, as markup. Plain text such as a folder name
  // has to be escaped by the caller, as mprocShowDescription does.
  return QStringLiteral(
             "<HTML><HEAD><style>body{COLOR: #000000;FONT-SIZE: 68%;FONT-FAMILY: 'tahoma','verdana','arial';}"
             "p{margin-top:  0.50em;margin-bottom: 1.00em;}"
             "h1{font-weight:  300;font-size: 165%;margin-top: 0.00px;margin-bottom: 0.50em;}"
             "h2{font-size:  125%;font-weight: bold;margin-top: 1em;margin-bottom: 0.5em;}"
             "h3{COLOR: #0000FF; font-size:  115%;font-weight: bold;margin-bottom: 0.5em;}"
             "h4{font-size:  100%;font-weight: bold;margin-bottom: 0.5em;}</style></HEAD><BODY><h3>") +
         heading + QStringLiteral("</h3><h2>") + title + QStringLiteral("</h2><hr>") + body +
         QStringLiteral("</BODY></HTML>");
}

// A folder's own description, as text: no markup of it reaches the window. Line breaks stay.
QString descriptionText(const QString& description) {
  // Escaping comes first. In the other order the inserted break tags would be escaped too and show
  // up as text in the pane.
  return description.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Both conditions must hold: a program of type 10 with ProgramId 26 is left out although its type
// is accepted.
bool offered(const TOV::Program& p) {
  const bool kind = p.ProgramType == 1 || p.ProgramType == 2 || p.ProgramType == 10;
  return kind && p.ProgramId != 40 && p.ProgramId != 26;
}

// A new root folder of the module's folder class (named by its collection or by itself).
TOV::Obj rootFolderOf(const TOV::Program& p) {
  // Without a class name the result is empty; addModules tests for that and then leaves the node
  // without a tag.
  if (p.FolderProgId.isEmpty()) return {};
  TOV::Obj root = TOV::Obj::create(p.FolderProgId);
  // A class without the Objects member whose name ends in "s" is replaced by the one named without
  // that letter: "X.Folders" gives way to "X.Folder". Other names keep the first object, with or
  // without the member.
  if (!com::has(root.get(), members::folder::Objects) && p.FolderProgId.endsWith(QLatin1Char('s')))
    root = TOV::Obj::create(p.FolderProgId.chopped(1));
  return root;
}

}  // namespace

// Builds and wires the controls but reads nothing of the group; that waits for showEvent, when
// mprocSetObject has supplied it.
frmRights::frmRights(QWidget* parent)
    : QDialog(parent),
      webDescription_(new QTextBrowser(this)),
      tvwRights_(new QTreeWidget(this)),
      frPermission_(new QGroupBox(this)),
      optionGroup_(new QButtonGroup(this)),
      cmdForcePermission_(new QPushButton(this)),
      cmdClose_(new QPushButton(this)),
      picNotSet_(new QLabel(this)),
      lblNote_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmRights"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  GPROC::gprocSetFormIcon(this, 69, false);
  webDescription_->setObjectName(QStringLiteral("webDescription"));
  // Clicking a link in a description must not replace the page shown in the pane.
  webDescription_->setOpenLinks(false);
  // Registered on the document, the picture is found by its name when the root's page is laid out,
  // without a file of that name.
  webDescription_->document()->addResource(QTextDocument::ImageResource, QUrl(kNotSetPicture),
                                           GFUNC::gfuncImageListPicture(kNotSetImage, true));
  tvwRights_->setObjectName(QStringLiteral("tvwRights"));
  tvwRights_->setHeaderHidden(true);
  tvwRights_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // names are not edited here
  frPermission_->setObjectName(QStringLiteral("frPermission"));
  frPermission_->setTitle(gfuncGetText(753));
  auto* grid = new QGridLayout(frPermission_);
  for (int i = 0; i < 6; ++i) {
    // The texts follow the levels by number: level 0 takes text 365 and level 5 takes text 370.
    options_[i] = new QRadioButton(gfuncGetText(365 + i), frPermission_);
    options_[i]->setObjectName(QStringLiteral("optPermission(%1)").arg(i));
    legends_[i] = new QLabel(frPermission_);
    legends_[i]->setObjectName(QStringLiteral("picLegend(%1)").arg(i));
    legends_[i]->setPixmap(GFUNC::gfuncImageListPicture(kLevelImages[i], true).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The button's id is the level itself, so the ids arriving in the group's signals are passed
    // on as levels without a table.
    optionGroup_->addButton(options_[i], i);
    grid->addWidget(legends_[i], i, 0);
    grid->addWidget(options_[i], i, 1);
  }
  grid->setColumnStretch(1, 1);
  cmdForcePermission_->setObjectName(QStringLiteral("cmdForcePermission"));
  cmdForcePermission_->setText(gfuncGetText(1306));
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setText(gfuncGetText(97));
  picNotSet_->setObjectName(QStringLiteral("picNotSet"));
  picNotSet_->setPixmap(GFUNC::gfuncImageListPicture(kNotSetImage, true).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  lblNote_->setObjectName(QStringLiteral("lblNote"));
  lblNote_->setText(gfuncGetText(1307));
  lblNote_->setWordWrap(true);

  // Any change of the chosen option stores it, by mouse or keyboard; pressing the chosen one
  // again stores it again.
  connect(optionGroup_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // Changing the choice toggles two buttons, the old one off and the new one on. Reacting to
    // both would store the level just left as well.
    if (on) optionChosen(id);
  });
  connect(optionGroup_, &QButtonGroup::idPressed, this, [this](int id) { optionPressed(id); });
  connect(cmdForcePermission_, &QPushButton::clicked, this, &frmRights::cmdForcePermission_Click);
  // A change is stored at the moment it is made, so closing has nothing left to write or to undo.
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
  connect(tvwRights_, &QTreeWidget::itemExpanded, this, &frmRights::tvwRights_Expand);
  // Following the current item covers mouse and keyboard alike. The item is null when the tree
  // loses its current one, which tvwRights_NodeClick accepts.
  connect(tvwRights_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) { tvwRights_NodeClick(n); });

  auto* side = new QVBoxLayout;
  side->addWidget(frPermission_);
  side->addWidget(cmdForcePermission_);
  side->addStretch(1);
  auto* note = new QHBoxLayout;
  note->addWidget(picNotSet_, 0, Qt::AlignTop);
  note->addWidget(lblNote_, 1);
  side->addLayout(note);
  side->addWidget(cmdClose_, 0, Qt::AlignRight);
  auto* row = new QHBoxLayout(this);
  row->addWidget(webDescription_, 3);
  row->addWidget(tvwRights_, 4);
  row->addLayout(side, 2);
  // The layout holds the panes; the user may make the window larger.
  resize(860, 460);
}

// Must come before the dialog is shown. If it is shown without a group, showEvent leaves the tree
// empty and builds it at a later showing that has one.
void frmRights::mprocSetObject(QObject* o) { moGroup = TOV::Obj::borrowed(o); }

void frmRights::mprocSetupForm() { GPROC::gprocInitTreeView(tvwRights_); }

// A user who is not an administrator gets a message and Rejected; the window is not opened, so
// showEvent does not run and no rights are read.
int frmRights::exec() {
  if (!TOV::logOn().CurrentUserIsAdmin) {
    GFUNC::gfuncMessageBox(gfuncGetText(4050), GFUNC::Ok, {}, GFUNC::Warning);
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

void frmRights::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can be shown more than once. Without this test the second showing would add a second
  // root with its modules.
  if (built_ || moGroup.isNothing()) return;
  built_ = true;
  try {
    // Failing to read the name costs only the title: after the message the tree is still built.
    setWindowTitle(gfuncGetText(196) + QStringLiteral(" (") + moGroup.get(members::folder::Name).toString() +
                   QStringLiteral(")"));
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
  }
  mprocInitializeTreeView();
}

// Levels outside 0 to 5, kNotSet among them, get the not-set picture: 2 gives 80, 6 gives 128.
int frmRights::imageOf(int level) { return level >= 0 && level <= 5 ? kLevelImages[level] : kNotSetImage; }

// The reverse of imageOf. The image numbers do not rise with the levels, so the table is searched:
// 79 stands at index 3 and gives level 3, 128 gives kNotSet, and an unknown image gives 0.
int frmRights::levelOfImage(int image) {
  for (int level = 0; level < 6; ++level)
    if (kLevelImages[level] == image) return level;
  return image == kNotSetImage ? kNotSet : 0;
}

// The number before the first comma, which module and folder keys share: "12,NA" and "12,KEY345"
// both give 12.
int frmRights::programOf(const QTreeWidgetItem* node) {
  return GFUNC::nodeKey(node).section(QLatin1Char(','), 0, 0).toInt();
}

// Both signs are needed: a real folder may have an empty name, but it carries a key.
bool frmRights::isPlaceholder(const QTreeWidgetItem* node) { return node->text(0).isEmpty() && !node->data(0, GFUNC::kKeyRole).isValid(); }

// The modules of every visible group, each at the group's level and with one placeholder child.
void frmRights::mprocInitializeTreeView() {
  mprocSetupForm();
  try {
    // The value returned by View is not used here. An error is reported and the tree is built all
    // the same.
    QObject* rights = com::toObject(moGroup.get(Group::Rights));
    if (rights) com::call(rights, members::TOVCRight::Rights::View);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
  }
  root_ = new QTreeWidgetItem(tvwRights_, QStringList{TOV::applicationTitle()});
  root_->setIcon(0, iconOf(kRootImage));
  addModules();
  root_->setExpanded(true);
  tvwRights_->setFocus();
  tvwRights_->setCurrentItem(root_);
  // Called directly too, since the signal comes only on a change of the current item and the root
  // may be current already. A second call just fills in the same page.
  tvwRights_NodeClick(root_);
}

// The program model holds the visible groups and their visible programs in their order, with
// the classes of each; the modules of the tree are taken from it.
void frmRights::addModules() {
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& p : group->Programs()) {
      if (!p || !offered(*p)) continue;
      auto* node = new QTreeWidgetItem(root_, QStringList{p->Name});
      // The part after the comma is the class name, or "NA" when there is none, which
      // tvwRights_Expand looks for. Folder keys have "KEY" and the folder's number in that place.
      node->setData(0, GFUNC::kKeyRole, QString::number(p->ProgramId) + QLatin1Char(',') +
                                            (p->AppProgId.isEmpty() ? QStringLiteral("NA") : p->AppProgId));
      // Set before asking the group: if Find raises an error or gives a level out of range, the
      // node still has a valid level and icon.
      mprocSetNodeImage(node, kNotSet);
      try {
        mprocSetNodeImage(node, com::toLong(moGroup.call(Group::Find, {p->ProgramId, 0, 0})));
        TOV::Obj folder = rootFolderOf(*p);
        // The raw folder pointer is stored together with the object it comes from: here the root
        // folder itself, in mprocPopulateTreeView the folders collection.
        if (!folder.isNothing()) GFUNC::setNodeTag(node, GFUNC::NodeTag{p, folder, folder.get()});
      } catch (const com::Error& e) {
        // The module stays in the tree with whatever was set before the error, and the loop goes
        // on with the next one.
        GFUNC::gprocWriteLog(QStringLiteral("frmRights.addModules: ") + e.description());
      }
      // The empty child gives the module its expand sign; the subfolders are not read until the
      // node is opened.
      auto* placeholder = new QTreeWidgetItem(node, QStringList{QString()});
      placeholder->setIcon(0, iconOf(kModulePlaceholderImage));
    }
  }
}

void frmRights::tvwRights_Expand(QTreeWidgetItem* node) {
  // Expanding the root from mprocInitializeTreeView also arrives here. Its modules were made by
  // addModules and would be deleted if it were populated like a folder.
  if (!node || node == root_) return;
  const bool firstTime = node->childCount() == 1 && isPlaceholder(node->child(0));
  if (node->parent() == root_ && firstTime && GFUNC::nodeKey(node).section(QLatin1Char(','), 1) == QLatin1String("NA")) {
    // A module without a class has no folders to read, so dropping the placeholder is enough and
    // takes the expand sign away.
    qDeleteAll(node->takeChildren());
    return;
  }
  // The module's entry object of the program model has its log-in values and views already.
  mprocPopulateTreeView(node);
}

// Runs at each expansion of a module or folder, not just the first: the old child nodes are
// deleted and made anew from the folders. Pointers to nodes below this one must not be kept across
// it.
void frmRights::mprocPopulateTreeView(QTreeWidgetItem* node) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  // Done before the tag is tested, so that a node without a folder also loses its placeholder and
  // with it the expand sign.
  qDeleteAll(node->takeChildren());
  const int program = programOf(node);
  const GFUNC::NodeTag tag = GFUNC::nodeTag(node);
  if (!tag.folder) return;
  // The folder numbers on the way up: a folder that names one of them as its child is left out.
  QSet<std::int32_t> path;
  // Collects the node and the folders above it, stopping below the module. If folder 7 holds 9 and
  // 9 names 7 again, that 7 is skipped; otherwise mprocForcePermission, which opens nodes as it
  // descends, would not come to an end.
  for (QTreeWidgetItem* n = node; n && n->parent() != root_; n = n->parent())
    path.insert(GFUNC::nodeKey(n).section(QStringLiteral(",KEY"), 1).toInt());
  const int parentLevel = mtfuncGetPermission(node);
  try {
    TOV::Obj folders = GFUNC::childFolders(static_cast<std::uint8_t>(program), tag.folder);
    if (folders.isNothing()) return;
    ado::Recordset rs = folders.call(members::folders::View).value<ado::Recordset>();
    // A recordset that is not open counts as one without rows.
    for (; rs.isOpen() && !rs.Eof(); rs.MoveNext()) {
      const std::int32_t seq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
      if (path.contains(seq)) continue;
      QObject* folder = com::toObject(folders.call(members::folders::Find, {seq}));
      auto* child = new QTreeWidgetItem(node, QStringList{com::textOf(rs.value(QStringLiteral("Name")))});
      child->setData(0, GFUNC::kKeyRole, QString::number(program) + QStringLiteral(",KEY") + QString::number(seq));
      if (folder) GFUNC::setNodeTag(child, GFUNC::NodeTag{tag.program, folders, folder});
      mprocSetNodeImage(child, kNotSet);
      // The group is asked with this node's own level as the parent level, so the node must have
      // its level before its children are read.
      mprocSetNodeImage(child, com::toLong(moGroup.call(Group::Find, {program, seq, parentLevel})));
      // Given to each listed child without checking for subfolders; a child that has none loses
      // the sign when it is first opened.
      new QTreeWidgetItem(child, QStringList{QString()});
    }
  } catch (const com::Error& e) {
    // An error ends the listing: the children made so far stay, the remaining rows are not read.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
  }
}

void frmRights::tvwRights_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  // The root stands for no module or folder, so its rights cannot be chosen or forced; just its
  // description is shown.
  mprocUpdateControls(node != root_);
  if (node != root_) mprocSetPermission(node);
  mprocShowDescription(node);
}

void frmRights::mprocUpdateControls(bool enabled) {
  frPermission_->setEnabled(enabled);
  for (QRadioButton* o : options_) o->setEnabled(enabled);
  cmdForcePermission_->setEnabled(enabled);
}

void frmRights::mprocShowDescription(QTreeWidgetItem* node) {
  if (!node) return;
  QString heading, body;
  if (node == root_) {
    // Text 751 goes in as markup, with its line breaks doubled to set the paragraphs apart,
    // whereas text 1307 is plain and is escaped.
    body = gfuncGetText(751).replace(QStringLiteral("<br>"), QStringLiteral("<br><br>")) +
           QStringLiteral("<br><br><img border=0 src=\"") + kNotSetPicture + QStringLiteral("\">&nbsp;") +
           gfuncGetText(1307).toHtmlEscaped();
  } else if (node->parent() == root_) {
    heading = gfuncGetText(422) + QStringLiteral(": ");
    body = gfuncGetText(605).toHtmlEscaped();
  } else {
    heading = gfuncGetText(225) + QStringLiteral(": ");
    QString description;
    if (QObject* folder = GFUNC::nodeTag(node).folder) {
      try {
        description = com::textOf(com::get(folder, members::folder::Description));
      } catch (const com::Error& e) {
        // A description that cannot be read is treated like an empty one: the pane falls back to
        // text 605 and the error goes to the log.
        GFUNC::gprocWriteLog(QStringLiteral("frmRights.mprocShowDescription: ") + e.description());
      }
    }
    body = description.isEmpty() ? gfuncGetText(605).toHtmlEscaped() : descriptionText(description);
  }
  webDescription_->setHtml(descriptionPage(heading.toHtmlEscaped(), node->text(0).toHtmlEscaped(), body));
}

void frmRights::mprocSetPermission(QTreeWidgetItem* node) {
  // No button stands for kNotSet, so such a node shows option 0 while its stored level and icon
  // stay not set. Without the lower bound the array would be read outside its range.
  const int level = std::max(mtfuncGetPermission(node), 0);
  // setChecked sends the toggle signal before it returns. The flag makes optionChosen ignore it;
  // otherwise merely selecting a node would save its level.
  settingOption_ = true;
  options_[level]->setChecked(true);
  settingOption_ = false;
}

void frmRights::mprocSetNodeImage(QTreeWidgetItem* node, int level) {
  // A level out of range changes nothing, so role and icon keep their former, matching values.
  if (!node || level < kNotSet || level > 5) return;
  node->setData(0, kLevelRole, level);
  node->setIcon(0, iconOf(imageOf(level)));
}

// Nodes without a stored level, such as the root and the placeholders, count as 0 and not as
// kNotSet.
int frmRights::mtfuncGetPermission(const QTreeWidgetItem* node) const {
  if (!node) return 0;
  const QVariant level = node->data(0, kLevelRole);
  return level.isValid() ? level.toInt() : 0;
}

// Climbs until the parent is the root: a module gives itself, a folder at any depth gives its
// module.
QTreeWidgetItem* frmRights::mnfuncGetModuleNode(QTreeWidgetItem* node) const {
  while (node && node->parent() && node->parent() != root_) node = node->parent();
  return node;
}

void frmRights::expandNode(QTreeWidgetItem* node) {
  // Opening the node runs tvwRights_Expand before setExpanded returns, so the children are there
  // for the caller. A node already open is left alone, which keeps its child nodes and the
  // pointers to them.
  if (!node->isExpanded()) node->setExpanded(true);
}

// Looks at the direct children only and opens the node in the tree to have them. Starting from 0
// makes children that are not set count for nothing: not set, 2 and 4 give 4, and no children give
// 0.
int frmRights::mtfuncGetMaxChildPermission(QTreeWidgetItem* node) {
  expandNode(node);
  int most = 0;
  for (int i = 0; i < node->childCount(); ++i) most = std::max(most, mtfuncGetPermission(node->child(i)));
  return most;
}

bool frmRights::mprocSave(QTreeWidgetItem* node, int level) {
  if (!node || node == root_) return false;
  // Read before saving, because the node takes the new level at the end. Setting a folder from 2
  // to 3 under a parent at 4, with its highest child at 1, sends old 2, child maximum 1, parent 4
  // and new 3.
  const int old = mtfuncGetPermission(node);
  const int children = mtfuncGetMaxChildPermission(node);
  const bool module = node->parent() == root_;
  try {
    TOV::Obj right = TOV::Obj::create(QLatin1String(Right::kProgId));
    right.put(members::object::ConnectionString, TOV::logOn().ConnectionString);
    right.put(Right::CurrentUser, TOV::logOn().CurrentUser);
    right.put(Right::FolderOrNot, true);
    right.put(Right::Folder, moGroup.get(members::object::SeqNumber));
    right.put(Right::FolderName, moGroup.get(members::folder::Name));
    right.put(Right::ModuleName, mnfuncGetModuleNode(node)->text(0));
    right.put(Right::ModuleFolderName, node->text(0));
    right.put(Right::ModuleNo, programOf(node));
    right.put(Right::RightsTypeOld, old);
    right.put(Right::MaxChildRightsType, children);
    QObject* folder = GFUNC::nodeTag(node).folder;
    // A module is stored under object number 0, the number addModules passes to Find when it asks
    // for a module's level.
    right.put(Right::ObjectNo, module || !folder ? 0 : com::toLong(com::get(folder, members::object::SeqNumber)));
    // A module has no level above it, so its own new level is given as the parent's.
    right.put(Right::ParentRightsType, module ? level : mtfuncGetPermission(node->parent()));
    right.put(Right::RightsType, level);
    right.call(Right::Save);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
    return false;
  }
  // Reached only when Save raised no error, so a refused level leaves the node as it was. The
  // child nodes are not refreshed here.
  mprocSetNodeImage(node, level);
  return true;
}

void frmRights::optionChosen(int level) {
  if (settingOption_) return;
  QTreeWidgetItem* node = tvwRights_->currentItem();
  // After a failed save the node still holds its former level, and the option buttons are set back
  // to it.
  if (!mprocSave(node, level) && node && node != root_) mprocSetPermission(node);  // the stored level again
}

void frmRights::optionPressed(int level) {
  // A press on the option already chosen changes nothing, so no toggle will store it.
  if (options_[level]->isChecked()) optionChosen(level);
}

void frmRights::cmdForcePermission_Click() {
  QTreeWidgetItem* node = tvwRights_->currentItem();
  if (!node || node == root_) return;
  // Taken from the node and not from the buttons, which show option 0 for a node that is not set.
  const int level = mtfuncGetPermission(node);
  // Every subfolder would refuse a level that is not set: say so once.
  if (level == kNotSet) {
    GFUNC::gfuncMessageBox(gfuncGetText(4051), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  const std::int16_t answer = GFUNC::gfuncMessageBox(gfuncGetText(1308), GFUNC::YesNoCancel, {}, GFUNC::Question, -1);
  // Answer 0 leaves everything as it is, 1 goes through the subfolders of all depths, and another
  // answer reaches the direct children only.
  if (answer == 0) return;
  mprocForcePermission(node, level, answer == 1);
}

// Top-down and depth first: a child is stored before its own subfolders; a refused child shows
// its message and the walk goes on below it and with the next child.
void frmRights::mprocForcePermission(QTreeWidgetItem* node, int level, bool allLevels) {
  // The real children must be in place before the loop, or the placeholder would be saved as if it
  // were a folder.
  expandNode(node);
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    // Saving opens the child to find its highest subfolder level, which replaces nodes below the
    // child but not the siblings this loop walks over. The result is ignored on purpose: a refusal
    // does not stop the walk.
    mprocSave(child, level);
    if (allLevels) mprocForcePermission(child, level, true);
  }
}
