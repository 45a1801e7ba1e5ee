// The form field markup: one field of a registration data structure written as the HTML fragment
// that a registration form holds for it. The form check, the element properties, the forms
// engine and the web viewer read these elements and attributes back, so the kinds, attribute
// names, their values and their order are fixed.
//
// Values are escaped where they stand: attribute values escape & < > and the double quote, texts
// (the caption, the choices) escape & and <. A field's name is its element's id and name and
// reaches page scripts as document.all.<Name>, so only identifiers are written.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ado {
class Recordset;
}

namespace designer {

// The columns of a TOVField row that the markup reads; a missing (null) value is empty text,
// or the default said below.
struct FieldRow {
  QString name, caption, description, extendSystemField;
  int fieldType = 0;  // 1 text, 2 integer, 3 decimal, 4 date, 5 enumeration, 6 boolean
  bool systemField = false, required = false, fileUpload = false;
  int alignment = 0;  // 0 left, 1 right, 2 centre
  // As text, so that a missing value writes an empty attribute.
  QString displayWidth, displayHeight, size;
  std::optional<QString> defaultValue;  // missing: nothing is preselected
  QString values;                       // the choices, separated by commas
  bool showAsCombo = true;              // missing counts as a drop-down list
};

// The row at the recordset's current position.
FieldRow fieldRowOf(const ado::Recordset& rs);

// Whether the name can be a form element's id and a script's name: a letter or "_", then
// letters, digits and "_".
bool isFieldName(const QString& name);

// The fragment of one field. step 0 writes no step; basicData is written only on a dynamic
// form; resourcesFolder is the folder address that the picture file names follow. Raises
// com::Error 5 with a message for the designer when the name is not an identifier.
QString fieldMarkup(const FieldRow& row, bool inRows, std::int32_t step, bool basicData, bool dynamicForm,
                    const QString& resourcesFolder);

// Whether a form's body (its inner HTML) already holds the field: a SPAN, INPUT, TEXTAREA or
// SELECT whose id is the name, compared exactly. The insides of those elements are not searched.
bool formHoldsField(const QString& bodyHtml, const QString& name);

}  // namespace designer
