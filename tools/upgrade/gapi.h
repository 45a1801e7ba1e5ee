// Module gAPI of the upgrade program: the registry reader over the machine settings' registry
// view, as the desktop's and the web viewer's registry modules read it.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "platform/settings/registry.h"

namespace gAPI {

using RootKey = std::uint32_t;
inline constexpr RootKey HKEY_LOCAL_MACHINE = 0x80000002u;
// The root of the reader's paths: HKEY_LOCAL_MACHINE.
extern RootKey ghRootKey;

// Reads one value of an open key as text into `value` and returns the status (0, or
// ERROR_FILE_NOT_FOUND when the key or value cannot be read).
std::int32_t gfuncReadRegistryValue(const settings::registry::Key& key, const QString& valueName, QVariant& value);
// The value as text; "" for a missing key or value.
QString gfuncGetRegistryString(const QString& sKeyPath, const QString& sValueName);

}  // namespace gAPI
