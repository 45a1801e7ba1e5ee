// The registry routines of the web viewer over platform/settings.
#include "Source/Web/viewer/api.h"

#include <QStringList>

#include "platform/com/error.h"
#include "platform/settings/machine.h"

namespace TOVViewer::API {
namespace {

// The machine settings' own key, as its parts.
const QStringList& rootParts() {
  static const QStringList parts = {QStringLiteral("Software"), QStringLiteral("Orbenta Solutions"),
                                    QStringLiteral("Sorvani")};
  return parts;
}

// A failure of the settings store is the system status the registry call would give.
constexpr int kAccessFailed = 5;

}  // namespace

int openKey(const QString& keyPath, Key& key) {
  QString path = keyPath;
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  if (parts.size() < rootParts().size() || parts.size() > rootParts().size() + 1) return ERROR_FILE_NOT_FOUND;
  for (qsizetype i = 0; i < rootParts().size(); ++i)
    if (parts.at(i).compare(rootParts().at(i), Qt::CaseInsensitive) != 0) return ERROR_FILE_NOT_FOUND;
  if (parts.size() == rootParts().size()) {
    key = Key{};
    return ERROR_SUCCESS;
  }
  try {
    if (!settings::Machine().exists(parts.last())) return ERROR_FILE_NOT_FOUND;
  } catch (const com::Error&) {
    return kAccessFailed;
  }
  key = Key{parts.last()};
  return ERROR_SUCCESS;
}

int gfuncReadRegistryValue(const Key& key, const QString& valueName, QVariant& value) {
  try {
    const settings::Machine machine;
    value = key.configuration.isEmpty() ? machine.value(valueName) : machine.configuration(key.configuration).value(valueName);
    return ERROR_SUCCESS;
  } catch (const com::Error&) {
    return ERROR_FILE_NOT_FOUND;
  }
}

int gfuncWriteRegistryValue(const Key& key, const QString& valueName, int valueType, const QVariant& value) {
  QString text;
  if (valueType == REG_SZ)
    text = value.toString();
  else if (valueType == REG_DWORD)
    text = QString::number(value.toInt());
  else
    return ERROR_SUCCESS;
  try {
    settings::Machine machine;
    if (key.configuration.isEmpty())
      machine.setValue(valueName, text);
    else
      machine.configuration(key.configuration).setValue(valueName, text);
    return ERROR_SUCCESS;
  } catch (const com::Error&) {
    return kAccessFailed;
  }
}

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
  gfuncWriteRegistryValue(key, valueName, valueType, value);
}

}  // namespace TOVViewer::API
