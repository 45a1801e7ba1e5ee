// The registry routines of the web viewer over the machine settings' registry view.
#include "Source/Web/viewer/api.h"

#include "platform/com/error.h"
#include "platform/settings/registry.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer::API {

namespace registry = settings::registry;

// Looks the path up and fills key only when it is found; on any other status the caller's key is
// unchanged. An unknown path and a store that fails give different statuses.
int openKey(const QString& keyPath, Key& key) {
  try {
    const auto found = registry::find(keyPath);
    if (!found) return ERROR_FILE_NOT_FOUND;
    key = Key{found->configuration};
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the settings store could not be opened:" << e.description();
    return registry::ERROR_ACCESS_DENIED;  // a failure of the settings store
  }
}

// A read that throws leaves value untouched and reports not found, where openKey reports access
// denied.
int gfuncReadRegistryValue(const Key& key, const QString& valueName, QVariant& value) {
  try {
    value = registry::read(registry::Key{key.configuration}, valueName);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the setting" << valueName << "could not be read:" << e.description();
    return ERROR_FILE_NOT_FOUND;
  }
}

int gfuncWriteRegistryValue(const Key& key, const QString& valueName, int valueType, const QVariant& value) {
  const auto text = registry::storedText(valueType, value);
  // No text means there is nothing to store, and this counts as success, so a success status does
  // not prove a write.
  if (!text) return ERROR_SUCCESS;
  try {
    registry::write(registry::Key{key.configuration}, valueName, *text);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the setting" << valueName << "could not be written:" << e.description();
    return registry::ERROR_ACCESS_DENIED;
  }
}

// Both failures end as an empty string, which a caller cannot tell from a stored empty value.
QString gfuncGetRegistryValue(const QString& keyPath, const QString& valueName) {
  Key key;
  if (openKey(keyPath, key) != ERROR_SUCCESS) return {};
  QVariant value;
  if (gfuncReadRegistryValue(key, valueName, value) != ERROR_SUCCESS) return {};
  return value.toString();
}

void gprocSetRegistryValue(const QString& keyPath, const QString& valueName, const QVariant& value, int valueType) {
  Key key;
  if (openKey(keyPath, key) != ERROR_SUCCESS) return;
  // The status is dropped here; callers who need it open the key and call gfuncWriteRegistryValue
  // themselves.
  gfuncWriteRegistryValue(key, valueName, valueType, value);
}

}  // namespace TOVViewer::API
