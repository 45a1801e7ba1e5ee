// The form field markup: the fragment of one field, built from its row alone.
#include "Source/Main/editors/designer/fieldmarkup.h"

#include <QStringList>

#include "Source/Main/core/gfunc.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/html/document.h"

namespace designer {

namespace {

// The single pass reads only the source text, so the ampersands it writes are not escaped a second
// time. The double quote has to go because attribute() encloses each value in double quotes and a
// bare one would end the value early; a single quote passes unchanged.
QString attributeValue(const QString& v) {
  QString out;
  out.reserve(v.size());
  for (const QChar c : v) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      default: out += c;
    }
  }
  return out;
}

// Text between tags needs only the two characters that could start an entity or a tag. Text that
// already looks like an entity has its ampersand escaped too, so it is displayed exactly as it was
// stored.
QString textValue(const QString& v) {
  QString out;
  out.reserve(v.size());
  for (const QChar c : v) {
    if (c == u'&') out += QLatin1String("&amp;");
    else if (c == u'<') out += QLatin1String("&lt;");
    else out += c;
  }
  return out;
}

// name="value" and one blank.
QString attribute(const char* name, const QString& value) {
  // The closing blank lets callers join attributes without separators, and an attribute that is
  // left out is simply an empty string.
  return QLatin1String(name) + QLatin1String("=\"") + attributeValue(value) + QLatin1String("\" ");
}

QString text(int n) { return GFUNC::gfuncGetText(n); }

// "T (type)", the tooltip of a kind with a type text.
QString typed(const QString& tooltip, int typeText) { return tooltip + QLatin1String(" (") + text(typeText) + u')'; }

// Works on its own copy of the string, so the caller's text keeps its blanks. Only the blank
// itself is removed; tabs and hard spaces stay.
QString withoutBlanks(QString s) { return s.remove(u' '); }

// The choices up to the first empty one; each keeps its blanks.
QStringList choicesOf(const QString& values) {
  // An empty item ends the list instead of being skipped: "Yes,No,,Maybe" gives Yes and No, and
  // ",Yes" gives nothing. An empty text splits into one empty item and so gives no choices either.
  // An item made of blanks is not empty and is kept.
  QStringList choices;
  for (const QString& item : values.split(u',')) {
    if (item.isEmpty()) break;
    choices << item;
  }
  return choices;
}

// Searches depth first and stops at the first match. A null node holds nothing.
bool holdsField(const html::Node& node, const QString& name) {
  if (!node) return false;
  const QString kind = node.nodeName();
  // An element of these kinds answers for its own branch: with another id it gives false, and the
  // loop of its parent goes on with the next sibling.
  if (kind == u"SPAN" || kind == u"INPUT" || kind == u"TEXTAREA" || kind == u"SELECT")
    return node.getAttribute(QStringLiteral("id")) == name;
  for (const html::Node& child : node.childNodes())
    if (holdsField(child, name)) return true;
  return false;
}

bool preselected(const FieldRow& row, const QString& choice) {
  // Blanks are dropped for the comparison only, so the default "Very high" selects the choice
  // "Veryhigh". A missing default selects nothing, while an empty one is still compared and would
  // match a choice made of blanks.
  return row.defaultValue && withoutBlanks(choice) == withoutBlanks(*row.defaultValue);
}

}  // namespace

FieldRow fieldRowOf(const ado::Recordset& rs) {
  const ado::Fields fields = rs.Fields();
  // A column that the recordset lacks is read as Null, so a query with fewer columns still gives a
  // row, and the absent column is treated like a null value.
  const auto v = [&](const char* column) {
    const QString name = QLatin1String(column);
    return fields.contains(name) ? rs.value(name) : com::Null();
  };
  const auto textIn = [&](const char* column) { return com::textOf(v(column)); };
  const auto flag = [&](const char* column) { return com::boolOf(v(column)); };
  FieldRow row;
  row.name = textIn("Name");
  row.caption = textIn("Caption");
  row.description = textIn("Description");
  row.extendSystemField = textIn("ExtendSystemField");
  row.fieldType = com::longOf(v("FieldType"));
  row.systemField = flag("SystemField");
  row.required = flag("Required");
  row.fileUpload = flag("FileUpload");
  row.alignment = com::longOf(v("Alignment"));
  row.displayWidth = textIn("DisplayWidth");
  row.displayHeight = textIn("DisplayHeight");
  row.size = textIn("Size");
  // Null leaves the optional unset, while an empty text is stored; preselected() depends on that
  // difference.
  if (const com::Variant d = v("DefaultValue"); !com::isNull(d)) row.defaultValue = com::textOf(d);
  row.values = textIn("TOVValues");
  // Null keeps the true that FieldRow starts with, so only a stored value can turn the drop-down
  // list into option buttons.
  if (const com::Variant combo = v("ShowAsCombo"); !com::isNull(combo)) row.showAsCombo = com::boolOf(combo);
  return row;
}

bool isFieldName(const QString& name) {
  // The test for empty comes first because front() needs at least one character. Letters are
  // judged by Unicode, so those beyond A to Z pass; "2nd" fails at its first character, and "my
  // field" passes here but fails in the loop at the blank.
  if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_')) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

namespace {

// The attributes that a field's element takes whatever its kind, each with its blank or empty.
struct FieldAttributes {
  // All but defaultValue are finished attributes ending in their blank. defaultValue and tip are
  // raw text, which each builder passes through attribute() so that they are escaped exactly once.
  // tip refers to the row's description, so the row must outlive this struct.
  QString basic, step, style, required, name, id, defaultValue;
  const QString& tip;
};

// A field that shows a system field, or extends one, as an atom in braces or brackets.
QString systemFieldElement(const FieldRow& row, const FieldAttributes& a) {
  // The extended field gives the visible text: a row named Manager that extends JXUser shows
  // {JXUser}, while a plain system field named JXUser shows [JXUser]. In both cases name and id
  // carry the row's own name.
  if (!row.extendSystemField.isEmpty())
    return QLatin1String("<span ") + attribute("extends", row.extendSystemField) + a.required + a.basic + a.step +
           attribute("defaultvalue", a.defaultValue) + attribute("atomicselection", QStringLiteral("true")) + a.style +
           a.name + attribute("title", a.tip) + a.id + QLatin1String(">{") + textValue(row.extendSystemField) +
           QLatin1String("}</span>");
  return QLatin1String("<span ") + a.required + a.basic + a.step + attribute("defaultvalue", a.defaultValue) +
         attribute("atomicselection", QStringLiteral("true")) + a.style + a.name + attribute("title", a.tip) + a.id +
         QLatin1String(">[") + textValue(row.name) + QLatin1String("]</span>");
}

// A text field: one line (or a file to attach) below two lines of height, a text area else.
QString textElement(const FieldRow& row, const FieldAttributes& a) {
  // Text that is no number leaves ok false, so a missing height leads to the text area instead of
  // passing for 0 lines. Heights "0" and "1" give an input, "2" a text area with two rows.
  bool ok = false;
  const int lines = row.displayHeight.toInt(&ok);
  if (ok && lines < 2)
    return QLatin1String("<input ") + a.style + a.required + a.basic + a.step + a.name +
           attribute("type", row.fileUpload ? QStringLiteral("file") : QStringLiteral("text")) +
           attribute("title", typed(a.tip, 945)) + a.id + attribute("size", row.displayWidth) +
           attribute("maxlength", row.size) + attribute("value", a.defaultValue) + u'>';
  return QLatin1String("<textarea ") + a.required + a.basic + a.step + a.name + attribute("title", typed(a.tip, 945)) +
         a.id + attribute("cols", row.displayWidth) + attribute("rows", row.displayHeight) +
         attribute("value", a.defaultValue) + QLatin1String("></textarea>");
}

// A number (2) or an amount (3).
QString numberElement(const FieldRow& row, const FieldAttributes& a) {
  // Both kinds are written as text inputs, so datatype carries the type number that tells them
  // apart when the form is read back.
  return QLatin1String("<input ") + a.style + a.required + a.basic + a.step +
         attribute("datatype", QString::number(row.fieldType)) + a.name + attribute("type", QStringLiteral("text")) +
         attribute("title", typed(a.tip, row.fieldType == 2 ? 944 : 947)) + a.id + attribute("size", row.displayWidth) +
         attribute("value", a.defaultValue) + u'>';
}

// A date, with the calendar's picture beside it.
QString dateElement(const FieldRow& row, const FieldAttributes& a, const QString& resourcesFolder) {
  // The picture's click handler reaches the input through document.all and the bare field name.
  // This needs the name check in fieldMarkup(): a blank or a hyphen in the name would break the
  // script expression.
  return QLatin1String("<input ") + a.style + a.required + a.basic + a.step + a.name +
         attribute("type", QStringLiteral("text")) +
         attribute("title", typed(a.tip, 1195) + QLatin1String(". ") + text(1103)) + a.id +
         attribute("value", a.defaultValue) + attribute("ondblclick", QStringLiteral("InsertToday(this)")) + u'>' +
         QLatin1String("<img ") + a.step + attribute("src", resourcesFolder + QLatin1String("calendaricon.gif")) +
         attribute("height", QStringLiteral("17")) + attribute("width", QStringLiteral("17")) +
         attribute("border", QStringLiteral("0")) +
         attribute("onClick", QLatin1String("popUpCalendar(this, document.all.") + row.name +
                                  QLatin1String(", 'dd/mm/yyyy', 0, 0)")) +
         u'>';
}

// A choice: a list to drop down, or option buttons one under the other.
QString choiceElement(const FieldRow& row, const FieldAttributes& a) {
  const QStringList choices = choicesOf(row.values);
  QString element;
  if (row.showAsCombo) {
    element = QLatin1String("<select ") + a.basic + a.step + attribute("title", typed(a.tip, 946)) + a.name + a.id + u'>';
    for (const QString& c : choices)
      element += (preselected(row, c) ? QLatin1String("<option selected>") : QLatin1String("<option>")) + textValue(c) +
                 QLatin1String("</option>");
    return element + QLatin1String("</select>");
  }
  element = QStringLiteral("<p>");
  // The buttons share one name, which makes them a single group for the browser. Each carries its
  // choice twice, escaped as an attribute value and again as visible text.
  for (const QString& c : choices)
    element += (preselected(row, c) ? QLatin1String("<input checked ") : QLatin1String("<input ")) + a.step +
               attribute("type", QStringLiteral("radio")) + attribute("value", c) + a.name + a.id + u'>' + textValue(c) +
               QLatin1String("</br>");
  return element + QLatin1String("</p>");
}

QString fieldElement(const FieldRow& row, const FieldAttributes& a, const QString& resourcesFolder) {
  // Comes before the switch, so the type number of a system field has no influence on its markup.
  if (!row.extendSystemField.isEmpty() || row.systemField) return systemFieldElement(row, a);
  switch (row.fieldType) {
    case 1: return textElement(row, a);
    case 2:
    case 3: return numberElement(row, a);
    case 4: return dateElement(row, a, resourcesFolder);
    case 5: return choiceElement(row, a);
    case 6:
      return QLatin1String("<input type=checkbox ") + a.basic + a.step + attribute("value", QStringLiteral("ON")) +
             attribute("title", typed(a.tip, 1036)) + a.name + a.id + u'>';
    // An unknown type, 0 among them, gives no element; fieldMarkup() still writes the caption, the
    // marker and the closing paragraph around the gap.
    default: return QString();
  }
}

}  // namespace

QString fieldMarkup(const FieldRow& row, bool inRows, std::int32_t step, bool basicData, bool dynamicForm,
                    const QString& resourcesFolder) {
  // Checked before anything is built, since the name goes into id, name and the calendar script.
  if (!isFieldName(row.name))
    throw com::Error::runtime(5, text(4851).replace(QLatin1String("%1"), row.name));

  const QString open = inRows ? QStringLiteral("<p>") : QString();
  const QString close = inRows ? QStringLiteral("</p>") : QString();
  // Filled by position, so these values must follow the order in which the struct declares its
  // members; two strings swapped would still compile.
  const FieldAttributes a{
      dynamicForm ? attribute("basicdata", basicData ? QStringLiteral("1") : QStringLiteral("0")) : QString(),
      step >= 1 ? attribute("step", QString::number(step)) : QString(),
      row.alignment == 1   ? attribute("style", QStringLiteral("text-align: right"))
      : row.alignment == 2 ? attribute("style", QStringLiteral("text-align: center"))
                           : QString(),
      row.required ? attribute("required", QStringLiteral("True")) : QString(),
      attribute("name", row.name),
      attribute("id", row.name),
      row.defaultValue.value_or(QString()),
      row.description};

  // Without a caption the whole span is left out, its three hard spaces included.
  QString caption;
  if (!row.caption.isEmpty())
    caption = QLatin1String("<span ") + a.step + u'>' + textValue(row.caption) + QLatin1String("&nbsp;&nbsp;&nbsp;</span>");

  QString marker;
  if (row.required)
    marker = QLatin1String("<IMG ") + a.step + attribute("hspace", QStringLiteral("0")) +
             attribute("align", QStringLiteral("baseline")) + attribute("border", QStringLiteral("0")) +
             attribute("src", resourcesFolder + QLatin1String("required.ico")) + attribute("title", text(791)) + u'>';

  // The last paragraph is written whether or not the field stands in rows of its own, so each
  // fragment ends with an empty line.
  return open + open + caption + fieldElement(row, a, resourcesFolder) + marker + close + close +
         QLatin1String("<p>&nbsp;</p>");
}

bool formHoldsField(const QString& bodyHtml, const QString& name) {
  // The inner HTML has no body tag of its own, so it is wrapped in a small document to give the
  // search a body to start from.
  const auto doc = html::Document::load(QStringLiteral("<html><body>") + bodyHtml + QStringLiteral("</body></html>"));
  return holdsField(doc->body(), name);
}

}  // namespace designer
