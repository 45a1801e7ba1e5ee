// The field list of the field pickers: field definitions as rows with their type icon, caption,
// array flag and description document (RTF, kept in the row's data).
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <qnamespace.h>

class QTreeWidget;

namespace ado {
class Recordset;
}
namespace grid {
class ValueRowSource;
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

// The same fields as rows for the list grid, read until `cancelled`, each counted in `done`,
// then the recordset is closed. Their keys:
namespace fieldrows {
inline const QString kName = QStringLiteral("Name");                // the name
inline const QString kCaption = QStringLiteral("Caption");          // the caption
inline const QString kArray = QStringLiteral("Array");              // "Yes" or "No"
inline const QString kIcon = QStringLiteral("Icon");                // the type icon's number (0: none)
inline const QString kDescription = QStringLiteral("Description");  // the description document
inline const QString kNumber = QStringLiteral("SeqNumber");         // the field's record number
inline const QString kType = QStringLiteral("FieldType");
}  // namespace fieldrows
std::shared_ptr<grid::ValueRowSource> fieldDescriptionRows(ado::Recordset& rs, const std::atomic_bool& cancelled,
                                                           std::atomic_int& done);

}  // namespace GPROC
