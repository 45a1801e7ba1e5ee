// The import of document files and hyperlinks: the names, icons and copies it makes, the file
// copied before the row is saved, and the import file that is not there.
#include <QFileInfo>

#include "filefixture.h"
#include "server/TOVSDocument/document.h"

namespace doctest {
namespace {

// Imports small files into document rows and then checks three places that have to agree: the
// row's columns, the files in the document folder and the counts in the log. Most tests go through
// import(), which loads a fresh object for each call; those that need a stale object, a link or a
// refusal build the object themselves and call Import directly. Log counts are often taken before
// a step and compared afterwards, because adding rows and earlier imports may have written entries
// too.
class ImportTest : public FileTest {
 public:
  QVariant column(int seq, const char* name) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(name)), {seq});
  }
  // The extension keeps its case: row 12 with "PDF" gives "TOV12.PDF".
  QString tov(int seq, const char* ext) const { return QStringLiteral("TOV%1.%2").arg(seq).arg(QLatin1String(ext)); }
  // False for a missing file as well, so a true result also proves that the copy exists.
  bool readOnlyFile(const QString& name) const {
    const QFileInfo fi(docFile(name));
    return fi.isFile() && !(fi.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
  }
};

// One row takes three files in turn: a first import, one with another extension, and one that
// lands on a name already in use.
TEST_P(ImportTest, FilesTakeTheRowsNumberThenKeepTheirBaseName) {
  const int seq = addRow(Row());
  const int logged = logCount(10);
  import(seq, QStringLiteral("Report.PDF"), "pdf bytes");
  EXPECT_EQ(column(seq, "DocumentOldFile").toString(), QStringLiteral("Report.PDF"));
  // The user's own name survives only in DocumentOldFile; the copy is named after the row, with
  // the extension as the user wrote it.
  EXPECT_EQ(column(seq, "DocumentFile").toString(), tov(seq, "PDF"));
  EXPECT_EQ(column(seq, "DocumentIcon").toInt(), 96);
  EXPECT_TRUE(readOnlyFile(tov(seq, "PDF")));
  EXPECT_EQ(readDoc(tov(seq, "PDF")), QByteArray("pdf bytes"));
  EXPECT_EQ(logCount(10), logged + 1);
  EXPECT_EQ(logCount(1), 1);  // the save's own entry

  import(seq, QStringLiteral("notes.txt"), "text");
  // A later import keeps the base name and changes only the extension, so the new copy lies beside
  // the PDF and does not replace it.
  EXPECT_EQ(column(seq, "DocumentFile").toString(), tov(seq, "txt"));
  EXPECT_EQ(column(seq, "DocumentIcon").toInt(), 58);
  EXPECT_TRUE(readOnlyFile(tov(seq, "PDF")));  // the earlier copy stays
  import(seq, QStringLiteral("again.txt"), "new text");
  // The third import has the same extension as the second and must replace a copy that is
  // read-only. That leaves two files in the folder, the PDF and the latest txt.
  EXPECT_EQ(readDoc(tov(seq, "txt")), QByteArray("new text"));
  // No staged copy is left behind.
  EXPECT_EQ(QDir(docs()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_P(ImportTest, IconsByExtensionAndTemplate) {
  struct Case {
    const char* file;
    const char* fileTemplate;
    int icon;
  };
  // The names in capitals show that the case of the extension does not matter: a.HTM gets 60, not
  // the 61 that a.zip and a name without extension share. The row with a template expects an icon
  // of its own, 168.
  const Case cases[] = {{"a.docx", "", 30},     {"a.DOC", "Quality.dotx", 168}, {"a.xlsx", "", 31}, {"a.pptx", "", 32},
                        {"a.rtf", "", 33},      {"a.HTM", "", 60},              {"a.png", "", 34},  {"a.tif", "", 74},
                        {"a.vsd", "", 92},      {"a.ppsx", "", 93},             {"a.zip", "", 61},  {"noextension", "", 61}};
  for (const Case& c : cases) {
    const int seq = addRow(Row().id(QString::fromLatin1(c.file)));
    // The template is written to the row before the import, because import() loads its object from
    // the row.
    exec(QStringLiteral("UPDATE TOVDocument SET FileTemplate = ? WHERE SeqNumber = ?"),
         {QString::fromLatin1(c.fileTemplate), seq});
    import(seq, QString::fromLatin1(c.file), "x");
    EXPECT_EQ(column(seq, "DocumentIcon").toInt(), c.icon) << c.file;
  }
}

// The last argument of Import marks the name as a link, which is stored whole in both file columns
// and never opened.
TEST_P(ImportTest, HyperlinksAreStoredAsTheyStand) {
  for (const QString& link : {QStringLiteral("http://example.com/a?b=c"), QStringLiteral("file://server/share/plan.doc")}) {
    // The last five characters serve as a distinct id for each row: "a?b=c" and "n.doc".
    const int seq = addRow(Row().id(link.right(5)));
    fake::Document d(cs(), docs(), seq);
    TOVSDocument::Document().Import(&d, link, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"), true);
    EXPECT_EQ(column(seq, "DocumentFile").toString(), link);
    EXPECT_EQ(column(seq, "DocumentOldFile").toString(), link);
    // The second link ends in .doc but gets the same icon as the first, so the extension of a link
    // plays no part.
    EXPECT_EQ(column(seq, "DocumentIcon").toInt(), 133);
  }
  EXPECT_TRUE(QDir(docs()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The row never names a file that is not in the folder: a missing import file is an error before
// anything is saved, and a save that fails leaves no copy behind.
TEST_P(ImportTest, NothingIsSavedWithoutItsFile) {
  const int seq = addRow(Row());
  fake::Document d(cs(), docs(), seq);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Import(&d, docFile(QStringLiteral("missing.pdf")), 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 53);
  // The column is still null, so the failed import did not store even a name.
  EXPECT_TRUE(column(seq, "DocumentFile").isNull());
  EXPECT_EQ(logCount(10), 0);

  fake::Document stale(cs(), docs(), seq);
  // The object is loaded before the row changes, so its save fails with 1006. The import file does
  // exist this time, which lets the import get past the check that stopped the first attempt.
  exec(QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"), {QDateTime(QDate(2022, 5, 5), QTime(1, 0)), seq});
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Import(&stale, source(QStringLiteral("r.pdf"), "x"), 7, QStringLiteral("ann"), QStringLiteral("Ann")); }),
            objectError(1006));
  EXPECT_TRUE(column(seq, "DocumentFile").isNull());
  EXPECT_TRUE(QDir(docs()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_P(ImportTest, AnImportedNameNeverLeavesTheFolder) {
  const int seq = addRow(Row());
  // An import builds the new name on the base name already stored, so a stored path that climbs
  // out of the folder could carry the copy with it. The import must stop with error 52.
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"), {QStringLiteral("../escape.txt"), seq});
  fake::Document d(cs(), docs(), seq);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Import(&d, source(QStringLiteral("r.pdf"), "x"), 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 52);
  // The file looked for has the extension of the imported file, since that is what the copy would
  // have taken.
  EXPECT_FALSE(QFileInfo::exists(docs() + QStringLiteral("/../escape.pdf")));
}

// A controlled document's approved file never changes: an import, a save naming another file
// and a removal of the file are refused for an approved, valid or historic row (the stored row
// decides, whatever the object says), and the row, its file and the log stay as they were; a
// draft stays free.
TEST_P(ImportTest, OnlyADraftTakesANewFile) {
  // The draft is the control: the same import must succeed there, so a refusal in the other cases
  // comes from the stage alone.
  const struct {
    const char* what;
    int stage;
    bool refused;
  } cases[] = {{"a draft", 1, false}, {"an approved row", 2, true}, {"a historic row", 4, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int seq = addRow(Row().id(QStringLiteral("F%1").arg(++n)));
    import(seq, QStringLiteral("approved.txt"), "approved text");
    // The stage is set only after the first import, which a row past the draft stage would refuse.
    exec(QStringLiteral("UPDATE TOVDocument SET Stage = ? WHERE SeqNumber = ?"), {c.stage, seq});
    const QString file = column(seq, "DocumentFile").toString();
    const QVariant modified = column(seq, "Modified");
    // The counts are taken anew for each case because the log keeps the entries of the cases
    // before it.
    const int imports = logCount(10), edits = logCount(1), removals = logCount(14);

    fake::Document d(cs(), docs(), seq);
    d.setStage(1);  // what the object says does not count
    const QString tampered = source(QStringLiteral("tampered.txt"), "TAMPERED content");
    const auto importing = [&] { TOVSDocument::Document().Import(&d, tampered, 7, QStringLiteral("ann"), QStringLiteral("Ann")); };
    EXPECT_EQ(errorOf(importing), c.refused ? objectError(1065) : 0);
    // The draft has just taken the new file, so the checks for an unchanged row apply only to the
    // refused cases.
    if (!c.refused) continue;
    // Each attempt gets an object freshly loaded from the row, so no refusal can be the result of
    // an earlier attempt.
    fake::Document link(cs(), docs(), seq);
    EXPECT_EQ(errorOf([&] {
                TOVSDocument::Document().Import(&link, QStringLiteral("http://example.com/x"), 7, QStringLiteral("ann"),
                                                QStringLiteral("Ann"), true);
              }),
              objectError(1065));
    fake::Document renamed(cs(), docs(), seq);
    // Naming another file in a plain save is refused with the same number as an import, so Save
    // cannot be used as a way around it.
    renamed.setBagValue(QStringLiteral("DocumentFile"), QStringLiteral("TOVother.txt"));
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(&renamed, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }),
              objectError(1065));
    fake::Document removed(cs(), docs(), seq);
    // Removing the file has its own number, 1016.
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().DocDelete(&removed, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }),
              objectError(1016));
    EXPECT_EQ(column(seq, "DocumentFile").toString(), file);
    EXPECT_EQ(column(seq, "Modified"), modified);
    EXPECT_EQ(readDoc(file), QByteArray("approved text"));
    EXPECT_EQ(logCount(10), imports);
    EXPECT_EQ(logCount(1), edits);
    EXPECT_EQ(logCount(14), removals);
    // Its other values may still be saved.
    fake::Document described(cs(), docs(), seq);
    // A save that leaves the file name alone goes through, so the refusal depends on the file
    // being changed and not only on the stage.
    described.setBagValue(QStringLiteral("Description"), QStringLiteral("Still valid"));
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(&described, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 0);
  }
}

// Needs no database and so runs once, outside the fixture. Both kinds of slash separate
// components: "C:\docs\b.c.d" is cut to "b.c.d" and then to "b", while ".hidden" begins with its
// dot and leaves nothing.
TEST(GetBaseFileName2, CutsAtTheFirstDotOfTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\docs\\b.c.d", "b"}, {"/srv/docs/TOV57.PDF", "TOV57"}, {"plain", "plain"}, {"dir\\.hidden", ""}, {"", ""}};
  for (const auto& [in, out] : cases) {
    // The function shortens its argument in place and also returns the result, so it is given a
    // variable and both are compared.
    QString name = QString::fromLatin1(in);
    EXPECT_EQ(TOVSDocument::Document().GetBaseFileName2(name), QString::fromLatin1(out)) << in;
    EXPECT_EQ(name, QString::fromLatin1(out));
  }
}

SORVANI_INSTANTIATE_ENGINES(ImportTest);

}  // namespace
}  // namespace doctest
