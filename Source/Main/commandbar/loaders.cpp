// Loading a command bar from the system tables. Each row is one step: a row the bar cannot
// take is logged and skipped, so that one bad row never leaves a window without commands.
#include "Source/Main/commandbar/loaders.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <optional>
#include <vector>

#include "Source/Main/commandbar/shortcut.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/text/resources.h"

namespace GPROC {

namespace {

bool isTrue(const com::Variant& v) { return !v.isNull() && v.isValid() && v.toBool(); }

// A category reads as a number when its whole text is one.
bool categoryIs(const QString& category, int n) {
  bool ok = false;
  const int value = category.trimmed().toInt(&ok);
  return ok && value == n;
}

QString withoutAmpersands(QString s) { return s.remove(u'&'); }

void logSkipped(const QString& what, const QString& why) {
  GFUNC::gprocWriteLog(QStringLiteral("Command bar: %1 skipped: %2").arg(what, why));
}

// The icon of a tool's bitmap, its magenta made transparent; a null icon when the program has
// no such bitmap. Made once per process and shared by every bar: the bitmaps are the program's.
// The icons outlive the application object, which pixmaps must not, so they are never freed.
QIcon toolIcon(int image) {
  static auto& made = *new QHash<QString, QIcon>;
  const QString key = text::resourceDir() + u'|' + QString::number(image);
  if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
  QIcon icon;
  QPixmap picture = gfuncResPicture(image);
  if (!picture.isNull()) {
    picture.setMask(picture.createMaskFromColor(QColor(128, 0, 128)));
    icon = QIcon(picture);
  }
  made.insert(key, icon);
  return icon;
}

// The tool and band tables as read, kept for every bar of the process while the application
// database is unchanged: each window's bar is made from them without reading them again, and
// still takes the texts of the current language and its own states as it loads. A commit to the
// database (by this program or another) moves its data version, and the next bar reads them again.
// The columns of the tools' rows, in the order the statement below reads them: each tool reads
// its dozen values by place, not by name.
enum ToolColumn {
  kSeqNumber, kWidth, kToolName, kCategory, kImage, kHelpText, kCaption, kControlType, kControlStyle,
  kRequiredPermission, kEnabled, kChecked, kVisible, kDefault, kPopupMenu, kBandName, kShortCutValue, kShortCutKey
};

class SystemTables {
 public:
  // The rows of every tool with its shortcut key and the name of the band it opens.
  ado::Recordset tools() { return current().tools.Clone(); }
  // Every band, by Priority and SeqNumber.
  ado::Recordset bands() { return current().bands.Clone(); }

 private:
  struct Read {
    ado::Recordset tools, bands;
  };
  Read& current() {
    const QString& connection = TOV::installation().AppConnectionString;
    std::vector<quint32> versions;
    try {
      if (!held_ || held_->ConnectionString() != connection) {
        read_.reset();
        held_.emplace(connection);
      }
      probe_.read(*held_, versions);
    } catch (const com::Error& e) {
      // Without a data version nothing is kept: PostgreSQL has none, and a file that cannot be
      // read is read again on the next call.
      if (!ado::err::is(e, ado::err::IllegalOperation))
        GFUNC::gprocWriteLog(QStringLiteral("Command bar: the tables are read afresh each time: ") + e.description());
      held_.reset();
      versions.clear();
    }
    if (!read_ || versions.empty() || versions != versions_) {
      read_.reset();
      Read fresh;
      fresh.tools.Open(QStringLiteral(
                           "SELECT TOVTool.SeqNumber, TOVTool.Width, TOVTool.Name AS ToolName, TOVTool.Category, TOVTool.Image,"
                           " TOVTool.HelpText, TOVTool.Caption, TOVTool.ControlType, TOVTool.ControlStyle, TOVTool.RequiredPermission,"
                           " TOVTool.Enabled, TOVTool.Checked, TOVTool.Visible, TOVTool.\"Default\", TOVTool.PopupMenu,"
                           " TOVBand.Name AS BandName, TOVShortCutKey.Value, TOVShortCutKey.Name AS ShortCutKey"
                           " FROM (TOVTool LEFT JOIN TOVShortCutKey ON TOVTool.ShortCutKey = TOVShortCutKey.SeqNumber)"
                           " LEFT JOIN TOVBand ON TOVTool.PopupMenu = TOVBand.SeqNumber"),
                       connection, ado::adOpenStatic, ado::adLockReadOnly);
      fresh.tools.disconnect();
      fresh.bands.Open(QStringLiteral("SELECT SeqNumber, Name, Type, Caption, Tools, Priority, HTMLFormat FROM TOVBand"
                                      " ORDER BY Priority, SeqNumber"),
                       connection, ado::adOpenStatic, ado::adLockReadOnly);
      fresh.bands.disconnect();
      read_ = std::move(fresh);
      versions_ = std::move(versions);
    }
    return *read_;
  }
  ado::DataVersions probe_{QStringList{QStringLiteral("main")}};
  std::optional<ado::Connection> held_;
  std::vector<quint32> versions_;
  std::optional<Read> read_;
};

// Made on first use and never destroyed: its connection must not close after the database
// layer has gone at the end of the process.
SystemTables& systemTables() {
  static auto* tables = new SystemTables;
  return *tables;
}

// Whether a band's row is one of the format asked for (every band with all).
bool bandOfFormat(const ado::Recordset& rs, bool html, bool all) {
  if (all) return true;
  const com::Variant format = rs.value(QStringLiteral("HTMLFormat"));
  return !format.isNull() && format.toBool() == html;
}

void loadTool(CommandBar& bar, const ado::Recordset& rs, bool enabledAsStored, bool visibleAsStored) {
  const QString name = rs.value(kToolName).toString();
  const com::Variant caption = rs.value(kCaption);
  if (name.isEmpty()) throw com::Error::runtime(94, QStringLiteral("the tool has no name"));
  if (caption.isNull()) throw com::Error::runtime(94, QStringLiteral("Invalid use of Null: Caption"));
  const com::Variant visible = rs.value(kVisible);
  if (visibleAsStored && visible.isNull()) throw com::Error::runtime(94, QStringLiteral("Invalid use of Null: Visible"));
  const QString captionText = GFUNC::gfuncGetText(caption.toInt());
  const com::Variant help = rs.value(kHelpText);
  const QString helpText = withoutAmpersands(help.isNull() ? captionText : GFUNC::gfuncGetText(help.toInt()));
  const int kind = rs.value(kControlType).toInt();

  QAction* t = bar.addTool(rs.value(kSeqNumber).toInt(), name, kind);
  const com::Variant category = rs.value(kCategory);
  if (!category.isNull()) t->setProperty("category", category.toString());
  const com::Variant required = rs.value(kRequiredPermission);
  const int tag = required.isNull() ? 0 : required.toInt();
  t->setProperty("requiredPermission", tag);
  t->setData(tag);
  t->setText(captionText);
  t->setProperty("caption", captionText);
  const QString cat = t->property("category").toString();
  t->setVisible(visibleAsStored ? visible.toBool() : !categoryIs(cat, 10));
  if (kind == 2) {
    const int width = rs.value(kWidth).toInt();
    static_cast<ListTool*>(t)->setWidth(width > 0 ? width : 200);
  }
  if (kind == 5) t->setText(QString());
  t->setProperty("controlStyle", rs.value(kControlStyle).toInt());
  t->setToolTip(helpText);
  t->setStatusTip(helpText);
  bar.setToolEnabled(t, enabledAsStored ? isTrue(rs.value(kEnabled)) : !categoryIs(cat, 9));
  t->setProperty("default", isTrue(rs.value(kDefault)));
  // Kind 1 is a check tool: its mark starts as stored.
  if (kind == 1) {
    t->setCheckable(true);
    t->setChecked(isTrue(rs.value(kChecked)));
  }
  if (rs.value(kShortCutValue).toInt() > 0) {
    const QString keyText = rs.value(kShortCutKey).toString();
    if (const auto key = parseShortcutKey(keyText)) {
      t->setShortcut(*key);
      t->setProperty("shortcutText", keyText);
    } else {
      logSkipped(QStringLiteral("shortcut \"%1\" of tool %2").arg(keyText, name), QStringLiteral("not a key text"));
    }
  }
  const int image = rs.value(kImage).toInt();
  if (image > 0)
    if (const QIcon icon = toolIcon(image); !icon.isNull()) t->setIcon(icon);
  const QString subBand = rs.value(kBandName).toString();
  if (!subBand.isEmpty()) {
    t->setProperty("subBand", subBand);
    t->setProperty("toolText", subBand);
  } else if (!rs.value(kPopupMenu).isNull()) {
    logSkipped(QStringLiteral("popup menu of tool %1").arg(name), QStringLiteral("no band of that number"));
  }
  if (name == QLatin1String("PersonalizeStartPage") || name == QLatin1String("Back") || name == QLatin1String("Forward"))
    t->setVisible(false);
}

void showBand(CommandBar& bar, const QString& number, bool visible, bool html, bool all, bool position) {
  bool numeric = false;
  const int n = number.toInt(&numeric);
  if (!numeric) {
    logSkipped(QStringLiteral("band number \"%1\"").arg(number), QStringLiteral("not a number"));
    return;
  }
  for (ado::Recordset rs = systemTables().bands(); !rs.Eof(); rs.MoveNext()) {
    if (rs.value(QStringLiteral("SeqNumber")).toInt() != n || !bandOfFormat(rs, html, all)) continue;
    const QString name = rs.value(QStringLiteral("Name")).toString();
    bar.setBandVisible(name, visible);
    if (position) bar.setBandPriority(name, rs.value(QStringLiteral("Priority")).toInt() + 1);
    return;
  }
}

}  // namespace

QPixmap gfuncResPicture(int n) {
  const QString file = QDir(text::resourceDir()).filePath(QStringLiteral("pictures/bitmaps/%1.png").arg(n));
  return QFileInfo::exists(file) ? QPixmap(file) : QPixmap();
}

QStringList gfuncListItems(const QString& list, QChar delimiter) {
  QStringList items;
  for (const QString& item : list.split(delimiter)) {
    if (item.isEmpty()) break;
    items.append(item);
  }
  return items;
}

void gprocLoadTools(CommandBar& bar, bool bEnabledAsStored, bool bVisibleAsStored) {
  bar.clear();
  for (ado::Recordset rs = systemTables().tools(); !rs.Eof(); rs.MoveNext()) {
    try {
      loadTool(bar, rs, bEnabledAsStored, bVisibleAsStored);
    } catch (const com::Error& e) {
      // Every check that can fail runs before the tool is made, so nothing is left half-made.
      logSkipped(QStringLiteral("tool %1").arg(rs.value(QStringLiteral("ToolName")).toString()), e.description());
    }
  }
}

void gprocLoadBands(CommandBar& bar, bool bHTMLFormat, bool bAll) {
  for (ado::Recordset rs = systemTables().bands(); !rs.Eof(); rs.MoveNext()) {
    if (!bandOfFormat(rs, bHTMLFormat, bAll)) continue;
    const QString name = rs.value(QStringLiteral("Name")).toString();
    try {
      const com::Variant caption = rs.value(QStringLiteral("Caption"));
      const QString text = caption.isNull() ? QStringLiteral("<Empty>") : GFUNC::gfuncGetText(caption.toInt());
      bar.addBand(name, rs.value(QStringLiteral("Type")).toInt(), text);
    } catch (const com::Error& e) {
      logSkipped(QStringLiteral("band %1").arg(name), e.description());
      continue;
    }
    for (const QString& toolName : gfuncListItems(rs.value(QStringLiteral("Tools")).toString(), u',')) {
      try {
        bar.appendTool(name, toolName);
      } catch (const com::Error& e) {
        logSkipped(QStringLiteral("tool %1 of band %2").arg(toolName, name), e.description());
      }
    }
  }
}

void gprocShowMenuBand(CommandBar& bar, const QString& band, bool bVisible, bool bHTMLFormat, bool bAll) {
  showBand(bar, band, bVisible, bHTMLFormat, bAll, false);
}

void gprocShowToolbarBand(CommandBar& bar, const QString& band, bool bVisible, bool bHTMLFormat, bool bAll) {
  showBand(bar, band, bVisible, bHTMLFormat, bAll, true);
}

void gprocShowMenuBands(CommandBar& bar, const QString& sBands, bool bVisible, bool bHTMLFormat, bool bAll) {
  for (const QString& n : gfuncListItems(sBands, u'-')) gprocShowMenuBand(bar, n, bVisible, bHTMLFormat, bAll);
}

void gprocShowToolbarBands(CommandBar& bar, const QString& sBands, bool bVisible, bool bHTMLFormat, bool bAll) {
  for (const QString& n : gfuncListItems(sBands, u'-')) gprocShowToolbarBand(bar, n, bVisible, bHTMLFormat, bAll);
}

void gprocSetCardView(CommandBar& bar, int mode) {
  if (mode != 0 && mode != 1) return;
  bar.setToolChecked(QStringLiteral("CardView"), mode == 1);
  bar.setToolChecked(QStringLiteral("TableView"), mode == 0);
}

void gprocSetListViewStyle(CommandBar& bar, int style) {
  if (style < 0 || style > 3) return;
  static const char* const tools[] = {"LargeIcons", "SmallIcons", "List", "Details"};
  for (int i = 0; i < 4; ++i) bar.setToolChecked(QLatin1String(tools[i]), i == style);
}

}  // namespace GPROC
