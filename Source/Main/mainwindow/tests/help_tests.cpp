// The help commands of the main window: the maker's web pages from the machine settings by the
// configured language, and the documents of the help folder, as the opener receives them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QUrl>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/com/dispatch.h"
#include "platform/settings/machine.h"

using desktoptest::Installation;

namespace {

// Runs `act`, answering the message boxes it shows; their texts. The first is saved as the
// picture of that name when one is given.
QStringList messagesOf(const std::function<void()>& act, const QString& picture = {}) {
  QStringList messages;
  std::function<void()> listen = [&] {
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
      if (messages.size() == 1 && !picture.isEmpty()) desktoptest::saveScreenshot(box, picture);
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
      listen();
    });
  };
  listen();
  act();
  desktoptest::cancelModalHandlers();
  return messages;
}

// A run that logged in through the window with the configured language and web addresses:
// what "Contents", "ProductHelp" and "MakerWeb" open, or that they are disabled with a help
// text naming the missing setting, or refuse an address that is no web address.
TEST(HelpCommands, WebPagesByLanguageAndSetting) {
  enum Outcome { Opens, Disabled, Refused };
  const struct {
    const char* language;
    const char* danish;
    const char* international;
    Outcome outcome;
    const char* documentation;  // what Contents and ProductHelp open
    const char* home;           // what MakerWeb opens
  } cases[] = {
      {"da", "https://da.example.dk", "https://www.example.com", Opens, "https://da.example.dk/documentation.aspx", "https://da.example.dk"},
      {"en-us", "https://da.example.dk", "https://www.example.com", Opens, "https://www.example.com/documentation.aspx", "https://www.example.com"},
      {"", "http://da.example.dk/", "https://www.example.com", Opens, "http://da.example.dk/documentation.aspx", "http://da.example.dk/"},
      {"fr", "", "https://www.example.com/sorvani", Opens, "https://www.example.com/sorvani/documentation.aspx", "https://www.example.com/sorvani"},
      {"en-us", "https://da.example.dk", "", Disabled, nullptr, nullptr},
      {"da", "", "https://www.example.com", Disabled, nullptr, nullptr},
      {"en-us", "", "ftp://files.example.com", Refused, nullptr, nullptr},
      {"en-us", "", "javascript:alert(1)", Refused, nullptr, nullptr},
      {"en-us", "", "www.example.com", Refused, nullptr, nullptr},
      {"da", "file:///etc/passwd", "", Refused, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.danish + " " + c.international);
    Installation inst;
    inst.configuration().setLanguage(QLatin1String(c.language));
    settings::Machine().setValue(QLatin1String(GPROC::kDanishWebSite), QLatin1String(c.danish));
    settings::Machine().setValue(QLatin1String(GPROC::kInternationalWebSite), QLatin1String(c.international));
    QList<QUrl> opened;
    desktoptest::captureOpenedUrls(opened);
    frmMain* w = desktoptest::logInThroughTheWindow(inst);
    ASSERT_NE(w, nullptr);
    const QString setting = QLatin1String(QLatin1String(c.language) == QLatin1String("da") || !*c.language
                                              ? GPROC::kDanishWebSite
                                              : GPROC::kInternationalWebSite);
    for (const char* tool : {"Contents", "ProductHelp", "MakerWeb"}) {
      const QAction* t = w->commandBar()->tool(QLatin1String(tool));
      ASSERT_NE(t, nullptr) << tool;
      EXPECT_EQ(w->isToolEnabled(QLatin1String(tool)), c.outcome != Disabled) << tool;
      EXPECT_EQ(t->statusTip().contains(setting), c.outcome == Disabled) << tool << " " << t->statusTip().toStdString();
      opened.clear();
      const QStringList messages =
          messagesOf([&] { w->mprocRunTool(QLatin1String(tool)); }, QStringLiteral("mainwindow-help-refused-address"));
      EXPECT_EQ(messages.size(), c.outcome == Refused ? 1 : 0) << tool;
      if (c.outcome == Refused && !messages.isEmpty()) {
        EXPECT_TRUE(messages.first().contains(QLatin1String(c.danish[0] ? c.danish : c.international))) << messages.first().toStdString();
      }
      if (c.outcome != Opens) {
        EXPECT_TRUE(opened.isEmpty()) << tool;
        continue;
      }
      ASSERT_EQ(opened.size(), 1) << tool;
      EXPECT_EQ(opened.first(), QUrl(QLatin1String(QLatin1String(tool) == QLatin1String("MakerWeb") ? c.home : c.documentation)));
    }
    // Called by name, as the other windows do, an opener without its address opens nothing.
    opened.clear();
    messagesOf([&] { com::call(w, QStringLiteral("gprocOpenHomePage")); });
    EXPECT_EQ(opened.size(), c.outcome == Opens ? 1 : 0);
    desktoptest::stopOpeningUrls();
  }
}

// The documents of the help folder by the session's language name, with the fallbacks of their
// names; a missing one opens nothing silently, a name out of the folder or a folder is refused.
TEST(HelpCommands, HelpDocumentsByNameAndFallback) {
  Installation inst;
  inst.logOnAsAdmin();
  const QString help = TOV::installation().HelpPath;
  const struct {
    const char* language;
    QStringList files;  // in the help folder; a name ending in "/" is a folder
    const char* whatsNew;  // opened, "" for nothing
    bool refused;
  } cases[] = {
      {"da", {"WhatsNewda.pdf", "WhatsNewEn-us.pdf"}, "WhatsNewda.pdf", false},
      {"en-us", {"WhatsNewEn-us.pdf"}, "WhatsNewEn-us.pdf", false},
      {"", {"WhatsNewEn-us.pdf"}, "WhatsNewEn-us.pdf", false},
      {"fr", {}, "", false},
      {"fr", {"WhatsNewEn-us.pdf/"}, "", true},
      {"../x", {"WhatsNewEn-us.pdf", "WhatsNew../x.pdf"}, "", true},
      {"a/b", {"WhatsNewEn-us.pdf"}, "", true},
  };
  QList<QUrl> opened;
  desktoptest::captureOpenedUrls(opened);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    QDir(help).removeRecursively();
    QDir().mkpath(help);
    for (const QString& f : c.files) {
      QDir().mkpath(QFileInfo(help + f).absolutePath());
      if (f.endsWith(u'/')) QDir().mkpath(help + f);
      else QFile(help + f).open(QIODevice::WriteOnly);
    }
    TOV::StateOwner::writer().logOn().LanguageName = QLatin1String(c.language);
    ASSERT_TRUE(TOV::gprocSetupSession(QStringLiteral("Standard"), true));
    opened.clear();
    const QStringList messages = messagesOf(GPROC::gprocOpenWhatsNew, QStringLiteral("mainwindow-help-refused-document"));
    EXPECT_EQ(messages.size(), c.refused ? 1 : 0);
    if (*c.whatsNew) {
      ASSERT_EQ(opened.size(), 1);
      EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QDir(help).absoluteFilePath(QLatin1String(c.whatsNew))));
    } else {
      EXPECT_TRUE(opened.isEmpty());
    }
  }

  const struct {
    QStringList files;
    const char* scenario;
  } scenarios[] = {{{"registrationscenarioDa.doc", "registrationscenarioEn-Us.doc"}, "registrationscenarioDa.doc"},
                   {{"registrationscenarioEn-Us.doc"}, "registrationscenarioEn-Us.doc"},
                   {{}, ""}};
  for (const auto& s : scenarios) {
    QDir(help).removeRecursively();
    QDir().mkpath(help);
    for (const QString& f : s.files) QFile(help + f).open(QIODevice::WriteOnly);
    ASSERT_TRUE(TOV::gprocSetupSession(QStringLiteral("Standard"), true));
    opened.clear();
    EXPECT_TRUE(messagesOf(GPROC::gprocOpenRegistrationScenario).isEmpty());
    if (*s.scenario) {
      ASSERT_EQ(opened.size(), 1) << s.scenario;
      EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QDir(help).absoluteFilePath(QLatin1String(s.scenario))));
    } else {
      EXPECT_TRUE(opened.isEmpty());
    }
  }
  desktoptest::stopOpeningUrls();
}

// The document commands of the window run the same openers, whatever the web settings say.
TEST(HelpCommands, TheWindowOpensTheHelpDocuments) {
  Installation inst;
  QDir().mkpath(inst.prefix() + QStringLiteral("/help"));
  for (const char* f : {"/help/WhatsNewEn-us.pdf", "/help/registrationscenarioEn-Us.doc"})
    QFile(inst.prefix() + QLatin1String(f)).open(QIODevice::WriteOnly);
  QList<QUrl> opened;
  desktoptest::captureOpenedUrls(opened);
  frmMain* w = desktoptest::logInThroughTheWindow(inst);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isToolEnabled(QStringLiteral("MakerWeb")));
  // The help menu as the user opens it: the web pages greyed, the documents at hand.
  for (QObject* o : w->commandBar()->tool(QStringLiteral("MakerWeb"))->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      menu->popup(w->mapToGlobal(QPoint(40, 40)));
      QApplication::processEvents();
      desktoptest::saveScreenshot(menu, QStringLiteral("mainwindow-help-menu"));
      menu->hide();
      break;
    }
  w->mprocRunTool(QStringLiteral("WhatsNew"));
  w->mprocRunTool(QStringLiteral("RegistrationScenario"));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened.at(0).toLocalFile().endsWith(QStringLiteral("/help/WhatsNewEn-us.pdf")));
  EXPECT_TRUE(opened.at(1).toLocalFile().endsWith(QStringLiteral("/help/registrationscenarioEn-Us.doc")));
  desktoptest::stopOpeningUrls();
}

}  // namespace
