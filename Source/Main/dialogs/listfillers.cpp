// The list fillers.
#include "Source/Main/dialogs/listfillers.h"

#include <QComboBox>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/obj.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "platform/ado/recordset.h"

namespace GFUNC {

// Fills combo boxes with names to choose from. The database and language fillers create the
// application component, give it a connection string and walk the recordset it returns; the theme
// filler adds two fixed names. Each clears its combo first, so a second call replaces the list,
// and ends by setting the current index, where -1 means no selection. The connection string has to
// be put before the component is asked for rows.
void gprocPopulateDatabaseList(QComboBox* combo, const QString& current, bool includeSystemDatabases) {
  namespace app = members::TOVCApplication::Application;
  combo->clear();
  gprocWriteLog(QStringLiteral("gprocPopulateDatabaseList 1"));
  const TOV::Obj application = TOV::Obj::create(QLatin1String(app::kProgId));
  gprocWriteLog(QStringLiteral("gprocPopulateDatabaseList 2"));
  application.put(app::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
  gprocWriteLog(QStringLiteral("gprocPopulateDatabaseList 3"));
  ado::Recordset rs = application.call(app::GetDatabases, {includeSystemDatabases}).value<ado::Recordset>();
  gprocWriteLog(QStringLiteral("gprocPopulateDatabaseList 4"));
  int selected = -1;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString name = rs.value(QStringLiteral("Name")).toString();
    combo->addItem(name, rs.value(QStringLiteral("SeqNumber")));
    // The row has just been added, so its index is count() - 1. Without a match `selected` stays
    // -1 and the combo shows no database.
    if (name.compare(current, Qt::CaseInsensitive) == 0) selected = combo->count() - 1;
  }
  combo->setCurrentIndex(selected);
}

void gprocPopulateLanguageList(QComboBox* combo, const QString& current) {
  namespace app = members::TOVCApplication::Application;
  combo->clear();
  const TOV::Obj application = TOV::Obj::create(QLatin1String(app::kProgId));
  application.put(app::AppConnectionString, TOV::installation().AppConnectionString);
  ado::Recordset rs = application.call(app::GetLanguages).value<ado::Recordset>();
  // Row 0 is the fallback when no name matches; the test after the loop turns it into -1 for an
  // empty list.
  int selected = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString name = rs.value(QStringLiteral("Name")).toString();
    combo->addItem(name, rs.value(QStringLiteral("SeqNumber")));
    if (name == current) selected = combo->count() - 1;
  }
  combo->setCurrentIndex(combo->count() > 0 ? selected : -1);
}

void gprocPopulateThemeList(QComboBox* combo, const QString& current) {
  combo->clear();
  combo->addItem(QStringLiteral("metro"));
  combo->addItem(QStringLiteral("metrodark"));
  combo->setCurrentIndex(current == QLatin1String("metro") ? 0 : 1);
}

}  // namespace GFUNC
