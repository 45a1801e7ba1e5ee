// The list views server on both engines: a user's own views merged with the templates by name,
// the limits, and the save of one view row with its two refusals.
#include <QObject>
#include <gtest/gtest.h>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSView/view.h"
#include "server/TOVSView/views.h"
#include "server/common/template/testing/datafixture.h"

namespace {

// Checks how view lists are merged and limited, and how a single view is saved, against a fresh
// settings database for each engine. The fixture empties the view tables, the cases insert their
// own rows, and the lists returned by View are compared by caption, so order counts as well as
// content. The save case works on one client object throughout, because each step depends on the
// number and date the first save left in it.
constexpr int kModule = 17;
constexpr int kUser = 7;
// Rows owned by user 1 act as the templates offered to other users, so kUser must be a different
// number.
constexpr int kTemplates = 1;

class Views : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be tested for here
    // before the database is used.
    if (IsSkipped()) return;
    servertest::createDatabase(schema::Kind::Appl, connectionString());
    // The cases build their own views: the shipped template views are taken away.
    ado::Connection(connectionString()).Execute(QStringLiteral("DELETE FROM TOVViewField"));
    // The save case also relies on this empty table: it expects a count of 0 at its end.
    ado::Connection(connectionString()).Execute(QStringLiteral("DELETE FROM TOVView"));
    views_.setConnectionString(connectionString());
  }

  // The name is a QVariant so that a case can store Null, which the merge treats differently from
  // a text.
  void addView(int owner, int position, const QVariant& name, const QString& caption, bool viewer = false,
               int module = kModule) {
    servertest::insert(connectionString(), QStringLiteral("TOVView"),
                       {{"ProgramFolder", module}, {"TOVUser", owner}, {"ViewPosition", position}, {"Name", name},
                        {"Caption", caption}, {"Viewer", viewer}, {"ObjectSQL", QStringLiteral("View_DraftDoc")}});
  }
  // The number serves as position, name and caption: prefix "own " with n = 3 gives "own 1" to
  // "own 3". Different prefixes keep own views from hiding templates.
  void addViews(int owner, const QString& prefix, int n) {
    for (int i = 1; i <= n; ++i) addView(owner, i, prefix + QString::number(i), prefix + QString::number(i));
  }

  // The captions of the result, in order.
  static QStringList captions(ado::Recordset rs) {
    QStringList out;
    // In ADO, MoveFirst on an empty recordset is an error, so an empty result returns before the
    // loop.
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("Caption")).toString();
    return out;
  }

  TOVSView::Views views_;
};

// Ten rows go in and six come out. The second "Mine" and the template "Common" fall to a name
// already taken, "Web" is a viewer row, and "Elsewhere" belongs to module 19.
TEST_P(Views, OwnViewsComeFirstThenTheTemplatesWhoseNamesAreNotTaken) {
  addView(kUser, 1, QStringLiteral("Mine"), QStringLiteral("own Mine"));
  addView(kUser, 2, QStringLiteral("Common"), QStringLiteral("own Common"));
  addView(kUser, 3, QStringLiteral("common"), QStringLiteral("own common"));  // letter case counts
  addView(kUser, 4, QStringLiteral("Mine"), QStringLiteral("own Mine again"));
  // Null names never clash: this row and the nameless template both stay in the list.
  addView(kUser, 5, QVariant(), QStringLiteral("own nameless"));
  addView(kTemplates, 1, QStringLiteral("Common"), QStringLiteral("template Common"));
  addView(kTemplates, 2, QStringLiteral("All"), QStringLiteral("template All"));
  addView(kTemplates, 3, QVariant(), QStringLiteral("template nameless"));
  addView(kTemplates, 4, QStringLiteral("Web"), QStringLiteral("template Web"), true);
  addView(kTemplates, 5, QStringLiteral("Elsewhere"), QStringLiteral("template of another module"), false, 19);

  EXPECT_EQ(captions(views_.View(kModule, kUser, false)),
            (QStringList{"own Mine", "own Common", "own common", "own nameless", "template All", "template nameless"}));
  // The templates asked for their own owner appear once each.
  EXPECT_EQ(captions(views_.View(kModule, kTemplates, false)),
            (QStringList{"template Common", "template All", "template nameless"}));
}

// A limit of 3 gives three own views plus three templates, not three in all, and 0 means no limit:
// 5 + 5 = 10. With the third argument true the limit of 3 is ignored and the viewer row joins in,
// giving 11.
TEST_P(Views, TheLimitHoldsForEachKindOfViewAndNotForRegistrationViews) {
  addViews(kUser, QStringLiteral("own "), 5);
  addViews(kTemplates, QStringLiteral("template "), 5);
  addView(kTemplates, 6, QStringLiteral("Web"), QStringLiteral("web"), true);
  EXPECT_EQ(captions(views_.View(kModule, kUser, false, 3)),
            (QStringList{"own 1", "own 2", "own 3", "template 1", "template 2", "template 3"}));
  EXPECT_EQ(captions(views_.View(kModule, kUser, false, 0)).size(), 10);
  const QStringList registration = captions(views_.View(kModule, kUser, true, 3));
  EXPECT_EQ(registration.size(), 11);
  EXPECT_TRUE(registration.contains(QStringLiteral("web")));
}

TEST_P(Views, WithoutViewsTheResultHasItsTenFieldsAndNoRow) {
  const ado::Recordset rs = views_.View(kModule, kUser, false);
  EXPECT_EQ(rs.RecordCount(), 0);
  const QStringList names{"SeqNumber",  "Caption",       "Name",       "Description", "ViewPosition",
                          "ObjectSQL",  "FilterApplied", "AllObjects", "Parameter1",  "Parameter2"};
  // Asserted rather than expected, because the loop below indexes the fields by the length of
  // names.
  ASSERT_EQ(rs.Fields().Count(), names.size());
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(rs.Fields().Item(i).Name(), names[i]);
  // Fields count from 0, so 4 is ViewPosition and 5 is ObjectSQL.
  EXPECT_EQ(rs.Fields().Item(4).Type(), ado::adTinyInt);
  EXPECT_EQ(rs.Fields().Item(5).DefinedSize(), 250);
}

TEST_P(Views, SavingAViewRowChecksThatNobodyChangedIt) {
  TOVSView::View view;
  view.setAppConnectionString(connectionString());
  QObject o;
  // Number 0 with a Null date stands for a view not stored yet; Save inserts it and writes the new
  // number and date back into o.
  o.setProperty("SeqNumber", 0);
  o.setProperty("Modified", com::Null());
  o.setProperty("Name", QStringLiteral("Saved"));
  o.setProperty("Folder", 3);
  view.Save(&o);
  const int seq = o.property("SeqNumber").toInt();
  ASSERT_GT(seq, 0);
  // The date in o must equal the stored one, since the next save compares them to detect another
  // writer.
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT Modified FROM TOVView WHERE SeqNumber = ?"), {seq})
                .toDateTime(),
            o.property("Modified").toDateTime());

  // Another writer changed it since: 56, and nothing is written.
  servertest::scalar(connectionString(), QStringLiteral("UPDATE TOVView SET Modified = ? WHERE SeqNumber = ?"),
                     {QDateTime(QDate(2001, 1, 1), QTime(0, 0)), seq});
  // o still carries the date of its first save while the row now says 2001, and this mismatch is
  // what raises 56.
  o.setProperty("Name", QStringLiteral("Lost"));
  try {
    view.Save(&o);
    FAIL() << "a changed view was saved over";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 56);
  }
  // The name is still "Saved", which shows that the refusal came before any write.
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT Name FROM TOVView WHERE SeqNumber = ?"), {seq})
                .toString(),
            QStringLiteral("Saved"));

  // Deleted since: 55.
  servertest::scalar(connectionString(), QStringLiteral("DELETE FROM TOVView WHERE SeqNumber = ?"), {seq});
  // The number in o is positive but its row is gone, so the save must report 55 and not fall back
  // to an insert.
  try {
    view.Save(&o);
    FAIL() << "a deleted view was saved";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 55);
  }
  // A count of 0 proves that the refused save did not bring the row back.
  EXPECT_EQ(servertest::count(connectionString(), QStringLiteral("TOVView")), 0);
}

// TEST_P cases run only once instantiated; this supplies the engines as their parameter.
SORVANI_INSTANTIATE_ENGINES(Views);

}  // namespace
