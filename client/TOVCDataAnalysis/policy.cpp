// What the registration component's classes share: its values, texts and the view in use.
#include "client/TOVCDataAnalysis/policy.h"

#include "client/common/errortext.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "server/TOVSDataAnalysis/registrations.h"
#include "server/common/registrationviewsql.h"

namespace TOVCDataAnalysis {

// Turns the view chosen in an entry object into something the server can run. currentView finds
// the view and currentObjectSql takes its text. From there rowTable cuts out a table name for work
// on one row, while listSource parses the whole text into a table and a query for lists.
client::ClientValues valuesOf(com::Session& session) {
  return client::ClientValues(session, QString::fromLatin1(kComponent));
}

QString displayText(const client::ClientValues& v, int number) { return client::errorText(v, 1000 + number); }

QObject* currentView(QObject* cApplication) {
  if (!cApplication) return nullptr;
  // The false asks for the views already held; a reload here would read them again and replace the
  // collection.
  QObject* views = com::toObject(com::get(cApplication, u"Views", {0, 0, false}));
  if (!views) return nullptr;
  const com::Variant position = com::get(cApplication, u"CurrentView");
  const std::int32_t n = com::toLong(position);
  // Positions count from 1, so with three views a CurrentView of 0 or 4 gives nothing.
  if (n < 1 || n > com::toLong(com::get(views, u"Count"))) return nullptr;
  return com::toObject(com::get(views, u"Item", {n}));
}

QString currentObjectSql(QObject* cApplication) {
  QObject* view = currentView(cApplication);
  return view ? com::textOf(com::get(view, u"ObjectSQL")) : QString();
}

QString rowTable(const QString& objectSql) {
  const auto open = objectSql.indexOf(u'[');
  const auto close = objectSql.indexOf(u']');
  // The brackets stay in the result: in "a [T1] b" they stand at 2 and 5, so four characters,
  // "[T1]", are taken.
  if (open >= 0 && close > open) return objectSql.mid(open, close - open + 1);
  return objectSql;
}

ListSource listSource(const QString& objectSql) {
  using server::Condition;
  using server::Op;
  namespace reg = server::registration;
  const std::optional<reg::ViewSql> view = reg::parseViewObjectSql(objectSql);
  if (!view)
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("The view's text is neither a registration table nor one of the "
                                             "registration list views, so it is not run: %1")
                                  .arg(objectSql));
  const Condition closed = Condition::test(u"JXStatus", Op::Equal, 3);
  server::Query q;
  switch (view->kind) {
    case reg::ViewKind::AllRegistrations: break;
    case reg::ViewKind::CompletedRegistrations: q = TOVSDataAnalysis::Registrations::list().where(closed); break;
    case reg::ViewKind::CompletedWorkflows:
      // Selects by parent, not by the row's own status: if one of two rows with JXParent 8 has
      // status 3, both are listed.
      q = TOVSDataAnalysis::Registrations::list().where(
          Condition::in(u"JXParent", TOVSDataAnalysis::Registrations::list().select({QStringLiteral("JXParent")}).where(closed)));
      break;
  }
  return {view->table, q};
}

}  // namespace TOVCDataAnalysis
