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
  return QLatin1String(name) + QLatin1String("=\"") + attributeValue(value) + QLatin1String("\" ");
}

QString text(int n) { return GFUNC::gfuncGetText(n); }

// "T (type)", the tooltip of a kind with a type text.
QString typed(const QString& tooltip, int typeText) { return tooltip + QLatin1String(" (") + text(typeText) + u')'; }

QString withoutBlanks(QString s) { return s.remove(u' '); }

// The choices up to the first empty one; each keeps its blanks.
QStringList choicesOf(const QString& values) {
  QStringList choices;
  for (const QString& item : values.split(u',')) {
    if (item.isEmpty()) break;
    choices << item;
  }
  return choices;
}

bool holdsField(const html::Node& node, const QString& name) {
  if (!node) return false;
  const QString kind = node.nodeName();
  if (kind == u"SPAN" || kind == u"INPUT" || kind == u"TEXTAREA" || kind == u"SELECT")
    return node.getAttribute(QStringLiteral("id")) == name;
  for (const html::Node& child : node.childNodes())
    if (holdsField(child, name)) return true;
  return false;
}

bool preselected(const FieldRow& row, const QString& choice) {
  return row.defaultValue && withoutBlanks(choice) == withoutBlanks(*row.defaultValue);
}

}  // namespace

FieldRow fieldRowOf(const ado::Recordset& rs) {
  const ado::Fields fields = rs.Fields();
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
  if (const com::Variant d = v("DefaultValue"); !com::isNull(d)) row.defaultValue = com::textOf(d);
  row.values = textIn("TOVValues");
  if (const com::Variant combo = v("ShowAsCombo"); !com::isNull(combo)) row.showAsCombo = com::boolOf(combo);
  return row;
}

bool isFieldName(const QString& name) {
  if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_')) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

QString fieldMarkup(const FieldRow& row, bool inRows, std::int32_t step, bool basicData, bool dynamicForm,
                    const QString& resourcesFolder) {
  if (!isFieldName(row.name))
    throw com::Error::runtime(5, text(4851).replace(QLatin1String("%1"), row.name));

  const QString open = inRows ? QStringLiteral("<p>") : QString();
  const QString close = inRows ? QStringLiteral("</p>") : QString();

  const QString basic = dynamicForm ? attribute("basicdata", basicData ? QStringLiteral("1") : QStringLiteral("0")) : QString();
  const QString stepAttr = step >= 1 ? attribute("step", QString::number(step)) : QString();
  const QString style = row.alignment == 1   ? attribute("style", QStringLiteral("text-align: right"))
                        : row.alignment == 2 ? attribute("style", QStringLiteral("text-align: center"))
                                             : QString();
  const QString required = row.required ? attribute("required", QStringLiteral("True")) : QString();
  const QString& tip = row.description;
  const QString name = attribute("name", row.name);
  const QString id = attribute("id", row.name);
  const QString defaultValue = row.defaultValue.value_or(QString());

  QString caption;
  if (!row.caption.isEmpty())
    caption = QLatin1String("<span ") + stepAttr + u'>' + textValue(row.caption) + QLatin1String("&nbsp;&nbsp;&nbsp;</span>");

  QString element;
  if (!row.extendSystemField.isEmpty()) {
    element = QLatin1String("<span ") + attribute("extends", row.extendSystemField) + required + basic + stepAttr +
              attribute("defaultvalue", defaultValue) + attribute("atomicselection", QStringLiteral("true")) + style + name +
              attribute("title", tip) + id + QLatin1String(">{") + textValue(row.extendSystemField) + QLatin1String("}</span>");
  } else if (row.systemField) {
    element = QLatin1String("<span ") + required + basic + stepAttr + attribute("defaultvalue", defaultValue) +
              attribute("atomicselection", QStringLiteral("true")) + style + name + attribute("title", tip) + id +
              QLatin1String(">[") + textValue(row.name) + QLatin1String("]</span>");
  } else {
    switch (row.fieldType) {
      case 1: {
        bool ok = false;
        const int lines = row.displayHeight.toInt(&ok);
        if (ok && lines < 2) {
          element = QLatin1String("<input ") + style + required + basic + stepAttr + name +
                    attribute("type", row.fileUpload ? QStringLiteral("file") : QStringLiteral("text")) +
                    attribute("title", typed(tip, 945)) + id + attribute("size", row.displayWidth) +
                    attribute("maxlength", row.size) + attribute("value", defaultValue) + u'>';
        } else {
          element = QLatin1String("<textarea ") + required + basic + stepAttr + name + attribute("title", typed(tip, 945)) + id +
                    attribute("cols", row.displayWidth) + attribute("rows", row.displayHeight) +
                    attribute("value", defaultValue) + QLatin1String("></textarea>");
        }
        break;
      }
      case 2:
      case 3:
        element = QLatin1String("<input ") + style + required + basic + stepAttr +
                  attribute("datatype", QString::number(row.fieldType)) + name + attribute("type", QStringLiteral("text")) +
                  attribute("title", typed(tip, row.fieldType == 2 ? 944 : 947)) + id +
                  attribute("size", row.displayWidth) + attribute("value", defaultValue) + u'>';
        break;
      case 4:
        element = QLatin1String("<input ") + style + required + basic + stepAttr + name + attribute("type", QStringLiteral("text")) +
                  attribute("title", typed(tip, 1195) + QLatin1String(". ") + text(1103)) + id +
                  attribute("value", defaultValue) + attribute("ondblclick", QStringLiteral("InsertToday(this)")) + u'>' +
                  QLatin1String("<img ") + stepAttr + attribute("src", resourcesFolder + QLatin1String("calendaricon.gif")) +
                  attribute("height", QStringLiteral("17")) + attribute("width", QStringLiteral("17")) +
                  attribute("border", QStringLiteral("0")) +
                  attribute("onClick", QLatin1String("popUpCalendar(this, document.all.") + row.name +
                                           QLatin1String(", 'dd/mm/yyyy', 0, 0)")) +
                  u'>';
        break;
      case 5: {
        const QStringList choices = choicesOf(row.values);
        if (row.showAsCombo) {
          element = QLatin1String("<select ") + basic + stepAttr + attribute("title", typed(tip, 946)) + name + id + u'>';
          for (const QString& c : choices)
            element += (preselected(row, c) ? QLatin1String("<option selected>") : QLatin1String("<option>")) + textValue(c) +
                       QLatin1String("</option>");
          element += QLatin1String("</select>");
        } else {
          element = QStringLiteral("<p>");
          for (const QString& c : choices)
            element += (preselected(row, c) ? QLatin1String("<input checked ") : QLatin1String("<input ")) + stepAttr +
                       attribute("type", QStringLiteral("radio")) + attribute("value", c) + name + id + u'>' + textValue(c) +
                       QLatin1String("</br>");
          element += QLatin1String("</p>");
        }
        break;
      }
      case 6:
        element = QLatin1String("<input type=checkbox ") + basic + stepAttr + attribute("value", QStringLiteral("ON")) +
                  attribute("title", typed(tip, 1036)) + name + id + u'>';
        break;
      default:
        break;
    }
  }

  QString marker;
  if (row.required)
    marker = QLatin1String("<IMG ") + stepAttr + attribute("hspace", QStringLiteral("0")) +
             attribute("align", QStringLiteral("baseline")) + attribute("border", QStringLiteral("0")) +
             attribute("src", resourcesFolder + QLatin1String("required.ico")) + attribute("title", text(791)) + u'>';

  return open + open + caption + element + marker + close + close + QLatin1String("<p>&nbsp;</p>");
}

bool formHoldsField(const QString& bodyHtml, const QString& name) {
  const auto doc = html::Document::load(QStringLiteral("<html><body>") + bodyHtml + QStringLiteral("</body></html>"));
  return holdsField(doc->body(), name);
}

}  // namespace designer
