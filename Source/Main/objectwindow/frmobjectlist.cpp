// The sub-list window and its commands.
#include "Source/Main/objectwindow/frmobjectlist.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/objectwindow/frmapproverejectdoc.h"
#include "Source/Main/objectwindow/layout.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

struct Tool {
  const char* name;
  int caption;
  std::int32_t required;  // the level the tool needs
  std::uint32_t kinds;    // bit n: offered in list kind n
};

constexpr std::uint32_t bit(int kind) { return 1u << kind; }

// Adding rows needs the entry objects' own windows, which are not opened from here yet.
constexpr Tool kTools[] = {
    {"Open", 1820, 1, bit(2) | bit(3) | bit(4) | bit(5)},
    {"Delete", 1821, 3, bit(2) | bit(3)},
    {"HighImportance", 1822, 3, bit(3)},
    {"ApproveDoc", 1823, 1, bit(4)},
    {"Reject", 1824, 1, bit(4)},
    {"StopApproval", 1825, 4, bit(4)},
    {"Refresh", 1826, 0, 0xFFu},
    {"Close", 1775, 0, 0xFFu},
};

const char* collectionOf(std::uint8_t kind) {
  switch (kind) {
    case 2: return "Comments";
    case 3: return "Actions";
    case 4: return "Approvals";
    case 5: return "DocumentHistory";
    default: return "Handbooks";
  }
}

QString cellText(const TOV::Obj& row, const QString& column) {
  try {
    if (com::has(row.get(), u"TOVProperties")) {
      TOV::Obj bag = row.owned(row.get(QStringLiteral("TOVProperties")));
      TOV::Obj item = bag.owned(bag.call(QStringLiteral("Item"), {column}));
      if (!item.isNothing()) return item.get(QStringLiteral("Value")).toString();
    }
    return com::has(row.get(), column) ? row.get(column).toString() : QString();
  } catch (const com::Error&) {
    return {};
  }
}

}  // namespace

frmObjectList::frmObjectList(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmObjectList"));
  bar_ = new QToolBar(this);
  bar_->setObjectName(QStringLiteral("cbsObjectList"));
  grid_ = new QTreeWidget(this);
  grid_->setObjectName(QStringLiteral("grdObjects"));
  grid_->setRootIsDecorated(false);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setAllColumnsShowFocus(true);
  connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this] { mprocRunTool(QStringLiteral("Open")); });
  connect(grid_, &QTreeWidget::itemSelectionChanged, this, &frmObjectList::setToolStates);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(grid_);
  resize(720, 360);
}

void frmObjectList::mprocSetup(const TOV::Obj& object, std::uint8_t kind, std::int32_t permission) {
  object_ = object;
  kind_ = kind;
  permission_ = permission;
  const auto objectId = static_cast<std::int16_t>(object_.get(QStringLiteral("ObjectId")).toInt());
  const objectwindow::ObjectLayout layout = objectwindow::loadLayout(objectId, true, kind);
  const QString name = com::has(object_.get(), u"ToString") ? object_.get(QStringLiteral("ToString")).toString() : QString();
  setWindowTitle(layout.caption ? gfuncGetText(layout.caption).arg(name) : name);
  QStringList headers;
  columns_.clear();
  if (!layout.groups.empty())
    for (const objectwindow::LayoutField& f : layout.groups.front().fields) {
      columns_ << f.name;
      headers << (f.caption ? gfuncGetText(f.caption) : f.name);
    }
  grid_->setHeaderLabels(headers);
  for (int i = 0; i < columns_.size(); ++i)
    grid_->setColumnWidth(i, std::max(40, layout.groups.front().fields[static_cast<std::size_t>(i)].displayWidth * 8));
  qDeleteAll(bar_->actions());  // the tools of an earlier set-up must not be found by name
  bar_->clear();
  for (const Tool& t : kTools) {
    if (!(t.kinds & bit(kind_))) continue;
    QAction* a = bar_->addAction(gfuncGetText(t.caption));
    a->setObjectName(QLatin1String(t.name));
    a->setProperty("requiredPermission", t.required);
    a->setCheckable(QLatin1String(t.name) == QLatin1String("HighImportance"));
    const QString toolName = a->objectName();
    connect(a, &QAction::triggered, this, [this, toolName] { mprocRunTool(toolName); });
  }
  mprocRefresh();
}

void frmObjectList::mprocRefresh() {
  grid_->clear();
  try {
    rows_ = object_.owned(object_.get(QLatin1String(collectionOf(kind_))));
    if (kind_ == History)
      rows_.call(QStringLiteral("ViewHistory"), {object_.get(QStringLiteral("Parent"))});
    else if (kind_ <= Approvals)
      rows_.call(QStringLiteral("View"));
    const int count = rows_.get(QStringLiteral("Count")).toInt();
    for (int i = 1; i <= count; ++i) {
      TOV::Obj row = rowObject(i);
      auto* item = new QTreeWidgetItem(grid_);
      item->setData(0, Qt::UserRole, i);
      for (int c = 0; c < columns_.size(); ++c) item->setText(c, cellText(row, columns_[c]));
    }
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  setToolStates();
}

int frmObjectList::rowCount() const { return grid_->topLevelItemCount(); }

TOV::Obj frmObjectList::rowObject(int index) const {
  return rows_.isNothing() ? TOV::Obj() : rows_.owned(rows_.call(QStringLiteral("Item"), {index}));
}

QList<int> frmObjectList::selectedIndexes() const {
  QList<int> out;
  for (int r = 0; r < grid_->topLevelItemCount(); ++r)
    if (grid_->topLevelItem(r)->isSelected()) out << grid_->topLevelItem(r)->data(0, Qt::UserRole).toInt();
  return out;
}

void frmObjectList::setToolStates() {
  // Every list kind gets its tools from the user's level, and row tools need a selected row.
  const bool selected = !selectedIndexes().isEmpty();
  for (QAction* a : bar_->actions()) {
    const QString name = a->objectName();
    const bool rowTool = name != QLatin1String("Refresh") && name != QLatin1String("Close");
    a->setEnabled(permission_ >= a->property("requiredPermission").toInt() && (!rowTool || selected));
    if (name == QLatin1String("HighImportance") && selected)
      a->setChecked(rowObject(selectedIndexes().first()).get(QStringLiteral("HighImportance")).toBool());
  }
}

void frmObjectList::mprocRunTool(const QString& name) {
  QAction* tool = bar_->findChild<QAction*>(name);
  if (!tool || !tool->isEnabled()) return;
  if (name == QLatin1String("Open")) mprocOpen();
  else if (name == QLatin1String("Delete")) mprocDelete();
  else if (name == QLatin1String("HighImportance")) mprocHighImportance();
  else if (name == QLatin1String("ApproveDoc")) mprocApproveDoc();
  else if (name == QLatin1String("Reject")) mprocRejectDoc();
  else if (name == QLatin1String("StopApproval")) mprocStopApproval();
  else if (name == QLatin1String("Refresh")) mprocRefresh();
  else if (name == QLatin1String("Close")) reject();
}

void frmObjectList::mprocOpen() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty()) return;
  // Approver rows are signed through the sign-off, never edited.
  GPROC::gprocOpenObject(rowObject(rows.first()), {}, this, kind_ == Approvals ? 1 : permission_);
  mprocRefresh();
}

void frmObjectList::sign(bool approve) {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1) return;
  TOV::Obj row = rowObject(rows.first());
  if (!row.isNothing()) {
    TOV::G.DialogConfirmed = false;
    frmApproveRejectDoc dialog(this);
    dialog.setApproveDocument(approve);
    dialog.setApproval(row);
    dialog.IsDocument(object_.get(QStringLiteral("DocumentType")).toInt() == 0);
    dialog.exec();
    if (TOV::G.DialogConfirmed) {
      try {
        // Whether the signer may sign another approver's row the row decides from the
        // session's user itself.
        if (approve)
          row.call(QStringLiteral("ApproveDoc"), {com::fromObject(object_.get())});
        else
          row.call(QStringLiteral("RejectDoc"));
      } catch (const com::Error& e) {
        GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, approve ? GFUNC::Information : GFUNC::Error);
        reject();
        return;
      }
    }
  }
  mprocRefresh();
}

void frmObjectList::mprocStopApproval() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty()) return;
  TOV::Obj row = rowObject(rows.first());
  if (row.isNothing()) {
    mprocRefresh();
    return;
  }
  try {
    row.call(QStringLiteral("StopApproval"));
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
    return;
  }
  GFUNC::gfuncMessageBox(gfuncGetText(827), GFUNC::Ok, {}, GFUNC::Information);
  reject();
}

void frmObjectList::mprocDelete() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty() || kind_ == Approvals) return;
  QList<TOV::Obj> chosen;
  for (int i : rows) chosen << rowObject(i);
  try {
    for (const TOV::Obj& row : chosen) row.call(QStringLiteral("Delete"));
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  // Deleted rows must not stay listed, whether or not every delete went through.
  mprocRefresh();
}

void frmObjectList::mprocHighImportance() {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1) return;
  TOV::Obj action = rowObject(rows.first());
  try {
    // The stored value decides, not the check mark the bar may already have flipped.
    action.put(QStringLiteral("HighImportance"), !action.get(QStringLiteral("HighImportance")).toBool());
    action.call(QStringLiteral("Save"));
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  mprocRefresh();
}
