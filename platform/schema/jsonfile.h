// Reading the schema folder's JSON files, with errors that name the file and what is wrong.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace schema::detail {

// The file's top-level object; raises com::Error (ado::err::InvalidArgument) naming the file
// when it cannot be read or is not a JSON object.
QJsonObject readJsonObject(const QString& path);
[[noreturn]] void badFile(const QString& path, const QString& what);

// An array of strings ("columns", "markers"); lines of an SQL text are joined with "\n".
QStringList stringList(const QJsonValue& v);
QString joinedText(const QJsonValue& v);
// A JSON scalar as the value a column takes: whole numbers as int (or qlonglong), other numbers
// as double, strings as QString, true/false as bool, null as com::Null().
QVariant scalar(const QJsonValue& v);

}  // namespace schema::detail
