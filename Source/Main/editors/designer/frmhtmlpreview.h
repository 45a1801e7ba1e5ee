// The registration preview: one stored registration in the form it was submitted with, filled
// with its values by the forms engine, under a header naming the form and the registration.
// Callers load it, set DataStructure, the registration, the form's file and the module's entry
// object in that order, and show it modally. Nothing is edited or stored here; no script of the
// form runs and nothing remote is fetched.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "Source/Main/core/obj.h"

class QFrame;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;
namespace editors::detail {
class FolderGate;
class SurfacePage;
}  // namespace editors::detail

class frmHTMLPreview : public QDialog {
  Q_OBJECT
 public:
  explicit frmHTMLPreview(QWidget* parent = nullptr);
  ~frmHTMLPreview() override;

  Q_INVOKABLE void setDataStructure(std::int32_t value) { dataStructure_ = value; }
  // Keeps the registration and finds the document of the form it was submitted with.
  Q_INVOKABLE void mprocSetRegistration(QObject* o);
  Q_INVOKABLE void mprocSetFileName(const QString& sFileName) { fileName_ = sFileName; }
  Q_INVOKABLE void mprocSetApplication(QObject* o) { application_ = TOV::Obj::borrowed(o); }
  // "<form file's base name>-<registration number>.htm".
  Q_INVOKABLE QString msfuncPreviewFileName() const;
  // Writes the shown form into the program's private folder and hands it to the browser.
  Q_INVOKABLE void mprocShowInBrowser();

  QWebEngineView* preview() const { return htmlPreview_; }
  // The filled form's body as shown; empty when it could not be made.
  QString shownHtml() const { return shown_; }
  // The private folder of the files shown in the browser (made on first use, mode 0700).
  static QString browserFolder();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void firstPaint();
  void showLine(const QString& line);

  QFrame* frHeader_ = nullptr;
  QLabel *lblFormIdValue_ = nullptr, *lblFormNameValue_ = nullptr, *lblFormVersionValue_ = nullptr;
  QLabel *lblSubmittedByValue_ = nullptr, *lblSubmittedValue_ = nullptr, *lblFileValue_ = nullptr;
  QLabel* picPreview_ = nullptr;
  QWebEngineView* htmlPreview_ = nullptr;
  std::unique_ptr<editors::detail::FolderGate> gate_;
  QWebEngineProfile* profile_ = nullptr;
  editors::detail::SurfacePage* page_ = nullptr;

  TOV::Obj registration_, form_, documentApplication_, application_;
  QString fileName_, shown_;
  std::int32_t dataStructure_ = 0;
  bool painted_ = false;
};
