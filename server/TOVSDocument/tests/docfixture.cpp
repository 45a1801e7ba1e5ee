// The fixture of the document server's tests.
#include "docfixture.h"

namespace doctest {

// Runs on through the base set-up first, because the connection string that cs() returns belongs
// to it. A skip raised there ends only the base method, so IsSkipped() has to be asked here before
// a database is touched.
void DocTest::SetUp() {
  EngineTest::SetUp();
  if (IsSkipped()) return;
  fake::createDataDatabase(cs());
  QDir(dir_.path()).mkdir(QStringLiteral("documents"));
  docs_ = dir_.file(QStringLiteral("documents"));
  // The root of the document tree that every new data database has.
  root_ = value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocumentFolder WHERE Folder = 0 AND FolderType = 0")).toInt();
}

// Returns nothing because ASSERT_TRUE needs a void function; a failed open ends this method, not
// the calling test. An existing file of the name is overwritten.
void DocTest::writeDoc(const QString& name, const QByteArray& content) {
  QFile f(docFile(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// A file that can't be opened reads the same as an empty one.
QByteArray DocTest::readDoc(const QString& name) const {
  QFile f(docFile(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int DocTest::addFolder(const QString& name, int parent, int type) {
  return fake::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                      {QStringLiteral("Folder"), QStringLiteral("Name"), QStringLiteral("FolderType"), QStringLiteral("Modified")},
                      {parent, name, type, QDateTime(QDate(2020, 1, 1), QTime(8, 0))});
}

// Inserts first and updates after, since Parent and DocumentFile may depend on the number the
// insert returns. With "*" and number 12 the file is TOV12.txt, holding "file of 12", and Parent
// is 12 unless the Row names another.
int DocTest::addRow(const Row& r) {
  const int seq = fake::insert(
      cs(), QStringLiteral("TOVDocument"),
      {QStringLiteral("Folder"), QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Version"),
       QStringLiteral("Issue"), QStringLiteral("Stage"), QStringLiteral("DocumentType"), QStringLiteral("Status"),
       QStringLiteral("Modified"), QStringLiteral("Approved"), QStringLiteral("ValidFrom")},
      {r.folder_ == 0 ? root_ : r.folder_, r.id_, r.name_, r.version_, r.issue_, r.stage_, r.documentType_, 3,
       QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QDateTime(QDate(2020, 2, 1), QTime(0, 0)),
       QDateTime(QDate(2020, 3, 1), QTime(0, 0))});
  QString file = r.file_;
  if (file == QLatin1String("*")) {
    file = QStringLiteral("TOV%1.txt").arg(seq);
    writeDoc(file, "file of " + QByteArray::number(seq));
  }
  // No file is stored as NULL, not as an empty text.
  exec(QStringLiteral("UPDATE TOVDocument SET Parent = ?, DocumentFile = ? WHERE SeqNumber = ?"),
       {r.parent_ ? r.parent_ : seq, file.isEmpty() ? QVariant() : QVariant(file), seq});
  return seq;
}

}  // namespace doctest
