// The find window: searches the modules the user may see through their client components, or
// the objects related to one user, merges the hits into one list and opens them again.
#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "Source/Main/commandbar/windowbar.h"
#include "platform/ado/recordset.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTreeWidget;

// A module the object search knows: its number, the ProgIDs of its entry class, folders and
// objects, the key of its picture, the text number of its type text, and whether it lives in
// the databases database rather than the data database.
struct SearchModule {
  std::uint8_t number;
  QString entry, folders, objects, icon;
  int typeText;
  bool databases = false;
};

class frmFindObject : public QDialog {
  Q_OBJECT
 public:
  explicit frmFindObject(QWidget* parent = nullptr);
  ~frmFindObject() override;

  // What the opener sets before showing: the module to preselect, or the user-relation mode.
  void ProgramId(std::uint8_t id);
  void FindUserRelations(bool on) { findUserRelations_ = on; }

  // The modules of the object search (users, roles, ... the log) and the four document stages,
  // by number. A test may put stand-ins in place and restore the table afterwards.
  static std::vector<SearchModule>& moduleTable();
  static std::vector<SearchModule>& stageTable();

  // The search engine.
  void mprocCreateResultRecordset();
  void mprocSearchModule(std::uint8_t module, const QString& clause);
  void mprocSearchObjects(const QString& clause, const SearchModule& module, bool userRelations, std::int16_t context);
  void mprocSearchDocuments(std::uint8_t module, const QString& clause, bool userRelations, std::int16_t context);
  void mprocAddResultRow(const ado::Recordset& rs, const QString& icon, const SearchModule& module,
                         std::int32_t documentIcon, const QString& typeText, const QString& toolsSuffix);
  static bool mbfuncFieldExists(const ado::Recordset& rs, const QString& name);
  void mprocSearchUserRelations(std::int16_t context, const QString& clause);
  void mprocSearchModuleUserRelations(const QString& clause, const SearchModule& module);
  const ado::Recordset& results() const { return merged_; }
  // Set by Stop, honoured before the next module or context; a run clears it when it starts.
  void requestStop() { stop_ = true; }
  bool searching() const { return running_; }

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

  QTreeWidget* list() const { return lvwFindResults_; }
  CommandBar* commandBar() const { return abFindObject_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls(QWidget* contents);
  void addColumns(bool logLayout);
  void addListRow(bool logLayout);
  QString searchText(std::int16_t context) const;
  // The chosen user's stamp on what he created or changed: "Id: name".
  QString userStamp() const;
  std::int32_t levelOf(std::uint8_t module, std::int32_t folder);
  const SearchModule* moduleOf(std::uint8_t number) const;
  void setButtons(bool searching);

  std::uint8_t programId_ = 99;  // none given: "All modules"
  bool findUserRelations_ = false, painted_ = false, resultsShown_ = false;
  bool stop_ = false, running_ = false;
  std::uint8_t currentModule_ = 0;  // the module whose rows are being merged
  std::uint8_t rowKind_ = 0;        // what the rows being merged are: objects, or folders
  bool stampOnly_ = false;          // keep only rows stamped by the chosen user exactly
  QHash<qint64, std::int32_t> levels_;  // module << 32 | folder -> the user's level, per run
  ado::Recordset merged_;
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
  QTreeWidget* lvwFindResults_;
};
