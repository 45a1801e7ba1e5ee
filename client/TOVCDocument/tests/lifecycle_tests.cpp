// A document's life cycle: the refusals that run before any server call, with their codes and
// sources, the rules read from the stored rows, and one document from draft to deleted.
#include <gtest/gtest.h>

#include <functional>

#include "client/TOVCDocument/tests/docfixture.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;
using TOVCDocument::Document;

class Lifecycle : public DocumentTest {
 protected:
  // What a refused call must leave alone: the rows and the log.
  QString state() {
    return servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toString() + u'/' +
           servertest::scalar(cs(), QStringLiteral("SELECT SUM(Stage * 10 + Status) FROM TOVDocument")).toString() +
           u'/' + servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVLog")).toString();
  }
};

TEST_P(Lifecycle, RefusalsComeInOrderWithTheirSourcesAndCallNoServer) {
  // a second document: versions 1 and 2 approved, 3 and 4 drafts
  const std::int32_t e1 = addRow(folder, QStringLiteral("E1"), 1, 0, 2);
  const std::int32_t e2 = addRow(folder, QStringLiteral("E1"), 2, 0, 2, 0, e1);
  addRow(folder, QStringLiteral("E1"), 3, 1, 1, 0, e1, {});
  const std::int32_t e4 = addRow(folder, QStringLiteral("E1"), 4, 1, 1, 0, e1, {});
  const std::int32_t lone = addRow(folder, QStringLiteral("L1"), 1, 1, 1, 0, 0, {});
  const std::function<void(Document&)> inApproval = [](Document& d) { d.setStatus(3); };
  const std::function<void(Document&)> none = [](Document&) {};
  const std::function<void(Document&)> approve = [](Document& d) { d.Approve(); };
  const std::function<void(Document&)> approvedOnly = [](Document& d) { d.setApproved(QDateTime::currentDateTime()); };
  const struct {
    const char* what;
    std::int32_t row;
    std::function<void(Document&)> setup;
    bool advanced;
    std::function<void(Document&)> call;
    std::int32_t code;
    const char* source;
  } cases[] = {
      {"sent again, no dates", v2i1, inApproval, false, std::mem_fn(&Document::SendToApproval), 1049, nullptr},
      {"send without approval date", v2i1, none, false, std::mem_fn(&Document::SendToApproval), 1054, nullptr},
      {"send without valid-from", v2i1, approvedOnly, false, std::mem_fn(&Document::SendToApproval), 1055, nullptr},
      {"approve over a lower draft", e4, none, false, approve, 1021, nullptr},
      {"approve without approval date", v2i1, none, false, approve, 1022, nullptr},
      {"approve without valid-from", v2i1, approvedOnly, false, approve, 1023, nullptr},
      {"the last version", lone, none, false, std::mem_fn(&Document::DeleteVersion), 1012, nullptr},
      {"not the latest version", v1, none, false, std::mem_fn(&Document::DeleteVersion), 1013, nullptr},
      {"the last issue", lone, none, false, std::mem_fn(&Document::DeleteIssue), 1014, "DeleteIssue"},
      {"not the latest issue", v2i1, none, false, std::mem_fn(&Document::DeleteIssue), 1015, "DeleteIssue"},
      {"file of an approved row", v1, none, false, std::mem_fn(&Document::DocDelete), 1016, nullptr},
      {"a draft to historic", v2i1, none, false, std::mem_fn(&Document::SendToHist), 1017, nullptr},
      {"a newer approved version first", e2, none, false, std::mem_fn(&Document::SendToHist), 1018, nullptr},
      {"issue while in approval", v2i1, inApproval, true, std::mem_fn(&Document::AddIssue), 1056, "AddIssue"},
      {"version while in approval", e4, inApproval, true, std::mem_fn(&Document::DeleteVersion), 1056, "DeleteVersion"},
      {"issue delete in approval", v2i2, inApproval, true, std::mem_fn(&Document::DeleteIssue), 1056, "DeleteIssue"},
      {"file delete in approval", v2i1, inApproval, true, std::mem_fn(&Document::DocDelete), 1056, "DocDelete"},
      {"delete in approval", v2i1, inApproval, true, std::mem_fn(&Document::Delete), 1056, "Delete"},
  };
  const QString before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    draft->setAdvancedApproval(c.advanced);
    auto d = load(c.row);
    c.setup(*d);
    try {
      c.call(*d);
      ADD_FAILURE() << "not refused";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vbObjectError + c.code);
      EXPECT_EQ(e.description(), client::errorText(d->values(), c.code));
      EXPECT_EQ(e.source(), c.source ? QString::fromLatin1(c.source) : QStringLiteral("TOVCDocument"));
    }
    EXPECT_EQ(state(), before);
  }
  EXPECT_EQ(load(e1)->CheckDocumentEditable(), QString());
}

TEST_P(Lifecycle, AFailedApprovalNamesTheServersError) {
  auto d = load(v2i2);
  d->setApproved(past());
  d->setValidFrom(past());
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2025, 2, 2), QTime(9, 0)), v2i2});
  try {
    d->Approve();
    FAIL() << "a stale approval went through";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1006);
    EXPECT_TRUE(e.description().startsWith(
        QStringLiteral("The Object was changed since you edited it! Your changes will not be saved. (")));
    EXPECT_TRUE(e.description().endsWith(u')'));
  }
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {v2i2}).toInt(), 1);
}

TEST_P(Lifecycle, ADocumentFromDraftToDeleted) {
  auto d = docs->add(QStringLiteral("R1"), QStringLiteral("Run"));
  d->setApproved(past());
  d->setValidFrom(past());
  d->Save();
  d->SendToApproval();
  EXPECT_EQ(d->Status(), 3);
  d->Approve();
  EXPECT_EQ(d->Stage(), 3);
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2 AND Stage = 1"), {d->SeqNumber()}), 1);
  auto valid = load(d->SeqNumber());
  valid->SendToHist();
  EXPECT_EQ(valid->Stage(), 4);
  valid->Delete();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber = ?"), {d->SeqNumber()}), 0);
  for (const int operation : {22, 3, 13, 9}) EXPECT_EQ(servertest::logRows(cs(), operation), 1) << operation;
}

TEST_P(Lifecycle, VersionsAndIssuesAreAddedAndRemoved) {
  auto issue = load(v2i2);
  issue->AddIssue();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2"), {v1}), 3);
  load(v2i2)->AddVersion();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 3"), {v1}), 1);
  const std::int32_t v3 = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Version = 3"), {v1}).toInt();
  load(v3)->DeleteVersion();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 3"), {v1}), 0);
  const std::int32_t i3 = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Issue = 3"), {v1}).toInt();
  load(i3)->DeleteIssue();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2"), {v1}), 2);
}

SORVANI_INSTANTIATE_ENGINES(Lifecycle);

}  // namespace
