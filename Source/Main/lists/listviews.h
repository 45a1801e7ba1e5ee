// The views of the list page: the module's view menu (its entries in order), the entry chosen,
// and the layout its view rows give the grid (a registration folder's under its data
// structure), with the filter the registration lists are read through and the notice of a
// filter in force in the page header.
// Ownership: the page owns the unit and hands it the program and folder it works on at each
// call; the unit writes only the grid's layout, the folder tree's font and the filter notice.
#pragma once

#include <QLabel>
#include <QObject>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "Source/Main/core/program.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/viewloader.h"

namespace lists {

class ListViews : public QObject {
  Q_OBJECT
 public:
  // `tree` gives the folder panel's active tree (none: no panel), whose font follows the view.
  ListViews(grid::ObjectGrid* grid, QLabel* filterNotice, std::function<QTreeWidget*()> tree, QObject* parent);

  const std::vector<ViewEntry>& entries() const { return views_; }
  int current() const { return currentView_; }
  // Picks entry `index` (from 0); out of range: no change, false.
  bool choose(int index);
  void chooseDefault() { currentView_ = 0; }
  bool allObjects() const { return allObjects_; }
  bool showReadingPane() const { return showReadingPane_; }
  void setShowReadingPane(bool on) { showReadingPane_ = on; }
  // The caption of the chosen entry; empty when none is chosen.
  QString currentCaption() const;

  // The module's view menu read again (a registration program's: the placeholder of no data
  // structure), the first entry chosen and the filter notice cleared.
  void fill(const TOV::Program* program);
  // The chosen entry's own record lays out the grid (a program without views: no columns).
  void apply(const TOV::Program* program);
  // A registration folder's view: the views of its data structure (`selected` when above 0,
  // else the folder's valid one), read again when `reread` or when they are another structure's,
  // lay out the grid at the chosen entry's position.
  void loadRegistration(const TOV::Program& program, QObject* folder, std::int32_t selected, bool reread);
  // The module's views read again after the define-views dialog; the entry of view `shown` (a
  // record number) is chosen when there is one, else the first. False: the module has no views.
  bool reload(const TOV::Program& program, std::int32_t shown);
  // The record number of the chosen entry's view (0: none chosen).
  std::int32_t currentSeqNumber() const;
  // The filter text the registration folders of the main tree are listed with (see ListPage).
  QString registrationFilter() const { return registrationFilter_; }
  void setRegistrationFilter(const QString& filter, std::int32_t dataStructure) {
    registrationFilter_ = filter;
    filterStructure_ = dataStructure;
  }
  void clearRegistrationFilter() { registrationFilter_.clear(); }
  // The data structure whose registrations are listed (0: none).
  std::int32_t dataStructure() const { return structure_; }
  // The filter when it belongs to the data structure listed; else empty.
  QString activeFilter() const { return structure_ == filterStructure_ ? registrationFilter_ : QString(); }

 signals:
  // The view menu was filled again (its captions are entries()).
  void entriesChanged();

 private:
  void setTreeFont(const Row& view);
  void fillRegistration(const TOV::Program& program, QObject* folder, std::int32_t structure);
  void clearFilterNotice();

  grid::ObjectGrid* grid_;
  QLabel* ssFilterApplied_;
  std::function<QTreeWidget*()> tree_;
  std::vector<ViewEntry> views_;
  int currentView_ = 0;
  bool allObjects_ = false, showReadingPane_ = false, filterApplied_ = false;
  QString filterAppliedText_;
  QString registrationFilter_;
  std::int32_t structure_ = 0;          // the data structure of the registrations listed
  std::int32_t filterStructure_ = 0;    // the data structure the filter was built for
  std::int32_t viewsOfStructure_ = -1;  // the data structure whose views the list holds
};

}  // namespace lists
