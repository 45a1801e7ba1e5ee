// The upgrade program's registry reader.
#include "tools/upgrade/gapi.h"

#include "platform/com/error.h"

namespace gAPI {

namespace registry = settings::registry;

RootKey ghRootKey = HKEY_LOCAL_MACHINE;

// Turns the registry module's exception into a status. A read that raises com::Error gives
// ERROR_FILE_NOT_FOUND and leaves `value` as the caller passed it.
std::int32_t gfuncReadRegistryValue(const registry::Key& key, const QString& valueName, QVariant& value) {
  try {
    value = registry::read(key, valueName);
    return registry::ERROR_SUCCESS;
  } catch (const com::Error&) {
    return registry::ERROR_FILE_NOT_FOUND;
  }
}

QString gfuncGetRegistryString(const QString& sKeyPath, const QString& sValueName) {
  // Another root, a missing key and a failed read all give the same empty string.
  if (ghRootKey != HKEY_LOCAL_MACHINE) return {};
  try {
    const auto key = registry::find(sKeyPath);
    if (!key) return {};
    QVariant value;
    if (gfuncReadRegistryValue(*key, sValueName, value) != registry::ERROR_SUCCESS) return {};
    return value.toString();
  } catch (const com::Error&) {
    return {};
  }
}

}  // namespace gAPI
