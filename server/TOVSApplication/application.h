// TOVSApplication.Application: the languages, a language's offset, the catalogue of databases
// and the settings of one application, read from and written into the client's entry object `o`.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSApplication {


class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  // Every TOVLanguage row of o.AppConnectionString, disconnected.
  ado::Recordset GetLanguages(QObject* o);
  // The language offset (Id, not SeqNumber) of the language of that name; 0 when there is none.
  std::int16_t GetLanguageId(QObject* o, const QString& sLanguageName);
  // The TOVDatabase rows of o.DatabasesConnectionString, the system databases only when asked.
  ado::Recordset GetDatabases(QObject* o, bool inclSystemDB);
  // Writes the saved settings of o into the row of the application o.Name; nothing when the
  // application has no row. A member of the wrong type raises and nothing is written.
  void UpdateApplicationInfo(QObject* o);
  // Assigns Number and every setting of the application o.Name to o; nothing when it has no row.
  void ApplicationInfo(QObject* o);
};

}  // namespace TOVSApplication
