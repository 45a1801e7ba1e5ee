// Tree and list keys.
#include "Source/Main/core/gobjects.h"

#include "Source/Main/core/iconstore.h"

namespace GOBJECTS {

QString gfuncGetToken(const QString& text, int field, const QString& delimiter) {
  if (field < 1 || delimiter.isEmpty()) return field == 1 ? text : QString();
  QString rest = text;
  for (int i = 1; i < field; ++i) {
    const qsizetype at = rest.indexOf(delimiter);
    if (at < 0) return {};
    rest = rest.mid(at + delimiter.size());
  }
  const qsizetype end = rest.indexOf(delimiter);
  return end < 0 ? rest : rest.left(end);
}

QString gfuncGetField(const QString& text, int field, const QString& delimiter) {
  return gfuncGetToken(text, field, delimiter);
}

int gfuncIconIndex(const QString& name) { return IconStore::instance().gfuncGetIconIndex(name); }

namespace {
std::int32_t number(const QString& text) {
  bool ok = false;
  const std::int32_t n = text.trimmed().toInt(&ok);
  return ok ? n : 0;
}
}  // namespace

std::int32_t gfuncNodeKeyNumber(const QString& key) { return number(gfuncGetToken(key, 3, QStringLiteral(","))); }
QString gfuncFolderKey(std::int32_t n) { return QStringLiteral("FKEY%1").arg(n); }
std::int32_t gfuncFolderKeyNumber(const QString& key) { return number(key.mid(4)); }
QString gfuncObjectKey(std::int32_t n) { return QStringLiteral("OKEY%1").arg(n); }
std::int32_t gfuncObjectKeyNumber(const QString& key) { return number(key.mid(4)); }

}  // namespace GOBJECTS

namespace GFUNC {

QString gfuncNodeKey(std::uint8_t programId, std::int32_t permission, std::int32_t folder) {
  return QStringLiteral("KEY%1,%2,%3").arg(programId).arg(permission).arg(folder);
}

namespace {
QString fromFirstDigit(const QString& key) {
  for (qsizetype i = 0; i < key.size(); ++i)
    if (key.at(i).isDigit()) return key.mid(i);
  return {};
}
}  // namespace

std::uint8_t gfuncNodeKeyProgramId(const QString& key) {
  const int n = GOBJECTS::gfuncGetToken(fromFirstDigit(key), 1, QStringLiteral(",")).toInt();
  return n >= 0 && n <= 255 ? static_cast<std::uint8_t>(n) : 0;
}

std::int32_t gfuncNodeKeyPermission(const QString& key) {
  return GOBJECTS::gfuncGetToken(fromFirstDigit(key), 2, QStringLiteral(",")).toInt();
}

}  // namespace GFUNC
