// The command bar of a window: its tools (QActions found by exact name) and its bands (menu
// bars, tool bands and popup menus) over the window's QMainWindow. Every window with a bar
// owns one; the loaders fill it from TOVTool and TOVBand.
#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QToolBar>
#include <QWidgetAction>
#include <optional>

// A tool that offers a list of texts (the view chooser): one combo box per place it is shown,
// all showing the same list and selection.
class ListTool : public QWidgetAction {
  Q_OBJECT
 public:
  explicit ListTool(QObject* parent) : QWidgetAction(parent) {}
  void clearList();
  void addItem(const QString& text);
  void addItems(const QStringList& texts);
  QStringList items() const { return items_; }
  // Counted from 0; -1 selects nothing.
  int listIndex() const { return index_; }
  void setListIndex(int index);
  // The text shown: the selected entry's, else the text set by setListText.
  QString listText() const { return index_ >= 0 && index_ < items_.size() ? items_.at(index_) : shownText_; }
  // Shows a text: an entry's text selects that entry; any other text (an empty one too) shows
  // with no entry selected.
  void setListText(const QString& text);
  void setWidth(int pixels) { width_ = pixels; }
  int width() const { return width_; }

 signals:
  // The user chose an entry (also the one already chosen).
  void chosen();

 protected:
  QWidget* createWidget(QWidget* parent) override;

 private:
  void sync();
  QStringList items_;
  QString shownText_;
  int index_ = -1;
  int width_ = 200;
};

class CommandBar : public QObject {
  Q_OBJECT
 public:
  enum BandType { ToolBand = 0, MenuBand = 1, PopupBand = 2 };

  struct Band {
    QString name;
    QString caption;
    int type = ToolBand;
    int priority = 0;
    bool visible = false;
    bool newRow = false;  // a tool band that starts a row of its own
    // A tool band makes its buttons when it is first shown: most bands of a window never show.
    bool filled = false;
    QStringList tools;
    QPointer<QMenu> menu;         // popup bands, and the menu a sub-band tool opens
    // A tool band's tool bar and a menu bar are made when the band is first shown (or offered
    // in the window's menu of tool bands, or asked for by makeBands); null until then.
    QPointer<QToolBar> toolBar;   // tool bands
    QPointer<QMenuBar> menuBar;   // menu bars
  };

  explicit CommandBar(QMainWindow* window);
  ~CommandBar() override;
  QMainWindow* window() const { return window_; }

  // --- Tools (one collection; names compared exactly) ---
  // Raises com::Error when a tool of that name exists. kind 2 makes a list tool.
  QAction* addTool(int id, const QString& name, int kind = 0);
  void removeTool(const QString& name);
  QAction* tool(const QString& name) const { return tools_.value(name); }
  ListTool* listTool(const QString& name) const { return qobject_cast<ListTool*>(tool(name)); }
  QList<QAction*> tools() const;
  // The tool a click runs: the tool itself, or for a tool that opens a band (a split button
  // on a tool band) the band's default tool, else its first enabled and shown one; nothing
  // when the band offers none.
  QAction* defaultTool(QAction* tool) const;
  // A tool whose procedure does not exist yet stays disabled whatever sets its state.
  void lockDisabled(const QString& name);
  bool isLocked(const QString& name) const { return locked_.contains(name); }
  void setToolEnabled(QAction* tool, bool enabled);
  // Sets the check mark from a stored state.
  void setToolChecked(const QString& name, bool checked);

  // --- Bands ---
  Band& addBand(const QString& name, int type, const QString& caption);
  Band* band(const QString& name);
  QStringList bandNames() const { return bandOrder_; }
  // Appends the bar's tool of that name to the band; raises com::Error when there is none.
  void appendTool(const QString& bandName, const QString& toolName);
  void removeBandTools(const QString& bandName);
  void setBandVisible(const QString& bandName, bool visible);
  bool isBandVisible(const QString& bandName) const;
  void setBandPriority(const QString& bandName, int priority);
  // Lays the bands out again: shown tool bands in priority order.
  void recalcLayout();
  // Opens a popup band at a point unless the popupOpening handler cancels it.
  void showPopup(const QString& bandName, const QPoint& at);
  // Removes every tool and every band.
  void clear();
  // Whether the tool bands show Qt's own tool tips; off, the window's balloon tips explain the
  // tools (the options window switches them from the user's setting).
  void setOwnToolTips(bool on) { ownToolTips_ = on; }
  bool ownToolTips() const { return ownToolTips_; }
  // The buttons' style of every tool band, those made later too.
  void setToolButtonStyle(Qt::ToolButtonStyle style);
  // Makes the tool bars and menu bars of the bands not yet shown (hidden), for code that walks
  // the window's tool bars.
  void makeBands();

 signals:
  void toolClick(QAction* tool);
  void listChange(QAction* tool);
  void toolHover(QAction* tool);
  void popupOpening(const QString& bandName, bool& cancel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The band's tool bar or menu bar, made hidden where it would have stood had every band been
  // made as it was added.
  void makeWidget(Band& b);
  void attachSubBands(const Band& b);
  // Puts a tool band's tools on it as buttons, once.
  void fillToolBand(Band& b);
  // The tools that open each band, in the bar's order, by the band's name (their "subBand"):
  // read again after a tool came or went or a tool's property changed.
  const QHash<QString, QList<QAction*>>& openers();
  void makeSplitButton(QToolBar* toolBar, QAction* tool);
  QMainWindow* window_;
  QWidget* menuArea_ = nullptr;
  QHash<QString, QAction*> tools_;
  QList<QAction*> toolOrder_;
  QHash<QString, Band> bands_;
  QStringList bandOrder_;
  QStringList dockedOrder_;  // the shown tool bands as last docked
  QStringList dockOrder_;    // every tool band in its place in the area, made or not
  QSet<QString> locked_;
  std::optional<QHash<QString, QList<QAction*>>> openers_;
  bool ownToolTips_ = false;
  Qt::ToolButtonStyle buttonStyle_ = Qt::ToolButtonIconOnly;
};
