// The field list of the field pickers: one row per field definition, with its type icon and its
// description as an RTF document in the row.
#include <QTreeWidget>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/grid/fielddescription.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/grid/rowsource.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace GPROC {

namespace {

// A value inside the document: the characters that RTF reads as its own are escaped, and a
// character outside ASCII is written as its Unicode number, so no value changes the document.
QString rtfEscaped(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') out += u'\\' + QString(c);
    else if (c == u'\n') out += QStringLiteral("\\line ");
    else if (c == u'\r') continue;
    else if (c.unicode() > 127) out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
    else out += c;
  }
  return out;
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Both tables are indexed by type - 1, so they must keep six entries in the same order: type 3
// gives 106, or 114 for a system field. A type outside 1 to 6 gives 0, which the lists read as no
// icon.
int typeIcon(int type, bool system) {
  static const int kOrdinary[] = {103, 104, 106, 105, 107, 117};
  static const int kSystem[] = {113, 115, 114, 112, 116, 118};
  if (type < 1 || type > 6) return 0;
  return system ? kSystem[type - 1] : kOrdinary[type - 1];
}

// The numbers are text numbers for gfuncGetText, in the same type order as the icon tables. An
// unknown type has an empty name, so its line in the document keeps the label alone.
QString typeName(int type) {
  static const int kTexts[] = {945, 944, 947, 560, 946, 1036};
  return type >= 1 && type <= 6 ? gfuncGetText(kTexts[type - 1]) : QString();
}

}  // namespace

QString gfuncFieldDescriptionDocument(const ado::Recordset& rs) {
  const auto text = [&](const char* c) { return com::textOf(rs.value(QLatin1String(c))); };
  // A null column takes the caller's fallback, which lets each line choose what an unset value
  // shows: 0 for a size, 1 for an array length, -1 for an alignment.
  const auto number = [&](const char* c, int fallback) {
    const com::Variant v = rs.value(QLatin1String(c));
    return v.isNull() ? fallback : com::longOf(v);
  };
  const auto flag = [&](const char* c) { return rs.value(QLatin1String(c)).toBool(); };
  // Expects bold to be on when it starts: the label is bold, \b0 turns it off for the value, and
  // the closing \b turns it on again for the next label. The blank after \b0 only ends the control
  // word, so the reader sees "Label: value".
  const auto line = [](int label, const QString& value) {
    return QStringLiteral("\\par ") + rtfEscaped(gfuncGetText(label)) + QStringLiteral("\\b0 : ") + rtfEscaped(value) +
           QStringLiteral("\\b");
  };
  const int type = number("FieldType", 0);
  QString d = QStringLiteral(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Tahoma;}{\\f1\\fnil\\fcharset0 MS Sans Serif;}}"
      "\\viewkind4\\uc1\\pard\\lang1030\\b\\f0\\fs16");
  d += rtfEscaped(gfuncGetText(252)) + QStringLiteral("\\b0 : ") + rtfEscaped(typeName(type)) + QStringLiteral("\\b");
  d += QStringLiteral("\\par \\b ") + rtfEscaped(gfuncGetText(10)) + QStringLiteral("\\b0 : ") + rtfEscaped(text("Description")) +
       QStringLiteral("\\b");
  d += line(979, boolText(flag("SystemField"))) + line(980, boolText(flag("Enabled"))) + line(949, boolText(flag("Required")));
  d += line(953, QString::number(number("DisplayWidth", 0))) + line(952, QString::number(number("DisplayHeight", 0)));
  d += line(954, text("DefaultValue")) + line(951, text("Validation")) + line(1061, boolText(flag("Array")));
  // The length and the direction of the elements are listed for arrays only; a null length counts
  // as 1.
  if (flag("Array")) {
    d += line(1062, QString::number(number("ArrayLength", 1)));
    d += line(462, gfuncGetText(flag("AlignInRows") ? 1063 : 1064));
  }
  // Null falls back to -1 and so fails the range check, leaving the value empty; 0 to 2 select the
  // texts 667 to 669.
  const int alignment = number("Alignment", -1);
  const QString aligned = alignment >= 0 && alignment <= 2 ? gfuncGetText(667 + alignment) : QString();
  // The "&" of a menu or button text would show as a plain character here, so it is taken out of
  // label and value alike.
  d += line(462, aligned).remove(u'&');
  if (type == 5) d += line(955, text("TOVValues"));
  if (type == 1) {
    d += line(661, QString::number(number("Size", 0))) + line(1024, boolText(flag("Memo"))) + line(303, boolText(flag("FileUpload")));
  }
  return d + QStringLiteral("fs16}");
}

namespace {

// The row of the recordset's current field, as both lists show it.
struct FieldListRow {
  QString name, caption, arrayText, description, arrayTag;
  int icon = 0, number = 0, type = 0;
};

// Reads the current row without moving the recordset; the callers' loops do that. Both lists build
// their rows here, so they show the same content.
FieldListRow fieldListRow(const ado::Recordset& rs) {
  FieldListRow row;
  row.type = com::longOf(rs.value(QStringLiteral("FieldType")));
  const bool array = rs.value(QStringLiteral("Array")).toBool();
  const com::Variant size = rs.value(QStringLiteral("Size"));
  const com::Variant length = rs.value(QStringLiteral("ArrayLength"));
  row.name = com::textOf(rs.value(QStringLiteral("Name")));
  row.icon = typeIcon(row.type, rs.value(QStringLiteral("SystemField")).toBool());
  row.description = gfuncFieldDescriptionDocument(rs);
  row.caption = com::textOf(rs.value(QStringLiteral("Caption")));
  row.number = com::longOf(rs.value(QStringLiteral("SeqNumber")));
  row.arrayText = gfuncGetText(array ? 486 : 487);
  // TOVValues stands last because it is free text: a "#" inside it cannot shift the four parts
  // before it. Size 50, no array, null length, no upload and values "a#b" give "50#0#1#0#a#b".
  row.arrayTag = QString::number(size.isNull() ? 0 : com::longOf(size)) + u'#' + (array ? u'1' : u'0') + u'#' +
                 QString::number(length.isNull() ? 1 : com::longOf(length)) + u'#' +
                 (rs.value(QStringLiteral("FileUpload")).toBool() ? u'1' : u'0') + u'#' +
                 com::textOf(rs.value(QStringLiteral("TOVValues")));
  return row;
}

}  // namespace

void gprocFieldDescriptionRTF(QTreeWidget* list, ado::Recordset& rs) {
  for (; !rs.Eof(); rs.MoveNext()) {
    const FieldListRow row = fieldListRow(rs);
    // Constructed with the list as its parent, the item is appended to it and owned by it.
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, row.name);
    if (row.icon) item->setIcon(0, QIcon(IconStore::instance().pictureOrBuiltIn(row.icon, true)));
    item->setData(0, kFieldTypeIconRole, row.icon);
    item->setData(0, Qt::UserRole, row.description);
    item->setText(1, row.caption);
    item->setData(1, Qt::UserRole, QString::number(row.number) + u',' + QString::number(row.type));
    item->setText(2, row.arrayText);
    item->setData(2, Qt::UserRole, row.arrayTag);
  }
  rs.Close();
}

std::shared_ptr<grid::ValueRowSource> fieldDescriptionRows(ado::Recordset& rs, const std::atomic_bool& cancelled,
                                                           std::atomic_int& done) {
  using namespace fieldrows;
  auto rows = std::make_shared<grid::ValueRowSource>(QStringList{kName, kCaption, kArray, kIcon, kDescription, kNumber, kType});
  // The flag is tested before each row, so cancelling returns the rows read so far, not an empty
  // result. The recordset is closed in either case.
  for (; !rs.Eof() && !cancelled; rs.MoveNext()) {
    FieldListRow row = fieldListRow(rs);
    // The values must follow the order of the keys given to the constructor above.
    rows->append({row.name, row.caption, row.arrayText, row.icon, row.description, row.number, row.type});
    // Counted after the row is appended. The counter is not reset here, so it goes on from the
    // caller's value.
    ++done;
  }
  rs.Close();
  return rows;
}

}  // namespace GPROC
