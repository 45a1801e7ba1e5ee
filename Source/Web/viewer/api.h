// Module API of the web viewer: the registry routines over the machine settings. The key
// "Software\Orbenta Solutions\Sorvani" is the settings' top level and each of its subkeys a
// configuration; no other key exists. Every value is stored as text (settings/registry.h, the
// registry view that the other programs' registry modules share).
#pragma once

#include <QString>
#include <QVariant>

#include "platform/settings/registry.h"

namespace TOVViewer::API {

// Value types of the registry calls.
inline constexpr int REG_SZ = settings::registry::REG_SZ;
inline constexpr int REG_DWORD = settings::registry::REG_DWORD;
// System statuses: 0 success, 2 no such key or value.
inline constexpr int ERROR_SUCCESS = settings::registry::ERROR_SUCCESS;
inline constexpr int ERROR_FILE_NOT_FOUND = settings::registry::ERROR_FILE_NOT_FOUND;

// An open key: the configuration it names, or the top level when `configuration` is empty.
struct Key {
  QString configuration;
};

// Opens the key of `keyPath` ("\" or "/" between the parts, letter case ignored) into `key`;
// returns ERROR_FILE_NOT_FOUND when there is no such key.
int openKey(const QString& keyPath, Key& key);

// The value as text; "" for a missing key or value or one that cannot be read.
QString gfuncGetRegistryValue(const QString& keyPath, const QString& valueName);
// Writes the value of type REG_SZ or REG_DWORD; reports nothing (a key that cannot be opened or
// a settings file that cannot be written leaves everything as it was).
void gprocSetRegistryValue(const QString& keyPath, const QString& valueName, const QVariant& value, int valueType);
// Reads one value of an open key into `value` (as text) and returns the status.
int gfuncReadRegistryValue(const Key& key, const QString& valueName, QVariant& value);
// Writes a string (1) or 32-bit number (4) and returns the status; any other type writes
// nothing and returns 0.
int gfuncWriteRegistryValue(const Key& key, const QString& valueName, int valueType, const QVariant& value);

}  // namespace TOVViewer::API
