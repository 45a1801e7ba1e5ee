// Renaming a field in a registration form's HTML text: the elements named after the field.
#pragma once

#include <QString>

namespace TOVSDocument::formfields {

// The text with the field sOldName renamed to sNewName. For each i from 1 to 255 the old name is
// sOldName (i = 1) or sOldName followed by the digits of i, and the new name likewise; in this
// order, and matching case, every "Name=old ", "name=old ", "Id=old " and "id=old " becomes
// "name=new " or "id=new ". So the elements named after the field, and those of its array
// elements 2 to 255, are renamed where the attribute value stands without quotes and is followed
// by a blank; the attribute names come out in lower case.
QString renameField(const QString& text, const QString& sOldName, const QString& sNewName);

}  // namespace TOVSDocument::formfields
