// The field list of the field pickers: field definitions as rows with their type icon, caption,
// array flag and description document (RTF, kept in the row's data).
#pragma once

#include <QString>

class QTreeWidget;

namespace ado {
class Recordset;
}

namespace GPROC {

// The description of the recordset's current field as an RTF document; its values are escaped.
QString gfuncFieldDescriptionDocument(const ado::Recordset& rs);
// One row per field from the current row to the end, then the recordset is closed.
void gprocFieldDescriptionRTF(QTreeWidget* list, ado::Recordset& rs);

}  // namespace GPROC
