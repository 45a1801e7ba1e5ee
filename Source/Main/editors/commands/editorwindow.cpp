// The editor windows' program bands and status band.
#include "Source/Main/editors/commands/editorwindow.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextEdit>
#include <QTime>
#include <QTimer>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace GPROC {

// Both strings are written only once a row has been read, so with no row or a failing query the
// caller's values stay. The inner join means that a program whose PopupMenu matches no band counts
// as having no row, even though the band's name is not used here.
void gprocReadEditorProgram(QWidget* window, int programType, QString& toolBars, QString& menuBar, const QString& logName) {
  try {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TOVBand.Name AS BandName, TOVProgram.Icon, TOVProgram.ToolBars, TOVProgram.MenuBar"
                           " FROM TOVProgram INNER JOIN TOVBand ON TOVProgram.PopupMenu = TOVBand.SeqNumber"
                           " WHERE TOVProgram.ProgramType = ?"),
            ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly,
            ado::Params{programType});
    if (rs.Eof()) return;
    const com::Variant icon = rs.value(QStringLiteral("Icon"));
    // A null icon number leaves the window's icon as it is.
    if (!com::isNull(icon)) gprocSetFormIcon(window, icon.toInt(), false);
    toolBars = com::textOf(rs.value(QStringLiteral("ToolBars")));
    menuBar = com::textOf(rs.value(QStringLiteral("MenuBar")));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(logName + QStringLiteral(": ") + e.description());
  }
}

// The bar's window must be a QMainWindow. Call this once per window: statusBar() returns the same
// bar each time, so another call would add eight more panes and a second clock.
QStatusBar* gfuncEditorStatusBar(CommandBar& bar, QTextEdit* overtype) {
  constexpr int kTwipsPerPixel = 15;
  auto* host = qobject_cast<QMainWindow*>(bar.window());
  QStatusBar* band = host->statusBar();
  band->setObjectName(QStringLiteral("HTMLEditorStatusBar"));
  band->setSizeGripEnabled(false);
  // Widths are in twips, and 0 marks the pane that takes the free space; tip is the number of the
  // tooltip's text.
  const struct {
    const char* name;
    int width, tip;
  } panes[] = {{"Help", 0, 397}, {"Indent", 700, 398}, {"Position", 1400, 399}, {"", 1000, 400},
               {"", 1000, 401},  {"", 500, 402},       {"", 600, 311},          {"", 1100, 312}};
  // Counts every pane, named ones too, so the first unnamed one, fourth in the table, is pane1003.
  // The clock below finds its panes by these names, so inserting or moving a row changes which
  // pane it writes to.
  int id = 1000;
  for (const auto& p : panes) {
    auto* pane = new QLabel(band);
    pane->setObjectName(*p.name ? QString::fromLatin1(p.name) : QStringLiteral("pane%1").arg(id));
    pane->setProperty("paneId", id++);
    pane->setToolTip(GFUNC::gfuncGetText(p.tip));
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    if (p.width) {
      // At least the pane's width; wider when its text needs it (a long date).
      pane->setMinimumWidth(p.width / kTwipsPerPixel);
      band->addPermanentWidget(pane);
    } else {
      band->addWidget(pane, 1);
    }
  }
  gprocSetEditorStatusText(band, QStringLiteral("Ready"), QStringLiteral("Help"));
  auto* clock = new QTimer(band);
  // The lambda keeps the plain pointer, so overtype must be null or live as long as the band. With
  // null the overtype pane stays blank.
  auto tick = [band, overtype] {
    gprocSetEditorStatusText(band, overtype && overtype->overwriteMode() ? GFUNC::gfuncGetText(402) : QString(),
                             QStringLiteral("pane1005"));
    gprocSetEditorStatusText(band, QTime::currentTime().toString(QStringLiteral("HH:mm")), QStringLiteral("pane1006"));
    gprocSetEditorStatusText(band, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), QStringLiteral("pane1007"));
  };
  // The band owns the timer and is the connection's context, so the ticking ends with it.
  QObject::connect(clock, &QTimer::timeout, band, tick);
  clock->start(1000);
  // Fills the panes at once; the timer's first signal comes only after a second.
  tick();
  return band;
}

void gprocSetEditorStatusText(QStatusBar* band, const QString& text, const QString& pane) {
  if (!band) return;
  // A name without a pane is ignored. Only direct children are searched, which is what addWidget
  // and addPermanentWidget make of the panes.
  if (auto* label = band->findChild<QLabel*>(pane, Qt::FindDirectChildrenOnly)) label->setText(text);
  band->update();
}

// A missing band or pane gives the same empty string as a blank pane, so the result does not tell
// them apart.
QString gfuncEditorStatusText(const QStatusBar* band, const QString& pane) {
  const auto* label = band ? band->findChild<QLabel*>(pane, Qt::FindDirectChildrenOnly) : nullptr;
  return label ? label->text() : QString();
}

}  // namespace GPROC
