// The find window on a fixture installation: the merge of the modules' hits, Stop, the levels
// that keep modules and folders out, and the window as the main window's Find opens it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/program.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/findengine.h"
#include "Source/Main/lists/frmfindobject.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/registry.h"

using desktoptest::Installation;

namespace {

// What the recording modules were asked, in order.
struct Call {
  QString module, text, clause;
  bool userRelations;
};
QList<Call> gCalls;
frmFindObject* gWindow = nullptr;
bool gStopInA = false;
// When set, A's first row carries it as its name and folder name: longer than their merged fields.
QString gLongValue;

// A module's entry class that records its search and returns fixed rows: for A one with a folder
// name and one without, for B and C one with.
class RecordingModule : public QObject {
  Q_OBJECT
 public:
  explicit RecordingModule(QString name) : name_(std::move(name)) {}
  Q_PROPERTY(QString ConnectionString MEMBER connection_)
  Q_INVOKABLE ado::Recordset Search(const QString& text, const QString& clause, bool, bool, bool userRelations, std::int16_t) {
    gCalls << Call{name_, text, clause, userRelations};
    if (gStopInA && name_ == QLatin1String("A") && gWindow) gWindow->requestStop();
    ado::Recordset rs;
    // C gives its numbers as text, which the merged rows hold as numbers.
    const bool textNumbers = name_ == QLatin1String("C");
    for (const char* f : {"SeqNumber", "Id", "Name", "Folder", "FolderName", "OperationDate", "OperatedBy", "Extra"})
      rs.Fields().Append(QLatin1String(f), !textNumbers && (QLatin1String(f) == QLatin1String("SeqNumber") || QLatin1String(f) == QLatin1String("Folder"))
                                               ? ado::adInteger
                                           : QLatin1String(f) == QLatin1String("OperationDate") ? ado::adDate
                                                                                                 : ado::adVarChar,
                         std::max<int>(100, static_cast<int>(gLongValue.size())));
    rs.Open();
    const auto add = [&](int seq, const QString& id, const QVariant& folderName) {
      rs.AddNew();
      rs.setValue(QStringLiteral("SeqNumber"), seq);
      rs.setValue(QStringLiteral("Id"), id);
      rs.setValue(QStringLiteral("Name"), name_ + QStringLiteral(" row"));
      rs.setValue(QStringLiteral("Folder"), 0);
      rs.setValue(QStringLiteral("FolderName"), folderName.isValid() ? com::Variant(folderName) : com::Null());
      rs.setValue(QStringLiteral("OperationDate"), QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
      rs.setValue(QStringLiteral("OperatedBy"), QStringLiteral("Admin: Admin"));
      rs.setValue(QStringLiteral("Extra"), QStringLiteral("dropped"));
      rs.Update();
    };
    add(1, name_ + QStringLiteral("-1"), QStringLiteral("Folder ") + name_);
    if (name_ == QLatin1String("A") && !gLongValue.isEmpty()) {
      rs.MoveFirst();
      rs.setValue(QStringLiteral("Name"), gLongValue);
      rs.setValue(QStringLiteral("FolderName"), gLongValue);
      rs.Update();
    }
    if (name_ == QLatin1String("A")) add(2, QStringLiteral("A-2"), QVariant());
    rs.MoveFirst();
    return rs;
  }

 private:
  QString name_, connection_;
};

// The stand-ins take the places of roles (A), word lists (B) and qualifications (C) while a
// test runs.
class Recording {
 public:
  Recording() : saved_(frmFindObject::moduleTable()) {
    for (const char* n : {"A", "B", "C"}) {
      const QString name = QLatin1String(n);
      com::registerClass(QStringLiteral("TOVCRecording%1.Application").arg(name),
                         [name](com::Session&) { return std::make_unique<RecordingModule>(name); });
    }
    for (SearchModule& m : frmFindObject::moduleTable()) {
      const char* stand = m.number == 5 ? "A" : m.number == 8 ? "B" : m.number == 11 ? "C" : nullptr;
      if (stand) m.entry = QStringLiteral("TOVCRecording%1.Application").arg(QLatin1String(stand));
    }
    gCalls.clear();
    gStopInA = false;
    gLongValue.clear();
  }
  ~Recording() {
    frmFindObject::moduleTable() = saved_;
    gWindow = nullptr;
    gLongValue.clear();
  }

 private:
  std::vector<SearchModule> saved_;
};

// A draft document in the folder "Found here" under the documents root.
std::int32_t addDraft(const QString& id, const QString& name) {
  ado::Connection cn(TOV::logOn().ConnectionString);
  std::int32_t folder = cn.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVDocumentFolder WHERE Name = 'Found here'")).toInt();
  if (!folder)
    folder = cn.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) "
                                             "VALUES (1, 'Found here', 0, 1, 1) RETURNING SeqNumber"))
                 .toInt();
  const QDateTime stamp(QDate(2024, 3, 1), QTime(9, 30));
  ado::Params p;
  for (const QVariant& v : QVariantList{folder, id, name, stamp, stamp}) p.add(v);
  const std::int32_t seq =
      cn.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                      "Master, Modified, Created) VALUES (?, ?, ?, 1, 1, 1, 0, 0, 0, ?, ?) RETURNING SeqNumber"),
                       p)
          .toInt();
  cn.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
  return seq;
}

// The text a found row shows in a column (rows counted from 1).
QString shownText(grid::ObjectGrid* list, int row, int column) {
  return list->viewIndexOfRow(row).siblingAtColumn(column).data().toString();
}

QStringList column(const ado::Recordset& rs, const char* field) {
  ado::Recordset r = rs;
  QStringList out;
  if (r.RecordCount() == 0) return out;
  for (r.MoveFirst(); !r.Eof(); r.MoveNext()) out << r.value(QLatin1String(field)).toString();
  return out;
}

class Find : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!com::isRegistered(QStringLiteral("TOVCDocument.ApplicationDraft"))) GTEST_SKIP() << "no documents component";
    inst_.logOnAsAdmin();
    GPROC::gprocLoadProgramGroups();
    TOV::StateOwner::writer().searchHistory() = QStringList{QString()};  // as the program starts
  }
  void TearDown() override {
    desktoptest::cancelModalHandlers();
    Installation::resetProgram();
  }
  static void search(frmFindObject& w, const QString& text, int module) {
    w.findChild<QComboBox*>(QStringLiteral("cboSearchText"))->setEditText(text);
    QComboBox* modules = w.findChild<QComboBox*>(QStringLiteral("cboModules"));
    modules->setCurrentIndex(modules->findData(module));
    w.cmdFind_Click();
  }
  Installation inst_;
};

TEST_F(Find, AllModulesMergesEveryModulesRowsInOrderAndSkipsWhatTheUserMayNotSee) {
  Recording recording;
  addDraft(QStringLiteral("ZX-1"), QStringLiteral("Zebra crossing"));
  // Qualifications (C) at level 0: neither offered nor searched.
  GPROC::gfuncFindProgramById(11)->Permissions = 0;
  frmFindObject w;
  gWindow = &w;
  EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cboModules"))->findData(11), -1);
  search(w, QStringLiteral("Zebra"), 99);

  QStringList asked;
  for (const Call& c : gCalls) asked << c.module;
  EXPECT_EQ(asked, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(gCalls.first().text, QStringLiteral("Zebra"));
  EXPECT_TRUE(gCalls.first().clause.isEmpty());
  EXPECT_FALSE(gCalls.first().userRelations);
  // Roles' rows, word lists' row, then the draft stage's document; nothing of the log.
  const ado::Recordset& rs = w.results();
  EXPECT_EQ(column(rs, "Id"), (QStringList{"A-1", "A-2", "B-1", "ZX-1"}));
  EXPECT_EQ(column(rs, "FolderName"), (QStringList{"Folder A", "Role", "Folder B", "Found here"}));
  EXPECT_EQ(column(rs, "ObjectType"), (QStringList{"Role", "Role", "Wordlist", "Draft Document"}));
  EXPECT_EQ(column(rs, "Tools"), (QStringList{"54", "54", "54", "54,122"}));
  EXPECT_EQ(column(rs, "CreatedBy").first(), QStringLiteral("Admin: Admin"));
  EXPECT_EQ(column(rs, "Modified").first(), column(rs, "Created").first());
  EXPECT_EQ(column(rs, "AppProgId").last(), QStringLiteral("TOVCDocument.ApplicationDraft"));
  EXPECT_FALSE(w.mbfuncFieldExists(rs, QStringLiteral("Extra")));
  grid::ObjectGrid* list = w.list();
  ASSERT_EQ(list->rowCount(), 4);
  EXPECT_EQ(shownText(list, 4, 2), QStringLiteral("ZX-1"));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Help"))->text(), QStringLiteral("4 object(s) found"));

  // Stop pressed while roles are searched skips word lists only; the draft stage still runs.
  gCalls.clear();
  gStopInA = true;
  search(w, QStringLiteral("Zebra"), 99);
  asked.clear();
  for (const Call& c : gCalls) asked << c.module;
  EXPECT_EQ(asked, QStringList{QStringLiteral("A")});
  EXPECT_EQ(column(w.results(), "Id"), (QStringList{"A-1", "A-2", "ZX-1"}));
  // A stop left over does not swallow the next run.
  gStopInA = false;
  gCalls.clear();
  w.requestStop();
  search(w, QStringLiteral("Zebra"), 99);
  EXPECT_EQ(gCalls.size(), 2);
}

// The engine alone, without its window: which modules a run asks and which rows it merges, by
// the modules chosen, the user's levels, the relation searched, Stop and cancelling.
TEST_F(Find, TheEngineAsksTheModulesItMayAndMergesTheirRows) {
  Recording recording;
  struct Case {
    const char* name;
    bool userRelations;
    int choice;                    // the module, or the relation
    QList<int> visible;            // the modules at level 1; the others at 0
    bool stopBefore, cancelled;
    QStringList asked, ids, types;
    bool failed;
    int longValue = 0;  // the length of A's first name and folder name, 0 for none
  };
  const QList<int> abc{5, 8, 11};
  const Case cases[] = {
      {"all modules, each one seen", false, 99, abc, false, false, {"A", "B", "C"}, {"A-1", "A-2", "B-1", "C-1"},
       {"Role", "Role", "Wordlist", "Qualification"}, false},
      {"all modules, one not seen", false, 99, {5, 11}, false, false, {"A", "C"}, {"A-1", "A-2", "C-1"}, {"Role", "Role", "Qualification"}, false},
      {"one module", false, 8, abc, false, false, {"B"}, {"B-1"}, {"Wordlist"}, false},
      {"one module not seen", false, 8, {5}, false, false, {}, {}, {}, false},
      {"all documents asks no object module", false, 0, abc, false, false, {}, {}, {}, false},
      {"the log is none of these", false, 41, abc, false, false, {}, {}, {}, false},
      {"a stop left over skips the run", false, 99, abc, true, false, {}, {}, {}, false},
      {"a cancelled run asks nothing", false, 99, abc, false, true, {}, {}, {}, false},
      // Created or changed by the user: the rows carry no stamp of his, so none is kept.
      {"created or changed keeps only his stamp", true, 0, abc, false, false, {"A", "B", "C"}, {}, {}, false},
      // Linked qualifications and roles: a component without the look-up ends the run.
      {"a failing module ends the run", true, 3, abc, false, false, {}, {}, {}, true},
      // A value longer than its merged field is shown cut; its row and the rows after it stay.
      {"a name one longer than its field", false, 99, abc, false, false, {"A", "B", "C"}, {"A-1", "A-2", "B-1", "C-1"},
       {"Role", "Role", "Wordlist", "Qualification"}, false, 101},
      {"a name of a megabyte", false, 99, abc, false, false, {"A", "B", "C"}, {"A-1", "A-2", "B-1", "C-1"},
       {"Role", "Role", "Wordlist", "Qualification"}, false, 1 << 20},
      {"one module's megabyte name", false, 5, abc, false, false, {"A"}, {"A-1", "A-2"}, {"Role", "Role"}, false, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    gLongValue = c.longValue ? QString(c.longValue - 1, u'x') + u'z' : QString();
    lists::FindCriteria what;
    what.userRelations = c.userRelations;
    if (c.userRelations) what.context = static_cast<std::int16_t>(c.choice);
    else what.module = static_cast<std::uint8_t>(c.choice);
    what.text = QStringLiteral("Zebra");
    what.user = TOV::logOn().CurrentUser;
    what.userStamp = QStringLiteral("Admin: Admin");
    what.connectionString = TOV::logOn().ConnectionString;
    lists::FindEngine engine(what, [&c](std::uint8_t module, std::int32_t) { return c.visible.contains(module) ? 1 : 0; });
    std::atomic_bool stop = c.stopBefore;
    engine.run(stop, [&c] { return c.cancelled; });
    QStringList asked;
    for (const Call& call : gCalls) {
      asked << call.module;
      EXPECT_EQ(call.userRelations, c.userRelations);
      EXPECT_EQ(call.text, c.userRelations ? what.userStamp : what.text);
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(column(engine.results(), "Id"), c.ids);
    EXPECT_EQ(column(engine.results(), "ObjectType"), c.types);
    EXPECT_FALSE(stop);
    ASSERT_EQ(engine.failures().size(), c.failed ? 1u : 0u);
    if (c.failed) EXPECT_TRUE(engine.failures().front().endedRun);
    if (c.longValue) {
      // Cut to the merged fields' sizes, in the record set and in the listed rows alike.
      const QString name = column(engine.results(), "Name").value(0), folder = column(engine.results(), "FolderName").value(0);
      EXPECT_EQ(name, QString(100, u'x'));
      EXPECT_EQ(folder, QString(100, u'x'));
      EXPECT_EQ(engine.rows()->value(1, QStringLiteral("Name")), QVariant(QString(100, u'x')));
      EXPECT_EQ(engine.rows()->value(2, QStringLiteral("Name")), QVariant(QStringLiteral("A row")));
    }
  }
  gLongValue.clear();
}

// One module's rows are listed where its record set holds them; several modules' rows, or rows
// whose values the merged fields hold in another form, are merged: the list reads the same.
TEST_F(Find, TheFoundRowsReadTheSameListedFromOneModuleOrMerged) {
  Recording recording;
  const auto run = [](int module) {
    lists::FindCriteria what;
    what.module = static_cast<std::uint8_t>(module);
    what.text = QStringLiteral("Zebra");
    what.connectionString = TOV::logOn().ConnectionString;
    auto engine = std::make_unique<lists::FindEngine>(what, [](std::uint8_t m, std::int32_t) { return m == 5 || m == 8 || m == 11 ? 1 : 0; });
    std::atomic_bool stop = false;
    engine->run(stop);
    return engine;
  };
  const auto listed = [](const lists::FindEngine& e) { return dynamic_cast<const lists::MappedRows*>(e.rows().get()) != nullptr; };
  const std::unique_ptr<lists::FindEngine> roles = run(5), all = run(99), qualifications = run(11);
  EXPECT_TRUE(listed(*roles));
  EXPECT_FALSE(listed(*all));
  EXPECT_FALSE(listed(*qualifications));
  const std::shared_ptr<grid::RowSource> one = roles->rows(), merged = all->rows();
  ASSERT_EQ(one->count(), 2);
  ASSERT_EQ(merged->count(), 4);
  QStringList keys = lists::FindEngine::resultFields();
  keys << QStringLiteral("Extra");
  for (int record = 1; record <= 2; ++record) {
    const std::vector<std::optional<QVariant>> a = one->values(record, keys), b = merged->values(record, keys);
    for (qsizetype k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(keys[k].toStdString() + " of row " + std::to_string(record));
      const auto i = static_cast<std::size_t>(k);
      ASSERT_EQ(a[i].has_value(), b[i].has_value());
      if (!a[i]) continue;
      EXPECT_EQ(a[i]->metaType(), b[i]->metaType());
      EXPECT_EQ(*a[i], *b[i]);
      EXPECT_EQ(one->value(record, keys[k]), a[i]);
      EXPECT_EQ(one->column(keys[k], record - 1, 1).front(), a[i]);
      EXPECT_EQ(one->declaredType(keys[k]), merged->declaredType(keys[k]));
    }
  }
  EXPECT_EQ(one->value(2, QStringLiteral("FolderName")), QVariant(QStringLiteral("Role")));
  EXPECT_EQ(one->value(1, QStringLiteral("Created")), one->value(1, QStringLiteral("Modified")));
  EXPECT_EQ(one->value(1, QStringLiteral("Extra")), std::nullopt);
  EXPECT_EQ(one->value(3, QStringLiteral("Id")), std::nullopt);
  EXPECT_THROW(one->write(1, {{QStringLiteral("Id"), QStringLiteral("x")}}), com::Error);
  // The record set of the listed rows is the merged one.
  EXPECT_EQ(column(roles->results(), "FolderName"), (QStringList{"Folder A", "Role"}));
  EXPECT_EQ(qualifications->rows()->value(1, QStringLiteral("SeqNumber")), QVariant(1));
}

TEST_F(Find, SearchTextsAndDatesReachTheComponentsAsValues) {
  Recording recording;
  addDraft(QStringLiteral("Q-1"), QStringLiteral("50% o'k_[x]"));
  addDraft(QStringLiteral("Q-2"), QStringLiteral("5000 ok"));
  frmFindObject w;
  // Wildcards and quotes of the text are matched as they stand.
  for (const char* text : {"%", "_", "'", "["}) {
    search(w, QLatin1String(text), 17);
    EXPECT_EQ(column(w.results(), "Id"), QStringList{QStringLiteral("Q-1")}) << text;
  }
  // "between" takes in its last day whole; a first date after the second is refused.
  w.mprocUpdateDateOptions(false);
  w.findChild<QDateEdit*>(QStringLiteral("dpMinDate"))->setDate(QDate(2024, 2, 1));
  w.findChild<QDateEdit*>(QStringLiteral("dpMaxDate"))->setDate(QDate(2024, 3, 1));
  search(w, QStringLiteral("Q-"), 17);
  EXPECT_EQ(column(w.results(), "Id").size(), 2);
  search(w, QStringLiteral("Q-"), 5);
  ASSERT_FALSE(gCalls.isEmpty());
  EXPECT_EQ(gCalls.last().clause, QStringLiteral(" AND (Modified >= '2024-02-01T00:00:00' AND Modified <= '2024-03-01T23:59:59')"));
  QStringList messages;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
    messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  w.findChild<QDateEdit*>(QStringLiteral("dpMinDate"))->setDate(QDate(2024, 3, 2));
  const int calls = static_cast<int>(gCalls.size());
  search(w, QStringLiteral("Q-"), 5);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Invalid value")});
  EXPECT_EQ(gCalls.size(), calls);
  // The history keeps each text once, in the order first used.
  EXPECT_EQ(TOV::searchHistory(), (QStringList{QString(), "%", "_", "'", "[", "Q-"}));
}

TEST_F(Find, UserRelationsMatchTheUsersStampExactly) {
  const std::int32_t mine = addDraft(QStringLiteral("U-1"), QStringLiteral("Mine"));
  const std::int32_t other = addDraft(QStringLiteral("U-2"), QStringLiteral("Someone else's"));
  ado::Connection cn(TOV::logOn().ConnectionString);
  cn.Execute(QStringLiteral("UPDATE TOVDocument SET CreatedBy = ?, ModifiedBy = ? WHERE SeqNumber = ?"),
             {QStringLiteral("Admin: Admin"), QStringLiteral("Admin: Admin"), mine});
  // A longer stamp that holds the user's: not the user's.
  cn.Execute(QStringLiteral("UPDATE TOVDocument SET CreatedBy = ?, ModifiedBy = ? WHERE SeqNumber = ?"),
             {QStringLiteral("Admin: Admin Two"), QStringLiteral("Admin: Admin Two"), other});
  frmFindObject w;
  w.FindUserRelations(true);
  w.show();
  QComboBox* users = w.findChild<QComboBox*>(QStringLiteral("cboUsers"));
  ASSERT_GT(users->count(), 0);
  EXPECT_FALSE(w.findChild<QComboBox*>(QStringLiteral("cboSearchText"))->isVisible());
  users->setCurrentIndex(users->findText(QStringLiteral("Admin")));
  QComboBox* contexts = w.findChild<QComboBox*>(QStringLiteral("cboContext"));
  ASSERT_EQ(contexts->count(), 9);
  contexts->setCurrentIndex(0);
  w.cmdFind_Click();
  const QStringList ids = column(w.results(), "Id");
  EXPECT_TRUE(ids.contains(QStringLiteral("U-1"))) << ids.join(u',').toStdString();
  EXPECT_FALSE(ids.contains(QStringLiteral("U-2")));
  desktoptest::saveScreenshot(&w, QStringLiteral("find-user-relations"));
}

TEST_F(Find, TheMainWindowsFindOpensTheWindowThatFindsADocumentById) {
  addDraft(QStringLiteral("FX-77"), QStringLiteral("Fixture cleaning plan"));
  Installation::resetProgram();
  frmMain* main = desktoptest::logInThroughTheWindow(inst_);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->isToolEnabled(QStringLiteral("Find")));
  bool shown = false;
  QStringList found;
  desktoptest::onModal(QStringLiteral("frmFindObject"), [&](QWidget* dialog) {
    shown = true;
    auto* w = static_cast<frmFindObject*>(dialog);
    EXPECT_FALSE(w->list()->isVisible());
    desktoptest::saveScreenshot(w, QStringLiteral("find-find-window-before"));
    QComboBox* text = w->findChild<QComboBox*>(QStringLiteral("cboSearchText"));
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("FX-77"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
    for (int r = 1; r <= w->list()->rowCount(); ++r) found << shownText(w->list(), r, 2);
    EXPECT_TRUE(w->list()->isVisible());
    // A click on the row enables Open, which opens the document read-only.
    if (w->list()->rowCount() > 0) {
      QTreeView* table = w->list()->table();
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(w->list()->viewIndexOfRow(1)).center());
      EXPECT_TRUE(w->commandBar()->tool(QStringLiteral("Open"))->isEnabled());
      EXPECT_TRUE(w->commandBar()->tool(QStringLiteral("DocumentRead"))->isEnabled());
    }
    desktoptest::saveScreenshot(w, QStringLiteral("find-find-window"));
    w->reject();
  });
  main->mprocRunTool(QStringLiteral("Find"));
  EXPECT_TRUE(shown);
  // Draft, approved, valid and historic stages are all searched under "All modules".
  EXPECT_EQ(found, QStringList{QStringLiteral("FX-77")});
}

}  // namespace

#include "findobject_tests.moc"
