// Read marks, favourites, links, the stored copy of a file and the approver mails' texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "client/TOVCDocument/tests/docfixture.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;

// Checks what a user's actions leave in the mark, favourite and log tables, and what an object
// returns as link, file name or mail text. The tests work on the rows of the document fixture;
// marks() counts the current user's read marks on one row, so it shows both a missing and a
// doubled mark.
class Reading : public DocumentTest {
 protected:
  std::int32_t marks(std::int32_t row) {
    return count(QStringLiteral("TOVDocumentUser WHERE Document = ? AND TOVUser = ?"), {row, userNumber()});
  }
};

TEST_P(Reading, OnlyApprovedRowsAreMarked) {
  auto d = load(v2i1);
  d->MarkAsRead();
  EXPECT_EQ(marks(v2i1), 0);
  EXPECT_EQ(servertest::codeOf([&] { d->MarkAsUnRead(); }), 1019);
  EXPECT_EQ(servertest::codeOf([&] { load(historic)->MarkAsUnRead(); }), 1019);

  auto valid = load(v1);
  valid->MarkAsRead();
  // Marking again with true adds no second mark but is logged under its own number, 18 instead of
  // 11.
  valid->MarkAsRead(true);
  EXPECT_EQ(marks(v1), 1);
  EXPECT_EQ(servertest::logRows(cs(), 11), 1);
  EXPECT_EQ(servertest::logRows(cs(), 18), 1);
  valid->MarkAsUnRead();
  EXPECT_EQ(marks(v1), 0);
}

TEST_P(Reading, AFavouriteBelongsToTheWholeDocument) {
  auto d = load(v2i2);
  d->AddToFavorites();
  // The repeated call must not add a second row.
  d->AddToFavorites();
  d->AddVersion();
  EXPECT_EQ(count(QStringLiteral("TOVMyFavorites WHERE Document = ? AND TOVUser = ?"), {v1, userNumber()}), 1);
  // The favourite was added through v2i2 but is stored under v1, so removing it through v1 clears
  // it.
  load(v1)->RemoveFromFavorites();
  EXPECT_EQ(count(QStringLiteral("TOVMyFavorites")), 0);
}

TEST_P(Reading, ALinkNamesTheDocumentOfARow) {
  auto d = load(v1);
  EXPECT_EQ(d->CreateDocumentLink(v2i2), QStringLiteral("DOCLINK=%1").arg(v1));
  // A row number that does not exist gives document 0, not an error.
  EXPECT_EQ(d->CreateDocumentLink(999999), QStringLiteral("DOCLINK=0"));
  EXPECT_EQ(d->DocumentPropertiesFile(), QStringLiteral("TOVProperties%1.txt").arg(v1));
}

TEST_P(Reading, TheValidRowsStoredFileIsRestored) {
  const QString documents = db().dir().file(QStringLiteral("docs"));
  QDir().mkpath(documents);
  draft->setDocumentPath(documents);
  // The row gets its file name and content before load(), so the object reads them.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET DocumentFile = ?, DocumentObject = ? WHERE SeqNumber = ?"),
       {QStringLiteral("TOV%1.txt").arg(v1), QByteArray("stored copy"), v1});
  auto d = load(v1);
  // The restore is meant for a valid row, so the test stops here if the stage is not 3.
  ASSERT_EQ(d->Stage(), 3);
  d->UpdateAttachment();
  QFile f(documents + QStringLiteral("/TOV%1.txt").arg(v1));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("stored copy"));
}

TEST_P(Reading, MailTextsFollowTheDocumentTypeAndTheLanguage) {
  const struct {
    int language, type;
    const char* start;
  } cases[] = {{5000, 0, "Hello %1. <br><br> The following document in Sorvani awaits your approval"},
               {5000, 1, "Hello %1. <br><br> The following registration folder in Sorvani awaits your approval"},
               {0, 0, "Hej %1. <br><br> Følgende dokument i Sorvani afventer din godkendelse"},
               {0, 2, "Hej %1. <br><br> Følgende registreringsmappe i Sorvani afventer din godkendelse"}};
  auto d = load(v1);
  for (const auto& c : cases) {
    // The language is set on draft yet shows in the text of d, as both use the same settings.
    draft->setLanguageId(static_cast<std::int16_t>(c.language));
    d->setDocumentType(c.type);
    EXPECT_TRUE(d->NotificationString().startsWith(QString::fromUtf8(c.start))) << d->NotificationString().toStdString();
  }
  EXPECT_EQ(d->ChangesString(), client::errorText(d->values(), 1364));
}

SORVANI_INSTANTIATE_ENGINES(Reading);

}  // namespace
