// The insert-hyperlink dialog of the HTML editor ("Insert hyperlink"): the word-list entries or
// the related documents of the edited object, and a link to the chosen one put in at the caret
// (the web viewer's page of a word-list entry, or a document link). Names and addresses go into
// the document as text, escaped. The list is read on the list loader and shown on the grid.
#pragma once

#include <QDialog>
#include <memory>

#include "Source/Main/core/obj.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;
namespace editors {
class HtmlSurface;
}
namespace grid {
class ListLoader;
class ObjectGrid;
class RowSource;
}

class frmObjectView : public QDialog {
  Q_OBJECT
 public:
  explicit frmObjectView(QWidget* parent = nullptr);
  // The loader goes first: its worker reads through the relation kind.
  ~frmObjectView() override;

  // Set by the opener in this order before the dialog is shown. programId: the documents
  // module of the edited document, whose relation kinds it lists.
  void mprocToolName(const QString& name);
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }
  void mprocSetObject(QObject* o, int programId);

  // The list: a row's cells are "C0", "C1" ... by column, its object's key "Key".
  grid::ObjectGrid* lvwAvailableObjects() const { return lvwAvailableObjects_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  grid::ObjectGrid* buildList();
  QLayout* buildButtons();
  void mprocInitializeListView();
  void mprocPopulateListView();
  // The rows read, the first one chosen; the notice over the list when there are none.
  void showRows(std::shared_ptr<grid::RowSource> rows);
  // A header click sorts the rows by that column as text, each click the other way (a list
  // starts out ascending, so its first click sorts descending); the arrow in the header says how.
  void sortBy(int column);
  QString cellText(int record, int column) const;
  void insertLink();

  QString toolName_;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  TOV::Obj object_, relationships_, relationship_;
  bool painted_ = false;
  int columns_ = 1;  // the text columns
  bool descending_ = false;

  grid::ListLoader* loader_;
  grid::ObjectGrid* lvwAvailableObjects_;
  QCheckBox* chkNewWindow_;
  QLabel *lblHelp_, *lblNoRecords_;
  QFrame* frNoRecords_;
  QPushButton *cmdOK_, *cmdCancel_;
};
