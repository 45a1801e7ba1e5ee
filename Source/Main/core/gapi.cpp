// The registry procedures of tov over the machine settings.
#include "Source/Main/core/gapi.h"

#include <QRegularExpression>
#include <QStringList>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "platform/com/error.h"
#include "platform/settings/machine.h"

namespace gAPI {

namespace {

const QStringList& baseParts() {
  static const QStringList parts{QStringLiteral("Software"), QStringLiteral("Orbenta Solutions"), QStringLiteral("Sorvani")};
  return parts;
}

bool sameParts(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0) return false;
  return true;
}

void logFailure(const QString& where, const com::Error& e) { GFUNC::gprocLogUnlessMissing(QStringLiteral("gAPI.") + where, e); }

}  // namespace

QString baseKey() { return baseParts().join(u'\\'); }
QString configurationKey(const QString& configuration) { return baseKey() + u'\\' + configuration; }

Key gfuncOpenKey(const QString& sKeyName) {
  const QStringList parts = sKeyName.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
  if (parts.size() < baseParts().size() || !sameParts(parts.mid(0, baseParts().size()), baseParts())) return {};
  if (parts.size() == baseParts().size()) return Key{true, QString()};
  if (parts.size() != baseParts().size() + 1) return {};
  try {
    if (settings::Machine().exists(parts.last())) return Key{true, parts.last()};
  } catch (const com::Error& e) {
    logFailure(QStringLiteral("gfuncOpenKey"), e);
  }
  return {};
}

std::int32_t gfuncQueryValueEx(const Key& hKey, const QString& sValueName, QVariant& vValue) {
  if (!hKey.open) return ERROR_FILE_NOT_FOUND;
  try {
    const settings::Machine m;
    const QString text = hKey.configuration.isEmpty() ? m.value(sValueName) : m.configuration(hKey.configuration).value(sValueName);
    if (text.isEmpty()) return ERROR_FILE_NOT_FOUND;
    vValue = text;
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    logFailure(QStringLiteral("gfuncQueryValueEx ") + sValueName, e);
    return e.number();
  }
}

QString gfuncQueryValue(const QString& sKeyName, const QString& sValueName) {
  QVariant value;
  if (gfuncQueryValueEx(gfuncOpenKey(sKeyName), sValueName, value) != ERROR_SUCCESS) return {};
  return value.toString();
}

std::int32_t gfuncSetValueEx(const Key& hKey, const QString& sValueName, std::int32_t lType, const QVariant& vValue) {
  QString text;
  if (lType == REG_SZ) text = vValue.toString();
  else if (lType == REG_DWORD) text = QString::number(static_cast<std::int32_t>(vValue.toLongLong()));
  else return ERROR_SUCCESS;
  if (!hKey.open) return ERROR_FILE_NOT_FOUND;
  try {
    settings::Machine m;
    if (hKey.configuration.isEmpty()) m.setValue(sValueName, text);
    else m.configuration(hKey.configuration).setValue(sValueName, text);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    return e.number();
  }
}

void gprocSetKeyValue(const QString& sKeyName, const QString& sValueName, const QVariant& vValue, std::int32_t lType) {
  if (const std::int32_t result = gfuncSetValueEx(gfuncOpenKey(sKeyName), sValueName, lType, vValue); result != ERROR_SUCCESS)
    GFUNC::gprocWriteLog(QStringLiteral("gprocSetKeyValue %1\\%2: error %3").arg(sKeyName, sValueName).arg(result));
}

}  // namespace gAPI
