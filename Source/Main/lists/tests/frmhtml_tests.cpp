// The information view of a module without access: the page of the user's language with the
// module's name put into its first placeholder only, as text.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "Source/Main/core/globals.h"
#include "Source/Main/lists/frmhtml.h"
#include "Source/Main/testing/desktoptest.h"

namespace {

QString shown(const QString& languageName, const QString& moduleName) {
  TOV::StateOwner::writer().logOn().LanguageName = languageName;
  lists::frmHTML w;
  w.mprocSetProgramName(QStringLiteral("Roles"));
  w.mprocSetNoAccessProgramName(moduleName);
  w.mprocDisplayInfo();
  return w.webInfo()->toPlainText();
}

TEST(InformationView, ThePageOfTheLanguageNamesTheModuleOnce) {
  EXPECT_EQ(lists::frmHTML::infoFile(QString()), QStringLiteral("jxinfoda.rtf"));
  EXPECT_EQ(lists::frmHTML::infoFile(QStringLiteral("en-us")), QStringLiteral("jxinfoen-us.rtf"));
  // The shipped pages.
  TOV::StateOwner::writer().installation().ResourcesPath = qEnvironmentVariable("SORVANI_RESOURCES") + u'/';
  EXPECT_TRUE(shown(QStringLiteral("en-us"), QStringLiteral("Roles")).contains(QStringLiteral("no access to the module Roles.")));
  EXPECT_TRUE(shown(QString(), QStringLiteral("Roller")).contains(QStringLiteral("adgang til modulet Roller.")));

  QTemporaryDir dir;
  TOV::StateOwner::writer().installation().ResourcesPath = dir.path() + u'/';
  QFile page(dir.filePath(QStringLiteral("jxinfoda.rtf")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(R"({\rtf1 Module XXX and XXX})");
  page.close();
  // Only the first placeholder; a name holding markup or a placeholder stays text.
  EXPECT_EQ(shown(QStringLiteral("da"), QStringLiteral("{\\b XXX}")), QStringLiteral("Module {\\b XXX} and XXX"));
  QFile::remove(page.fileName());
  EXPECT_EQ(shown(QStringLiteral("da"), QStringLiteral("Roles")), QString());  // no page: an empty view
  lists::frmHTML w;
  w.mprocSetPermissions(true);
  EXPECT_EQ(w.mtfuncGetPermissions(), 0);
  TOV::StateOwner::reset();
}

}  // namespace
