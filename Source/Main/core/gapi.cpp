// The registry procedures of tov over the machine settings' registry view.
#include "Source/Main/core/gapi.h"

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "platform/com/error.h"
#include "platform/settings/registry.h"

namespace gAPI {

namespace registry = settings::registry;

namespace {

void logFailure(const QString& where, const com::Error& e) { GFUNC::gprocLogUnlessMissing(QStringLiteral("gAPI.") + where, e); }

registry::Key keyOf(const Key& hKey) { return registry::Key{hKey.configuration}; }

}  // namespace

QString baseKey() { return registry::baseKey(); }
QString configurationKey(const QString& configuration) { return registry::configurationKey(configuration); }

Key gfuncOpenKey(const QString& sKeyName) {
  try {
    if (const auto key = registry::find(sKeyName)) return Key{true, key->configuration};
  } catch (const com::Error& e) {
    logFailure(QStringLiteral("gfuncOpenKey"), e);
  }
  return {};
}

std::int32_t gfuncQueryValueEx(const Key& hKey, const QString& sValueName, QVariant& vValue) {
  if (!hKey.open) return ERROR_FILE_NOT_FOUND;
  try {
    const QString text = registry::read(keyOf(hKey), sValueName);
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
  const auto text = registry::storedText(lType, vValue);
  if (!text) return ERROR_SUCCESS;
  if (!hKey.open) return ERROR_FILE_NOT_FOUND;
  try {
    registry::write(keyOf(hKey), sValueName, *text);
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
