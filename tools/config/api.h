// Module API of the configuration utility: the registry procedures on which all the tools' work
// on the configuration store rests (the launcher and the upgrade program read through it too),
// over the machine settings' registry view (settings/registry.h).
// Every path is relative to HKEY_LOCAL_MACHINE; the store's key is
// "Software\Orbenta Solutions\Sorvani" with one subkey per configuration. Values are text: a
// DWORD reads back as its decimal digits, a missing key or value as "".
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "platform/settings/registry.h"

namespace API {

using RootKey = std::uint32_t;
inline constexpr RootKey HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr std::int32_t REG_SZ = settings::registry::REG_SZ;
inline constexpr std::int32_t REG_DWORD = settings::registry::REG_DWORD;
inline constexpr std::int32_t ERROR_SUCCESS = settings::registry::ERROR_SUCCESS;
inline constexpr std::int32_t ERROR_FILE_NOT_FOUND = settings::registry::ERROR_FILE_NOT_FOUND;
inline constexpr std::int32_t ERROR_ACCESS_DENIED = settings::registry::ERROR_ACCESS_DENIED;

// An open key: the store's key (configuration empty) or one configuration.
struct Key {
  bool open = false;
  QString configuration;
};

// Opens the key for reading: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND when there is no such key, or
// ERROR_ACCESS_DENIED when the settings cannot be read.
std::int32_t gfuncOpenKey(const QString& keyPath, Key& key);
// The names of the key's subkeys in the order the store gives them (the configurations, for
// the store's key).
QStringList gfuncEnumKeys(const Key& key);
// Creates the key, or leaves it as it is when it exists. Nothing is reported.
void gprocCreateKey(const QString& keyPath, RootKey rootKey);
// Writes the value with gfuncWriteValue; nothing is written when the key cannot be opened, and
// nothing is reported.
void gprocWriteSetting(const QString& keyPath, const QString& valueName, const QVariant& value, std::int32_t type);
// REG_SZ writes the text, REG_DWORD the 32-bit whole number (0 for the empty text); any other
// type writes nothing and returns 0. Otherwise ERROR_SUCCESS, or the failure's status.
std::int32_t gfuncWriteValue(const Key& key, const QString& valueName, std::int32_t type, const QVariant& value);
// The value as text; "" when the key or the value is missing.
QString gfuncReadSetting(const QString& keyPath, const QString& valueName);
// Reads the value into `value`: ERROR_SUCCESS, or the failure's status with `value` empty
// (ERROR_FILE_NOT_FOUND for a missing value).
std::int32_t gfuncReadValue(const Key& key, const QString& valueName, QString& value);
// Reads the value into `value` as the store holds it ("" for a missing or empty value):
// ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for a key that is not open, or ERROR_ACCESS_DENIED when
// the settings cannot be read (a password file that cannot be read is no empty password).
std::int32_t gfuncQueryValue(const Key& key, const QString& valueName, QString& value);
// Deletes the key with everything beneath it: -1 when the key cannot be opened, else the status
// of the delete. The store's key itself is not deleted (ERROR_ACCESS_DENIED).
std::int32_t gfuncDeleteKeyTree(const QString& keyPath);

// Whether the store's file can be read as settings (a missing file can: it holds nothing yet).
bool gbfuncStoreReadable();
// Whether a save can reach the store: its file can be read as settings and written.
bool gbfuncStoreWritable();

}  // namespace API
