// The field list of the field pickers: field definitions as rows with their type icon, caption,
// array flag and description document (RTF, kept in the row's data).
#pragma once

#include <QString>
#include <qnamespace.h>

class QTreeWidget;

namespace ado {
class Recordset;
}

namespace GPROC {

// The description of the recordset's current field as an RTF document; its values are escaped.
QString gfuncFieldDescriptionDocument(const ado::Recordset& rs);
// One row per field from the current row to the end, then the recordset is closed. Column 0
// holds the name, the description document (Qt::UserRole) and the type icon's number, one for
// each pair of field type and system flag (kFieldTypeIconRole); column 1 the caption and
// "SeqNumber,FieldType"; column 2 "Yes" or "No" for an array and "Size#Array#ArrayLength#
// FileUpload#TOVValues".
inline constexpr int kFieldTypeIconRole = Qt::UserRole + 1;
void gprocFieldDescriptionRTF(QTreeWidget* list, ado::Recordset& rs);

}  // namespace GPROC
