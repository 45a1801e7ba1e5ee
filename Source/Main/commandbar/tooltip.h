// Balloon tips: a small pop-up with a title, an icon and a text that shows after the mouse has
// rested on its parent for DelayTime and hides after VisibleTime; one tip per parent window.
#pragma once

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class ToolTip : public QObject {
  Q_OBJECT
 public:
  enum IconKind { None = 0, Information = 1, Warning = 2, Error = 3 };
  ToolTip();
  ~ToolTip() override;

  int Style = 1;        // 1 balloon, anything else rectangular
  bool Centered = false;
  int VisibleTime = 5000;
  int DelayTime = 300;

  void setTitle(const QString& title);  // "&" removed
  QString title() const { return title_; }
  void setTipText(const QString& text);
  QString tipText() const { return text_; }
  void setIcon(int kind);
  int icon() const { return icon_; }
  void setForeColor(const QColor& c);
  void setBackColor(const QColor& c);
  // Makes the tip for the parent (nothing: the widget under the mouse), replacing an earlier one.
  void Create(QWidget* parent);
  void CreateByText(QWidget* parent, const QString& text, const QString& title = {});
  void Destroy();
  QWidget* parentWidget() const { return parent_; }
  // The pop-up while it exists (shown or waiting for its delay).
  QWidget* window() const { return popup_; }
  // Shows the pop-up now, without waiting for the mouse.
  void popUp();
  // Shows the pop-up once DelayTime has passed.
  void schedule() { delay_.start(DelayTime); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  QString title_, text_;
  int icon_ = None;
  QColor fore_, back_;
  QPointer<QWidget> parent_;
  QPointer<QWidget> popup_;
  QTimer delay_, visible_;
};

namespace GPROC {
// The tips kept for the life of the program, numbered from 1. Entry 1 is the empty entry the
// list starts with; entries are never removed.
class ToolTipList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry i; null for the empty entry and for a number outside 1 .. Count.
  ToolTip* Item(int i) const { return i >= 1 && i <= Count() ? entries_[i - 1].get() : nullptr; }
  void Add(std::unique_ptr<ToolTip> tip) { entries_.push_back(std::move(tip)); }

 private:
  std::vector<std::unique_ptr<ToolTip>> entries_ = std::vector<std::unique_ptr<ToolTip>>(1);
};
ToolTipList& ToolTips();
// Keeps the tip for the window, unless a kept tip belongs to that window already: every such
// tip then takes the text and title, and the new one is dropped with its pop-up.
void gprocRegisterToolTip(std::unique_ptr<ToolTip> tip, QWidget* window, const QString& text, const QString& title);
// A balloon tip with icon kind for a control, registered by gprocRegisterToolTip.
void gprocAddToolTip(QWidget* control, const QString& title, const QString& text, int icon);
// The tip for the command-bar tool under the mouse: nothing for the tool shown last or a tool
// that opens a menu; the text is the tool's help text and its first shortcut in brackets.
void gprocShowToolToolTip(QAction* tool, ToolTip* tip);
// The first kept tip of a control (for the windows that ask which control has one).
ToolTip* gfuncRegisteredToolTip(QWidget* control);
// A new balloon tip with that icon kind.
std::unique_ptr<ToolTip> gfuncNewBalloonToolTip(int icon);
}  // namespace GPROC
