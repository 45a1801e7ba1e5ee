// The information view of a module the user has no access to: a caption strip with the module's
// name and icon over a rich-text page of the installation that names the module.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QTextEdit;

namespace lists {

class frmHTML : public QWidget {
  Q_OBJECT
 public:
  explicit frmHTML(QWidget* parent = nullptr);

  // The members of a module view; the information view keeps only the two names.
  Q_INVOKABLE void mprocSetFolderPopupMenu(const QString&) {}
  Q_INVOKABLE void mprocSetAppTools(const QString&) {}
  Q_INVOKABLE void mprocSetPopupMenu(const QString&) {}
  Q_INVOKABLE void mprocSetAppProgId(const QString&) {}
  Q_INVOKABLE void mprocSetFolderProgId(const QString&) {}
  Q_INVOKABLE void mprocSetFolderTools(const QString&) {}
  Q_INVOKABLE void mprocSetObjectTools(const QVariant&, const QVariant&, const QString&, const QString&) {}
  Q_INVOKABLE void mprocSetProgramId(int) {}
  Q_INVOKABLE void mprocSetProgramName(const QString& name) { programName_ = name; }
  Q_INVOKABLE void mprocSetNoAccessProgramName(const QString& name) { noAccessName_ = name; }
  Q_INVOKABLE void mprocSetPermissions(bool) {}
  // Reads the page of the user's language and puts the module's name in its first "XXX".
  Q_INVOKABLE void mprocDisplayInfo();
  Q_INVOKABLE int mtfuncGetPermissions() const { return 0; }
  Q_INVOKABLE void mprocRefresh() {}

  // The page file of a language: "jxinfo<language>.rtf", Danish when the name is empty.
  static QString infoFile(const QString& languageName);
  QTextEdit* webInfo() const { return webInfo_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* ssCaption_;
  QLabel* picProgram_;
  QTextEdit* webInfo_;
  QString programName_, noAccessName_;
  bool mbFormPainted_ = false;
};

}  // namespace lists
