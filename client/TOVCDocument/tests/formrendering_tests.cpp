// The filled form as a browser shows it: the written HTML loaded in Qt WebEngine offscreen, and
// the state of its elements asked of the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

#include "client/TOVCDocument/tests/formfixture.h"

namespace {

using formtest::FormTest;

class Rendering : public FormTest {
 protected:
  // The value of a script on the loaded page; an invalid value when the page gives none.
  static QVariant ask(QWebEnginePage& page, const QString& script) {
    QVariant result;
    QEventLoop loop;
    page.runJavaScript(script, [&](const QVariant& v) {
      result = v;
      loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
  }
};

TEST_P(Rendering, TheBrowserShowsTheLockedAndFilledState) {
  addWorkflowStep(2, 0);
  const QString form = QStringLiteral(
      "<BODY><INPUT id=Name type=text step=1><INPUT id=Later type=text step=2>"
      "<TEXTAREA id=Notes step=2></TEXTAREA></BODY>");
  formtest::Registration registration;
  registration.row = formtest::rowOf({{"Name", QStringLiteral("Alice")}, {"Notes", QStringLiteral("</textarea>")}});
  QString text = form, path;
  std::shared_ptr<html::Document> doc;
  const QString body = formDocument->updateRegistrationForm(doc, &registration, text, path, 3, 0, 0, &registrationApplication);

  QWebEnginePage page;
  QEventLoop loop;
  bool loaded = false;
  QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
    loaded = ok;
    loop.quit();
  });
  page.setHtml(QStringLiteral("<html>") + body + QStringLiteral("</html>"));
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(ask(page, QStringLiteral("document.getElementById('Later').disabled")), QVariant(true));
  EXPECT_EQ(ask(page, QStringLiteral("document.getElementById('Name').disabled")), QVariant(false));
  EXPECT_EQ(ask(page, QStringLiteral("document.getElementById('Name').value")), QVariant(QStringLiteral("Alice")));
  EXPECT_EQ(ask(page, QStringLiteral("document.getElementById('Notes').readOnly")), QVariant(true));
  EXPECT_EQ(ask(page, QStringLiteral("document.getElementById('Notes').value")), QVariant(QStringLiteral("</textarea>")));
}

SORVANI_INSTANTIATE_ENGINES(Rendering);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Chromium's sandbox refuses to run as root; elsewhere it stays on.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
