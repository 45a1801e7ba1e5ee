// The find window: searches the modules the user may see through their client components, or
// the objects related to one user, merges the hits into one list and opens them again.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/lists/findengine.h"
#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/listloader.h"
#include "platform/ado/recordset.h"

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
namespace grid {
class ObjectGrid;
}

class frmFindObject : public QDialog {
  Q_OBJECT
 public:
  explicit frmFindObject(QWidget* parent = nullptr);
  ~frmFindObject() override;

  // What the opener sets before showing: the module to preselect, or the user-relation mode.
  void ProgramId(std::uint8_t id);
  void FindUserRelations(bool on) { findUserRelations_ = on; }

  // The modules of the object search and the four document stages (see lists::FindEngine).
  static std::vector<SearchModule>& moduleTable() { return lists::FindEngine::moduleTable(); }
  static std::vector<SearchModule>& stageTable() { return lists::FindEngine::stageTable(); }
  static bool mbfuncFieldExists(const ado::Recordset& rs, const QString& name) {
    return lists::FindEngine::fieldExists(rs, name);
  }
  // The rows of the last run, merged.
  ado::Recordset results() const { return found_ ? found_->results() : ado::Recordset(); }
  // Set by Stop, honoured before the next module or context (it skips that one); a run clears
  // it when it starts. Esc while a run reads ends the run.
  void requestStop() { *stop_ = true; }
  bool searching() const { return running_; }
  grid::ListLoader* loader() const { return loader_; }

  // The window.
  void mprocSetupProgram();
  void mprocSetupStatusBar();
  void UpdateStatusBarText(const QString& text, const QString& pane);
  void mprocLoadSearchHistory();
  void mprocAddToSearchHistory();
  void mprocPopulateModuleList();
  void mprocPopulateUserList();
  void mprocPopulateContextList();
  void mprocUpdateDateOptions(bool allObjects);
  // The date limit of the options as the components read it; empty for all objects, nothing
  // (after saying why) for a limit that cannot be used.
  std::optional<QString> dateClause();
  // Find now: the history, the date limit, the run and its results.
  void cmdFind_Click();
  void cmdStop_Click();
  void cmdNewSearch_Click();
  void mprocShowResults(const QString& clause);

  // The commands on results.
  Q_INVOKABLE void mprocRunTool(const QString& name);
  void mprocOpenObject();
  void mprocDocumentOpen();
  void mprocSelectAll();
  void mprocInvertSelection();
  static void mprocInitApplication(const QString& entry, std::uint8_t module);

  grid::ObjectGrid* list() const { return lvwFindResults_; }
  CommandBar* commandBar() const { return abFindObject_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls(QWidget* contents);
  // The tabs, the buttons and the results, each with its controls.
  QWidget* buildObjectsTab();
  QWidget* buildDatesTab();
  QWidget* buildDateRange();
  QLayout* buildButtons();
  grid::ObjectGrid* buildResults(QWidget* contents);
  // The result list's layout: the log's, or the objects'.
  grid::ViewLayout resultsLayout(bool logLayout) const;
  // A value of the current found row; empty when no row is current and selected.
  QVariant currentValue(const char* field) const;
  // The criteria of a run as the window holds them.
  lists::FindCriteria criteria(const QString& clause) const;
  // The chosen user's stamp on what he created or changed: "Id: name".
  QString userStamp() const;
  // The end of a run on the loader: its rows listed, its failures said, the time taken.
  void showFound(const std::shared_ptr<lists::FindEngine>& engine, const std::shared_ptr<grid::ListLoader::Result>& rows);
  void endRun();
  // The rows of the last run let go: the list empties, and they are freed off the UI thread.
  void dropResults();
  void setButtons(bool searching);

  std::uint8_t programId_ = 99;  // none given: "All modules"
  bool findUserRelations_ = false, painted_ = false, resultsShown_ = false;
  std::shared_ptr<std::atomic_bool> stop_ = std::make_shared<std::atomic_bool>(false);
  bool running_ = false;
  std::shared_ptr<lists::FindEngine> found_;  // the run whose rows are listed
  std::shared_ptr<grid::RowSource> shown_;  // the found rows that the list shows
  grid::ListLoader* loader_;
  QTimer* progress_;
  qint64 started_ = 0;  // when the run began, in ms of the monotonic clock
  QString menuBar_, popupBand_;
  GPROC::WindowBands shownBands_;
  CommandBar* abFindObject_;
  QStatusBar* status_ = nullptr;
  QLabel* paneHelp_ = nullptr;
  QLabel* paneElapsed_ = nullptr;
  QTabWidget* ssFind_;
  QLabel *lblSearch_, *lblModule_, *lblFindUser_, *lblContext_, *lblNoRecords_;
  QComboBox *cboSearchText_, *cboModules_, *cboUsers_, *cboContext_;
  QCheckBox *chkMatchCase_, *chkIncludeAttachments_;
  QRadioButton *optAllObjects_, *optObjectDates_, *optBetween_, *optDuringPrev1_, *optDuringPrev2_;
  QDateEdit *dpMinDate_, *dpMaxDate_;
  QSpinBox *txtMonths_, *txtDays_;
  QPushButton *cmdFind_, *cmdStop_, *cmdNewSearch_;
  QProgressBar* anmFind_;
  grid::ObjectGrid* lvwFindResults_;
};
