// Saving a row that keeps no modification stamp (comments, actions) through the template's save:
// the row is stored without comparing it with what another user may have written meanwhile, so
// the last save wins.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

// The whole save of object o into its row of `table` (one of our own table names) by
// o.SeqNumber on o.ConnectionString: raises 1005 at once when the row that o names is gone; adds
// a row for a new object (0). `write` fills the row (the bag's columns and the member's own
// values); once the row is stored, a new object's SeqNumber is written back, `stored` runs, and
// the log row (0 added, 1 edited) is written. A failure after the row is open is raised again
// less vbObjectError, and the row is then not stored.
void saveUnchecked(QObject* o, const QString& table, const std::function<void(ado::Recordset& rs, bool isNew)>& write,
                   const std::function<void(bool isNew)>& stored = {});

}  // namespace TOVSDocument
