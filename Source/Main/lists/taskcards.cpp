// The card builders of the task panel.
#include "Source/Main/lists/taskcards.h"

#include <QLocale>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/core/globals.h"
#include "client/common/members/TOVCActivity/Application.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

using GFUNC::gfuncGetText;

QString text(const CardRow& row, const char* column) { return com::textOf(row.value(QLatin1String(column))); }

std::int32_t number(const CardRow& row, const char* column) { return com::longOf(row.value(QLatin1String(column))); }

// Null and a missing column are sorted out before the conversion and give an invalid date, which
// dateText turns into no text. A value with a time of day loses that time.
QDate dateOf(const CardRow& row, const char* column) {
  const QVariant v = row.value(QLatin1String(column));
  if (com::isNull(v) || !v.isValid()) return {};
  return v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

// A date in the user's short form; no date writes nothing.
QString dateText(const QDate& d) { return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString(); }

QString lineBreaks(QString s) { return s.replace(QLatin1String("<br>"), QLatin1String("\r\n")); }

// Both person cards build their link from SeqNumber and Folder, so these two must stay in
// birthdayColumns and anniversaryColumns.
QString userLink(const CardRow& row) { return GFUNC::gfuncFolderURL(number(row, "SeqNumber"), number(row, "Folder")); }

}  // namespace

TOV::Obj mofuncActivityApplication() {
  namespace A = members::TOVCActivity::Application;
  // A new object is made at each call, so it carries the log-in and the settings as they are now,
  // and a caller such as mprocMarkActivityDays can query it straight away.
  TOV::Obj a = TOV::Obj::create(QLatin1String(A::kProgId));
  a.put(A::ConnectionString, TOV::logOn().ConnectionString);
  a.put(A::CurrentUser, TOV::logOn().CurrentUser);
  a.put(A::CurrentUserId, TOV::logOn().CurrentUserId);
  a.put(A::CurrentUserName, TOV::logOn().CurrentUserName);
  a.put(A::SQLServer, TOV::installation().SQLServer);
  a.put(A::HideAnniversaries, TOV::applicationSettings().HideAnniversaries);
  a.put(A::HideBirthdays, TOV::applicationSettings().HideBirthdays);
  return a;
}

CardRow cardRow(const ado::Recordset& rs, const QStringList& columns) {
  CardRow row;
  // A name the recordset lacks is stored as Null without being asked for, so each requested name
  // becomes a key of the row.
  for (const QString& c : columns) row.insert(c, rs.Fields().contains(c) ? rs.value(c) : com::Null());
  return row;
}

// The names in these lists must match those the card builders read: a text column left out shows
// as an empty text on the card and raises nothing.
QStringList birthdayColumns() { return {"Name", "Birthdate", "Email", "SeqNumber", "Folder"}; }
QStringList anniversaryColumns() { return {"Name", "Hiredate", "Email", "SeqNumber", "Folder", "EmployeeOrNot"}; }
QStringList actionColumns() {
  return {"Action", "ActionDescription", "Id", "Name", "ActionParent", "Document", "ActionSeqNumber"};
}
QStringList documentColumns() {
  return {"Id", "Name", "Approved", "FolderName", "ValidFrom", "Version", "MaxOfSeqNumber"};
}

Task mfuncBirthdayCard(const CardRow& row) {
  Task t;
  t.TaskType = 0;
  t.Recurring = true;
  t.Title = text(row, "Name");
  t.Text1 = gfuncGetText(298) + QLatin1Char(':') + dateText(dateOf(row, "Birthdate"));
  t.Text2 = text(row, "Email");
  t.ToolTipTitle = gfuncGetText(1422);
  // Each % in the text is replaced by the name, so Title has to be set first.
  t.ToolTipText = gfuncGetText(1421).replace(QLatin1Char('%'), t.Title);
  t.Link = userLink(row);
  return t;
}

std::optional<Task> mfuncAnniversaryCard(const CardRow& row, const QDate& day) {
  // The month query marks the day only for current employees hired in an earlier year.
  const QDate hired = dateOf(row, "Hiredate");
  // The years are a difference of calendar years: hired in 2019 and shown in 2024 gives 5,
  // whatever the months. No hire date, or one in the same year, gives 0 and no card.
  const int years = hired.isValid() ? day.year() - hired.year() : 0;
  const QVariant employee = row.value(QStringLiteral("EmployeeOrNot"));
  if (years < 1 || com::isNull(employee) || !employee.toBool()) return std::nullopt;
  Task t;
  t.TaskType = 3;
  t.Recurring = true;
  t.Title = text(row, "Name");
  t.Text1 = gfuncGetText(488) + QLatin1Char(':') + dateText(hired);
  t.Text2 = text(row, "Email");
  t.ToolTipTitle = gfuncGetText(1575);
  // The number goes in first and the name last, so a percent sign in a name is not taken for a
  // placeholder.
  t.ToolTipText = gfuncGetText(1574).replace(QLatin1String("%1"), QString::number(years)).replace(QLatin1String("%2"), t.Title);
  t.Link = userLink(row);
  return t;
}

Task mfuncActionCard(const CardRow& row) {
  Task t;
  t.TaskType = 1;
  const QVariant parent = row.value(QStringLiteral("ActionParent"));
  t.Recurring = parent.isValid() && !com::isNull(parent);
  t.Title = text(row, "Action");
  // Carriage return and line feed each become a space to keep the description on one line, so a CR
  // LF pair gives two spaces.
  t.Text1 = text(row, "ActionDescription").replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.Text2 = text(row, "Id") + QStringLiteral(" - ") + text(row, "Name");
  t.ToolTipTitle = gfuncGetText(1423);
  t.ToolTipText = lineBreaks(gfuncGetText(1424).replace(QLatin1String("%1"), t.Title).replace(QLatin1String("%2"), t.Text2));
  t.Link = GFUNC::gfuncDocumentURL(number(row, "Document"), number(row, "ActionSeqNumber"));
  return t;
}

Task mfuncDocumentCard(const CardRow& row, const QDate& today) {
  Task t;
  t.TaskType = 2;
  t.Recurring = false;
  t.Title = text(row, "Id") + QStringLiteral(" - ") + text(row, "Name");
  t.Text1 = gfuncGetText(210) + QStringLiteral(": ") + text(row, "Approved");
  t.Text2 = gfuncGetText(225) + QStringLiteral(": ") + text(row, "FolderName");
  t.ToolTipTitle = gfuncGetText(1426);
  const QDate valid = dateOf(row, "ValidFrom");
  // Valid from tomorrow gives text 1427; valid from today, from earlier or without a date gives
  // 1428, and without a date %3 is filled with nothing.
  const QString tip = gfuncGetText(valid.isValid() && valid > today ? 1427 : 1428);
  // replace changes a string in place, so it works on a copy of the const tip.
  t.ToolTipText = lineBreaks(QString(tip)
                                 .replace(QLatin1String("%1"), text(row, "Version"))
                                 .replace(QLatin1String("%2"), t.Title)
                                 .replace(QLatin1String("%3"), dateText(valid)));
  t.Link = GFUNC::gfuncListURL(number(row, "MaxOfSeqNumber"));
  return t;
}

}  // namespace lists
