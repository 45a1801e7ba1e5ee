// File names confined to their folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/common/filenames.h"

namespace {

// Checks that a file name is accepted only when it is bare and stays in its folder. Each bad name
// must fail both the plain check and the function that builds the path, and a link is tried last.
void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

TEST(FileNames, OnlyBareNamesInsideTheFolder) {
  fixture::TempDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("docs"));
  const QString docs = dir.file(QStringLiteral("docs"));
  // No such file exists in docs at this point, so a good name is accepted without the file being
  // there.
  EXPECT_EQ(server::fileInFolder(docs, QStringLiteral("TOV12.doc")), QDir(docs).filePath(QStringLiteral("TOV12.doc")));
  // "x..y" is refused although it names no parent folder, and the last entry carries an embedded
  // null character.
  for (const QString& bad : {QStringLiteral(""), QStringLiteral("../x"), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                            QStringLiteral("a\\b"), QStringLiteral("/etc/passwd"), QStringLiteral("x..y"),
                            QStringLiteral("a") + QChar(u'\0')}) {
    EXPECT_FALSE(server::isBareFileName(bad)) << bad.toStdString();
    EXPECT_THROW(server::fileInFolder(docs, bad), com::Error) << bad.toStdString();
  }
  // A link in the folder that points out of it is no file of the folder.
  touch(dir.file(QStringLiteral("outside.txt")));
  ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("outside.txt")), QDir(docs).filePath(QStringLiteral("TOV1.doc"))));
  // The name itself is bare and passed in its form above, so the refusal comes from where the link
  // leads.
  EXPECT_THROW(server::fileInFolder(docs, QStringLiteral("TOV1.doc")), com::Error);
}

}  // namespace
