// Module Form of the web viewer.
#include "Source/Web/viewer/form.h"

#include <QDir>

#include "Source/Web/viewer/main.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVViewer::Form {
namespace {

using web::Html;

// The result starts with its own space, so callers append it straight after a tag name or another
// attribute, as in "<a" followed by attr("href", ...).
Html attr(const char* name, const QString& value) { return Html::attr(QString::fromLatin1(name), value); }

QString number(int n) { return QString::number(n); }

// "<tr>", the label cell, the value cell as given, "</tr>".
Html labelledRow(const QString& label, const Html& valueCell) {
  // The label goes in as a QString and is escaped on the way; the value cell is markup already and
  // must bring its own td tags, since none are added here.
  return Html::lit("<tr><td class=\"formdata\" align=\"left\">") + label + Html::lit("</td>") + valueCell +
         Html::lit("</tr>");
}

Html valueCell(const Html& content) { return Html::lit("<td nowrap class=\"forminput\">") + content + Html::lit("</td>"); }

// The text is escaped as content and the address is written as a quoted attribute. Whether the
// address suits a link is for the caller to settle first, as gfuncWebLinkRow does.
Html link(const QString& address, const QString& text) {
  return Html::lit("<a") + attr("href", address) + Html::lit(">") + text + Html::lit("</a>");
}

// A Null field comes out as an empty string, so the isEmpty tests in the mail and web link rows
// cover Null as well.
QString fieldText(const ado::Field& field) { return com::textOf(field.Value()); }

// A bare attribute (checked, selected, DISABLED) when it is on.
Html flag(bool on, const Html& attribute) { return on ? attribute : Html(); }

Html checkBoxCell(const char* name, std::int16_t textNumber, bool checked, std::int32_t languageOffset, bool enabled) {
  // The caption and the box share one cell, unlike the labelled rows. The input literal ends in a
  // space because "DISABLED " brings its space behind it, while " checked" brings its own in
  // front. A browser posts nothing for a box that is unchecked or disabled, so the receiver sees
  // "ON" or no such name.
  return Html::lit("<tr><td nowrap class=\"forminput\">") + Main::gfuncGetText(textNumber, languageOffset) +
         Html::lit("<input class=\"formcheckbox\" ") + flag(!enabled, Html::lit("DISABLED ")) +
         Html::lit("type=\"checkbox\" value=\"ON\"") + attr("name", QString::fromLatin1(name)) +
         flag(checked, Html::lit(" checked")) + Html::lit("></td></tr>");
}

// A labelled row with one select; `options` are already written.
Html selectRow(std::int16_t labelNumber, std::int32_t languageOffset, const Html& selectOpening, const Html& options) {
  // The opening select tag comes from the caller, with its name and size, and is closed here;
  // passing a closed select would leave a stray end tag.
  return labelledRow(Main::gfuncGetText(labelNumber, languageOffset),
                     Html::lit("<td nowrap class=\"forminput\">") + selectOpening + options + Html::lit("</select></td>"));
}

Html option(const QString& text, bool selected) {
  // No value attribute is written, so the browser posts the option's visible text. Whatever reads
  // the form must therefore compare against these same texts, as gfuncIsDateFormat does.
  return Html::lit("<option") + flag(selected, Html::lit(" selected")) + Html::lit(">") + text + Html::lit("</option>");
}

// One option per row of the column `column`, selected as `isCurrent` says.
template <typename IsCurrent>
Html optionsOf(ado::Recordset& rs, const QString& column, IsCurrent isCurrent) {
  // Reads from the recordset's current row to its end and then closes it, so the caller cannot
  // walk it again. An empty recordset gives no options, and the select around them is still
  // written.
  Html out;
  while (!rs.Eof()) {
    const QString name = com::textOf(rs.value(column));
    out += option(name, isCurrent(name));
    rs.MoveNext();
  }
  rs.Close();
  return out;
}

namespace App = members::TOVCApplication::Application;

// Creates a new object on each call, owned by the caller. It knows no database yet: the caller
// puts the connection string it needs before calling a method that reads.
std::unique_ptr<QObject> applicationSettings(com::Session& session) {
  return com::create(QLatin1String(App::kProgId), session);
}

}  // namespace

Html gfuncTokenField(const QString& token) {
  return Html::lit("<input type=\"hidden\" name=\"JXToken\"") + attr("value", token) + Html::lit(">");
}

// ---- Frames

Html gfuncBeginForm(const QString& name, const QString& action, bool fullWidth, const QString& token) {
  const Html width = fullWidth ? Html::lit(" width=\"100%\"") : Html();
  // Without a method attribute the browser sends the form by GET, so the token argument is left
  // unused in this branch.
  if (action.isEmpty())
    return Html::lit("<form style=\"margin:0\"") + attr("name", name) + Html::lit("><table class=\"form\"") + width +
           Html::lit(" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">");
  // The token field is written between the form tag and the table, outside any row. Both the form
  // and the table stay open until gfuncEndForm.
  return Html::lit("<form style=\"margin:0\"") + attr("action", action) + attr("name", name) +
         Html::lit(" method=\"post\">") + gfuncTokenField(token) + Html::lit("<table class=\"form\"") + width +
         Html::lit(" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">");
}

// HTML wants a caption as the first thing in its table, so this goes directly after the call that
// begins the form, before any row.
Html gfuncFormCaption(const QString& caption) {
  return Html::lit("<caption class=\"formcaption\"><nobr>") + caption + Html::lit("</nobr></caption>");
}

Html gfuncEndForm() { return Html::lit("</table></form>"); }

// Follows the same rule as gfuncBeginForm, with the method and token written only when there is an
// action, but with the "panelform" class and no width choice.
Html gfuncBeginPanelForm(const QString& name, const QString& action, const QString& token) {
  Html out = Html::lit("<form style=\"margin:0\"");
  if (!action.isEmpty()) out += attr("action", action);
  out += attr("name", name);
  if (action.isEmpty()) return out + Html::lit("><table class=\"panelform\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">");
  return out + Html::lit(" method=\"post\">") + gfuncTokenField(token) +
         Html::lit("<table class=\"panelform\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">");
}

Html gfuncEndPanelForm() { return Html::lit("</table></form>"); }

// Leaves two tables open, one inside the other: the outer holds the header row, the inner takes
// the group's rows. gfuncEndFormGroup closes exactly these levels, so the two calls must pair up.
Html gfuncBeginFormGroup(const QString& title) {
  return Html::lit(
             "<tr><td class=\"formcontainer\" valign=\"top\">"
             "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"formgroup\">"
             "<tr><th class=\"formgroupheader\" style=\"font-size: 90%\">") +
         title +
         Html::lit("</th></tr><tr><td><table class=\"inform\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
}

Html gfuncEndFormGroup() { return Html::lit("</table></td></tr></table></td></tr>"); }

// Opens an outer row and table, then a first column holding a table for rows. Each
// gfuncNextFormColumn swaps that inner table for a new one, so one gfuncEndFormContainer closes
// everything however many columns were written.
Html gfuncBeginFormContainer() {
  return Html::lit(
      "<tr><td class=\"formcontainer\"><table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
      "<tr><td class=\"formContainer\" colspan=\"2\" valign=\"bottom\">"
      "<table class=\"inform\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
}

// Valid only between the begin and end of a form container: it closes the current column's table
// and cell but stays in the same outer row, which puts the next column beside it.
Html gfuncNextFormColumn() {
  return Html::lit(
      "</table></td><td class=\"formContainer\" colspan=\"2\" valign=\"top\">"
      "<table class=\"inform\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
}

Html gfuncEndFormContainer() { return Html::lit("</table></td></tr></table></td></tr>"); }

// Unlike the other containers, this one ends inside an open row, so the content starts with cells.
// gfuncEndPanelFormContainer closes that row first.
Html gfuncBeginPanelFormContainer() {
  return Html::lit(
      "<tr><td class=\"panelformcontainer\">"
      "<table class=\"panelform\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">"
      "<tr><td class=\"panelformcontainer\">"
      "<table class=\"panelinform\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>");
}

Html gfuncEndPanelFormContainer() { return Html::lit("</tr></table></td></tr></table></td></tr>"); }

// ---- Labelled rows

Html gfuncInputRow(const QString& name, const QString& value, const QString& label, const QString& inputType,
                   bool editable, std::int16_t maxLength) {
  // The read-only row carries no input, so a browser posts nothing under this name; name,
  // inputType and maxLength go unused.
  if (!editable) return labelledRow(label, valueCell(Html::text(value)));
  return labelledRow(label, valueCell(Html::lit("<input") + attr("type", inputType) + attr("value", value) +
                                      attr("name", name) + attr("maxlength", number(maxLength)) + Html::lit(">")));
}

Html gfuncFieldTextInputRow(const ado::Field& field, const QString& label, bool editable) {
  // The size is narrowed to 16 bits before gfuncInputRow looks at `editable`, which is why a
  // read-only row can raise too: 32767 passes, 32768 does not.
  const std::int16_t size = com::toInteger(com::Variant(field.DefinedSize()));
  return gfuncInputRow(field.Name(), fieldText(field), label, QStringLiteral("text"), editable, size);
}

Html gfuncTextAreaRow(const QString& text, const QString& name, const QString& label, bool editable, std::int16_t rows,
                      std::int32_t maxLength) {
  // Builds its own cell instead of using valueCell, whose nowrap would keep a long text on one
  // line.
  if (!editable)
    return labelledRow(label, Html::lit("<td class=\"forminput\">") + text + Html::lit("</td>"));
  // A maxLength of 0 or less means no limit and writes no attribute, because a maxlength of 0
  // would let the user type nothing.
  return labelledRow(label, valueCell(Html::lit("<textarea wordwrap=\"virtual\"") + attr("name", name) +
                                      attr("rows", number(rows)) + attr("cols", number(100)) +
                                      (maxLength > 0 ? attr("maxlength", number(maxLength)) : Html()) + Html::lit(">") +
                                      text + Html::lit("</textarea>")));
}

Html gfuncFieldTextAreaRow(const ado::Field& field, const QString& label, bool editable, std::int16_t rows) {
  // Passes no maxLength, so the default of 0 applies and the field's defined size does not limit
  // the text area.
  return gfuncTextAreaRow(fieldText(field), field.Name(), label, editable, rows);
}

Html gfuncCheckBoxRow(const QString& name, const QString& label, bool checked, bool enabled) {
  // The box has no value attribute, so a browser posts "on" when it is checked, where the
  // search-panel boxes post "ON".
  return labelledRow(label, valueCell(Html::lit("<input type=\"checkbox\"") + flag(!enabled, Html::lit(" DISABLED")) +
                                      flag(checked, Html::lit(" checked")) + attr("name", name) + Html::lit(">")));
}

Html gfuncLinkRow(const QString& text, const QString& label, const QString& address) {
  return labelledRow(label, valueCell(link(address, text)));
}

Html gfuncFieldLinkRow(const ado::Field& field, const QString& label, const QString& address) {
  return gfuncLinkRow(fieldText(field), label, address);
}

Html gfuncMailLinkRow(const ado::Field& field, const QString& label) {
  const QString value = fieldText(field);
  // Tested before the prefix is added; otherwise an empty field would give a link to a bare
  // "mailto:".
  if (value.isEmpty()) return labelledRow(label, valueCell({}));
  return labelledRow(label, valueCell(link(QStringLiteral("mailto:") + value, value)));
}

Html gfuncWebLinkRow(const ado::Field& field, const QString& label) {
  QString value = fieldText(field);
  if (value.isEmpty()) return labelledRow(label, valueCell({}));
  // A stored "javascript:...http..." holds "http" but must not become a script link.
  if (!value.contains(QLatin1String("http")) || !Html::isSafeUrl(value)) value.prepend(QStringLiteral("http://"));
  return labelledRow(label, valueCell(link(value, value)));
}

// ---- Button rows

namespace {
// Starts in the middle of a tag: the caller writes "<td" and leaves it open for the align
// attribute, and the cell and row are closed here. All these buttons share the name WebButton, so
// the posted caption is what tells them apart.
Html buttonCell(const QString& caption, bool alignLeft) {
  return attr("align", alignLeft ? QStringLiteral("Left") : QStringLiteral("Right")) +
         Html::lit(" valign=\"bottom\" class=\"formbutton\"><input class=\"button\" name=\"WebButton\"") +
         attr("value", caption) + Html::lit(" type=\"submit\"></td></tr>");
}
}  // namespace

Html gfuncFormButtonRow(const QString& caption, bool alignLeft) {
  // The empty first cell stands in the label column and moves the button under the values;
  // gfuncFormButtonCellRow leaves it out.
  return Html::lit("<tr><td></td><td") + buttonCell(caption, alignLeft);
}

Html gfuncFormButtonCellRow(const QString& caption, bool alignLeft) {
  return Html::lit("<tr><td") + buttonCell(caption, alignLeft);
}

Html gfuncLogonButtonRow(std::int32_t languageOffset) {
  // The cell spans the label and value columns. The caption is also the value posted as WebButton,
  // so that value changes with the language.
  return Html::lit(
             "<tr><td align=\"center\" valign=\"bottom\" class=\"formbutton\" colspan=\"2\">"
             "<input class=\"button\" name=\"WebButton\"") +
         attr("value", Main::gfuncGetText(512, languageOffset)) + Html::lit(" type=\"submit\"></td></tr>");
}

Html gfuncImageButton(const QString& imageFile, const QString& title) {
  // An image input submits the form when clicked. It has no name here, so the browser posts only
  // the click position, as x and y.
  return Html::lit("<input border=\"0\"") + attr("src", Main::gfuncResourcePath(imageFile)) +
         Html::lit(" width=\"18\" height=\"18\"") + attr("title", title) + Html::lit(" type=\"image\">");
}

// ---- Search-panel check boxes

Html gfuncCheckBoxCell(bool checked, std::int32_t languageOffset, bool enabled) {
  return checkBoxCell("SA", 570, checked, languageOffset, enabled);
}

Html gfuncSearchCheckBoxCell(bool checked, std::int32_t languageOffset, bool enabled) {
  return checkBoxCell("SSF", 525, checked, languageOffset, enabled);
}

// ---- Select rows

Html gfuncOptionItem(const QString& value, const QString& current) {
  return option(value, value == current);
}

namespace {
// The one list behind both the select and gfuncIsDateFormat: a format added here is offered and
// accepted together, and the order is the order shown.
constexpr const char* kFormats[] = {"",         "dd-mm-yyyy", "dd-mm-yy",   "yyyy-mm-dd", "yy-mm-dd",
                                    "dd.mm.yyyy", "dd.mm.yy", "yyyy.mm.dd", "yy.mm.dd",   "dd/mm/yyyy",
                                    "dd/mm/yy",   "yyyy/mm/dd", "yy/mm/dd"};
}  // namespace

bool gfuncIsDateFormat(const QString& format) {
  for (const char* f : kFormats)
    if (format == QLatin1String(f)) return true;
  return false;
}

Html gfuncDateFormatRow(const QString& currentFormat, std::int32_t languageOffset) {
  Html options;
  // A current format that is not in the list marks no option, and the browser then shows the first
  // one.
  for (const char* format : kFormats) options += gfuncOptionItem(QString::fromLatin1(format), currentFormat);
  return selectRow(628, languageOffset, Html::lit("<select style=\"width:100px\" size=\"1\" name=\"DateFormat\">"), options);
}

Html gfuncDatabaseRow(const QString& currentDatabase, std::int32_t languageOffset,
                      const QString& databasesConnectionString, com::Session& session) {
  auto application = applicationSettings(session);
  // The property has to be set before GetDatabases is called, since the new object gets its
  // connection string from nowhere else here.
  com::put(application.get(), App::DatabasesConnectionString, databasesConnectionString);
  ado::Recordset rs = com::call(application.get(), App::GetDatabases).value<ado::Recordset>();
  const Html options = optionsOf(rs, QStringLiteral("Name"), [&](const QString& name) {
    // A current database given as "sales" still selects a catalogue entry named "Sales"; an exact
    // comparison would leave it unselected.
    return name.compare(currentDatabase, Qt::CaseInsensitive) == 0;
  });
  return selectRow(254, languageOffset, Html::lit("<select style=\"width:100%\" size=\"1\" name=\"Database\">"), options);
}

QStringList gfuncStyleSheets(const QString& folder) {
  QString path = folder;
  // QDir separates folders with "/", so a path written with backslashes is converted first, on a
  // copy. A folder that does not exist gives an empty list, not an error.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList names;
  for (const QString& file : QDir(path).entryList({QStringLiteral("*.css")}, QDir::Files | QDir::Readable, QDir::Name))
    // The tree menu's own style sheet goes with every theme and is none itself.
    if (file != u"simpletree.css") names << Main::gfuncStripExtension(file);
  return names;
}

Html gfuncStyleSheetRow(const QString& currentStyleSheet, std::int32_t languageOffset, const QString& folder) {
  Html options;
  // The folder is read again on every call, so a style sheet added or removed shows the next time
  // the form is written.
  for (const QString& name : gfuncStyleSheets(folder)) options += gfuncOptionItem(name, currentStyleSheet);
  return selectRow(569, languageOffset, Html::lit("<select size=\"1\" name=\"CSS\">"), options);
}

Html gfuncLanguageRow(const QString& currentLanguage, std::int32_t languageOffset, const QString& appConnectionString,
                      com::Session& session) {
  auto application = applicationSettings(session);
  // Language names come from the settings database, so this sets AppConnectionString where
  // gfuncDatabaseRow sets DatabasesConnectionString; it too must precede the call.
  com::put(application.get(), App::AppConnectionString, appConnectionString);
  ado::Recordset rs = com::call(application.get(), App::GetLanguages).value<ado::Recordset>();
  // `rs` is read to its end and closed inside optionsOf, while `application` is still alive.
  const Html options = optionsOf(rs, QStringLiteral("Name"), [&](const QString& name) { return name == currentLanguage; });
  return selectRow(328, languageOffset, Html::lit("<select size=\"1\" name=\"Language\">"), options);
}

}  // namespace TOVViewer::Form
