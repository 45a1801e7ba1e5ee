// Loading a command bar from the system tables. Each row is one step: a row the bar cannot
// take is logged and skipped, so that one bad row never leaves a window without commands.
#include "Source/Main/commandbar/loaders.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include "Source/Main/commandbar/shortcut.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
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

void loadTool(CommandBar& bar, const ado::Recordset& rs, bool enabledAsStored, bool visibleAsStored) {
  const QString name = rs.value(QStringLiteral("ToolName")).toString();
  const com::Variant caption = rs.value(QStringLiteral("Caption"));
  if (name.isEmpty()) throw com::Error::runtime(94, QStringLiteral("the tool has no name"));
  if (caption.isNull()) throw com::Error::runtime(94, QStringLiteral("Invalid use of Null: Caption"));
  const com::Variant visible = rs.value(QStringLiteral("Visible"));
  if (visibleAsStored && visible.isNull()) throw com::Error::runtime(94, QStringLiteral("Invalid use of Null: Visible"));
  const QString captionText = GFUNC::gfuncGetText(caption.toInt());
  const com::Variant help = rs.value(QStringLiteral("HelpText"));
  const QString helpText = withoutAmpersands(help.isNull() ? captionText : GFUNC::gfuncGetText(help.toInt()));
  const int kind = rs.value(QStringLiteral("ControlType")).toInt();

  QAction* t = bar.addTool(rs.value(QStringLiteral("SeqNumber")).toInt(), name, kind);
  const com::Variant category = rs.value(QStringLiteral("Category"));
  if (!category.isNull()) t->setProperty("category", category.toString());
  const com::Variant required = rs.value(QStringLiteral("RequiredPermission"));
  const int tag = required.isNull() ? 0 : required.toInt();
  t->setProperty("requiredPermission", tag);
  t->setData(tag);
  t->setText(captionText);
  t->setProperty("caption", captionText);
  const QString cat = t->property("category").toString();
  t->setVisible(visibleAsStored ? visible.toBool() : !categoryIs(cat, 10));
  if (kind == 2) {
    const int width = rs.value(QStringLiteral("Width")).toInt();
    static_cast<ListTool*>(t)->setWidth(width > 0 ? width : 200);
  }
  if (kind == 5) t->setText(QString());
  t->setProperty("controlStyle", rs.value(QStringLiteral("ControlStyle")).toInt());
  t->setToolTip(helpText);
  t->setStatusTip(helpText);
  bar.setToolEnabled(t, enabledAsStored ? isTrue(rs.value(QStringLiteral("Enabled"))) : !categoryIs(cat, 9));
  t->setProperty("default", isTrue(rs.value(QStringLiteral("Default"))));
  // Kind 1 is a check tool: its mark starts as stored.
  if (kind == 1) {
    t->setCheckable(true);
    t->setChecked(isTrue(rs.value(QStringLiteral("Checked"))));
  }
  if (rs.value(QStringLiteral("Value")).toInt() > 0) {
    const QString keyText = rs.value(QStringLiteral("ShortCutKey")).toString();
    if (const auto key = parseShortcutKey(keyText)) {
      t->setShortcut(*key);
      t->setProperty("shortcutText", keyText);
    } else {
      logSkipped(QStringLiteral("shortcut \"%1\" of tool %2").arg(keyText, name), QStringLiteral("not a key text"));
    }
  }
  const int image = rs.value(QStringLiteral("Image")).toInt();
  if (image > 0) {
    QPixmap picture = gfuncResPicture(image);
    if (!picture.isNull()) {
      picture.setMask(picture.createMaskFromColor(QColor(128, 0, 128)));
      t->setIcon(QIcon(picture));
    }
  }
  const QString subBand = rs.value(QStringLiteral("BandName")).toString();
  if (!subBand.isEmpty()) {
    t->setProperty("subBand", subBand);
    t->setProperty("toolText", subBand);
  } else if (!rs.value(QStringLiteral("PopupMenu")).isNull()) {
    logSkipped(QStringLiteral("popup menu of tool %1").arg(name), QStringLiteral("no band of that number"));
  }
  if (name == QLatin1String("PersonalizeStartPage") || name == QLatin1String("Back") || name == QLatin1String("Forward"))
    t->setVisible(false);
}

QString bandQuery(bool all, bool byNumber) {
  QString sql = QStringLiteral("SELECT SeqNumber, Name, Type, Caption, Tools, Priority FROM TOVBand");
  QStringList where;
  if (byNumber) where << QStringLiteral("SeqNumber = ?");
  if (!all) where << QStringLiteral("HTMLFormat = ?");
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  return sql;
}

void showBand(CommandBar& bar, const QString& number, bool visible, bool html, bool all, bool position) {
  bool numeric = false;
  const int n = number.toInt(&numeric);
  if (!numeric) {
    logSkipped(QStringLiteral("band number \"%1\"").arg(number), QStringLiteral("not a number"));
    return;
  }
  ado::Params params{n};
  if (!all) params.add(html);
  ado::Recordset rs;
  rs.Open(bandQuery(all, true), ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly, params);
  if (rs.Eof()) return;
  const QString name = rs.value(QStringLiteral("Name")).toString();
  bar.setBandVisible(name, visible);
  if (position) bar.setBandPriority(name, rs.value(QStringLiteral("Priority")).toInt() + 1);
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
  ado::Recordset rs;
  rs.Open(QStringLiteral(
              "SELECT TOVTool.SeqNumber, TOVTool.Width, TOVTool.Name AS ToolName, TOVTool.Category, TOVTool.Image,"
              " TOVTool.HelpText, TOVTool.Caption, TOVTool.ControlType, TOVTool.ControlStyle, TOVTool.RequiredPermission,"
              " TOVTool.Enabled, TOVTool.Checked, TOVTool.Visible, TOVTool.\"Default\", TOVTool.PopupMenu,"
              " TOVBand.Name AS BandName, TOVShortCutKey.Value, TOVShortCutKey.Name AS ShortCutKey"
              " FROM (TOVTool LEFT JOIN TOVShortCutKey ON TOVTool.ShortCutKey = TOVShortCutKey.SeqNumber)"
              " LEFT JOIN TOVBand ON TOVTool.PopupMenu = TOVBand.SeqNumber"),
          TOV::installation().AppConnectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    try {
      loadTool(bar, rs, bEnabledAsStored, bVisibleAsStored);
    } catch (const com::Error& e) {
      // Every check that can fail runs before the tool is made, so nothing is left half-made.
      logSkipped(QStringLiteral("tool %1").arg(rs.value(QStringLiteral("ToolName")).toString()), e.description());
    }
  }
}

void gprocLoadBands(CommandBar& bar, bool bHTMLFormat, bool bAll) {
  ado::Params params;
  if (!bAll) params.add(bHTMLFormat);
  ado::Recordset rs;
  rs.Open(bandQuery(bAll, false) + (bAll ? QStringLiteral(" ORDER BY Priority, SeqNumber") : QStringLiteral(" ORDER BY Priority")),
          ado::Connection(TOV::installation().AppConnectionString), ado::adOpenStatic, ado::adLockReadOnly, params);
  for (; !rs.Eof(); rs.MoveNext()) {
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
