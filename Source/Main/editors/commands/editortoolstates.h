// The editors' tools in step with the editing control: which tools are enabled and checked and
// what the style, font and size lists show, read from the last state the HTML edit surface
// pushed (never a round trip to its page) or from a rich-text target's selection formats; and
// the lists themselves, filled once per window. None of this changes the document.
//
// A band or tool the bar lacks is handled as each procedure says: skipped, or raised as
// com::Error after what came before it was set.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class CommandBar;
class QAction;
class QComboBox;
class QWidget;
namespace editors {
class HtmlSurface;
}

namespace editors {

// What the tool states read of an HTML editing control.
class HtmlToolSource {
 public:
  virtual ~HtmlToolSource() = default;
  // 0 not supported, 1 disabled, 3 enabled, 7 on, 11 mixed.
  virtual int queryStatus(int id) const = 0;
  // The answer of a GET command (font name, size, block format).
  virtual QVariant value(int id) const = 0;
  // The tag name of the selected element; none when no element can be found.
  virtual std::optional<QString> selectedTag() const = 0;
};

// The surface's last state as a source.
class SurfaceToolSource : public HtmlToolSource {
 public:
  explicit SurfaceToolSource(const HtmlSurface* surface) : surface_(surface) {}
  int queryStatus(int id) const override;
  QVariant value(int id) const override;
  std::optional<QString> selectedTag() const override;

 private:
  const HtmlSurface* surface_;
};

// The selection formats of a rich-text target; a null value stands for a mixed selection.
struct RtfSelection {
  QVariant bold, italic, underline, fontName, fontSize, alignment, bullet, indent;
};

// The 16 block formats the style list offers when the control names none.
QStringList fallbackBlockFormats();
// The HTML sizes 1 to 7 and the rich-text sizes 8 to 72.
QStringList htmlFontSizes();
QStringList rtfFontSizes();

}  // namespace editors

namespace GPROC {

// Enables or disables every tool of the popup bands of the HTML editing fields. A missing
// "HTMLOpenObjectEdit", "HTMLOpenObjectInsert" or "HTMLEditorFormat" raises after the bands
// before it are set; "HTMLTableMenu" and "HTMLFormat" may be missing.
void gprocSetEditorPopupMenus(CommandBar& bar, bool enable);

// The table tools by whether the caret is in a table; the format and insert tools by the
// selected element (off for a TABLE, INPUT or SELECT). A failing step is skipped.
void gprocUpdateHTMLEditorTools(const editors::HtmlToolSource& editor, CommandBar& bar);
void gprocUpdateHTMLEditorTools(const editors::HtmlSurface* editor, CommandBar& bar);
// "Font", "FontSize" and "Style" of band "HTMLFormat"; the first error ends it.
void gprocUpdateHTMLFontTools(const editors::HtmlToolSource& editor, CommandBar& bar);
void gprocUpdateHTMLFontTools(const editors::HtmlSurface* editor, CommandBar& bar);
// The check marks of the format tools of band "HTMLFormat" (a mixed state shows checked); a
// failing tool is skipped.
void gprocUpdateHTMLFormatTools(const editors::HtmlToolSource& editor, CommandBar& bar);
void gprocUpdateHTMLFormatTools(const editors::HtmlSurface* editor, CommandBar& bar);
// What a display change of an HTML edit surface updates: the format tools, the font tools once
// the format lists are filled, then the table and element tools.
void gprocUpdateHTMLSurfaceTools(const editors::HtmlSurface* editor, CommandBar& bar, bool listsFilled);
// The tools of band "Format" from a rich-text target (editors::RichTextBox); any other control
// leaves them. A missing band or tool raises.
void gprocUpdateRTFEditorTools(QWidget* control, CommandBar& bar);
void gprocUpdateRTFEditorTools(const editors::RtfSelection& selection, CommandBar& bar);

// Fills "Style", "FontSize" and "Font" of band "HTMLFormat": the control's block formats (or
// the fallback list), the sizes 1 to 7 showing "3", the screen's fonts sorted through the
// hidden combo box, "Times New Roman" shown. Every failure is ignored. `families` stands for
// the screen's fonts when given.
void gprocPopulateBlockFormats(CommandBar& bar, editors::HtmlSurface* editor, QComboBox* cboFonts,
                               const std::optional<QStringList>& families = std::nullopt);
// Fills "FontSize" (8 to 72, showing "10") and "Font" (the screen's fonts in its order,
// showing "Times New Roman") of band "Format". A missing band or tool raises.
void gprocPopulateFontLists(CommandBar& bar, const std::optional<QStringList>& families = std::nullopt);

// Sets a tool's enabled state as the state procedures do, so that gfuncEditorToolEnabled gives
// it back also for a tool locked disabled.
void gprocSetEditorToolEnabled(CommandBar& bar, QAction* tool, bool on);

// Whether the last state procedure enabled the tool: its own state, or for a tool locked
// disabled (its procedure is not there yet) the state the procedures gave it.
bool gfuncEditorToolEnabled(const CommandBar& bar, const QString& name);

}  // namespace GPROC
