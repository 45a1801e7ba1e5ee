// Reading the schema folder's JSON files.
#include "platform/schema/jsonfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

#include "platform/ado/errors.h"
#include "platform/com/variant.h"

namespace schema::detail {

// Turns the schema folder's JSON into Qt values for the loaders. Failures to open or parse a file,
// or to find an object at its top, go through one function that raises with the path in the
// message, while the value converters accept whatever they are given and do not raise.
void badFile(const QString& path, const QString& what) {
  ado::err::raise(ado::err::InvalidArgument, QStringLiteral("Schema file %1: %2").arg(path, what));
}

QJsonObject readJsonObject(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) badFile(path, QStringLiteral("cannot be read (%1)").arg(f.errorString()));
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError)
    badFile(path, QStringLiteral("%1 at offset %2").arg(pe.errorString()).arg(pe.offset));
  if (!doc.isObject()) badFile(path, QStringLiteral("is not a JSON object"));
  return doc.object();
}

QStringList stringList(const QJsonValue& v) {
  QStringList out;
  // A lone string counts as a list of one; a missing value or an object gives an empty list.
  if (v.isString()) return {v.toString()};
  for (const QJsonValue& e : v.toArray()) out << e.toString();
  return out;
}

QString joinedText(const QJsonValue& v) { return stringList(v).join(u'\n'); }

QVariant scalar(const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::Bool: return v.toBool();
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
      const double d = v.toDouble();
      // Below 9.0e15, just under 2^53, a double holds whole numbers exactly, so the cast loses
      // nothing. 5 becomes an int, 3000000000 a qlonglong, and 2.5 or 1e16 stays a double.
      if (std::floor(d) == d && std::fabs(d) < 9.0e15) {
        const auto n = static_cast<qlonglong>(d);
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
        return n;
      }
      return d;
    }
    default: return com::Null();
  }
}

}  // namespace schema::detail
