// The view dialogs on the shipped template views of a new installation, opened for a user who
// has no copies yet: what each writes into his copy, and what it refuses.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <functional>

#include "Source/Main/core/globals.h"
#include "Source/Main/lists/frmdefineviews.h"
#include "Source/Main/lists/frmformatcolumns.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/lists/frmshowfields.h"
#include "Source/Main/lists/viewstore.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using desktoptest::Installation;

namespace {

constexpr int kUser = 7;  // a user without copies of his own

class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    TOV::StateOwner::writer().logOn().CurrentUser = kUser;
  }
  // The user's column rows of his copy of the module's first view: name, shown, position.
  struct Column {
    QString name;
    bool visible;
    int position;
  };
  std::vector<Column> columns(int program) const {
    std::vector<Column> out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT f.Name, f.Visible, f.FieldPosition FROM TOVViewField f JOIN TOVView v ON v.SeqNumber = f.TOVView "
                           "WHERE v.ProgramFolder = ? AND v.TOVUser = ? AND v.ViewPosition = 1 AND f.TOVUser = ? ORDER BY f.Visible DESC, f.FieldPosition"),
            ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly, ado::Params{program, kUser, kUser});
    for (; !rs.Eof(); rs.MoveNext())
      out.push_back({com::textOf(rs.value(QStringLiteral("Name"))), rs.value(QStringLiteral("Visible")).toBool(),
                     rs.value(QStringLiteral("FieldPosition")).toInt()});
    return out;
  }
  Installation inst_;
};

QStringList texts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

void select(QListWidget* list, const std::vector<int>& rows) {
  list->clearSelection();
  for (const int r : rows) list->item(r)->setSelected(true);
}

void press(QWidget* dialog, const char* name) {
  QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

// Several names moved together arrive in reverse order; the move buttons follow the selection;
// after OK the shown columns are numbered 1..n in the shown order, the hidden ones after them.
TEST_F(ViewDialogs, ShowFieldsMovesAndNumbersTheColumnsOfTheUsersCopy) {
  QStringList shownBefore, shownAfter, availableAfter;
  bool upAtTop = true, downAtBottom = true, bothWithBoth = true;
  desktoptest::onModal(QStringLiteral("frmShowFields"), [&](QWidget* w) {
    auto* d = static_cast<lists::frmShowFields*>(w);
    QListWidget* shown = d->lstShowFields();
    QListWidget* available = d->lstAvailableFields();
    shownBefore = texts(shown);
    ASSERT_GE(shown->count(), 4);
    const int hiddenBefore = available->count();
    select(shown, {0, 1, 2});
    press(d, "cmdRemove");
    EXPECT_EQ(available->count(), hiddenBefore + 3);
    EXPECT_EQ(texts(available).mid(hiddenBefore), (QStringList{shownBefore[2], shownBefore[1], shownBefore[0]}));
    EXPECT_TRUE(available->selectedItems().isEmpty());
    // Back again: the last of them (the first shown before) comes first.
    select(available, {hiddenBefore + 1, hiddenBefore + 2});
    press(d, "cmdAdd");
    select(shown, {0});
    upAtTop = d->findChild<QPushButton*>(QStringLiteral("cmdMoveUp"))->isEnabled();
    select(shown, {shown->count() - 1});
    downAtBottom = d->findChild<QPushButton*>(QStringLiteral("cmdMoveDown"))->isEnabled();
    select(shown, {0, shown->count() - 1});
    bothWithBoth = d->findChild<QPushButton*>(QStringLiteral("cmdMoveUp"))->isEnabled() ||
                   d->findChild<QPushButton*>(QStringLiteral("cmdMoveDown"))->isEnabled();
    // The two names at the end move up one place as a block.
    select(shown, {shown->count() - 2, shown->count() - 1});
    press(d, "cmdMoveUp");
    shownAfter = texts(shown);
    availableAfter = texts(available);
    press(d, "cmdOK");
  });
  EXPECT_TRUE(GPROC::gprocShowFields(1, 17, 0, nullptr));
  EXPECT_FALSE(upAtTop);
  EXPECT_FALSE(downAtBottom);
  EXPECT_FALSE(bothWithBoth);
  const int n = static_cast<int>(shownBefore.size());
  QStringList expected = shownBefore.mid(3);
  expected << shownBefore[0] << shownBefore[1];
  expected.move(n - 4, n - 2);  // the block [first, second] goes up past the last remaining name
  EXPECT_EQ(shownAfter, expected);
  QStringList written, hidden;
  int position = 0;
  for (const Column& c : columns(17)) {
    if (c.visible) {
      written << c.name;
      EXPECT_EQ(c.position, ++position) << c.name.toStdString();
    } else {
      hidden << c.name;
    }
  }
  EXPECT_EQ(written, shownAfter);
  EXPECT_EQ(hidden, availableAfter);
  // The template's rows are untouched.
  EXPECT_EQ(com::longOf(ado::Connection(TOV::installation().AppConnectionString)
                            .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVViewField WHERE TOVView = 1 AND TOVUser = 1 AND Visible <> 0"))),
            n);
}

// OK without a change writes nothing; OK with no shown column left is refused and the dialog
// stays open until Cancel, which writes nothing either.
TEST_F(ViewDialogs, ShowFieldsWritesNothingWithoutAChangeOrWithNoColumnShown) {
  const auto before = columns(17);
  desktoptest::onModal(QStringLiteral("frmShowFields"), [&](QWidget* d) {
    select(d->findChild<QListWidget*>(QStringLiteral("lstShowFields")), {0});
    press(d, "cmdOK");
  });
  EXPECT_TRUE(GPROC::gprocShowFields(1, 17, 0, nullptr));
  const auto copied = columns(17);
  ASSERT_FALSE(copied.empty());  // the copy is made before the dialog shows
  bool stayedOpen = false;
  desktoptest::onModal(QStringLiteral("frmShowFields"), [&](QWidget* d) {
    auto* shown = d->findChild<QListWidget*>(QStringLiteral("lstShowFields"));
    shown->selectAll();
    press(d, "cmdRemove");
    EXPECT_EQ(shown->count(), 0);
    press(d, "cmdOK");
    stayedOpen = d->isVisible();
    press(d, "cmdCancel");
  });
  EXPECT_FALSE(GPROC::gprocShowFields(1, 17, 0, nullptr));
  EXPECT_TRUE(stayedOpen);
  const auto after = columns(17);
  ASSERT_EQ(after.size(), copied.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].name, copied[i].name);
    EXPECT_EQ(after[i].visible, copied[i].visible);
    EXPECT_EQ(after[i].position, copied[i].position);
  }
  EXPECT_TRUE(before.empty());
}

// Two more template views of the users' module beside the shipped one at position 1.
void addTemplateViews() {
  ado::Connection c(TOV::installation().AppConnectionString);
  c.Execute(QStringLiteral("INSERT INTO TOVView (ProgramFolder, TOVUser, ViewPosition, Name, Caption, ObjectSQL, Viewer, Description) "
                           "VALUES (2, 1, 2, 'Second', '959', 'View_Users', 0, 'The second view'), "
                           "(2, 1, 3, 'Third', '10', 'View_Users', 0, NULL)"));
  c.Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, TOVUser, Name, Caption, FieldPosition, Visible) "
                           "SELECT SeqNumber, 1, 'Name', '8', 1, 1 FROM TOVView WHERE Name = 'Second'"));
}

QStringList listed(const grid::ObjectGrid* list) {
  QStringList out;
  for (int r = 1; r <= list->rowCount(); ++r)
    out << list->viewIndexOfRow(r).data().toString() + u'=' + list->viewIndexOfRow(r).siblingAtColumn(1).data().toString();
  return out;
}

// A click with the mouse on a shown row of the grid (from 1).
void clickRow(grid::ObjectGrid* list, int row) {
  QTreeView* table = list->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(list->viewIndexOfRow(row)).center());
}

int positionOf(const QString& name) {
  return com::longOf(ado::Connection(TOV::installation().AppConnectionString)
                         .ExecuteScalar(QStringLiteral("SELECT ViewPosition FROM TOVView WHERE ProgramFolder = 2 AND TOVUser = ? AND Name = ?"),
                                        {kUser, name}));
}

// Moving the second view up writes positions 1 and 2 into the user's copies of both; the next
// opening lists his copies and the template view he has not copied, merged by position.
TEST_F(ViewDialogs, DefineViewsMovesAViewAndListsOwnAndTemplateViewsByPosition) {
  addTemplateViews();
  const auto open = [](const std::function<void(lists::frmDefineViews*)>& act) {
    desktoptest::onModal(QStringLiteral("frmDefineViews"), [&](QWidget* w) { act(static_cast<lists::frmDefineViews*>(w)); });
    lists::frmDefineViews dialog;
    dialog.mprocSetFolder(2);
    dialog.mprocSetProgramId(2);
    dialog.mprocSetProgramName(QStringLiteral("Users"));
    dialog.exec();
  };
  QStringList before, after, reopened;
  QString title, fields, description, selected;
  bool upOnFirst = true, downOnFirst = false;
  open([&](lists::frmDefineViews* d) {
    title = d->windowTitle();
    before = listed(d->lvwViews());
    upOnFirst = d->findChild<QPushButton*>(QStringLiteral("cmdMoveUp"))->isEnabled();
    downOnFirst = d->findChild<QPushButton*>(QStringLiteral("cmdMoveDown"))->isEnabled();
    clickRow(d->lvwViews(), 2);
    fields = d->findChild<QLabel*>(QStringLiteral("lblFieldList"))->text();
    press(d, "cmdMoveUp");
    after = listed(d->lvwViews());
    selected = d->lvwViews()->viewIndexOfRow(d->lvwViews()->currentRow()).data().toString();
    description = d->findChild<QLabel*>(QStringLiteral("lblDescriptionText"))->text();
    desktoptest::saveScreenshot(d, QStringLiteral("views-define-views"));
    press(d, "cmdClose");
  });
  EXPECT_EQ(title, QStringLiteral("Define Views for Users"));
  EXPECT_EQ(before, (QStringList{QStringLiteral("Users=1"), QStringLiteral("Caption=2"), QStringLiteral("Description=3")}));
  EXPECT_FALSE(upOnFirst);
  EXPECT_TRUE(downOnFirst);
  EXPECT_EQ(fields, QStringLiteral("Name"));
  EXPECT_EQ(after, (QStringList{QStringLiteral("Caption=1"), QStringLiteral("Users=2"), QStringLiteral("Description=3")}));
  EXPECT_EQ(selected, QStringLiteral("Caption"));
  EXPECT_EQ(description, QStringLiteral("The second view"));
  EXPECT_EQ(positionOf(QStringLiteral("Second")), 1);
  EXPECT_EQ(positionOf(QStringLiteral("Users")), 2);
  EXPECT_EQ(positionOf(QStringLiteral("Third")), 0);  // never copied

  bool downOnLast = true;
  open([&](lists::frmDefineViews* d) {
    reopened = listed(d->lvwViews());
    clickRow(d->lvwViews(), d->lvwViews()->rowCount());
    downOnLast = d->findChild<QPushButton*>(QStringLiteral("cmdMoveDown"))->isEnabled();
    description = d->findChild<QLabel*>(QStringLiteral("lblDescriptionText"))->text();
    press(d, "cmdClose");
  });
  EXPECT_EQ(reopened, after);
  EXPECT_FALSE(downOnLast);
  EXPECT_TRUE(description.isEmpty());
}

// New... copies the selected view under the caption typed, as the user's own after the others,
// with its columns; Rename... gives his copy another caption; an empty caption is refused and a
// list that shows one view only (drafts without advanced approval) offers no New.
TEST_F(ViewDialogs, DefineViewsMakesAndRenamesViewsOfTheUsersOwn) {
  const auto open = [](std::uint8_t program, const std::function<void(lists::frmDefineViews*)>& act) {
    desktoptest::onModal(QStringLiteral("frmDefineViews"), [&](QWidget* w) { act(static_cast<lists::frmDefineViews*>(w)); });
    lists::frmDefineViews dialog;
    dialog.mprocSetFolder(program);
    dialog.mprocSetProgramId(program);
    dialog.mprocSetProgramName(QStringLiteral("Users"));
    dialog.exec();
  };
  const auto caption = [](const QString& typed) {
    desktoptest::onModal(QStringLiteral("frmViewCaption"), [typed](QWidget* ask) {
      desktoptest::setText(ask, QStringLiteral("txtCaption"), typed);
      desktoptest::click(ask, QStringLiteral("cmdOK"));
    });
  };
  QStringList made, renamed, messages;
  std::int32_t newView = 0;
  bool changed = false;
  open(2, [&](lists::frmDefineViews* d) {
    caption(QStringLiteral("Colleagues"));
    press(d, "cmdNew");
    made = listed(d->lvwViews());
    {
      desktoptest::MessageBoxes boxes;
      desktoptest::onModal(QStringLiteral("frmViewCaption"), [&](QWidget* ask) {
        desktoptest::setText(ask, QStringLiteral("txtCaption"), QStringLiteral("  "));
        desktoptest::click(ask, QStringLiteral("cmdOK"));  // refused: the dialog stays
        QApplication::processEvents();
        QTest::qWait(50);
        desktoptest::setText(ask, QStringLiteral("txtCaption"), QStringLiteral("Team"));
        desktoptest::click(ask, QStringLiteral("cmdOK"));
      });
      press(d, "cmdRename");
      messages = boxes.texts;
    }
    renamed = listed(d->lvwViews());
    newView = d->newView();
    changed = d->viewsChanged();
    press(d, "cmdClose");
  });
  EXPECT_EQ(made, (QStringList{QStringLiteral("Users=1"), QStringLiteral("Colleagues=2")}));
  EXPECT_EQ(renamed, (QStringList{QStringLiteral("Users=1"), QStringLiteral("Team=2")}));
  EXPECT_EQ(messages, QStringList{QStringLiteral("A view needs a caption.")});
  EXPECT_TRUE(changed);
  ado::Connection c(TOV::installation().AppConnectionString);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT TOVUser FROM TOVView WHERE SeqNumber = ?"), {newView}).toInt(), kUser);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT Caption FROM TOVView WHERE SeqNumber = ?"), {newView}).toString(), QStringLiteral("Team"));
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVViewField WHERE TOVView = ? AND TOVUser = ?"), {newView, kUser}).toInt(),
            c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVViewField f JOIN TOVView v ON v.SeqNumber = f.TOVView "
                                           "WHERE v.ProgramFolder = 2 AND v.TOVUser = 1 AND f.TOVUser = 1")).toInt());

  bool newOffered = true;
  open(17, [&](lists::frmDefineViews* d) {
    newOffered = d->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled();
    press(d, "cmdClose");
  });
  EXPECT_FALSE(newOffered);
}

TEST(FormatColumnsWidth, TheLeadingNumberRoundedHalfToEven) {
  const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"12 wide", 12}, {"wide 12", 0},
                                               {"", 0}, {" 7", 7}, {"0.5", 0}, {"1.5", 2}};
  for (const auto& [text, width] : cases) EXPECT_EQ(lists::widthFromText(QLatin1String(text)), width) << text;
}

// The user's shown columns of the users' view in field order: width and alignment as stored.
std::vector<std::pair<int, int>> formats(std::int32_t view) {
  std::vector<std::pair<int, int>> out;
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT DisplayWidth, Alignment FROM TOVViewField WHERE TOVView = ? AND TOVUser = ? AND Visible <> 0 "
                         "AND (ColumnType IS NULL OR ColumnType <> 1) ORDER BY FieldPosition"),
          ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly, ado::Params{view, kUser});
  for (; !rs.Eof(); rs.MoveNext())
    out.emplace_back(com::longOf(rs.value(QStringLiteral("DisplayWidth"))), com::longOf(rs.value(QStringLiteral("Alignment"))));
  return out;
}

// The boxes count on every change of column and on OK, without leaving them first; the first
// column must stay left aligned and a width above 255 is refused, each with its message and
// nothing written.
TEST_F(ViewDialogs, FormatColumnsCommitsOnColumnChangeAndOkAndRefusesBadValues) {
  QStringList messages;
  const auto answer = [&] {
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
  };
  const auto run = [&](const std::function<void(QWidget*)>& act) {
    desktoptest::onModal(QStringLiteral("frmFormatColumns"), act);
    return GPROC::gprocShowFormatColumns(2, 1, 0, nullptr);
  };
  const auto setColumn = [](QWidget* d, int row, const QString& width, int alignment) {
    d->findChild<QListWidget*>(QStringLiteral("lstFields"))->setCurrentRow(row);
    d->findChild<QLineEdit*>(QStringLiteral("txtCharacters"))->setText(width);
    d->findChild<QComboBox*>(QStringLiteral("cboAlignment"))->setCurrentIndex(alignment);
  };
  // Refused: the first column right aligned, then a width of 999.
  bool stayedOpen = false;
  EXPECT_FALSE(run([&](QWidget* d) {
    answer();
    setColumn(d, 0, QStringLiteral("10"), 1);
    press(d, "cmdOK");
    stayedOpen = d->isVisible();
    EXPECT_EQ(d->findChild<QListWidget*>(QStringLiteral("lstFields"))->currentRow(), 0);
    setColumn(d, 0, QStringLiteral("10"), 0);
    setColumn(d, 1, QStringLiteral("999"), 0);
    answer();
    press(d, "cmdOK");
    press(d, "cmdCancel");
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(messages, (QStringList{QStringLiteral("The first column in the view must be left aligned"),
                                   QStringLiteral("The width of a column must be a number of characters from 0 to 255.")}));
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(2, 1, QString(), 0, 0);
  const auto stored = formats(view);
  ASSERT_GE(stored.size(), 3u);
  EXPECT_NE(stored[0].first, 10);

  // Accepted: the second column changed and left by a click on the third, the third by OK.
  QStringList labels;
  EXPECT_TRUE(run([&](QWidget* d) {
    setColumn(d, 1, QStringLiteral("2.5"), 2);
    setColumn(d, 2, QStringLiteral("3.5 characters"), 1);
    labels << d->findChild<QLineEdit*>(QStringLiteral("txtLabel"))->text();
    desktoptest::saveScreenshot(d, QStringLiteral("views-format-columns"));
    press(d, "cmdOK");
  }));
  const auto after = formats(view);
  ASSERT_EQ(after.size(), stored.size());
  EXPECT_EQ(after[0], stored[0]);
  EXPECT_EQ(after[1], std::make_pair(2, 2));
  EXPECT_EQ(after[2], std::make_pair(4, 1));
  EXPECT_FALSE(labels.front().isEmpty());
}

// Through the main window's tool on the roles' list: the dialog shows the grid's look, OK
// applies the changed options to the grid and stores them in the view row of the logged-on
// administrator (the template user, whose row is the default); Cancel changes nothing.
TEST(FormatView, TheToolAppliesTheLookToTheGridAndStoresItInTheViewRow) {
  Installation inst;
  frmMain* w = desktoptest::logInThroughTheWindow(inst);
  ASSERT_NE(w, nullptr);
  frmFolders* panel = nullptr;
  QTreeWidgetItem* root = nullptr;
  for (int g = 0; g < w->navigationGroups()->count() && !root; ++g) {
    w->navigationGroups()->setCurrentIndex(g);
    QApplication::processEvents();
    panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
    root = panel ? panel->rootNode(5) : nullptr;
  }
  ASSERT_NE(root, nullptr);
  panel->tvwMain()->scrollToItem(root);
  QTest::mouseClick(panel->tvwMain()->viewport(), Qt::LeftButton, {}, panel->tvwMain()->visualItemRect(root).center());
  QApplication::processEvents();
  grid::ObjectGrid* g = w->listPage()->grid();
  ASSERT_TRUE(g->multiSelect());
  const QFont font = g->model()->layout().grid.rowFont;
  ASSERT_TRUE(w->isToolEnabled(QStringLiteral("FormatView")));

  const auto stored = [] {
    return ado::Connection(TOV::installation().AppConnectionString)
        .ExecuteScalar(QStringLiteral("SELECT MultiSelect FROM TOVView WHERE ProgramFolder = 5 AND TOVUser = 1 AND ViewPosition = 1"));
  };
  const QVariant before = stored();
  desktoptest::onModal(QStringLiteral("frmFormatView"), [&](QWidget* d) {
    d->findChild<QCheckBox*>(QStringLiteral("ckhMultiSelectGrid"))->setChecked(false);
    press(d, "cmdCancel");
  });
  w->mprocRunTool(QStringLiteral("FormatView"));
  EXPECT_TRUE(g->multiSelect());
  EXPECT_EQ(stored(), before);

  QString fontText;
  bool readingPaneEnabled = true, allowNewEnabled = true;
  desktoptest::onModal(QStringLiteral("frmFormatView"), [&](QWidget* d) {
    fontText = d->findChild<QLineEdit*>(QStringLiteral("txtRowFont"))->text();
    readingPaneEnabled = d->findChild<QCheckBox*>(QStringLiteral("chkShowReadingPane"))->isEnabled();
    allowNewEnabled = d->findChild<QCheckBox*>(QStringLiteral("chkAllowNew"))->isEnabled();
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("ckhMultiSelectGrid"))->isChecked());
    d->findChild<QCheckBox*>(QStringLiteral("ckhMultiSelectGrid"))->setChecked(false);
    d->findChild<QCheckBox*>(QStringLiteral("chkGridLinesGrid"))->setChecked(false);
    desktoptest::saveScreenshot(d, QStringLiteral("views-format-view"));
    press(d, "cmdOK");
  });
  w->mprocRunTool(QStringLiteral("FormatView"));
  EXPECT_EQ(fontText, QString::number(qRound(font.pointSizeF())) + QStringLiteral(" pt. ") + font.family());
  EXPECT_FALSE(readingPaneEnabled);  // the roles are no documents
  EXPECT_FALSE(allowNewEnabled);
  EXPECT_FALSE(g->multiSelect());
  EXPECT_FALSE(stored().toBool());
  EXPECT_EQ(com::longOf(ado::Connection(TOV::installation().AppConnectionString)
                            .ExecuteScalar(QStringLiteral("SELECT Gridlines FROM TOVView WHERE ProgramFolder = 5 AND TOVUser = 1 AND ViewPosition = 1"))),
            0);
  // Loading the view again keeps the single selection.
  w->mprocLoadView(false);
  QApplication::processEvents();
  EXPECT_FALSE(w->listPage()->grid()->multiSelect());
}

}  // namespace
