// The field list of the field pickers on field rows of a new installation's data database: the
// type icons, the packed tags and the description document as the RTF reader shows it.
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Source/Main/grid/fielddescription.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace {

TEST(FieldDescription, RowsTagsAndTheDescriptionDocument) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  ado::Connection c(TOV::logOn().ConnectionString);
  // Each row stands for one case: a text field with memo, an array of length 4, and a field with
  // neither. The checks below take them as items 0, 1 and 2, so the order by SeqNumber must match
  // the order of insertion.
  c.Execute(QStringLiteral("INSERT INTO TOVField (Folder, Name, Caption, Description, FieldType, SystemField, Enabled, Required, "
                           "Size, Memo, FileUpload, Array, ArrayLength, AlignInRows, Alignment) VALUES "
                           "(1, 'Remark', 'Remark', 'Notes {in braces} \\ caf\u00e9', 1, 0, 1, 0, NULL, 1, 0, 0, NULL, 0, 0), "
                           "(3, 'Readings', NULL, NULL, 3, 0, 1, 1, 8, 0, 0, 1, 4, 1, 1), "
                           "(6, 'Checked', 'Checked', NULL, 6, 1, 1, 0, NULL, 0, 0, 0, NULL, 0, 2)"));
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVField WHERE Name IN ('Remark', 'Readings', 'Checked') ORDER BY SeqNumber"), c,
          ado::adOpenStatic, ado::adLockReadOnly);
  QTreeWidget list;
  list.setColumnCount(3);
  // Takes the open recordset and leaves it closed, which the last check of the test confirms; a
  // caller cannot go on reading from it.
  GPROC::gprocFieldDescriptionRTF(&list, rs);
  ASSERT_EQ(list.topLevelItemCount(), 3);
  // Column 0 carries the description as RTF in its user data. Reading it back through rtf::read
  // compares the text a user would see, one paragraph per line, so changes in the markup alone do
  // not break the test.
  const auto described = [&](int row) {
    QTextDocument doc;
    rtf::read(list.topLevelItem(row)->data(0, Qt::UserRole).toString().toLatin1(), doc);
    return doc.toPlainText().split(u'\n');
  };

  // A text field: its size reads 0 when empty, the description keeps its braces and accents.
  QTreeWidgetItem* text = list.topLevelItem(0);
  EXPECT_EQ(text->text(0), QStringLiteral("Remark"));
  EXPECT_EQ(text->text(2), QStringLiteral("No"));
  // Only the start is compared, because more follows the fourth mark here; the array's packed tag
  // ends there and is compared whole.
  EXPECT_TRUE(text->data(2, Qt::UserRole).toString().startsWith(QStringLiteral("0#0#1#0#")));
  const QStringList lines = described(0);
  EXPECT_EQ(lines.value(0), QStringLiteral("Type: String"));
  EXPECT_EQ(lines.value(1), QString::fromUtf8("Description: Notes {in braces} \\ caf\u00e9"));
  // The filter returns each line that holds the word, so equality with a list of one also proves
  // that a field that is no array has no second alignment line.
  EXPECT_EQ(lines.filter(QStringLiteral("Alignment")), QStringList{QStringLiteral("Alignment: Left")});
  EXPECT_TRUE(lines.contains(QStringLiteral("Size: 0")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Memo: True")));
  EXPECT_TRUE(lines.filter(QStringLiteral("Length")).isEmpty());

  // An array: its length and two alignment lines.
  QTreeWidgetItem* array = list.topLevelItem(1);
  EXPECT_EQ(array->text(1), QString());
  EXPECT_EQ(array->text(2), QStringLiteral("Yes"));
  // 8, 1 and 4 are the Size, Array and ArrayLength of the inserted row.
  EXPECT_EQ(array->data(2, Qt::UserRole).toString(), QStringLiteral("8#1#4#0#"));
  const QStringList arrayLines = described(1);
  EXPECT_EQ(arrayLines.value(0), QStringLiteral("Type: Decimal"));
  EXPECT_TRUE(arrayLines.contains(QStringLiteral("Length: 4")));
  // The first line comes from AlignInRows = 1, the second from Alignment = 1, in this order.
  EXPECT_EQ(arrayLines.filter(QStringLiteral("Alignment")),
            (QStringList{QStringLiteral("Alignment: Display vertically (rows)"), QStringLiteral("Alignment: Right")}));
  // The size of 8 is kept in the packed tag but not shown in the description of this field.
  EXPECT_TRUE(arrayLines.filter(QStringLiteral("Size")).isEmpty());
  EXPECT_TRUE(list.topLevelItem(2)->data(1, Qt::UserRole).toString().endsWith(QStringLiteral(",6")));
  EXPECT_EQ(rs.State(), ado::adStateClosed);
}

}  // namespace
