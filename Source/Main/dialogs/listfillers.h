// The combo boxes that windows fill from the system's catalogues: the databases of the
// catalogue and the languages, read through the application component, and the themes.
#pragma once

#include <QString>

class QComboBox;

namespace GFUNC {

// Clears the list and adds the Name of every database that TOVCApplication.Application's
// GetDatabases gives (the system databases only when asked for), in its order, each with its
// SeqNumber as the item's data; selects the last one named `current` (letter case ignored), else
// none. The component's errors reach the caller.
void gprocPopulateDatabaseList(QComboBox* combo, const QString& current, bool includeSystemDatabases = false);
// Clears the list and adds the Name of every language that GetLanguages gives, each with its
// SeqNumber as the item's data; selects the last one named exactly `current`, else the first.
void gprocPopulateLanguageList(QComboBox* combo, const QString& current);
// "metro" and "metrodark"; "metro" selected only for exactly that name, else "metrodark".
void gprocPopulateThemeList(QComboBox* combo, const QString& current);

}  // namespace GFUNC
