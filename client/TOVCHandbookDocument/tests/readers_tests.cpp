// The required-reading component: one item per document row and reader under its two-part key,
// Find by the entry's number, the readers' text and read dates, a list with a column of its own,
// the switches that change nothing, and a delete that takes the entry for every reader.
#include <gtest/gtest.h>

#include "client/TOVCHandbookDocument/tests/handbookfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "server/common/template/testing/datafixture.h"

namespace {

class HandbookReaders : public handbooktest::HandbookTest {
 protected:
  std::unique_ptr<TOVCHandbookUser::HandbookUsers> listed(std::int32_t handbook) {
    auto list = readers(handbook);
    list->View(userApp.get());
    return list;
  }
};

TEST_P(HandbookReaders, EachReaderOfADocumentIsAnItemUnderTheRowAndTheReader) {
  auto list = listed(middle);
  ASSERT_EQ(list->Count(), 9);  // three documents, three readers
  for (std::int32_t reader : {readerA, readerB, readerC}) {
    const QString key = QStringLiteral("Key%1,%2").arg(document.valid).arg(reader);
    auto* item = static_cast<TOVCHandbookUser::HandbookUser*>(list->CollectionBase::Item(key));
    ASSERT_NE(item, nullptr) << key.toStdString();
    EXPECT_EQ(item->Document(), document.historic);
  }
  // Find by the entry's number: the first reader's row of that entry, in list order.
  auto* first = list->at(1);
  auto* found = list->find(first->SeqNumber());
  EXPECT_EQ(found, first);
  EXPECT_EQ(found->bag().number(QStringLiteral("UserSeqNumber")), readerA);
  EXPECT_EQ(numberOf([&] { list->Find(99999); }), 5);
  EXPECT_EQ(com::toObject(com::call(list.get(), u"Find", {first->SeqNumber()})), first);

  EXPECT_EQ(found->ToString(), QStringLiteral("QM-01 - Document QM-01 - 2 - 0"));
  EXPECT_EQ(found->ReadDate(), kStamp);
  auto* unread = static_cast<TOVCHandbookUser::HandbookUser*>(
      list->CollectionBase::Item(QStringLiteral("Key%1,%2").arg(document.valid).arg(readerC)));
  EXPECT_EQ(numberOf([&] { unread->ReadDate(); }), 94);
  EXPECT_TRUE(com::isNull(unread->bag().value(QStringLiteral("ReadDate"))));
  EXPECT_EQ(found->ObjectId(), 52);
}

TEST_P(HandbookReaders, AListWithAColumnTheStatusHasNotIsRaised) {
  userApp->setCurrentView(2);
  auto list = readers(middle);
  EXPECT_EQ(numberOf([&] { list->View(userApp.get()); }), 91);  // the field the bag has not
  EXPECT_EQ(list->Count(), 0);
  userApp->setCurrentView(1);
  const auto rows = list->View(userApp.get(), false);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->RecordCount(), 9);
  EXPECT_EQ(list->Count(), 0);  // not built
}

TEST_P(HandbookReaders, TheSwitchesChangeNothingAndADeleteTakesTheEntryForEveryReader) {
  userApp->setMailReaders(true);
  userApp->setNotifyReaders(true);
  TOVCHandbookUser::Folders folders(session());
  auto book = folders.findFolder(middle);
  book->setShowOnlyThisRelation(3);
  book->setProgramFolder(22);
  EXPECT_EQ(book->ObjectId(), 51);
  EXPECT_TRUE(book->NotificationString().contains(QStringLiteral("%1")));
  EXPECT_EQ(numberOf([&] { book->Delete(); }), 1007);  // the plain code, whatever ProgramFolder holds

  auto list = listed(middle);
  ASSERT_EQ(list->Count(), 9);
  list->at(1)->Delete();
  EXPECT_EQ(listed(middle)->Count(), 6);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookUser"), QStringLiteral("Folder = ?"), {middle}), 3);
}

SORVANI_INSTANTIATE_ENGINES(HandbookReaders);

}  // namespace
