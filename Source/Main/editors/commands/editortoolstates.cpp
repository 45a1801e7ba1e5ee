// Tool states and format lists of the editors' command bars.
#include "Source/Main/editors/commands/editortoolstates.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <algorithm>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using namespace editors;

namespace {

const QString kHTMLFormat = QStringLiteral("HTMLFormat");
const QString kHTMLTable = QStringLiteral("HTMLTable");
const QString kFormat = QStringLiteral("Format");
// Dynamic property that holds the state last asked for, apart from QAction's own enabled flag;
// gfuncEditorToolEnabled reads it back.
const char* const kEditorEnabled = "editorEnabled";

// A tool of a named band; raises when the bar lacks the band, or the band the tool.
QAction* bandTool(CommandBar& bar, const QString& bandName, const QString& name) {
  const CommandBar::Band* band = bar.band(bandName);
  if (!band) throw com::Error::runtime(5, QStringLiteral("The command bar has no band %1").arg(bandName));
  // The band must list the name too: a tool that the bar holds but this band does not list counts
  // as missing.
  QAction* tool = band->tools.contains(name) ? bar.tool(name) : nullptr;
  if (!tool) throw com::Error::runtime(5, QStringLiteral("The band %1 has no tool %2").arg(bandName, name));
  return tool;
}

// Looks the tool up by name alone, whichever band shows it; raises error 5 when the bar has none.
QAction* barTool(CommandBar& bar, const QString& name) {
  QAction* tool = bar.tool(name);
  if (!tool) throw com::Error::runtime(5, QStringLiteral("The command bar has no tool %1").arg(name));
  return tool;
}

// Raises 5 for a missing band or tool, as bandTool does, and 13 when the tool exists but is no
// ListTool.
ListTool* bandList(CommandBar& bar, const QString& bandName, const QString& name) {
  auto* list = qobject_cast<ListTool*>(bandTool(bar, bandName, name));
  if (!list) throw com::Error::runtime(13, QStringLiteral("The tool %1 of band %2 has no list").arg(name, bandName));
  return list;
}

void setEnabled(CommandBar& bar, QAction* tool, bool on) { GPROC::gprocSetEditorToolEnabled(bar, tool, on); }

// The action is made checkable first, since one that is not shows no mark. setChecked emits
// toggled() but not triggered(), so showing a state does not run the tool as a click would.
void setChecked(QAction* tool, bool on) {
  tool->setCheckable(true);
  tool->setChecked(on);
}

// Sets the shown text of a list tool; a plain tool keeps its caption.
void setShownText(QAction* tool, const QString& text) {
  if (auto* list = qobject_cast<ListTool*>(tool)) list->setListText(text);
}

// Runs one step; a failing one is skipped.
template <typename F>
void skipping(F&& step) {
  // Only com::Error is caught; any other exception still reaches the caller. What the step did
  // before it threw stays done.
  try {
    step();
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("editor tool state"), e);
  }
}

// Null (a mixed selection) and invalid values count as false, so a partly bold rich-text selection
// shows Bold unchecked, unlike the HTML tools, which show a mixed state checked.
bool truth(const QVariant& v) { return !com::isNull(v) && v.isValid() && v.toBool(); }

// A given list replaces the system's fonts even when it is empty; only nullopt asks QFontDatabase.
QStringList screenFonts(const std::optional<QStringList>& families) {
  return families ? *families : QFontDatabase::families();
}

}  // namespace

namespace editors {

// Without a surface each command reads as not supported, which fails the ">= enabled" tests of the
// update procedures, so they need no null check of their own.
int SurfaceToolSource::queryStatus(int id) const { return surface_ ? surface_->queryStatus(id) : DECMDF_NOTSUPPORTED; }

// Answers three GET commands; any other id, or a missing surface, gives an invalid QVariant, which
// reads as an empty string or 0.
QVariant SurfaceToolSource::value(int id) const {
  if (!surface_) return {};
  switch (id) {
    case DECMD_GETFONTNAME:
      return surface_->fontName();
    case DECMD_GETFONTSIZE:
      return surface_->fontSize();
    case DECMD_GETBLOCKFMT:
      return surface_->blockFormat();
    default:
      return {};
  }
}

// No element gives nullopt rather than an empty name; gprocUpdateHTMLEditorTools then leaves the
// format tools alone.
std::optional<QString> SurfaceToolSource::selectedTag() const {
  const HtmlElement element = GPROC::gfuncSelectedHTMLElement(surface_);
  if (element.isNull()) return std::nullopt;
  return element.tagName();
}

// The surface's own names are the fallback list: the ones its SETBLOCKFMT takes.
QStringList fallbackBlockFormats() { return HtmlSurface::blockFormatNames(); }

QStringList htmlFontSizes() {
  QStringList sizes;
  for (int n = 1; n <= 7; ++n) sizes << QString::number(n);
  return sizes;
}

QStringList rtfFontSizes() {
  return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
          QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
          QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
          QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
}

}  // namespace editors

namespace GPROC {

// The two writes belong together. A call of bar.setToolEnabled alone would leave the property
// behind, and gfuncEditorToolEnabled would go on giving the older value.
void gprocSetEditorToolEnabled(CommandBar& bar, QAction* tool, bool on) {
  tool->setProperty(kEditorEnabled, on);
  bar.setToolEnabled(tool, on);
}

// An unknown tool reads as disabled. A tool that gprocSetEditorToolEnabled has not handled yet has
// no property, so its own enabled flag answers.
bool gfuncEditorToolEnabled(const CommandBar& bar, const QString& name) {
  const QAction* tool = bar.tool(name);
  if (!tool) return false;
  const QVariant state = tool->property(kEditorEnabled);
  return state.isValid() ? state.toBool() : tool->isEnabled();
}

void gprocSetEditorPopupMenus(CommandBar& bar, bool enable) {
  // A bar without bands is left alone instead of raising for the first required band.
  if (bar.bandNames().isEmpty()) return;
  auto setBand = [&](const QString& name, bool mayLack) {
    const CommandBar::Band* band = bar.band(name);
    if (!band) {
      if (mayLack) return;
      throw com::Error::runtime(5, QStringLiteral("The command bar has no band %1").arg(name));
    }
    // A name the band lists but the bar has no tool for is passed over; only missing bands raise.
    for (const QString& toolName : band->tools)
      if (QAction* tool = bar.tool(toolName)) setEnabled(bar, tool, enable);
  };
  // The required bands come first, so when one is missing the two optional bands stay unset even
  // if the bar has them.
  for (const char* name : {"HTMLOpenObjectEdit", "HTMLOpenObjectInsert", "HTMLEditorFormat"})
    setBand(QString::fromLatin1(name), false);
  for (const char* name : {"HTMLTableMenu", "HTMLFormat"}) setBand(QString::fromLatin1(name), true);
}

// Works in two independent halves: the table tools follow the status of one command, the others
// the tag of the selected element. A failure in the first half switches the table tools off, while
// one in the second leaves its tools as they were.
void gprocUpdateHTMLEditorTools(const HtmlToolSource& editor, CommandBar& bar) {
  bool inTable = false;
  try {
    // The status of "insert row" stands for all table tools. With the values 0, 1, 3, 7 and 11,
    // the last three pass and the first two do not.
    inTable = editor.queryStatus(DECMD_INSERTROW) >= DECMDF_ENABLED;
  } catch (const com::Error& e) {
    // The table tools then stay off.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gprocUpdateHTMLEditorTools table"), e);
  }
  // Each tool is its own step, so a bar that lacks "InsertCell" still gets "DeleteRow" and the
  // rest set.
  for (const char* name : {"InsertRow", "InsertCol", "InsertCell", "DeleteRow", "DeleteCol", "DeleteCell", "MergeCells",
                           "SplitCell"})
    skipping([&] { setEnabled(bar, bandTool(bar, kHTMLTable, QString::fromLatin1(name)), inTable); });
  // These two are looked up on the whole bar, so they need not be listed in band "HTMLTable".
  for (const char* name : {"CellProperties", "TableProperties"})
    skipping([&] { setEnabled(bar, barTool(bar, QString::fromLatin1(name)), inTable); });

  std::optional<QString> tag;
  try {
    tag = editor.selectedTag();
  } catch (const com::Error& e) {
    // Without the selection the format tools keep their states.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gprocUpdateHTMLEditorTools selection"), e);
    return;
  }
  // No selected element is no error, but it has the same effect: the tools below keep their
  // states.
  if (!tag) return;
  // Upper case makes "table" and "TABLE" compare alike.
  const QString upper = tag->toUpper();
  // Every tag but these three enables the tools: a selected INPUT turns Bold off, a TD leaves it
  // on.
  const bool on = upper != QLatin1String("TABLE") && upper != QLatin1String("INPUT") && upper != QLatin1String("SELECT");
  for (const char* name : {"Style", "Bold", "Italic", "Underline", "LeftAlign", "RightAlign", "CenterAlign", "Bullets",
                           "NumberedList", "ForeColor", "BackColor"})
    skipping([&] { setEnabled(bar, bandTool(bar, kHTMLFormat, QString::fromLatin1(name)), on); });
  for (const char* name : {"DecreaseIndent", "IncreaseIndent", "FontProperties"})
    skipping([&] { setEnabled(bar, barTool(bar, QString::fromLatin1(name)), on); });
  skipping([&] { setEnabled(bar, bandTool(bar, kHTMLTable, QStringLiteral("InsertTable")), on); });
  for (const char* name : {"Hyperlink", "InsertPicture", "InsertField", "HTML", "Wordlist"})
    skipping([&] { setEnabled(bar, barTool(bar, QString::fromLatin1(name)), on); });
  if (on) skipping([&] { setEnabled(bar, bandTool(bar, kHTMLFormat, QStringLiteral("Hyperlink")), true); });
}

void gprocUpdateHTMLFontTools(const HtmlToolSource& editor, CommandBar& bar) {
  try {
    const struct {
      int command;
      const char* tool;
    } pairs[] = {{DECMD_GETFONTNAME, "Font"}, {DECMD_GETFONTSIZE, "FontSize"}};
    for (const auto& p : pairs) {
      const int status = editor.queryStatus(p.command);
      QString value;
      bool enabled = false;
      // The status is compared for equality, not with ">=", because a mixed selection (11) has no
      // single value to ask for and takes the branch below.
      if (status == DECMDF_ENABLED || status == DECMDF_LATCHED) {
        const QVariant v = editor.value(p.command);
        // A size under 1, which includes an answer that is no number (toInt gives 0), shows as
        // blank; 3 shows as "3".
        if (p.command == DECMD_GETFONTSIZE)
          value = v.toInt() < 1 ? QString() : QString::number(v.toInt());
        else
          value = v.toString();
        enabled = true;
      } else if (status == DECMDF_NINCHED) {
        // Mixed: the tool is usable, and the value stays empty so that the list shows blank
        // instead of the last selection's font or size.
        enabled = true;
      }
      QAction* tool = bandTool(bar, kHTMLFormat, QString::fromLatin1(p.tool));
      setEnabled(bar, tool, enabled);
      // A disabled list keeps the text it showed before.
      if (enabled) setShownText(tool, value);
    }
    // Here a mixed status passes as well; only "not supported" and "disabled" end the update.
    if (editor.queryStatus(DECMD_GETBLOCKFMT) < DECMDF_ENABLED) return;
    const QString name = editor.value(DECMD_GETBLOCKFMT).toString();
    QAction* style = bandTool(bar, kHTMLFormat, QStringLiteral("Style"));
    // Asks for the recorded state rather than isEnabled(), so a locked tool still shows its
    // format. Within gprocUpdateHTMLSurfaceTools the element step runs after this one, so the
    // state read here is the one left by an earlier update.
    if (gfuncEditorToolEnabled(bar, style->objectName())) setShownText(style, name);
  } catch (const com::Error& e) {
    // The first failure ends the update; what was set stays.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("editor font tools"), e);
  }
}

// Sets check marks only; whether these tools are enabled is decided by gprocUpdateHTMLEditorTools.
void gprocUpdateHTMLFormatTools(const HtmlToolSource& editor, CommandBar& bar) {
  const struct {
    const char* tool;
    int command;
  } tools[] = {{"Bold", DECMD_BOLD},
               {"Italic", DECMD_ITALIC},
               {"Underline", DECMD_UNDERLINE},
               {"LeftAlign", DECMD_JUSTIFYLEFT},
               {"RightAlign", DECMD_JUSTIFYRIGHT},
               {"CenterAlign", DECMD_JUSTIFYCENTER},
               {"Bullets", DECMD_UNORDERLIST},
               {"NumberedList", DECMD_ORDERLIST}};
  for (const auto& t : tools)
    skipping([&] {
      // On (7) and mixed (11) check the tool, while 0, 1 and 3 uncheck it. If the lookup or the
      // query throws, setChecked is not reached and the old mark stays.
      setChecked(bandTool(bar, kHTMLFormat, QString::fromLatin1(t.tool)), editor.queryStatus(t.command) >= DECMDF_LATCHED);
    });
}

// The temporary source lives until the call returns, and it holds only the pointer. A null editor
// is allowed: every command then reads as not supported.
void gprocUpdateHTMLEditorTools(const HtmlSurface* editor, CommandBar& bar) {
  gprocUpdateHTMLEditorTools(SurfaceToolSource(editor), bar);
}

void gprocUpdateHTMLFontTools(const HtmlSurface* editor, CommandBar& bar) {
  gprocUpdateHTMLFontTools(SurfaceToolSource(editor), bar);
}

void gprocUpdateHTMLFormatTools(const HtmlSurface* editor, CommandBar& bar) {
  gprocUpdateHTMLFormatTools(SurfaceToolSource(editor), bar);
}

void gprocUpdateHTMLSurfaceTools(const HtmlSurface* editor, CommandBar& bar, bool listsFilled) {
  const SurfaceToolSource source(editor);
  gprocUpdateHTMLFormatTools(source, bar);
  // While the lists are unfilled no text is shown in them, though the step below may still enable
  // or disable "Style".
  if (listsFilled) gprocUpdateHTMLFontTools(source, bar);
  gprocUpdateHTMLEditorTools(source, bar);
}

// Unlike the HTML procedures this one skips nothing: the first missing band or tool raises, and
// the tools set before it keep their new states. A bar without bands or without tools is simply
// left alone.
void gprocUpdateRTFEditorTools(const RtfSelection& sel, CommandBar& bar) {
  if (bar.bandNames().isEmpty() || bar.tools().isEmpty()) return;
  setChecked(bandTool(bar, kFormat, QStringLiteral("Bold")), truth(sel.bold));
  setChecked(bandTool(bar, kFormat, QStringLiteral("Italic")), truth(sel.italic));
  setChecked(bandTool(bar, kFormat, QStringLiteral("Underline")), truth(sel.underline));
  setShownText(bandTool(bar, kFormat, QStringLiteral("Font")), com::isNull(sel.fontName) ? QString() : sel.fontName.toString());
  // Goes through double so that half sizes survive: 10.5 shows as "10.5" and 12 as "12". A mixed
  // selection shows blank.
  setShownText(bandTool(bar, kFormat, QStringLiteral("FontSize")),
               com::isNull(sel.fontSize) ? QString() : QString::number(sel.fontSize.toDouble()));
  QAction* left = bandTool(bar, kFormat, QStringLiteral("LeftAlign"));
  QAction* right = bandTool(bar, kFormat, QStringLiteral("RightAlign"));
  QAction* center = bandTool(bar, kFormat, QStringLiteral("CenterAlign"));
  // A mixed alignment clears all three marks, so none of them claims the whole selection.
  if (com::isNull(sel.alignment)) {
    for (QAction* t : {left, right, center}) setChecked(t, false);
  } else {
    bool ok = false;
    const int alignment = sel.alignment.toInt(&ok);
    // 0 is left, 1 right and 2 center, so 1 checks RightAlign alone. A value outside that range,
    // or one that is no number, leaves the marks as they were.
    if (ok && alignment >= 0 && alignment <= 2) {
      setChecked(left, alignment == 0);
      setChecked(right, alignment == 1);
      setChecked(center, alignment == 2);
    }
  }
  setChecked(bandTool(bar, kFormat, QStringLiteral("Bullets")), truth(sel.bullet));
  // There must be an indent to take back: 0 or a mixed indent disables the tool.
  setEnabled(bar, bandTool(bar, kFormat, QStringLiteral("DecreaseIndent")),
             !com::isNull(sel.indent) && sel.indent.toDouble() > 0);
}

void gprocUpdateRTFEditorTools(QWidget* control, CommandBar& bar) {
  // The cast also gives null for a null control, so that case ends here too.
  const auto* box = qobject_cast<const RichTextBox*>(control);
  if (!box) return;
  // The order must follow the members of RtfSelection. They are all QVariants, so two swapped
  // values would still compile and only show up in the wrong tools.
  gprocUpdateRTFEditorTools(RtfSelection{box->SelBold(), box->SelItalic(), box->SelUnderline(), box->SelFontName(),
                                         box->SelFontSize(), box->SelAlignment(), box->SelBullet(), box->SelIndent()},
                            bar);
}

// Fills the lists in separate steps, so a missing "Style" tool does not keep the sizes or fonts
// from being filled. The fonts go through the combo box first, because its sorted entries are what
// the "Font" tool receives.
void gprocPopulateBlockFormats(CommandBar& bar, HtmlSurface* editor, QComboBox* cboFonts,
                               const std::optional<QStringList>& families) {
  QStringList names;
  skipping([&] {
    if (editor) names = editor->command(DECMD_GETBLOCKFMTNAMES, OLECMDEXECOPT_DODEFAULT).toStringList();
  });
  skipping([&] {
    ListTool* style = bandList(bar, kHTMLFormat, QStringLiteral("Style"));
    style->addItems(names);
    // The fallback applies only when the list is still empty, which covers a missing editor, a
    // failed command and an empty answer alike.
    if (style->items().isEmpty()) style->addItems(fallbackBlockFormats());
    style->setListIndex(0);
  });
  skipping([&] {
    ListTool* size = bandList(bar, kHTMLFormat, QStringLiteral("FontSize"));
    size->addItems(htmlFontSizes());
    // Index 2 of "1" to "7" is "3".
    size->setListIndex(2);
  });
  if (cboFonts) {
    // The hidden combo box keeps its entries sorted, as a sorted list box does: case aside.
    for (const QString& family : screenFonts(families)) {
      // Binary search for the place after the last entry not greater than the family; it needs the
      // entries to be sorted already. With Arial, Courier, Times and the family "courier", mid 1
      // compares equal and moves at to 2, then Times moves end to 2, so it goes in at 2, behind
      // its equal. Duplicates are kept, so a second call on the same combo box adds every family
      // again.
      int at = 0, end = cboFonts->count();
      while (at < end) {
        const int mid = (at + end) / 2;
        if (QString::compare(cboFonts->itemText(mid), family, Qt::CaseInsensitive) <= 0)
          at = mid + 1;
        else
          end = mid;
      }
      cboFonts->insertItem(at, family);
    }
  }
  skipping([&] {
    ListTool* font = bandList(bar, kHTMLFormat, QStringLiteral("Font"));
    QStringList sorted;
    // Without the combo box the list receives no families, only the shown text below.
    if (cboFonts)
      for (int i = 0; i < cboFonts->count(); ++i) sorted << cboFonts->itemText(i);
    font->addItems(sorted);
    font->setListText(QStringLiteral("Times New Roman"));
  });
}

// No step is skipped here: when "Font" is missing, the error comes after "FontSize" has been
// filled.
void gprocPopulateFontLists(CommandBar& bar, const std::optional<QStringList>& families) {
  ListTool* size = bandList(bar, kFormat, QStringLiteral("FontSize"));
  size->addItems(rtfFontSizes());
  // Index 2 of the rich-text sizes 8, 9, 10 and so on is "10".
  size->setListIndex(2);
  ListTool* font = bandList(bar, kFormat, QStringLiteral("Font"));
  font->addItems(screenFonts(families));
  font->setListText(QStringLiteral("Times New Roman"));
}

}  // namespace GPROC
