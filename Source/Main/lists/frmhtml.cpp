// The information view of a module without access, its page read through the RTF reader.
#include "Source/Main/lists/frmhtml.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"

using GFUNC::twipsToPixels;

namespace lists {

// Shows a read-only rich-text page under a caption strip with an icon label. The constructor only
// builds the widgets; the first paint fills the strip and loads the page, so both names have to be
// set before the view is first painted. A name set later appears on the page only if
// mprocDisplayInfo is called again, and the strip keeps its first text.
frmHTML::frmHTML(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmHTML"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Inactive, QPalette::Window));
  setPalette(p);
  ssCaption_ = new QLabel(this);
  ssCaption_->setObjectName(QStringLiteral("ssCaption"));
  ssCaption_->setAutoFillBackground(true);
  QPalette strip = ssCaption_->palette();
  strip.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
  strip.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::HighlightedText));
  ssCaption_->setPalette(strip);
  ssCaption_->setFont(QFont(QStringLiteral("Times New Roman"), 20));
  ssCaption_->setFixedHeight(twipsToPixels(495));
  picProgram_ = new QLabel(this);
  picProgram_->setObjectName(QStringLiteral("picProgram"));
  picProgram_->setFixedSize(twipsToPixels(480), twipsToPixels(480));
  webInfo_ = new QTextEdit(this);
  webInfo_->setObjectName(QStringLiteral("webInfo"));
  webInfo_->setReadOnly(true);
  webInfo_->move(0, ssCaption_->height());
  GPROC::gprocSetFormIcon(this, 60, false);
}

QString frmHTML::infoFile(const QString& languageName) {
  return QStringLiteral("jxinfo") + (languageName.isEmpty() ? QStringLiteral("da") : languageName) + QStringLiteral(".rtf");
}

void frmHTML::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (mbFormPainted_) return;
  // Set before the text changes below, which cause further paints; those return above instead of
  // reading the page again.
  mbFormPainted_ = true;
  ssCaption_->setText(u' ' + programName_ + u' ');
  mprocDisplayInfo();
}

void frmHTML::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isMinimized()) return;
  const int width = this->width() - twipsToPixels(100);
  const int height = this->height() - twipsToPixels(130);
  // Width and height are checked separately, so a very small window keeps the last usable size in
  // that direction.
  if (width > 0) webInfo_->resize(width, webInfo_->height());
  if (height > 0) webInfo_->resize(webInfo_->width(), height);
  // The icon is 480 twips wide and starts 595 from the right edge, which leaves a margin of about
  // 115.
  picProgram_->move(this->width() - twipsToPixels(595), 0);
  ssCaption_->resize(this->width(), ssCaption_->height());
}

void frmHTML::mprocDisplayInfo() {
  QFile file(TOV::installation().ResourcesPath + infoFile(TOV::logOn().LanguageName));
  QTextDocument* doc = webInfo_->document();
  if (!file.open(QIODevice::ReadOnly)) {
    doc->clear();
    return;
  }
  rtf::read(file.readAll(), *doc);
  // The name goes in as text of the page, never read as part of the document's markup.
  QTextCursor at = doc->find(QStringLiteral("XXX"), 1, QTextDocument::FindCaseSensitively);
  // The found cursor has the placeholder selected, so inserting replaces it; a page without one is
  // shown unchanged.
  if (!at.isNull()) at.insertText(noAccessName_);
}

}  // namespace lists
