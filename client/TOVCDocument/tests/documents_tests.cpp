// The documents collection: listing through a module's view with the worked-out entries, the
// view's parameters, the history, new documents and fetched rows, both engines.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;

// Lists documents through a module's view and checks what the collection then holds. moduleWith()
// stores a query and its view row and returns an entry object that has read them; docs->View()
// runs that view with the folder set on docs and fills the list. Rows are then reached by
// position, by key or as plain values, and a row becomes an object only when it is first reached.
// One docs serves all steps of a test, and each new listing replaces the one before, so the folder
// has to be set before View() is called.
class DocumentsCase : public DocumentTest {
 protected:
  // An entry object of module 17 whose only view runs `query` with the parameter names given.
  std::unique_ptr<TOVCDocument::ApplicationDraft> moduleWith(const QString& query, const QString& sql,
                                                              const QString& parm1, const QString& parm2) {
    servertest::addQuery(query, sql);
    // Clears all view rows, the fixture's for modules 17 and 21 too, so that repeated calls within
    // a test leave just the one added next.
    exec(applCs(), QStringLiteral("DELETE FROM TOVView"));
    addParmView(17, 1, query, parm1, parm2);
    // A new entry object is made after the insert, as draft read its views during SetUp().
    auto app = com::createAs<TOVCDocument::ApplicationDraft>(QStringLiteral("TOVCDocument.ApplicationDraft"), session());
    app->Views();
    return app;
  }
};

TEST_P(DocumentsCase, ImageAndStageTextByStageTypeAndView) {
  // A folder of its own keeps the fixture's documents out, so the count equals the number of
  // cases.
  const std::int32_t f = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                                            {{"Folder", 0}, {"Name", QStringLiteral("Cases")}, {"FolderType", 0}});
  const std::int32_t future = QDateTime::currentDateTime().addDays(5).date().year();
  const QDateTime later(QDate(future, 1, 1), QTime(8, 0));
  const struct {
    int stage, type;
    bool validRow;
    int image, validViewImage;
    const char *text, *validViewText;
  } cases[] = {{1, 0, false, 54, 54, "Draft", "Draft"},       {1, 1, false, 101, 101, "Draft", "Draft"},
               {1, 2, false, 17, 17, "Draft", "Draft"},       {2, 0, false, 55, 56, "Approved", "Valid"},
               {2, 1, false, 102, 109, "Approved", "Valid"}, {2, 2, false, 119, 15, "Approved", "Valid"},
               {2, 0, true, 56, 56, "Valid", "Valid"},       {2, 2, true, 15, 15, "Valid", "Valid"},
               {4, 0, false, 57, 57, "Historic", "Historic"}, {4, 1, false, 120, 120, "Historic", "Historic"}};
  std::vector<std::int32_t> rows;
  for (const auto& c : cases)
    rows.push_back(addRow(f, QStringLiteral("C%1").arg(rows.size()), 1, 1, c.stage, c.type, 0,
                          c.stage == 2 && !c.validRow ? later : past()));
  const QString sql = QStringLiteral("SELECT * FROM TOVDocument WHERE Folder = :Number ORDER BY SeqNumber");
  // Both passes run the same SQL with the same parameter and differ only in the query's name, so
  // the image and text must follow from that name.
  for (const bool validView : {false, true}) {
    auto app = moduleWith(validView ? QStringLiteral("Test_ValidList") : QStringLiteral("Test_List"), sql,
                          QStringLiteral("Number"), QString());
    docs->setFolder(f);
    docs->View(app.get());
    ASSERT_EQ(docs->Count(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(testing::Message() << "case " << i << " valid view " << validView);
      TOVCDocument::Document* d = docs->find(rows[i]);
      EXPECT_EQ(d->Image(), validView ? cases[i].validViewImage : cases[i].image);
      EXPECT_EQ(d->bag().text(QStringLiteral("StageText")),
                QString::fromLatin1(validView ? cases[i].validViewText : cases[i].text));
    }
  }
}

TEST_P(DocumentsCase, TheViewsParametersNameTheUserAndTheFolder) {
  const struct {
    const char *parm1, *parm2;
    bool user;
    // "number" in lower case must fill :Number as well, so parameter names match without regard to
    // case. "Folder" is not a name the list fills, so that case runs without a filter.
    bool folderOnly;
  } cases[] = {{"UserNumber", "Number", true, true}, {"number", "", false, true}, {"Folder", "", false, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parm1);
    // moduleWith() clears the view rows but not the queries, so each case gets a name of its own.
    const QString name = QStringLiteral("Test_Parms%1").arg(n++);
    // Selecting the parameter as the TOVUser column makes the value passed in visible on the
    // listed document; without it the document reads 0.
    QString sql = QStringLiteral("SELECT TOVDocument.*%1 FROM TOVDocument%2 ORDER BY SeqNumber")
                      .arg(c.user ? QStringLiteral(", :UserNumber AS TOVUser") : QString(),
                           c.folderOnly ? QStringLiteral(" WHERE Folder = :Number") : QString());
    auto app = moduleWith(name, sql, QString::fromLatin1(c.parm1), QString::fromLatin1(c.parm2));
    docs->View(app.get());
    // The fixture has six document rows: the three of D1 and H1 in this folder, F1 and S1 in the
    // registration folder.
    EXPECT_EQ(docs->Count(), c.folderOnly ? 4 : 6);
    EXPECT_EQ(docs->at(1)->TOVUser(), c.user ? userNumber() : 0);
  }
}

TEST_P(DocumentsCase, ListedRowsCarryTheirMarkersAndStandWhereTheCallerExpects) {
  // The read date marks v1 as read by this user, which gives image 50; the unread draft listed
  // further down gives 51.
  exec(cs(), QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, ?)"),
       {v1, userNumber(), past()});
  auto valid = entry(QStringLiteral("TOVCDocument.ApplicationValid"));
  auto rs = docs->View(valid.get());
  ASSERT_TRUE(rs);
  // Building the list runs the recordset to its end. Called with false, as below, it stays on the
  // first row and the list is left empty.
  EXPECT_TRUE(rs->Eof());
  ASSERT_EQ(docs->Count(), 1);
  TOVCDocument::Document* d = docs->at(1);
  EXPECT_EQ(d->SeqNumber(), v1);
  EXPECT_EQ(d->Stage(), 3);
  EXPECT_EQ(d->ReadStatusImage(), 50);
  EXPECT_EQ(d->AttachmentImage(), 0);
  EXPECT_EQ(d->documentsObject(), docs.get());
  // Positions start at 1, and one outside the list gives null. An unknown record number passed to
  // find() raises error 5 instead.
  EXPECT_EQ(docs->Item(0), nullptr);
  EXPECT_EQ(docs->Item(2), nullptr);

  auto unbuilt = docs->View(valid.get(), false);
  EXPECT_FALSE(unbuilt->Eof());
  EXPECT_EQ(docs->Count(), 0);

  docs->View(draft.get());
  EXPECT_EQ(docs->Count(), 2);
  EXPECT_EQ(docs->at(1)->ReadStatusImage(), 51);
}

// A listed row becomes its document when a caller first reaches it, by position or key, and
// stays that object; until then the list reads the row as held, from then on the object.
TEST_P(DocumentsCase, ListedRowsBecomeObjectsOnceAtFirstUse) {
  docs->View(draft.get());
  ASSERT_EQ(docs->Count(), 2);
  const QStringList keys{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("StageText"),
                         QStringLiteral("StatusReady"), QStringLiteral("NoSuchKey")};
  // Has to be read before at(2) below, while the second row is still held as a row; the same call
  // is compared again once the object exists.
  const auto unmade = docs->listedValues(2, keys);
  TOVCDocument::Document* second = docs->at(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(docs->Item(2), second);
  EXPECT_EQ(docs->find(second->SeqNumber()), second);
  EXPECT_EQ(docs->Item(QStringLiteral("KEY%1").arg(second->SeqNumber())), second);  // keys without regard to case
  EXPECT_EQ(docs->listedValues(2, keys), unmade);
  // An unknown key gives no value at all, which a caller can tell from an empty text.
  EXPECT_FALSE(unmade[4].has_value());
  EXPECT_EQ(com::textOf(*unmade[0]), second->Id());
  EXPECT_EQ(com::textOf(*unmade[2]), com::textOf(second->bag().value(QStringLiteral("StageText"))));
  EXPECT_EQ(second->documentsObject(), docs.get());
  // As loaded: an unchanged save logs nothing.
  const auto* id = second->TOVProperties().Item(QStringLiteral("Id"));
  EXPECT_EQ(id->BeforeValue(), id->Value());
  second->setName(QStringLiteral("Renamed"));
  EXPECT_EQ(com::textOf(*docs->listedValues(2, keys)[1]), QStringLiteral("Renamed"));

  const QVariantList all = docs->NewEnum();
  ASSERT_EQ(all.size(), 2);
  // The enumeration counts from 0, so its entry 1 is the document at position 2, the same object
  // and not a copy.
  EXPECT_EQ(com::toObject(all[1]), second);
  // The number is noted before the removal, as it is needed afterwards to show that the key is
  // gone too.
  const std::int32_t firstSeq = docs->at(1)->SeqNumber();
  docs->Remove(1);
  EXPECT_EQ(docs->Count(), 1);
  // The remaining document moves from position 2 to 1, stays the same object and is still found by
  // its number.
  EXPECT_EQ(docs->at(1), second);
  EXPECT_EQ(docs->find(second->SeqNumber()), second);
  EXPECT_EQ(servertest::codeOf([&] { docs->find(firstSeq); }), 5);
}

// The held rows are read where the view's recordset holds them: what its caller then does with
// the recordset (a sort, a close) changes neither the listed values nor the objects made later.
TEST_P(DocumentsCase, ListedRowsOutliveWhatTheCallerDoesWithTheRecordset) {
  for (const QString sort : {QString(), QStringLiteral("Name DESC")}) {
    SCOPED_TRACE(sort.toStdString());
    auto rs = docs->View(draft.get(), true, sort);
    ASSERT_TRUE(rs);
    ASSERT_EQ(docs->Count(), 2);
    const QStringList keys{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("DocumentType")};
    const auto first = docs->listedValues(1, keys), second = docs->listedValues(2, keys);
    // Reorders the caller's recordset only; position 1 of the list must keep its row.
    rs->setSort(QStringLiteral("Id DESC"));
    rs->MoveFirst();
    EXPECT_EQ(docs->listedValues(1, keys), first);
    rs->Close();
    EXPECT_EQ(docs->listedValues(2, keys), second);
    // The second row was never reached before the close, so this object is made from the held
    // values with the recordset already closed.
    TOVCDocument::Document* made = docs->at(2);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Id(), com::textOf(*second[0]));
    EXPECT_EQ(made->Name(), com::textOf(*second[1]));
    EXPECT_EQ(docs->find(made->SeqNumber()), made);
  }
}

TEST_P(DocumentsCase, ListedRowsKnowTheirValidityFromTheirLoad) {
  auto valid = entry(QStringLiteral("TOVCDocument.ApplicationValid"));
  docs->View(valid.get());
  ASSERT_EQ(docs->Count(), 1);
  // The date is changed between the listing and the first at(), so the object is made after the
  // change and still has to carry the validity found at the listing.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"),
       {QDateTime::currentDateTime().addDays(30), v1});
  EXPECT_EQ(docs->at(1)->Stage(), 3);  // as the list found it, without asking again per row
  EXPECT_EQ(load(v1)->Stage(), 2);     // a row read on its own asks the server
}

// A view that gives one record number twice fails with the collection's duplicate-key error;
// the objects of the rows before the repeated one stay, in either order of the rows.
TEST_P(DocumentsCase, ARecordNumberListedTwiceRaisesAndKeepsTheRowsBeforeIt) {
  const std::int32_t f = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                                            {{"Folder", 0}, {"Name", QStringLiteral("Twice")}, {"FolderType", 0}});
  for (const char* id : {"A", "B", "C"}) addRow(f, QString::fromLatin1(id), 1, 1, 1);
  const struct {
    const char* order;
    QStringList kept;
  } cases[] = {{"ASC", {"A", "B"}}, {"DESC", {"C", "B"}}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    // The second SELECT gives B once more. Ascending, the rows are A, B, B, C and the error comes
    // at the second B, leaving A and B; descending they are C, B, B, A and leave C and B.
    auto app = moduleWith(QStringLiteral("Test_Twice%1").arg(n++),
                          QStringLiteral("SELECT * FROM TOVDocument WHERE Folder = :Number UNION ALL SELECT * FROM TOVDocument "
                                         "WHERE Folder = :Number AND Id = 'B' ORDER BY SeqNumber %1")
                              .arg(QLatin1String(c.order)),
                          QStringLiteral("Number"), QString());
    docs->setFolder(f);
    // A failed View() leaves a partly filled list, so a count above 0 is no sign that the listing
    // succeeded.
    EXPECT_EQ(servertest::codeOf([&] { docs->View(app.get()); }), 457);
    QStringList ids;
    for (int i = 1; i <= docs->Count(); ++i) ids << docs->at(i)->Id();
    EXPECT_EQ(ids, c.kept);
    EXPECT_EQ(docs->find(docs->at(1)->SeqNumber()), docs->at(1));
  }
}

TEST_P(DocumentsCase, AViewWithoutAQueryListsNothing) {
  // Fills the list first, so the count of 0 further down shows that a view without a query also
  // clears what was listed before.
  docs->View(draft.get());
  ASSERT_GT(docs->Count(), 0);
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = ''"));
  // draft still holds the views it read in SetUp(); only a new entry object sees the changed row.
  auto app = com::createAs<TOVCDocument::ApplicationDraft>(QStringLiteral("TOVCDocument.ApplicationDraft"), session());
  app->Views();
  EXPECT_FALSE(docs->View(app.get()));
  EXPECT_EQ(docs->Count(), 0);
  EXPECT_FALSE(docs->Search(app.get(), QStringLiteral("D1")));
}

TEST_P(DocumentsCase, TheHistoryListsEveryVersionAndIssue) {
  ado::Recordset rs = docs->ViewHistory(v1);
  EXPECT_EQ(docs->Count(), 3);
  // Unlike View(), the history hands back its recordset standing on a row even though the list has
  // been built.
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(docs->find(v1)->Image(), 56);  // the valid row, whatever the view
  EXPECT_EQ(docs->find(v2i2)->Image(), 54);
  auto none = docs->ViewHistory(999999);
  EXPECT_EQ(docs->Count(), 0);
  auto d = load(v1);
  // Both calls return the same collection, so a history listed through one is there for the next.
  EXPECT_EQ(&d->DocumentHistory(), &d->DocumentHistory());
}

TEST_P(DocumentsCase, AddRefusesAnIdHeldExactlyAndNumbersAnEmptyOne) {
  docs->View(draft.get());
  // The refusal looks at the listed documents, so the view has to be loaded first. It compares
  // exactly: "d1" passes beside "D1".
  EXPECT_EQ(servertest::codeOf([&] { docs->add(QStringLiteral("D1")); }), 1008);
  auto lower = docs->add(QStringLiteral("d1"), QStringLiteral("Other case"));
  EXPECT_EQ(lower->Id(), QStringLiteral("d1"));
  EXPECT_EQ(lower->SeqNumber(), 0);
  EXPECT_EQ(lower->Issue(), 1);
  EXPECT_EQ(lower->Folder(), folder);
  // add() only hands the new document to its caller; the list still holds the two rows of the
  // view.
  EXPECT_EQ(docs->Count(), 2);
  // An empty Id becomes the highest record number plus one: with 6 as the highest, the Id is "7".
  const std::int32_t next = servertest::scalar(cs(), QStringLiteral("SELECT MAX(SeqNumber) FROM TOVDocument")).toInt() + 1;
  EXPECT_EQ(docs->add()->Id(), QString::number(next));

  TOVCDocument::Documents reg(session());
  reg.setFolder(regFolder);
  EXPECT_EQ(reg.add(QStringLiteral("F2"), {}, 7, 0, 1)->Version(), 1);  // an empty collection: version 1
}

TEST_P(DocumentsCase, AFetchedRowHoldsItsValuesAsLoaded) {
  auto d = docs->findObject(v1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Id(), QStringLiteral("D1"));
  // As loaded, so that saving it unchanged logs no change.
  EXPECT_EQ(com::textOf(d->TOVProperties().Item(QStringLiteral("Id"))->BeforeValue()), QStringLiteral("D1"));
  // An unknown number gives a null pointer and no error, and as the next check shows, fetching a
  // document leaves the list alone.
  EXPECT_EQ(docs->findObject(999999), nullptr);
  EXPECT_EQ(docs->Count(), 0);
}

SORVANI_INSTANTIATE_ENGINES(DocumentsCase);

}  // namespace
