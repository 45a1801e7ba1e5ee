// The cards of one day in the task panel, built from the rows of the activity component: a
// birthday, a work anniversary, an action of the user and a document version that becomes
// valid. Pure functions of a row (its columns by name) and the day.
#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "Source/Main/core/obj.h"
#include "Source/Main/lists/task.h"

namespace ado {
class Recordset;
}

namespace lists {

using CardRow = QVariantMap;

// The named columns of the recordset's current row (a missing column reads as Null).
CardRow cardRow(const ado::Recordset& rs, const QStringList& columns);
// The columns each card reads.
QStringList birthdayColumns();
QStringList anniversaryColumns();
QStringList actionColumns();
QStringList documentColumns();

// A Null or missing column reads as "" on every card, so one empty field never hides the day.
Task mfuncBirthdayCard(const CardRow& row);
// Only a current employee with at least one full year on `day` has an anniversary.
std::optional<Task> mfuncAnniversaryCard(const CardRow& row, const QDate& day);
Task mfuncActionCard(const CardRow& row);
// "becomes valid" for a version valid after `today`, "became valid" otherwise.
Task mfuncDocumentCard(const CardRow& row, const QDate& today);

// The activity component with the log-in's values and the settings that hide birthdays and
// anniversaries; raises what creating it raises.
TOV::Obj mofuncActivityApplication();

}  // namespace lists
