// Filling the numbered placeholders "%1", "%2", ... of a text with values.
#pragma once

#include <QString>
#include <QStringList>

namespace text {

// Replaces every "%n" (n from 1 to the number of values, at most 9) by the n-th value, in one
// pass over the text: a value that itself holds "%2" is inserted as it stands and is not
// filled again. A placeholder without a value, and every other "%", stays as it is.
QString fill(const QString& text, const QStringList& values);

}  // namespace text
