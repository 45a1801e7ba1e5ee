// The database commands' folder copy: a whole tree comes over, and a link anywhere in it
// refuses the copy before anything is written.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/schema/installation.h"
#include "platform/testing/fixtures.h"

namespace {

// Checks the folder copy on trees built in a temporary folder, and the rule for database names.
// write() creates a file together with the folders above it, so a test lays out its source first
// and then copies it. copyFolderTree answers with an error text, and an empty one means success.
// The fixture logs on to an installation before each test and resets the program afterwards.
void write(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

class FolderCopy : public testing::Test {
 protected:
  FolderCopy() { inst.logOnAsAdmin(); }
  ~FolderCopy() override { desktoptest::Installation::resetProgram(); }
  desktoptest::Installation inst;
  fixture::TempDir dir;
};

TEST_F(FolderCopy, TheTreeComesOverWhole) {
  const QString from = dir.path() + QStringLiteral("/Quality");
  write(from + QStringLiteral("/database/data.db"), "rows");
  write(from + QStringLiteral("/documents/a.txt"), "A");
  // This folder stays empty, to show that folders are copied for themselves and not just as
  // parents of files.
  QDir().mkpath(from + QStringLiteral("/temporary documents"));
  const QString to = dir.path() + QStringLiteral("/copy");
  ASSERT_EQ(commands::copyFolderTree(from, to), QString());
  QFile data(to + QStringLiteral("/database/data.db"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  EXPECT_EQ(data.readAll(), QByteArray("rows"));
  EXPECT_TRUE(QFileInfo(to + QStringLiteral("/documents/a.txt")).isFile());
  EXPECT_TRUE(QFileInfo(to + QStringLiteral("/temporary documents")).isDir());
}

TEST_F(FolderCopy, ALinkOutOfTheFolderRefusesTheCopy) {
  const QString secret = dir.path() + QStringLiteral("/outside/secret.txt");
  write(secret, "not yours");
  for (const QString& link : {QStringLiteral("/documents/secret.txt"), QStringLiteral("/documents/out")}) {
    // The length of the link's path keeps the two rounds apart: 21 characters give In21 and 14
    // give In14.
    const QString from = dir.path() + QStringLiteral("/In") + QString::number(link.size());
    write(from + QStringLiteral("/database/data.db"), "rows");
    QDir().mkpath(from + QStringLiteral("/documents"));
    // The first round links to a file, the second to the folder that holds it.
    ASSERT_TRUE(QFile::link(link.endsWith(QLatin1String("out")) ? QFileInfo(secret).absolutePath() : secret, from + link));
    const QString to = from + QStringLiteral("-copy");
    const QString error = commands::copyFolderTree(from, to);
    EXPECT_TRUE(error.contains(QStringLiteral("is a link"))) << error.toStdString();
    // Not even the target folder may exist, which rules out a copy that stops halfway at the link.
    EXPECT_FALSE(QFileInfo::exists(to)) << link.toStdString();
  }
}

TEST(DatabaseNames, PathPartsAreNoNames) {
  // A dot is refused anywhere, as in "x.y", while the space in "Quality 2" is allowed.
  for (const char* bad : {"..", ".", "", "a/b", "..\\x", "x.y"}) EXPECT_FALSE(schema::isValidDatabaseName(QLatin1String(bad))) << bad;
  EXPECT_TRUE(schema::isValidDatabaseName(QStringLiteral("Quality 2")));
}

}  // namespace
