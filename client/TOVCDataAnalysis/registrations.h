// TOVCDataAnalysis.Registrations: the registrations of one registration folder, listed by the
// current view in a registration view kind, filtered in memory, and built with approver and
// user columns as the users' texts and the state as its word; their search, and one by number.
#pragma once

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/TOVCDataAnalysis/registration.h"

namespace TOVCDataAnalysis {

class Registrations : public client::CollectionBase {
  Q_OBJECT
 public:
  using client::CollectionBase::CollectionBase;

  // The rows of the current view (nothing, and the collection untouched, when it has no
  // ObjectSQL). A view above position 1, a component whose Viewer is False, or a view that
  // cannot be read runs kind 100, written into iRegistrationView: the view's table, or the rows
  // of the statement it stores; any other text is refused (5). sFilter is an ADO filter on the
  // rows, checked against the registration schema before anything runs. A failing server is
  // raised. With buildCollection the rows become the held registrations, the recordset then
  // after its last row.
  std::optional<ado::Recordset> view(QObject* cApplication, bool buildCollection, std::int16_t& iRegistrationView,
                                     QString& sort, std::int32_t user = 0, const QString& sSteps = {},
                                     bool bShowAll = false, const QString& sFilter = {});
  std::optional<ado::Recordset> view(QObject* cApplication, bool buildCollection = true) {
    std::int16_t kind = 0;
    QString sort;
    return view(cApplication, buildCollection, kind, sort);
  }
  // The same by name, for the windows that list a folder's registrations: the rows are built into
  // the collection.
  Q_INVOKABLE void View(QObject* cApplication, bool buildCollection = true, std::int16_t iRegistrationView = 0,
                        const QString& sort = {}, std::int32_t user = 0, const QString& sSteps = {}, bool bShowAll = false,
                        const QString& sFilter = {}) {
    QString order = sort;
    view(cApplication, buildCollection, iRegistrationView, order, user, sSteps, bShowAll, sFilter);
  }
  // The registrations of the kind that hold sSearchString in any column (kind 99 narrows by it;
  // the kind is not forced), on their first row; nothing without a current ObjectSQL.
  std::optional<ado::Recordset> search(QObject* cApplication, const QString& sSearchString,
                                       std::int16_t iRegistrationView = 0, const QString& sort = {},
                                       std::int32_t user = 0, bool bShowAll = false);
  // The same by name, for the viewer's registration search.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString,
                                                   std::int16_t iRegistrationView = 0, const QString& sort = {},
                                                   std::int32_t user = 0, bool bShowAll = false) {
    return search(cApplication, sSearchString, iRegistrationView, sort, user, bShowAll);
  }
  // The row lSeqNumber of the current view's table, values as stored (Null kept); nothing when
  // there is no such row. Not held.
  std::unique_ptr<Registration> findObject(QObject* cApplication, std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindObject(QObject* cApplication, std::int32_t lSeqNumber);
  // A new unsaved registration of this folder, not held.
  std::unique_ptr<Registration> add();
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {});
  Q_INVOKABLE void Refresh() {}
  // The user's "Id - Name", empty for 0, 999 and a user that does not exist; each user asked
  // of the user component once between two views.
  Q_INVOKABLE QString GetUserIdAndName(std::int32_t lSeqNumber);

  Registration* at(int position) const { return static_cast<Registration*>(Item(position)); }
  Registration* find(std::int32_t seqNumber) const { return static_cast<Registration*>(Find(seqNumber)); }

 private:
  // Whether the column is a field that extends systemField (TOVField.ExtendSystemField). On the
  // first row every answer is read from the field table; later rows use the answers recorded.
  bool extendsSystemField(const QString& column, const QString& systemField, bool firstRow);
  // The approver, user and user-in-group conversions of one loaded property.
  void convert(TOVCProperty::TOVProperty& p, bool firstRow);
  void clearCaches();

  QHash<std::int32_t, QString> userTexts_;
  QSet<QString> extensions_;     // "column,system field"
  QSet<QString> nonExtensions_;  // columns
};

}  // namespace TOVCDataAnalysis
