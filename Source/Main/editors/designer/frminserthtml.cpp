// The insert-HTML dialog of the HTML editor.
#include "Source/Main/editors/designer/frminserthtml.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/surface/htmlsurface.h"

using GFUNC::gfuncGetText;

// Builds a modal dialog around one plain-text box of HTML source and two buttons. OK passes the
// text to the editor given through mprocSetHTMLEditor and then accepts; Cancel, or closing the
// window, rejects and leaves the document as it was.
frmInsertHTML::frmInsertHTML(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInsertHTML"));
  setWindowTitle(gfuncGetText(689));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  txtHTMLSource_ = new QPlainTextEdit(QStringLiteral("<B> here's some <I>HTML</I></B>\r\n"), this);
  txtHTMLSource_->setObjectName(QStringLiteral("txtHTMLSource"));
  txtHTMLSource_->setMinimumSize(420, 200);
  lblHTMLSource_ = new QLabel(gfuncGetText(688), this);
  lblHTMLSource_->setObjectName(QStringLiteral("lblHTMLSource"));
  lblHTMLSource_->setBuddy(txtHTMLSource_);

  cmdOk_ = new QPushButton(gfuncGetText(66), this);
  cmdOk_->setObjectName(QStringLiteral("cmdOk"));
  // Return pressed inside the source box starts a new line, because QPlainTextEdit takes the key
  // itself; the default button answers Return only while the focus is elsewhere in the dialog.
  cmdOk_->setDefault(true);
  cmdCancel_ = new QPushButton(gfuncGetText(67), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdOk_, &QPushButton::clicked, this, [this] {
    // The author's source goes in unchanged: what runs of it is the web viewer's policy.
    if (htmlEditor_) htmlEditor_->pasteHtml(txtHTMLSource_->toPlainText());
    // The dialog accepts even without an editor, so the result says that OK was pressed, not that
    // something was inserted.
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(lblHTMLSource_);
  outer->addWidget(txtHTMLSource_, 1);
  outer->addLayout(buttons);
  GPROC::gprocSetFormIcon(this, 60, false);
}
