// The reading pane and the inert HTML view it shows descriptions in.
#include "Source/Main/mainwindow/readingpane.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/helpers.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

// Shows one selected object in a pane of labels, a read-only attachment box and an HTML view. The
// constructor builds the widgets once, and mprocUpdateReadingPane refills them on each selection,
// reading most properties through textOf so that one that is absent or unreadable leaves an empty
// field. The description passes through setStoredHtml, which cuts out script and style blocks,
// while loadResource answers resource requests with nothing. The widgets themselves hold the
// state: attachmentText reads back what the last update wrote.
SafeTextBrowser::SafeTextBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

void SafeTextBrowser::setStoredHtml(const QString& html) {
  static const QRegularExpression blocks(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  QString inert = html;
  setHtml(inert.remove(blocks));
}

QVariant SafeTextBrowser::loadResource(int, const QUrl&) {
  // Pictures and style sheets of stored text would come from elsewhere: none is fetched.
  return {};
}

namespace {

// The property's text, empty when the object lacks it or it cannot be read.
QString textOf(const TOV::Obj& object, const QString& name) {
  // Both the lookup and the read can raise com::Error; catching it here lets one bad property
  // blank its own field without stopping the rest of the update.
  try {
    if (!com::has(object.get(), name)) return {};
    const com::Variant v = object.get(name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
  } catch (const com::Error&) {
    return {};
  }
}

// The lowest byte is red, so the bytes are turned round for the style sheet: 0x0080FF gives
// "#ff8000". Padding to two digits keeps each channel in place.
QString colourName(std::int32_t bgr) {
  return QStringLiteral("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

frPreview::frPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frPreview"));
  auto* form = new QFormLayout;
  // Position i here captions value_[i], which the update fills from names[i]; the two arrays must
  // keep the same order.
  static const int captions[8] = {1780, 1781, 1783, 1784, 1788, 1786, 1790, 1810};
  for (int i = 0; i < 8; ++i) {
    value_[i] = new QLabel(this);
    value_[i]->setObjectName(QStringLiteral("lblValue(%1)").arg(i));
    // Plain text shows markup in a stored value literally; a QLabel would otherwise detect and
    // render it.
    value_[i]->setTextFormat(Qt::PlainText);
    form->addRow(gfuncGetText(captions[i]), value_[i]);
  }
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblLabel(10)"));
  status_->setTextFormat(Qt::PlainText);
  form->addRow(gfuncGetText(1808), status_);
  attachment_ = new QLineEdit(this);
  attachment_->setObjectName(QStringLiteral("txtAttachment"));
  attachment_->setReadOnly(true);
  attachment_->setToolTip(gfuncGetText(494));
  form->addRow(gfuncGetText(1811), attachment_);
  html_ = new SafeTextBrowser(this);
  html_->setObjectName(QStringLiteral("acxHTMLPreview"));
  read_ = new QLabel(this);
  read_->setObjectName(QStringLiteral("lblReadLabel"));
  read_->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(html_, 1);
  layout->addWidget(read_);
}

// Includes the template name in brackets when the update appended one.
QString frPreview::attachmentText() const { return attachment_->text(); }

void frPreview::mprocUpdateReadingPane(const TOV::Obj& object, std::uint8_t program, int selectedRows) {
  html_->clear();
  if (selectedRows != 1 || object.isNothing()) return;
  show();
  html_->setStoredHtml(GFUNC::gfuncPropertyHTML(object, QStringLiteral("Description"),
                                                textOf(object, QStringLiteral("Description"))));
  static const char* names[8] = {"Id", "Name", "Version", "Issue", "Modified", "Created", "ValidFrom", "Approved"};
  for (int i = 0; i < 8; ++i) value_[i]->setText(textOf(object, QLatin1String(names[i])));
  const QString name = value_[1]->text();
  // A name of 48 characters becomes 44 plus three dots, 47 in all; one of exactly 47 stays whole.
  if (name.size() > 47) value_[1]->setText(name.left(44) + QStringLiteral("..."));
  // Cleared first, so an object without a Status does not keep the previous one's colour.
  status_->setStyleSheet(QString());
  status_->clear();
  if (com::has(object.get(), u"Status")) {
    status_->setText(GFUNC::gfuncStatusText(object, program));
    status_->setStyleSheet(QStringLiteral("color: %1").arg(colourName(GFUNC::gfuncStatusColor(object, program))));
  }
  // Empty or unreadable text converts to 0 and so still counts as a document, provided the
  // property exists.
  const bool document = com::has(object.get(), u"DocumentType") && textOf(object, QStringLiteral("DocumentType")).toInt() <= 0;
  attachment_->setVisible(document);
  QString file = textOf(object, QStringLiteral("DocumentFile"));
  const QString templ = textOf(object, QStringLiteral("FileTemplate"));
  // Appended only to a file name that is not empty, so the file.isEmpty() test below still tells
  // whether there is a file.
  if (!file.isEmpty() && !templ.isEmpty()) file += QStringLiteral(" (") + templ + QLatin1Char(')');
  attachment_->setText(file);
  QString line;
  // The order decides: program 17 shows the modification whether or not there is a file, and
  // ReadDate is consulted only once a file is known.
  if (program == 17)
    line = gfuncGetText(887).arg(textOf(object, QStringLiteral("Modified")), textOf(object, QStringLiteral("ModifiedBy")));
  else if (file.isEmpty())
    line = gfuncGetText(292).remove(QStringLiteral("'%' "));
  else if (const QString read = textOf(object, QStringLiteral("ReadDate")); read.isEmpty())
    line = gfuncGetText(885);
  else
    line = gfuncGetText(884).arg(read);
  read_->setText(QLatin1Char(' ') + line);
}
