// The registry's view of the machine settings, which every program's registry module shares:
// the key "Software\Orbenta Solutions\Sorvani" is the settings' top level and each of its
// subkeys one configuration; no other key exists. Values are kept as text: a value written as a
// DWORD reads back as its decimal digits, a missing key or value as "".
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace settings::registry {

// The registry types a value is written with.
inline constexpr std::int32_t REG_SZ = 1;
inline constexpr std::int32_t REG_DWORD = 4;
// System statuses of the registry calls.
inline constexpr std::int32_t ERROR_SUCCESS = 0;
inline constexpr std::int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::int32_t ERROR_ACCESS_DENIED = 5;

// "Software\Orbenta Solutions\Sorvani", and the key of one configuration below it.
QString baseKey();
QString configurationKey(const QString& configuration);

// What a key path names, whether or not it exists: the base key, one configuration below it
// (`configuration` as written in the path), or nothing of the store (`valid` false). The parts
// match without regard to letter case and take "\" or "/" between them.
struct Path {
  bool valid = false;
  QString configuration;  // empty: the base key
};
Path parse(const QString& keyPath);

// An open key: the base key, or an existing configuration by its stored name.
struct Key {
  QString configuration;  // empty: the base key
};
// The key of the path when it exists; nothing for a path outside the store or a configuration
// that does not exist. Raises the settings error (errors.h) when the file cannot be read.
std::optional<Key> find(const QString& keyPath);

// The value as text ("" when it is missing). Raises the settings error when the file cannot
// be read, or kUnknownConfiguration when the configuration has gone.
QString read(const Key& key, const QString& valueName);
// The text a value of that registry type is stored as: REG_SZ its text, REG_DWORD its 32-bit
// whole number in decimal (0 for the empty text); nothing for any other type.
std::optional<QString> storedText(std::int32_t type, const QVariant& value);
// Writes the text. Raises as read does, and when the file cannot be written.
void write(const Key& key, const QString& valueName, const QString& text);

}  // namespace settings::registry
