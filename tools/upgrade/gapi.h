// Module gAPI of the upgrade program: its two registry readers, by their names, over the one
// registry module of the tools (API, tools/config/api.h), which reads the machine settings'
// registry view as the desktop's and the web viewer's registry modules do.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "tools/config/api.h"

namespace gAPI {

using RootKey = API::RootKey;
inline constexpr RootKey HKEY_LOCAL_MACHINE = API::HKEY_LOCAL_MACHINE;
// The root of the readers' paths: HKEY_LOCAL_MACHINE, the one root the store has.
inline constexpr RootKey ghRootKey = HKEY_LOCAL_MACHINE;

// Reads one value of an open key as text into `value` ("" for a missing value) and returns the
// status: 0, or ERROR_FILE_NOT_FOUND when the key is not open or the value cannot be read.
inline std::int32_t gfuncReadRegistryValue(const API::Key& key, const QString& valueName, QVariant& value) {
  QString text;
  const bool read = API::gfuncQueryValue(key, valueName, text) == API::ERROR_SUCCESS;
  value = text;
  return read ? API::ERROR_SUCCESS : API::ERROR_FILE_NOT_FOUND;
}
// The value as text; "" for a missing key or value.
inline QString gfuncGetRegistryString(const QString& sKeyPath, const QString& sValueName) {
  return API::gfuncReadSetting(sKeyPath, sValueName);
}

}  // namespace gAPI
