// The utility's registry procedures over the machine settings.
#include "tools/config/api.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include "platform/com/error.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace API {

namespace registry = settings::registry;

namespace {

// What a procedure gave up when the store failed it, in one line on the standard error (the
// settings' errors name files, never values).
void logGivenUp(const QString& what, const com::Error& e) {
  qWarning().noquote() << QStringLiteral("Settings: %1: %2").arg(what, e.description());
}

}  // namespace

std::int32_t gfuncOpenKey(const QString& keyPath, Key& key) {
  // Reset first, so that a failed open leaves a closed key and not the one from an earlier call.
  key = Key{};
  try {
    const auto found = registry::find(keyPath);
    if (!found) return ERROR_FILE_NOT_FOUND;
    key = Key{true, found->configuration};
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the key %1 is taken for missing").arg(keyPath), e);
    return ERROR_ACCESS_DENIED;
  }
}

QStringList gfuncEnumKeys(const Key& key) {
  // Only the store's key has subkeys: a closed key or the key of a configuration lists nothing.
  if (!key.open || !key.configuration.isEmpty()) return {};
  try {
    return settings::Machine().configurations();
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("no configuration is listed"), e);
    return {};
  }
}

void gprocCreateKey(const QString& keyPath, RootKey rootKey) {
  if (rootKey != HKEY_LOCAL_MACHINE) return;
  const registry::Path path = registry::parse(keyPath);
  if (!path.valid) return;
  try {
    // For the store's key only the folder of the machine file is made; mkpath leaves an existing
    // one alone.
    if (path.configuration.isEmpty()) {
      QDir().mkpath(QFileInfo(settings::machineFile()).absolutePath());
      return;
    }
    settings::Machine machine;
    // The test keeps a repeated call from creating over an existing configuration.
    if (!machine.exists(path.configuration)) machine.create(path.configuration);
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the key %1 was not made").arg(keyPath), e);
  }
}

std::int32_t gfuncWriteValue(const Key& key, const QString& valueName, std::int32_t type, const QVariant& value) {
  const auto text = registry::storedText(type, value);
  // Tested before the key, so a type that stores nothing returns ERROR_SUCCESS even on a closed
  // key.
  if (!text) return ERROR_SUCCESS;
  if (!key.open) return ERROR_FILE_NOT_FOUND;
  try {
    registry::write(registry::Key{key.configuration}, valueName, *text);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the value %1 was not written").arg(valueName), e);
    return ERROR_ACCESS_DENIED;
  }
}

void gprocWriteSetting(const QString& keyPath, const QString& valueName, const QVariant& value, std::int32_t type) {
  Key key;
  if (gfuncOpenKey(keyPath, key) != ERROR_SUCCESS) return;
  gfuncWriteValue(key, valueName, type, value);
}

std::int32_t gfuncQueryValue(const Key& key, const QString& valueName, QString& value) {
  // Cleared before the first return, so no failure leaves the caller's old text in value.
  value.clear();
  if (!key.open) return ERROR_FILE_NOT_FOUND;
  try {
    value = registry::read(registry::Key{key.configuration}, valueName);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the value %1 is taken for missing").arg(valueName), e);
    return ERROR_ACCESS_DENIED;
  }
}

std::int32_t gfuncReadValue(const Key& key, const QString& valueName, QString& value) {
  // The status of the query is dropped and only the text counts: a closed key, unreadable
  // settings, a missing value and an empty one all give ERROR_FILE_NOT_FOUND. Callers that must
  // tell them apart use gfuncQueryValue.
  gfuncQueryValue(key, valueName, value);
  return value.isEmpty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

QString gfuncReadSetting(const QString& keyPath, const QString& valueName) {
  Key key;
  if (gfuncOpenKey(keyPath, key) != ERROR_SUCCESS) return {};
  QString value;
  gfuncReadValue(key, valueName, value);
  return value;
}

std::int32_t gfuncDeleteKeyTree(const QString& keyPath) {
  Key key;
  // Every failure to open becomes -1, whether the key is missing or the settings cannot be read.
  if (gfuncOpenKey(keyPath, key) != ERROR_SUCCESS) return -1;
  // An open key with an empty configuration is the store's own; without this test the removal
  // would be asked for with an empty name.
  if (key.configuration.isEmpty()) return ERROR_ACCESS_DENIED;
  try {
    settings::Machine().remove(key.configuration);
    return ERROR_SUCCESS;
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the key %1 was not deleted").arg(keyPath), e);
    return ERROR_ACCESS_DENIED;
  }
}

bool gbfuncStoreReadable() {
  try {
    // The list is not used; the call is made for the error it raises when the settings cannot be
    // read.
    settings::Machine().configurations();
    return true;
  } catch (const com::Error& e) {
    logGivenUp(QStringLiteral("the configurations could not be read"), e);
    return false;
  }
}

bool gbfuncStoreWritable() {
  if (!gbfuncStoreReadable()) return false;
  const QString file = settings::machineFile();
  for (const QString& f : {file, settings::passwordsFileOf(file)}) {
    const QFileInfo info(f);
    // An existing file must be writable itself; for a missing one its folder must be, as the file
    // would be created there. A writable settings file beside a missing password file in a
    // read-only folder therefore gives false, and so does a folder that does not exist.
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable()) return false;
  }
  return true;
}

}  // namespace API
