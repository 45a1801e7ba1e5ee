// The configuration store under the design's registry names (module gAPI): the values of the
// base key "Software\Orbenta Solutions\Sorvani" and of each configuration below it, kept by
// platform/settings in the machine settings file (its registry view, settings/registry.h,
// which the other programs' registry modules share). Every reader and writer of tov goes here.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "platform/settings/registry.h"

namespace gAPI {

// The types a value is written with. The store keeps every value as text: a number reads
// back as its decimal text, as a DWORD of the registry reads as "1".
inline constexpr std::int32_t REG_SZ = settings::registry::REG_SZ;
inline constexpr std::int32_t REG_DWORD = settings::registry::REG_DWORD;
// Result codes of the Ex functions: 0 done, 2 no such value or key.
inline constexpr std::int32_t ERROR_SUCCESS = settings::registry::ERROR_SUCCESS;
inline constexpr std::int32_t ERROR_FILE_NOT_FOUND = settings::registry::ERROR_FILE_NOT_FOUND;

// "Software\Orbenta Solutions\Sorvani", and the key of one configuration below it.
QString baseKey();
QString configurationKey(const QString& configuration);

// An open key: the base key, or one existing configuration. A name outside the base key, or
// of a configuration that does not exist, gives a key that is not open: reading it finds
// nothing and writing to it fails. Key names match without regard to letter case and take
// "\" or "/" between their parts.
struct Key {
  bool open = false;
  QString configuration;  // empty: the base key itself
};
Key gfuncOpenKey(const QString& sKeyName);

// The value as text; "" when the key or the value is missing (nothing is reported).
QString gfuncQueryValue(const QString& sKeyName, const QString& sValueName);
// Sets vValue to the value's text and returns 0; a missing value (the store does not keep an
// empty one apart from a missing one) leaves vValue untouched and returns 2.
std::int32_t gfuncQueryValueEx(const Key& hKey, const QString& sValueName, QVariant& vValue);
// Writes the value into the key with gfuncSetValueEx; a failure is written to jxdump.log.
void gprocSetKeyValue(const QString& sKeyName, const QString& sValueName, const QVariant& vValue, std::int32_t lType);
// REG_SZ writes the text, REG_DWORD the value as a 32-bit whole number; any other type writes
// nothing and returns 0. A value that cannot be written returns the store's error number.
std::int32_t gfuncSetValueEx(const Key& hKey, const QString& sValueName, std::int32_t lType, const QVariant& vValue);

}  // namespace gAPI
