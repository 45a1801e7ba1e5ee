// Moving settings between columns and members, by the table of a settings class.
#include "server/TOVSApplication/settingcolumn.h"

#include "platform/com/error.h"
#include "server/common/clientobject.h"

namespace TOVSApplication {
namespace {

com::Variant nullReadAs(MemberType kind, NullRead nullRead) {
  switch (nullRead) {
    case NullRead::Zero: return asMemberType(kind, NullRead::Fails, 0, QString());
    case NullRead::One: return asMemberType(kind, NullRead::Fails, 1, QString());
    case NullRead::EmptyText: return QString();
    case NullRead::Fails: break;
  }
  return com::Null();
}

com::Variant converted(MemberType kind, const com::Variant& value) {
  switch (kind) {
    case MemberType::Boolean: return com::toBool(value);
    case MemberType::Integer: return QVariant::fromValue<short>(com::toInteger(value));
    case MemberType::Long: return QVariant::fromValue<int>(com::toLong(value));
    case MemberType::Byte: return QVariant::fromValue<uchar>(com::toByte(value));
    case MemberType::String: return com::toText(value);
  }
  return value;
}

}  // namespace

com::Variant asMemberType(MemberType kind, NullRead nullRead, const com::Variant& value, const QString& name) {
  if (com::isNull(value) && nullRead != NullRead::Fails) return nullReadAs(kind, nullRead);
  try {
    return converted(kind, value);
  } catch (const com::Error& e) {
    // The value itself stays out of the text: it may be a password.
    throw com::Error(e.number(), QStringLiteral("%1: setting %2").arg(e.description(), name),
                     QStringLiteral("TOVSApplication"));
  }
}

void loadSettings(QObject* o, const ado::Recordset& rs, std::span<const SettingColumn> columns) {
  for (const SettingColumn& c : columns) {
    const QString column = QString::fromLatin1(c.column);
    const com::Variant v = asMemberType(c.kind, c.nullRead, rs.value(column), column);
    server::setProp(o, QString::fromLatin1(c.member), v);
  }
}

std::vector<std::pair<QString, com::Variant>> savedValues(const QObject* o, std::span<const SettingColumn> columns) {
  std::vector<std::pair<QString, com::Variant>> values;
  for (const SettingColumn& c : columns) {
    if (c.save == Save::No) continue;
    const QString member = QString::fromLatin1(c.member);
    const com::Variant held = server::prop(o, member);
    com::Variant v;
    if (com::isNull(held) && c.kind == MemberType::String)
      v = c.save == Save::EmptyWhenNull ? com::Variant(QString()) : com::Null();
    else
      v = asMemberType(c.kind, NullRead::Fails, held, member);
    values.emplace_back(QString::fromLatin1(c.column), v);
  }
  return values;
}

void writeColumns(ado::Recordset& rs, const std::vector<std::pair<QString, com::Variant>>& values) {
  for (const auto& [column, value] : values) rs.setValue(column, value);
}

}  // namespace TOVSApplication
