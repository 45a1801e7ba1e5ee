// Registration folders carried through an export file: exported from one data database and
// imported into a second one, row by row; the pictures of the form; export files that are not
// ours; the field rename of a form; the test for a draft form and data structure.
#include <QFileInfo>

#include "docfixture.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/formfields.h"
#include "server/TOVSDocument/formpictures.h"

namespace doctest {
namespace {

namespace formfields = TOVSDocument::formfields;
namespace formpictures = TOVSDocument::formpictures;

// Each part serves a check. Weight and Weight2 are unquoted and followed by a blank, the shape the
// field rename acts on. logo.png is shown twice, once with a query, so both places must follow one
// new name. TOV1.doc is named like a document file, and missing.gif has no file on disk.
const QByteArray kForm =
    "<html><body><form><input name=Weight size=5><input Id=Weight2 >"
    "<img src=\"pics/logo.png\"><p><img src=\"pics/logo.png?v=2\"></p><img src=\"TOV1.doc\"><img src=\"missing.gif\">"
    "</form></body></html>";

// A registration folder with a form (its HTML and pictures in the document folder), a data
// structure with two fields, comments and workflow steps; and a second data database.
class ExportTest : public DocTest {
 public:
  // Builds the source folder in the first database and leaves the second with no more than a new
  // database holds, so what a test finds there later came from the import or from the test itself.
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    // Opened on the same engine parameter as the first database, under a name of its own. The skip
    // check above must come first.
    second_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("second"));
    fake::createDataDatabase(second_->connectionString());
    QDir(target_.path()).mkdir(QStringLiteral("documents"));
    targetDocs_ = target_.file(QStringLiteral("documents"));
    // The export file lies beside the documents folder, not in it, so a test can ask whether that
    // folder is still empty.
    exportFile_ = fixture::sqliteConnectionString(target_.file(QStringLiteral("export.db")));

    folder_ = addFolder(QStringLiteral("Incidents"), regRoot(cs()), 1);
    // Added without a file, because the HTML file's name contains the number that this insert
    // returns.
    form_ = addRow(Row().folder(folder_).id(QStringLiteral("FORM")).documentType(1));
    const QString formFile = QStringLiteral("TOV%1.htm").arg(form_);
    writeDoc(formFile, kForm);
    writeDoc(QStringLiteral("logo.png"), "PNG of A");
    writeDoc(QStringLiteral("TOV1.doc"), "document of A");
    // Issue 0 and an old file name are values that must not survive: the export is expected to
    // clear DocumentOldFile, and the import to give issue 1.
    exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ?, Issue = 0, DocumentOldFile = ? WHERE SeqNumber = ?"),
         {formFile, QStringLiteral("form.htm"), form_});
    structure_ = addRow(Row().folder(folder_).id(QStringLiteral("DS")).documentType(2));
    // A table name is set here so that the NULL expected after the import proves it was dropped.
    exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"),
         {QStringLiteral("TOVRegistrationX9Y9"), structure_});
    // The positions run against the order of creation: Weight is made first but gets position 2,
    // Colour gets 1. Colour also has no width and is hidden in the viewer, so the two rows can be
    // told apart after the import.
    const int weight = field(cs(), "Weight");
    const int colour = field(cs(), "Colour");
    const QStringList regColumns{"Registration", "Field", "ShowInViewer", "Width", "Position"};
    fake::insert(cs(), QStringLiteral("TOVRegistrationField"), regColumns, {structure_, weight, 1, 30, 2});
    fake::insert(cs(), QStringLiteral("TOVRegistrationField"), regColumns, {structure_, colour, 0, QVariant(), 1});
    // Two comments for the form and one for the structure, so a mix-up of the owners changes the
    // counts. User 7 is given so that its absence after the import can be seen.
    const std::pair<int, const char*> comments[] = {{form_, "First"}, {form_, "Second"}, {structure_, "On the data"}};
    for (const auto& [doc, text] : comments)
      fake::insert(cs(), QStringLiteral("TOVDocumentComment"), {"Document", "Comment", "TOVUser"},
                   {doc, QString::fromLatin1(text), 7});
    for (const int step : {1, 2})
      fake::insert(cs(), QStringLiteral("TOVWorkflowStep"), {"Document", "Name", "Step"},
                   {form_, QStringLiteral("Step %1").arg(step), step});
  }

  // Finds the top folder of type 1. Without such a row the result would be 0.
  static int regRoot(const QString& cs) {
    return fake::scalar(cs, QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Folder = 0 AND FolderType = 1"))
        .toInt();
  }
  // Sets just a type and a caption made from the name, "Weight" giving "Weight caption".
  // Description, Size and the other settings are left to the table's defaults, which the overwrite
  // test relies on when it compares them.
  static int field(const QString& cs, const char* name) {
    return fake::insert(cs, QStringLiteral("TOVField"), {"Folder", "Name", "FieldType", "Caption"},
                        {1, QString::fromLatin1(name), 1, QStringLiteral("%1 caption").arg(QLatin1String(name))});
  }

  // Works once for each export file: a second call with the same exportFile_ throws, as one of the
  // tests below expects.
  void exportFolder() {
    fake::Folder f(cs(), folder_);
    f.with("DocumentPath", docs());
    TOVSDocument::Folder().ExportReg(&f, exportFile_, form_, structure_);
  }
  // The parent is a folder number in the second database, and the pictures and form go to that
  // database's own document path. The flag decides what happens to fields whose names exist there
  // already.
  void importInto(int parent, bool overwrite = false) {
    fake::Folder f(second_->connectionString(), parent);
    f.with("DocumentPath", targetDocs_);
    TOVSDocument::Folder().ImportReg(&f, exportFile_, overwrite);
  }
  QVariant inExport(const QString& sql, const ado::Params& p = {}) const { return fake::scalar(exportFile_, sql, p); }
  QVariant inTarget(const QString& sql, const ado::Params& p = {}) const {
    return fake::scalar(second_->connectionString(), sql, p);
  }
  // A missing file gives empty bytes, so a comparison with non-empty content also shows that the
  // file exists.
  QByteArray targetFile(const QString& name) const {
    QFile f(QDir(targetDocs_).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Puts a file in the way before an import, to provoke a clash of names.
  void writeTarget(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(targetDocs_).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Every column of the two rows is equal but those named in `differ`.
  void expectSameRow(const QString& table, int a, int b, const QStringList& differ) const {
    // Row a is read from the first database and row b from the second. Both must exist before
    // their columns are read, hence the assertions on Eof.
    ado::Recordset ra, rb;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table);
    ra.Open(sql, cs(), ado::adOpenUnspecified, ado::adLockUnspecified, {a});
    rb.Open(sql, second_->connectionString(), ado::adOpenUnspecified, ado::adLockUnspecified, {b});
    ASSERT_FALSE(ra.Eof());
    ASSERT_FALSE(rb.Eof());
    for (int i = 0; i < ra.Fields().Count(); ++i) {
      const QString name = ra.Fields().Item(i).Name();
      if (differ.contains(name, Qt::CaseInsensitive)) continue;
      // The second row is read by column name, so the two tables need not list their columns in
      // the same order.
      EXPECT_EQ(ra.value(i), rb.value(name)) << table.toStdString() << "." << name.toStdString();
    }
  }

  // Created in SetUp after the skip check, so it stays null in a skipped test.
  std::unique_ptr<fixture::Database> second_;
  fixture::TempDir target_;
  QString targetDocs_, exportFile_;
  int folder_ = 0, form_ = 0, structure_ = 0;
};

// The export renumbers what it writes: the folder becomes 1, the form 1 and the structure 2,
// whatever their numbers were in the source. The child rows must point to the new numbers, which
// the counts by Document and Registration check.
TEST_P(ExportTest, ExportWritesTheFixedNumbers) {
  exportFolder();
  EXPECT_EQ(inExport(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE SeqNumber = 1")).toInt(), 1);
  EXPECT_EQ(inExport(QStringLiteral("SELECT DocumentType FROM TOVDocument WHERE SeqNumber = 1")).toInt(), 1);
  EXPECT_EQ(inExport(QStringLiteral("SELECT DocumentType FROM TOVDocument WHERE SeqNumber = 2")).toInt(), 2);
  // The form's HTML travels inside the row as bytes, unchanged, and not as a file beside the
  // export.
  EXPECT_EQ(inExport(QStringLiteral("SELECT DocumentObject FROM TOVDocument WHERE SeqNumber = 1")).toByteArray(), kForm);
  EXPECT_TRUE(inExport(QStringLiteral("SELECT DocumentOldFile FROM TOVDocument WHERE SeqNumber = 1")).isNull());
  EXPECT_EQ(inExport(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentComment WHERE Document = 1")).toInt(), 2);
  EXPECT_EQ(inExport(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentComment WHERE Document = 2")).toInt(), 1);
  EXPECT_EQ(inExport(QStringLiteral("SELECT COUNT(*) FROM TOVWorkflowStep WHERE Document = 1")).toInt(), 2);
  // The structure's rows name the fields by their numbers in the export file.
  EXPECT_EQ(inExport(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationField r INNER JOIN TOVField f ON r.Field = "
                                    "f.SeqNumber WHERE r.Registration = 2"))
                .toInt(),
            2);
  // One row per picture shown whose file is there.
  ado::Recordset images;
  // logo.png comes twice because the form shows it twice; rows are not merged by name. missing.gif
  // has no file and so gets no row.
  images.Open(QStringLiteral("SELECT Name FROM TOVImage ORDER BY SeqNumber"), exportFile_);
  QStringList names;
  for (; !images.Eof(); images.MoveNext()) names << images.value(0).toString();
  EXPECT_EQ(names, (QStringList{"logo.png", "logo.png", "TOV1.doc"}));
}

// Follows one import from the folder row down to the picture files, then repeats it to see what a
// second import may and may not do.
TEST_P(ExportTest, ImportIntoASecondDatabaseRowByRow) {
  exportFolder();
  const QString b = second_->connectionString();
  // Colour exists in the target before the import and Weight does not, so one run covers both the
  // reused and the added field.
  const int existingColour = field(b, "Colour");
  // Both names are taken in advance with different bytes, so an overwritten file would show in its
  // content.
  writeTarget(QStringLiteral("TOV1.doc"), "document of B");
  writeTarget(QStringLiteral("logo.png"), "PNG of B");
  const int parent = regRoot(b);
  importInto(parent);

  const int nf = inTarget(QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Folder = ? AND Name = 'Incidents'"),
                          {parent}).toInt();
  ASSERT_GT(nf, 0);
  // The folder gets a new number and a new parent; its other columns must arrive as they were.
  expectSameRow(QStringLiteral("TOVDocumentFolder"), folder_, nf, {"SeqNumber", "Folder"});
  const int d1 = inTarget(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Folder = ? AND DocumentType = 1"), {nf}).toInt();
  const int d2 = inTarget(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Folder = ? AND DocumentType = 2"), {nf}).toInt();
  // Drafts of their own: new identity, no approval under way, issue 1, the form's HTML in its file.
  expectSameRow(QStringLiteral("TOVDocument"), form_, d1,
                {"SeqNumber", "Folder", "Parent", "Status", "Issue", "DocumentFile", "DocumentOldFile", "DocumentObject",
                 "Approved", "ValidFrom"});
  // Issue and DocumentFile are not excepted here, unlike for the form: the structure already had
  // issue 1 and has no file, so both must match.
  expectSameRow(QStringLiteral("TOVDocument"), structure_, d2,
                {"SeqNumber", "Folder", "Parent", "Status", "RegistrationTable", "Approved", "ValidFrom"});
  // The form's file is named after its new number, not after the number it had in the source.
  const QString formFile = QStringLiteral("TOV%1.htm").arg(d1);
  EXPECT_EQ(inTarget(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {d1}).toString(), formFile);
  for (const int d : {d1, d2}) {
    // A Parent equal to the row's own number makes each document the first of its own line, with
    // no tie to the source database's numbers.
    EXPECT_EQ(inTarget(QStringLiteral("SELECT Parent FROM TOVDocument WHERE SeqNumber = ?"), {d}).toInt(), d);
    EXPECT_EQ(inTarget(QStringLiteral("SELECT Status FROM TOVDocument WHERE SeqNumber = ?"), {d}).toInt(), 0);
    EXPECT_EQ(inTarget(QStringLiteral("SELECT Issue FROM TOVDocument WHERE SeqNumber = ?"), {d}).toInt(), 1);
  }
  EXPECT_TRUE(inTarget(QStringLiteral("SELECT RegistrationTable FROM TOVDocument WHERE SeqNumber = ?"), {d2}).isNull());

  // Comments keep their text, without the other database's users.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentComment WHERE Document = ? AND TOVUser IS NULL"), {d1}).toInt(), 2);
  EXPECT_EQ(inTarget(QStringLiteral("SELECT Comment FROM TOVDocumentComment WHERE Document = ?"), {d2}).toString(),
            QStringLiteral("On the data"));
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVWorkflowStep WHERE Document = ?"), {d1}).toInt(), 2);

  // A field of the same name is used as it is; a new one is added, each with its settings.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name = 'Colour'")).toInt(), 1);
  const int weight = inTarget(QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = 'Weight'")).toInt();
  EXPECT_EQ(inTarget(QStringLiteral("SELECT Caption FROM TOVField WHERE SeqNumber = ?"), {weight}).toString(),
            QStringLiteral("Weight caption"));
  // The row must name Weight by its number in this database, with the width 30 and position 2 it
  // had in the source.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT Width FROM TOVRegistrationField WHERE Registration = ? AND Field = ? AND "
                                    "ShowInViewer <> 0 AND Position = 2"),
                     {d2, weight}).toInt(),
            30);
  // The hidden Colour row must be tied to the field that was there before the import, which shows
  // that the match is made by name.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationField WHERE Registration = ? AND Field = ? AND "
                                    "ShowInViewer = 0"),
                     {d2, existingColour}).toInt(),
            1);

  // Pictures never replace a document file nor another picture: they take fresh names, and the
  // form follows them.
  EXPECT_EQ(targetFile(QStringLiteral("TOV1.doc")), QByteArray("document of B"));
  EXPECT_EQ(targetFile(QStringLiteral("logo.png")), QByteArray("PNG of B"));
  // The fresh name puts a counter before the extension: TOV1.doc is taken, so the picture becomes
  // TOV1-1.doc, and logo.png becomes logo-1.png.
  EXPECT_EQ(targetFile(QStringLiteral("TOV1-1.doc")), QByteArray("document of A"));
  EXPECT_EQ(targetFile(QStringLiteral("logo-1.png")), QByteArray("PNG of A"));
  const QByteArray html = targetFile(formFile);
  // Just the file name changes; the folder in front and the query behind it stay.
  EXPECT_TRUE(html.contains("pics/logo-1.png?v=2")) << html.toStdString();
  EXPECT_TRUE(html.contains("TOV1-1.doc"));
  // Both uses of logo.png lead to the same new name, although the export file holds two rows for
  // it. missing.gif keeps its name, as no picture came with it.
  EXPECT_EQ(formpictures::pictureNames(html), (QStringList{"logo-1.png", "logo-1.png", "TOV1-1.doc", "missing.gif"}));

  // Folder names are unique under their parent: importing again under the same folder is refused
  // and leaves nothing behind; under another folder it gives a second folder with its own form.
  const int documents = inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toInt();
  EXPECT_EQ(errorOf([&] { importInto(parent); }), ado::err::IntegrityViolation);
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toInt(), documents);
  const int other = fake::insert(b, QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType"},
                                 {parent, QStringLiteral("Imports"), 1});
  // The same file goes in a second time, now under a parent that has no folder named Incidents
  // yet.
  importInto(other);
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE Name = 'Incidents'")).toInt(), 2);
  // Two forms with two different file names: the second import did not write over the first one's
  // HTML. The count of Weight below stays 1, because the field added by the first import is
  // reused.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(DISTINCT DocumentFile) FROM TOVDocument WHERE DocumentType = 1")).toInt(), 2);
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name = 'Weight'")).toInt(), 1);
}

// The two choices on fields of the same name: kept as they are, or given the export file's
// settings; what decides their columns stays either way, and a field of another type is kept.
TEST_P(ExportTest, TheOverwriteChoiceGivesSameNamedFieldsTheExportedSettings) {
  exportFolder();
  // The export file is edited directly, so its settings differ from those of the target and it is
  // clear which side a value came from.
  ado::Connection(exportFile_).Execute(QStringLiteral("UPDATE TOVField SET Description = 'Kilograms', Required = 1, "
                                                      "DisplayWidth = 12, Size = 10 WHERE Name = 'Weight'"));
  // Colour gets another type in the export file, while the target's Colour keeps type 1. The
  // caption Hue must therefore never arrive.
  ado::Connection(exportFile_).Execute(QStringLiteral("UPDATE TOVField SET FieldType = 2, Caption = 'Hue' WHERE Name = 'Colour'"));
  const QString b = second_->connectionString();
  // Size 40 stands against 10 in the export file, to show which of the two survives an overwrite.
  const int weight = fake::insert(b, QStringLiteral("TOVField"), {"Folder", "Name", "FieldType", "Caption", "Description", "Size"},
                                  {1, QStringLiteral("Weight"), 1, QStringLiteral("Old weight"), QStringLiteral("Grams"), 40});
  const int colour = field(b, "Colour");
  // Joins caption, description, required, display width, size and type into one text, so a single
  // comparison covers them. NULL reads as an empty text or 0.
  const auto settings = [&](int seq) {
    const auto v = [&](const char* column) {
      return inTarget(QStringLiteral("SELECT %1 FROM TOVField WHERE SeqNumber = ?").arg(QLatin1String(column)), {seq});
    };
    return QStringList{v("Caption").toString(), v("Description").toString(), QString::number(v("Required").toInt()),
                       QString::number(v("DisplayWidth").toInt()), QString::number(v("Size").toInt()),
                       QString::number(v("FieldType").toInt())}
        .join(u'|');
  };
  const int parent = regRoot(b);
  importInto(parent);
  // Without the overwrite flag the field is left alone: the old caption, Grams and size 40 are
  // still there.
  EXPECT_EQ(settings(weight), QStringLiteral("Old weight|Grams|0|0|40|1"));

  // A second folder is needed because the first already holds an Incidents folder, and importing
  // there again would be refused.
  const int other = fake::insert(b, QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType"},
                                 {parent, QStringLiteral("Imports"), 1});
  importInto(other, true);
  // Caption, description, required and display width now come from the export file. Size remains
  // 40, not 10, and the type remains 1, since these two decide the column.
  EXPECT_EQ(settings(weight), QStringLiteral("Weight caption|Kilograms|1|12|40|1"));
  EXPECT_FALSE(inTarget(QStringLiteral("SELECT Modified FROM TOVField WHERE SeqNumber = ?"), {weight}).isNull());
  // The types differ, 2 against 1, so nothing is taken over, not even the caption.
  EXPECT_EQ(settings(colour), QStringLiteral("Colour caption||0|0|0|1"));
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name IN ('Weight', 'Colour')")).toInt(), 2);
  // Both imported structures use the database's own fields.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationField WHERE Field = ?"), {weight}).toInt(), 2);
}

TEST_P(ExportTest, FilesThatAreNotOurExportFilesAreRefused) {
  const QString text = target_.file(QStringLiteral("notes.txt"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  f.close();
  // Three sources that must be refused alike: a file that is no database, a data database of the
  // engine under test, and a path where no file was made.
  const QString foreign[] = {fixture::sqliteConnectionString(text), cs(),
                             fixture::sqliteConnectionString(target_.file(QStringLiteral("none.db")))};
  for (const QString& x : foreign) {
    fake::Folder parent(second_->connectionString(), regRoot(second_->connectionString()));
    parent.with("DocumentPath", targetDocs_);
    try {
      TOVSDocument::Folder().ImportReg(&parent, x);
      // Reached when the import does not throw, which has to count as a failure too.
      ADD_FAILURE() << "imported from " << x.toStdString();
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), schema::kForeignDatabase);
      EXPECT_TRUE(e.description().contains(QLatin1String("not a registration export file"))) << e.what();
    }
  }
  // Shows that the refusals came before a folder was written.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE Name = 'Incidents'")).toInt(), 0);

  // The export is as strict as the import: it must not write into a file that holds something
  // else.
  fake::Folder f2(cs(), folder_);
  f2.with("DocumentPath", docs());
  EXPECT_EQ(errorOf([&] { TOVSDocument::Folder().ExportReg(&f2, fixture::sqliteConnectionString(text), form_, structure_); }),
            schema::kForeignDatabase);
  // This first export succeeds because nothing has been written to exportFile_ before in this
  // test.
  exportFolder();
  // A second export into the same file would not get the fixed numbers.
  EXPECT_EQ(errorOf([&] { exportFolder(); }), schema::kForeignDatabase);
}

// A bad name must stop the import as a whole, with no rows and no files left behind; the checks at
// the end cover all the attempts together.
TEST_P(ExportTest, APictureNameWithAFolderOrAMissingParentRefusesTheWholeFile) {
  exportFolder();
  // Covers a step upwards, a subfolder and a backslash, which has to be refused on platforms where
  // it is no separator as well.
  for (const char* name : {"../x.png", "sub/x.png", "..\\x.png"}) {
    // Has no WHERE, so every picture row gets the bad name.
    ado::Connection(exportFile_).Execute(QStringLiteral("UPDATE TOVImage SET Name = ?"), {QString::fromLatin1(name)});
    const int parent = regRoot(second_->connectionString());
    EXPECT_EQ(errorOf([&] { importInto(parent); }), 52) << name;
  }
  // Nor is a file imported below a folder that is not there (the code comes plain, as every
  // error of the import).
  ado::Connection(exportFile_).Execute(QStringLiteral("UPDATE TOVImage SET Name = 'x.png'"));
  // The picture names are plain again, so the error can only come from the parent: 0 is no folder
  // number and 9999 is not in use.
  for (const int parent : {0, 9999}) EXPECT_EQ(errorOf([&] { importInto(parent); }), 1002) << parent;
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toInt(), 0);
  // The two folders are the top ones of type 0 and type 1 that the new database started with.
  EXPECT_EQ(inTarget(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder")).toInt(), 2);
  EXPECT_TRUE(QDir(targetDocs_).isEmpty());
  // From the documents folder, ../x.png would have landed here, one level up.
  EXPECT_FALSE(QFileInfo::exists(target_.file(QStringLiteral("x.png"))));
}

// Renames in the HTML stored in the export file, not in the source folder's form file.
TEST_P(ExportTest, FieldRenameInTheExportedForm) {
  exportFolder();
  fake::Folder f(cs(), folder_);
  f.with("DocumentPath", docs());
  TOVSDocument::Folder().ChangeNameOfField(&f, exportFile_, QStringLiteral("Weight"), QStringLiteral("Mass"));
  const QByteArray html = inExport(QStringLiteral("SELECT DocumentObject FROM TOVDocument WHERE SeqNumber = 1")).toByteArray();
  // The id with a digit behind the name is renamed too, Weight2 becoming Mass2, and the attribute
  // is written back as id although the form had Id.
  EXPECT_TRUE(html.contains("<input name=Mass size=5><input id=Mass2 >")) << html.toStdString();
  // No working file with a name starting in TEMP may remain in the document folder.
  EXPECT_TRUE(QDir(docs()).entryList({QStringLiteral("TEMP*")}).isEmpty());
}

// Starts from the complete folder of the fixture, then takes an empty one and fills it step by
// step, so each refusal has one cause.
TEST_P(ExportTest, CheckRegistrationFolderWantsADraftFormAndDataStructure) {
  TOVSDocument::Folder server;
  auto check = [&](int folder) {
    fake::Folder f(cs(), folder);
    return server.CheckRegistrationFolder(&f);
  };
  EXPECT_TRUE(check(folder_));
  const int empty = addFolder(QStringLiteral("Empty"), regRoot(cs()), 1);
  EXPECT_FALSE(check(empty));
  const int formOnly = addFolder(QStringLiteral("Form only"), regRoot(cs()), 1);
  addRow(Row().folder(formOnly).id(QStringLiteral("F2")).documentType(1));
  EXPECT_FALSE(check(formOnly));
  // A data structure is now present but at stage 2, where Row gives 1 by default. Its presence
  // alone is not enough.
  addRow(Row().folder(formOnly).id(QStringLiteral("D2")).documentType(2).stage(2));
  EXPECT_FALSE(check(formOnly));
}

// The first two cases change and the others must not. A number may follow the field's name after
// id, as in A2 or A255, but not after name. Quoted values, a value followed directly by the
// closing bracket, a longer name such as AB, and NAME in capitals are left as they are.
TEST(FormFields, RenamesUnquotedNamesFollowedByABlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"<input Name=A size=5>", "<input name=B size=5>"},
      {"<input id=A2 ><input Id=A255 >", "<input id=B2 ><input id=B255 >"},
      {"<input name=A1 >", "<input name=A1 >"},
      {"<input name=\"A\" >", "<input name=\"A\" >"},
      {"<input name=A>", "<input name=A>"},
      {"<input name=AB >", "<input name=AB >"},
      {"<input NAME=A >", "<input NAME=A >"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(formfields::renameField(QString::fromLatin1(in), QStringLiteral("A"), QStringLiteral("B")),
              QString::fromLatin1(out))
        << in;
}

TEST(FormPictures, NamesAreTheFileNamePartOfEverySrcInDocumentOrder) {
  // Mixes the forms a src can take: capital tags, an escaped blank, backslashes with a fragment,
  // and a web address with a query. The img without a src must add no name to the list.
  const QByteArray html =
      "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><DIV><IMG SRC=\"a/b/One%20pic.gif\"><table><tr><td>"
      "<img src=\"C:\\pics\\two.jpg#x\"></td></tr></table></DIV><img><img src=\"http://h/x/three.png?s=1\"></BODY></HTML>";
  // The folder, the query and the fragment are cut off and %20 is decoded, so a/b/One%20pic.gif
  // gives "One pic.gif".
  EXPECT_EQ(formpictures::pictureNames(html), (QStringList{"One pic.gif", "two.jpg", "three.png"}));
  EXPECT_EQ(formpictures::pictureNames("not html at all"), QStringList{});
  // With nothing to rename the bytes must come back identical, not parsed and written anew.
  EXPECT_EQ(formpictures::renamePictures(html, {}), html);
  // Renames one picture of three; reading the names again shows that the other two and the order
  // are unchanged.
  const QByteArray renamed = formpictures::renamePictures(html, {{QStringLiteral("two.jpg"), QStringLiteral("two-1.jpg")}});
  EXPECT_EQ(formpictures::pictureNames(renamed), (QStringList{"One pic.gif", "two-1.jpg", "three.png"}));
}

// The TEST_P cases need this to run on the engines. The FormFields and FormPictures tests take no
// parameter and use no database.
SORVANI_INSTANTIATE_ENGINES(ExportTest);

}  // namespace
}  // namespace doctest
