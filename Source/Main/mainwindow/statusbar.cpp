// The status bar: eight named panes, written by name, and the permission display.
#include <QDate>
#include <QFileInfo>
#include <QStatusBar>
#include <QTime>

#include "Source/Main/core/twips.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"

using GFUNC::gfuncGetText;

namespace {
using GFUNC::twipsToPixels;

// Builds the status bar from one table of panes and keeps each label in panes_ under its name; the
// later writes here find their label there. mprocSetupStatusBar therefore has to run before the
// clock, the update methods and the permission display. The clock rewrites time and date once a
// second. mprocDisplayPermission turns the permission level into a picture and a sentence and
// hands both to UpdateStatusBarImage.
QString engineName() {
  // The real engine of the data database stands where the design names its two products.
  return TOV::installation().SQLServer ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

// With a server the tooltip names the server; otherwise it is the path of the data file, joined
// from the database path, the database folder and the file name.
QString engineToolTip() {
  if (TOV::installation().SQLServer) return gfuncGetText(854) + QStringLiteral(": ") + TOV::installation().SQLServerName;
  return gfuncGetText(254) + QStringLiteral(": ") + TOV::logOn().CurrentDatabasePath + u'/' +
         QLatin1String(schema::kDatabaseFolder) + u'/' + schema::fileName(schema::Kind::Data);
}
}  // namespace

void frmMain::mprocSetupStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("MainStatusBar"));
  struct Pane {
    int id;
    const char* name;
    QString text;
    QString toolTip;
    int width;  // twips; 0 the bar's default, -1 the stretching pane
  };
  const Pane table[] = {
      {2000, "Help", gfuncGetText(396), gfuncGetText(397), -1},
      {2001, "User", TOV::logOn().CurrentUserId, gfuncGetText(750), 600},
      {2002, "Permissions", QString(), QString(), 250},
      {2003, "DatabaseType", engineName(), engineToolTip(), 1000},
      {2004, "Database", TOV::logOn().CurrentDatabaseName, gfuncGetText(310), 0},
      {2005, "Time", QTime::currentTime().toString(QStringLiteral("HH:mm")), gfuncGetText(311), 800},
      {2006, "Date", QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), gfuncGetText(312), 0},
      {2007, "Statistics", QString(), gfuncGetText(301), 0},
  };
  for (const Pane& p : table) {
    auto* label = new QLabel(p.text, bar);
    label->setObjectName(QLatin1String(p.name));
    label->setTextFormat(Qt::PlainText);  // folder and user names, never markup
    label->setProperty("toolId", p.id);
    label->setToolTip(p.toolTip);
    if (p.width > 0) label->setMinimumWidth(twipsToPixels(p.width));
    label->setContentsMargins(4, 0, 4, 0);
    // The stretching pane takes the room the bar has and clips a longer text: a text never
    // widens the window.
    if (p.width < 0) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Permanent widgets sit at the right end and are not covered by temporary messages; the
    // stretching pane is an ordinary one and takes the spare width.
    if (p.width < 0) bar->addWidget(label, 1);
    else bar->addPermanentWidget(label);
    panes_.insert(QLatin1String(p.name), label);
  }
  // The permissions pane shows a picture; its text is its tooltip until the first display.
  panes_.value(QStringLiteral("Permissions"))->setToolTip(gfuncGetText(137));
  // Outside debug mode the label is hidden but stays in panes_, so a write to it still finds its
  // pane.
  panes_.value(QStringLiteral("Statistics"))->setVisible(TOV::installation().DebugMode);
  clock_.setInterval(1000);
  connect(&clock_, &QTimer::timeout, this, [this] {
    panes_.value(QStringLiteral("Time"))->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // The date is written on each tick too, so a window left open past midnight shows the new day.
    panes_.value(QStringLiteral("Date"))->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  });
  clock_.start();
}

// An unknown name gives a null pointer; the two update methods turn that into error 5.
QLabel* frmMain::pane(const QString& name) const { return panes_.value(name); }

void frmMain::UpdateStatusBarText(const QString& helpText, const QString& toolName) {
  QLabel* p = pane(toolName);
  if (!p) throw com::Error::runtime(5, QStringLiteral("The status bar has no pane named %1").arg(toolName));
  p->setText(helpText);
}

void frmMain::UpdateStatusBarImage(const QPixmap& picture, const QString& toolTip, const QString& toolName) {
  QLabel* p = pane(toolName);
  if (!p) throw com::Error::runtime(5, QStringLiteral("The status bar has no pane named %1").arg(toolName));
  // A pixmap replaces the label's text, and a null one leaves the pane blank with just its
  // tooltip.
  p->setPixmap(picture);
  p->setToolTip(toolTip);
}

void frmMain::mprocDisplayPermission(bool bIsModule) {
  static const char* const files[] = {"NoPermission.ico", "ViewPermission.ico", "AddPermission.ico",
                                      "EditPermission.ico", "ApprPermission.ico", "DeletePermission.ico"};
  static const char* const words[] = {"None", "Read", "Add", "Edit", "Approve", "Delete"};
  // The level indexes both arrays, so it is checked first: 1 gives ViewPermission.ico and "Read",
  // while 6 gives no picture and an empty word.
  const bool known = mbUserPermissions >= 0 && mbUserPermissions <= 5;
  QPixmap picture;
  if (known) {
    // The parts are joined without a separator, so level 1 ends in SmallViewPermission.ico and
    // ResourcesPath has to bring its own closing slash.
    const QString file = TOV::installation().ResourcesPath + QStringLiteral("Small") + QLatin1String(files[mbUserPermissions]);
    if (QFileInfo(file).isFile()) picture = QPixmap(file);
  }
  QString sentence = gfuncGetText(bIsModule ? 771 : 772);
  sentence.replace(u'%', known ? QLatin1String(words[mbUserPermissions]) : QLatin1String(""));
  UpdateStatusBarImage(picture, sentence, QStringLiteral("Permissions"));
}

void frmMain::mprocStatusbar() {
  // The wish is kept in a flag because isVisible() would also be false while the window itself is
  // hidden.
  statusBarShown_ = !statusBarShown_;
  statusBar()->setVisible(statusBarShown_);
}
