// The import dialog of a registration folder over an export file and the installation's data
// database: the colours of the export fields, the import button they block, and the rename of
// a blocking field (refused names, and an array field renamed with all its elements).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/lists/frmimportregistrationfolder.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "server/TOVSDocument/exportfile.h"

using desktoptest::Installation;

namespace {

struct FieldRow {
  const char* name;
  int type;
  int size;
  bool array;
  int arrayLength;
  const char* description;
};

// The field and, for an array, its further elements named by their index.
void addField(const QString& connectionString, const FieldRow& f) {
  ado::Connection c(connectionString);
  const std::int32_t first = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVField (Name, Caption, FieldType, Size, Array, "
                                                            "ArrayIndex, ArrayLength, Description) VALUES (?, ?, ?, ?, ?, 1, ?, ?) "
                                                            "RETURNING SeqNumber"),
                                             {QLatin1String(f.name), QLatin1String(f.name), f.type, f.size, f.array,
                                              f.arrayLength, QLatin1String(f.description)})
                                 .toInt();
  for (int i = 2; f.array && i <= f.arrayLength; ++i)
    c.Execute(QStringLiteral("INSERT INTO TOVField (Name, FieldType, Size, Array, ArrayIndex, ArrayLength, Parent) "
                             "VALUES (?, ?, ?, 1, ?, ?, ?)"),
              {QLatin1String(f.name) + QString::number(i), f.type, f.size, i, f.arrayLength, first});
}

QColor colourOf(QTreeWidget* list, const QString& name) {
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i)->foreground(0).color();
  return {};
}

QTreeWidgetItem* lineOf(QTreeWidget* list, const QString& name) {
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i);
  return nullptr;
}

class ImportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    dialog_ = std::make_unique<lists::frmImportRegistrationFolder>();
    exportFile_ = fixture::sqliteConnectionString(dir_.file(QStringLiteral("claims.xpo")));
    TOVSDocument::exportfile::prepareForExport(exportFile_);
    for (const FieldRow& f : {FieldRow{"Amount", 2, 0, false, 1, ""}, FieldRow{"Remark", 1, 50, false, 1, "Free text"},
                              FieldRow{"Grade", 1, 10, false, 1, ""}, FieldRow{"Place", 1, 20, false, 1, "Where"}})
      addField(TOV::logOn().ConnectionString, f);
    // Amount: a text array where the database holds a number; Remark the same field; Grade
    // longer; Place another description; Colour unknown to the database.
    for (const FieldRow& f : {FieldRow{"Amount", 1, 20, true, 3, ""}, FieldRow{"Remark", 1, 50, false, 1, "Free text"},
                              FieldRow{"Grade", 1, 30, false, 1, ""}, FieldRow{"Place", 1, 20, false, 1, "Which site"},
                              FieldRow{"Colour", 5, 0, false, 1, ""}})
      addField(exportFile_, f);
    // The document component's entry object gives its objects the session's databases.
    application_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCDocument::Folders::kProgId));
    dialog_->Folder = folders.owned(folders.call(members::folders::FindFolder, {2}));
    dialog_->ConnectionString = exportFile_;
    dialog_->show();
    QApplication::processEvents();
  }

  static void clickLine(QTreeWidget* list, const QString& name) {
    QTreeWidgetItem* line = lineOf(list, name);
    ASSERT_NE(line, nullptr) << name.toStdString();
    list->scrollToItem(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
  }

  QPushButton* button(const char* name) { return dialog_->findChild<QPushButton*>(QLatin1String(name)); }

  // Renames the export field through the rename window; the messages it shows, trimmed.
  QStringList rename(const QString& field, const QStringList& tries) {
    QStringList messages;
    clickLine(dialog_->list(0), field);
    desktoptest::onModal(QStringLiteral("frmChangeFieldName"), [&](QWidget* w) {
      EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtOldName"))->text(), field);
      for (const QString& name : tries) {
        desktoptest::setText(w, QStringLiteral("txtNewName"), name);
        desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
          messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
          desktoptest::click(box, QStringLiteral("cmdButton(0)"));
        });
        desktoptest::click(w, QStringLiteral("cmdOK"));
        if (!w->isVisible()) break;
      }
      desktoptest::cancelModalHandlers();
      if (w->isVisible()) desktoptest::click(w, QStringLiteral("cmdCancel"));
    });
    desktoptest::click(dialog_.get(), QStringLiteral("cmdResolve"));
    return messages;
  }

  Installation inst_;
  TOV::Obj application_;
  fixture::TempDir dir_;
  QString exportFile_;
  // Made once the administrator is logged on: its texts are those of the session's language.
  std::unique_ptr<lists::frmImportRegistrationFolder> dialog_;
};

TEST_F(ImportDialog, ASameNamedFieldOfAnotherTypeBlocksTheImportUntilRenamed) {
  QTreeWidget* exported = dialog_->list(0);
  ASSERT_EQ(exported->topLevelItemCount(), 5);
  // The database's list: its shipped system fields and the four of the fixture.
  for (const char* name : {"Amount", "Remark", "Grade", "Place"})
    EXPECT_NE(lineOf(dialog_->list(1), QLatin1String(name)), nullptr) << name;
  const struct {
    const char* field;
    QColor colour;
  } cases[] = {{"Amount", lists::kNameClash}, {"Remark", lists::kSameField}, {"Grade", lists::kNameClash},
               {"Place", lists::kDiffers}, {"Colour", lists::kNoConflict}};
  for (const auto& c : cases) EXPECT_EQ(colourOf(exported, QLatin1String(c.field)), c.colour) << c.field;
  EXPECT_FALSE(button("cmdImport")->isEnabled());
  // The resolve button follows the clicked line: a red export field only.
  clickLine(exported, QStringLiteral("Amount"));
  EXPECT_TRUE(button("cmdResolve")->isEnabled());
  clickLine(dialog_->list(1), QStringLiteral("Amount"));
  EXPECT_FALSE(button("cmdResolve")->isEnabled());
  desktoptest::saveScreenshot(dialog_.get(), QStringLiteral("find-import-registration"));

  // Names the rename refuses, each with its reason; then a free name is taken.
  const QStringList messages = rename(QStringLiteral("Amount"), {QStringLiteral("Remark"), QStringLiteral("remark"),
                                                                 QStringLiteral("Colour"), QStringLiteral("Sum 2"),
                                                                 QStringLiteral("Sum.x"), QStringLiteral("Sum2"),
                                                                 QStringLiteral("Total")});
  ASSERT_EQ(messages.size(), 6);
  EXPECT_EQ(messages[0], QStringLiteral("A field with the name 'Remark' already exists"));
  EXPECT_EQ(messages[1], QStringLiteral("A field with the name 'remark' already exists"));
  EXPECT_EQ(messages[2], QStringLiteral("A field with the name 'Colour' already exists"));
  EXPECT_TRUE(messages[3].startsWith(QLatin1String("Invalid value. It cannot contain")));
  EXPECT_TRUE(messages[4].startsWith(QLatin1String("Invalid value. It cannot contain")));
  EXPECT_EQ(messages[5], QStringLiteral("A field name cannot contain numbers (0,1,2,....,9)"));
  // The array's elements follow the rename; the field turns black and Grade alone blocks.
  ado::Connection x(exportFile_);
  EXPECT_EQ(x.ExecuteScalar(QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM TOVField WHERE Name LIKE "
                                           "'Total%' OR Name LIKE 'Amount%' ORDER BY ArrayIndex)"))
                .toString(),
            QStringLiteral("Total,Total2,Total3"));
  EXPECT_EQ(colourOf(exported, QStringLiteral("Total")), lists::kNoConflict);
  EXPECT_FALSE(button("cmdImport")->isEnabled());
  rename(QStringLiteral("Grade"), {QStringLiteral("Rank")});
  EXPECT_TRUE(button("cmdImport")->isEnabled());
  // The database's own fields are untouched.
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name IN ('Amount', 'Grade')"))
                .toInt(),
            2);
}

// The import with the two choices for a field that differs: the database's field kept, then,
// in a second import of the same file, given the file's settings.
TEST_F(ImportDialog, TheOverwriteChoiceDecidesWhoseSettingsADifferingFieldKeeps) {
  // The file's registration folder, once its two clashes are renamed.
  ado::Connection x(exportFile_);
  x.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType) VALUES (1, 0, 'Claims', 1)"));
  x.Execute(QStringLiteral("INSERT INTO TOVDocument (SeqNumber, Parent, Folder, Id, Name, DocumentType, Version) VALUES "
                           "(1, 1, 1, 'CF', 'Claims form', 1, '1'), (2, 2, 1, 'CD', 'Claims data', 2, '1')"));
  rename(QStringLiteral("Amount"), {QStringLiteral("Total")});
  rename(QStringLiteral("Grade"), {QStringLiteral("Rank")});
  auto* overwrite = dialog_->findChild<QRadioButton*>(QStringLiteral("optOverwrite"));
  auto* keep = dialog_->findChild<QRadioButton*>(QStringLiteral("optDontOverwrite"));
  ASSERT_TRUE(overwrite && keep);
  // The session's language is the fixture's: the texts are those of its table.
  EXPECT_EQ(overwrite->text(), GFUNC::gfuncGetText(1207));
  EXPECT_EQ(keep->text(), GFUNC::gfuncGetText(1208));
  EXPECT_TRUE(keep->isChecked());
  EXPECT_EQ(colourOf(dialog_->list(0), QStringLiteral("Place")), lists::kDiffers);

  ado::Connection data(TOV::logOn().ConnectionString);
  const auto place = [&] {
    return data.ExecuteScalar(QStringLiteral("SELECT Description FROM TOVField WHERE Name = 'Place'")).toString();
  };
  const auto importWith = [&](lists::frmImportRegistrationFolder& dialog, QRadioButton* choice) {
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
    QString said;
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      said = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
    desktoptest::click(&dialog, QStringLiteral("cmdImport"));
    return said;
  };
  EXPECT_EQ(importWith(*dialog_, keep), QStringLiteral("Registration folder imported successfully"));
  EXPECT_EQ(place(), QStringLiteral("Where"));

  // The same file again, below the folder it made, with the other choice.
  const int claims = data.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Name = 'Claims'")).toInt();
  const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCDocument::Folders::kProgId));
  lists::frmImportRegistrationFolder again;
  again.Folder = folders.owned(folders.call(members::folders::FindFolder, {claims}));
  again.ConnectionString = exportFile_;
  again.show();
  QApplication::processEvents();
  EXPECT_EQ(importWith(again, again.findChild<QRadioButton*>(QStringLiteral("optOverwrite"))),
            QStringLiteral("Registration folder imported successfully"));
  EXPECT_EQ(place(), QStringLiteral("Which site"));
  // The renamed fields were new to the database, and each is there once.
  EXPECT_EQ(data.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name IN ('Total', 'Rank', 'Place')")).toInt(), 3);
}

}  // namespace
