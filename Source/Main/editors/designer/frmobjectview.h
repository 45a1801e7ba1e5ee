// The insert-hyperlink dialog of the HTML editor ("Insert hyperlink"): the word-list entries or
// the related documents of the edited object, and a link to the chosen one put in at the caret
// (the web viewer's page of a word-list entry, or a document link). Names and addresses go into
// the document as text, escaped.
#pragma once

#include <QDialog>

#include "Source/Main/core/obj.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
namespace editors {
class HtmlSurface;
}

class frmObjectView : public QDialog {
  Q_OBJECT
 public:
  explicit frmObjectView(QWidget* parent = nullptr);

  // Set by the opener in this order before the dialog is shown. programId: the documents
  // module of the edited document, whose relation kinds it lists.
  void mprocToolName(const QString& name);
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }
  void mprocSetObject(QObject* o, int programId);

  QTreeWidget* lvwAvailableObjects() const { return lvwAvailableObjects_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void mprocInitializeListView();
  void mprocPopulateListView();
  void insertLink();

  QString toolName_;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  TOV::Obj object_, relationships_, relationship_;
  bool painted_ = false;

  QTreeWidget* lvwAvailableObjects_;
  QCheckBox* chkNewWindow_;
  QLabel *lblHelp_, *lblNoRecords_;
  QFrame* frNoRecords_;
  QPushButton *cmdOK_, *cmdCancel_;
};
