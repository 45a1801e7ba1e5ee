// TOVCView.Views: the list views of one module for one user, read through the TOVSView server
// object that the collection holds for its life: the user's own views, then the default views
// whose names the user has not taken.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <memory>

#include "client/TOVCView/view.h"
#include "platform/ado/recordset.h"
#include "platform/com/collection.h"
#include "server/TOVSView/views.h"

namespace TOVCView {

class Views : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(std::int32_t ProgramFolder READ ProgramFolder WRITE setProgramFolder)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)

 public:
  explicit Views(QObject* parent = nullptr) : QObject(parent) {}

  // A new view with this Key and every other field empty, appended without a collection key.
  Q_INVOKABLE TOVCView::View* Add(const QString& Key);
  QString ConnectionString() const { return server_.ConnectionString(); }
  void setConnectionString(const QString& s) { server_.setConnectionString(s); }
  // By position from 1; raises the collection's 9 outside 1 to Count.
  Q_INVOKABLE TOVCView::View* Item(std::int32_t Index) const;
  int Count() const { return items_.Count(); }
  Q_INVOKABLE void Remove(std::int32_t Index) { items_.Remove(Index); }
  Q_INVOKABLE QVariantList NewEnum() const;

  // A program folder or user of 0 means the collection's own, written back into the argument.
  // With bBuildCollection the rows become views keyed "Key" + SeqNumber: a field that cannot be
  // converted keeps its default and a key already held drops the row. The collection is never
  // emptied first. A failing server call reaches the caller and changes nothing.
  Q_INVOKABLE ado::Recordset Populate(std::int32_t& lProgramFolder, std::int32_t& lCurrentUser, bool bBuildCollection = true,
                          bool bDataAnalysis = false, std::uint8_t bMaxViews = 0);
  Q_INVOKABLE ado::Recordset Populate();

  std::int32_t ProgramFolder() const { return programFolder_; }
  void setProgramFolder(std::int32_t n) { programFolder_ = n; }
  std::int32_t CurrentUser() const { return currentUser_; }
  void setCurrentUser(std::int32_t n) { currentUser_ = n; }

 private:
  void append(const ado::Recordset& rs);

  TOVSView::Views server_;
  com::Collection<std::shared_ptr<View>> items_;
  std::int32_t programFolder_ = 0;
  std::int32_t currentUser_ = 0;
};

}  // namespace TOVCView
