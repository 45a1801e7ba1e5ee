// The main window's cards of one day in the task panel, asked of the activity component.
#include <optional>

#include "Source/Main/core/errorguard.h"
#include "platform/com/error.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/lists/taskcards.h"
#include "Source/Main/lists/taskpanel.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "client/common/members/TOVCActivity/Application.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/template.h"
#include "platform/com/variant.h"
#include "platform/ado/recordset.h"

namespace {

// One card per row, in the rows' order; `make` returns no card for a row that has none.
template <typename Make>
void addCards(lists::ucTasks& panel, ado::Recordset rs, const QStringList& columns, Make make) {
  if (!rs.isOpen()) return;
  while (!rs.Eof()) {
    const std::optional<lists::Task> card = make(lists::cardRow(rs, columns));
    if (card) panel.AddTask(*card);
    rs.MoveNext();
  }
  rs.Close();
}

// Whether the user may read the document of a day's card: its folder's level in the valid
// documents; an administrator reads every folder. A document that is gone is not shown.
bool readable(const lists::CardRow& row) {
  if (TOV::logOn().CurrentUserIsAdmin) return true;
  namespace Documents = members::TOVCDocument::Documents;
  try {
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(Documents::kProgId));
    const TOV::Obj doc = documents.owned(documents.call(Documents::FindObject, {com::longOf(row.value(QStringLiteral("MaxOfSeqNumber")))}));
    if (doc.isNothing()) return false;
    return GPROC::gfuncUserPermission(21, com::longOf(doc.get(members::most::entry::Folder))) >= 1;
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocShowActivities"), e);
    return false;
  }
}

}  // namespace

void frmMain::mprocShowActivities(const QDate& day) {
  if (!listPage_) return;
  lists::TaskPanel* tasks = listPage_->taskPanel();
  lists::ucTasks& panel = *tasks->cards();
  const QDate today = QDate::currentDate();
  panel.setTitle(day == today ? GFUNC::gfuncGetText(782) : QLocale().toString(day, QLocale::ShortFormat));
  panel.ClearTasks();
  if (tasks->isBold(day)) {
    namespace A = members::TOVCActivity::Application;
    try {
      const TOV::Obj activity = lists::mofuncActivityApplication();
      const QVariant at = QDateTime(day, QTime(0, 0));
      // Nothing comes back while the settings hide birthdays or anniversaries.
      if (auto rs = activity.call(A::GetBirthDays, {at}).value<std::optional<ado::Recordset>>())
        addCards(panel, *rs, lists::birthdayColumns(), [](const lists::CardRow& r) { return std::optional(lists::mfuncBirthdayCard(r)); });
      if (auto rs = activity.call(A::GetWorkAnniversaries, {at}).value<std::optional<ado::Recordset>>())
        addCards(panel, *rs, lists::anniversaryColumns(), [&](const lists::CardRow& r) { return lists::mfuncAnniversaryCard(r, day); });
      addCards(panel, activity.call(A::GetActions, {at}).value<ado::Recordset>(), lists::actionColumns(),
               [](const lists::CardRow& r) { return std::optional(lists::mfuncActionCard(r)); });
      addCards(panel, activity.call(A::GetDocuments, {at}).value<ado::Recordset>(), lists::documentColumns(),
               [&](const lists::CardRow& r) {
                 return readable(r) ? std::optional(lists::mfuncDocumentCard(r, today)) : std::nullopt;
               });
    } catch (const com::Error& e) {
      // The day's cards are not shown; the panel keeps its earlier title and label.
      GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocShowActivities"), e);
      panel.ClearTasks();
      return;
    }
  }
  panel.mprocShowContent();
}
