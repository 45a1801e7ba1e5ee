// TOVCDataAnalysis.Registrations.
#include "client/TOVCDataAnalysis/registrations.h"

#include <QLoggingCategory>

#include "client/common/entity.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/TOVSDataAnalysis/registration.h"
#include "server/TOVSDataAnalysis/registrations.h"
#include "server/TOVSDataAnalysis/viewkinds.h"
#include "server/common/template/rows.h"

namespace TOVCDataAnalysis {

COM_REGISTER_CLASS("TOVCDataAnalysis.Registrations", Registrations);

namespace {

// The values the list shows as they are stored, one line each; off unless asked for (they are many).
Q_LOGGING_CATEGORY(lcRegistrations, "sorvani.TOVCDataAnalysis.list", QtInfoMsg)

const QString kApprover = QStringLiteral("JXNotifyApprover");
const QString kUser = QStringLiteral("JXUser");
const QString kUserInGroup = QStringLiteral("JXUserInGroup");
const QString kStatus = QStringLiteral("JXStatus");
constexpr std::int32_t kAnyApprover = 999;

// Whether the current view must run its ObjectSQL as it stands (kind 100).
bool forcesQuery(QObject* cApplication, QObject* view) {
  try {
    // Viewer is read only when the position is 1 or less; a view at position 2 is decided without
    // it.
    return com::toLong(com::get(view, u"Position")) > 1 || !com::toBool(com::get(cApplication, u"Viewer"));
  } catch (const com::Error& e) {
    qCDebug(lcRegistrations).noquote() << "the view is run as its query, its position or the viewer switch unread:"
                                       << e.description();
    return true;
  }
}

// Refuses a filter that names no column of the registration schema, before any statement runs.
void checkFilter(com::Session& session, const QString& sFilter) {
  ado::Recordset probe = client::blankRecordset(client::schemas(session, QString::fromLatin1(kComponent)).get(QStringLiteral("entity")));
  probe.setFilter(sFilter);
}

}  // namespace

void Registrations::clearCaches() {
  userTexts_.clear();
  extensions_.clear();
  nonExtensions_.clear();
}

// Works in two stages: what can be refused is settled first (the current view, its text, the
// filter), then the collection is emptied and the server asked. A refusal therefore leaves the
// held registrations as they were, while a server failure leaves none. With buildCollection false
// the collection also ends up empty, and the recordset goes back with its values unconverted.
std::optional<ado::Recordset> Registrations::view(QObject* cApplication, bool buildCollection,
                                                  std::int16_t& iRegistrationView, QString& sort, std::int32_t user,
                                                  const QString& sSteps, bool bShowAll, const QString& sFilter) {
  QObject* current = TOVCDataAnalysis::currentView(cApplication);
  const QString objectSql = current ? com::textOf(com::get(current, u"ObjectSQL")) : QString();
  if (objectSql.isEmpty()) return std::nullopt;
  if (forcesQuery(cApplication, current)) iRegistrationView = TOVSDataAnalysis::viewkinds::Query;
  ListSource source{objectSql, {}};
  // Only kind 100 takes the stored text apart into a table or a statement; for the other kinds the
  // text goes to the server unchanged in the table's place.
  if (iRegistrationView == TOVSDataAnalysis::viewkinds::Query) source = listSource(objectSql);
  if (!sFilter.isEmpty()) checkFilter(session(), sFilter);
  Clear();
  clearCaches();
  const client::ClientValues v = valuesOf(session());
  ado::Recordset rs = TOVSDataAnalysis::Registrations().View(folder_, source.table, v.connectionString(),
                                                             iRegistrationView, sort, user, sSteps, bShowAll, {},
                                                             source.query);
  if (!sFilter.isEmpty()) rs.setFilter(sFilter);
  if (!buildCollection) return rs;
  Clear();
  // Every row is built, also from the lists that the server returns on their last row.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  // firstRow is true for one pass only: that row records the field answers that convert uses for
  // the rows after it.
  for (bool firstRow = true; !rs.Eof(); rs.MoveNext(), firstRow = false) {
    auto r = std::make_shared<Registration>(session());
    TOVCProperty::TOVProperties& bag = r->TOVProperties();
    for (const ado::Field f : rs.Fields()) {
      TOVCProperty::TOVProperty* p = bag.Item(f.Name());
      if (!p) continue;
      // Null becomes empty text here, unlike in findObject, and both values get it, so a freshly
      // listed property starts with no difference between the two.
      const com::Variant value = com::isNull(f.Value()) ? com::Variant(QStringLiteral("")) : f.Value();
      p->setBeforeValue(value);
      p->setValue(value);
      convert(*p, firstRow);
    }
    r->setFolder(folder_);
    if (TOVCProperty::TOVProperty* status = bag.Item(kStatus)) {
      try {
        // Only Value takes the word: for state 1 in English, Value becomes "Awaits approval" while
        // BeforeValue stays 1.
        status->setValue(com::call(cApplication, u"GetStatusText", {com::toInteger(status->Value())}));
      } catch (const com::Error& e) {
        // A state that is no number keeps its value.
        qCDebug(lcRegistrations).noquote() << "a state shows as stored:" << e.description();
      }
    }
    hold(r);
  }
  return rs;
}

void Registrations::convert(TOVCProperty::TOVProperty& p, bool firstRow) {
  const QString column = p.name();
  const auto is = [&](const QString& systemField) {
    const bool extends = extendsSystemField(column, systemField, firstRow);
    return column == systemField || extends;
  };
  const com::Variant value = p.Value();
  const auto show = [&](const QString& text) {
    p.setBeforeValue(text);
    p.setValue(text);
  };
  try {
    if (is(kApprover)) {
      if (com::isBlank(value) || com::textOf(value).isEmpty() || (com::isNumeric(value) && com::toDouble(value) == 0)) {
        show(displayText(valuesOf(session()), 369));  // "All approvers"
        return;
      }
      std::int32_t n = com::toLong(value);
      if (n < 0) {
        // The number is stored positive before the look-up: -12 becomes 12 in both values, so 12
        // is what stays if the user component fails. On success the user's text replaces both, and
        // 999 ends as empty text.
        n = -n;
        p.setBeforeValue(n);
        p.setValue(n);
      }
      show(GetUserIdAndName(n));
    } else if (is(kUser) || is(kUserInGroup)) {
      // Empty text counts as 0, which GetUserIdAndName answers with empty text and without the
      // user component.
      show(GetUserIdAndName(com::textOf(value).isEmpty() ? 0 : com::toLong(value)));
    }
  } catch (const com::Error& e) {
    // A value that is no user number, or a user component that fails, keeps the number.
    qCDebug(lcRegistrations).noquote() << column << "shows its number, not its user:" << e.description();
  }
}

// A positive answer is kept per column and system field, a negative one per column alone, so
// extensions_ must be asked first. A column that extends JXUser is recorded as a non-extension
// when it is tested against JXNotifyApprover, yet on the second row its entry "column,JXUser"
// still gives true.
bool Registrations::extendsSystemField(const QString& column, const QString& systemField, bool firstRow) {
  const QString entry = column + u',' + systemField;
  if (!firstRow) {
    if (extensions_.contains(entry)) return true;
    if (nonExtensions_.contains(column)) return false;
  }
  // A later row also gets here when neither set knows the column, as after a failed read on the
  // first row.
  com::Variant extended;
  try {
    const ado::Recordset rs = server::openRow(QStringLiteral("SELECT ExtendSystemField FROM TOVField WHERE Name = ?"),
                                              {column}, valuesOf(session()).connectionString(), true);
    if (!rs.Eof()) extended = rs.value(0);
  } catch (const com::Error& e) {
    // Unreadable: no answer recorded, and no extension assumed.
    qCDebug(lcRegistrations).noquote() << column << "is taken for no extension of" << systemField
                                       << "as its field row is unread:" << e.description();
    return false;
  }
  if (!com::isBlank(extended) && com::textOf(extended) == systemField) {
    extensions_.insert(entry);
    return true;
  }
  nonExtensions_.insert(column);
  return false;
}

QString Registrations::GetUserIdAndName(std::int32_t lSeqNumber) {
  if (lSeqNumber == 0 || lSeqNumber == kAnyApprover) return {};
  const auto cached = userTexts_.constFind(lSeqNumber);
  if (cached != userTexts_.constEnd()) return *cached;
  auto users = com::create(QStringLiteral("TOVCUser.Application"), session());
  com::put(users.get(), u"ConnectionString", valuesOf(session()).connectionString());
  const QString text = com::textOf(com::call(users.get(), u"GetUserNameAndId", {lSeqNumber}));
  // Stored only after the call succeeds, so a failing component is asked again next time; an empty
  // answer is kept like any other.
  userTexts_.insert(lSeqNumber, text);
  return text;
}

// Independent of view: the kind goes to the server as given, only the table part of the view's
// text is passed on, and neither the held registrations nor the caches change.
std::optional<ado::Recordset> Registrations::search(QObject* cApplication, const QString& sSearchString,
                                                    std::int16_t iRegistrationView, const QString& sort,
                                                    std::int32_t user, bool bShowAll) {
  const QString objectSql = currentObjectSql(cApplication);
  if (objectSql.isEmpty()) return std::nullopt;
  const client::ClientValues v = valuesOf(session());
  return TOVSDataAnalysis::Registrations().Search(sSearchString, folder_, listSource(objectSql).table,
                                                  v.connectionString(), iRegistrationView, sort, user, bShowAll,
                                                  v.sqlServer());
}

// The table comes from the current view's text, so the same number may give another row, or
// nullptr, once another view is current. The caller owns the result.
std::unique_ptr<Registration> Registrations::findObject(QObject* cApplication, std::int32_t lSeqNumber) {
  const QString table = rowTable(currentObjectSql(cApplication));
  const ado::Recordset rs =
      TOVSDataAnalysis::Registration().GetRecordset(lSeqNumber, valuesOf(session()).connectionString(), table);
  if (rs.Eof()) return nullptr;
  auto r = std::make_unique<Registration>(session());
  r->bag().load(rs, false);
  return r;
}

QObject* Registrations::FindObject(QObject* cApplication, std::int32_t lSeqNumber) {
  auto r = findObject(cApplication, lSeqNumber);
  // Parenting to this collection makes Qt delete the object with it, and release gives up the
  // unique_ptr's claim so that it is not deleted twice. With no row found, release returns
  // nullptr.
  if (r) r->QObject::setParent(this);
  return r.release();
}

std::unique_ptr<Registration> Registrations::add() {
  auto r = std::make_unique<Registration>(session());
  r->setFolder(folder_);
  r->setSeqNumber(0);
  return r;
}

QObject* Registrations::Add(const QString& /*Id*/, const QString& /*Name*/) {
  auto r = add();
  r->QObject::setParent(this);
  return r.release();
}

}  // namespace TOVCDataAnalysis
