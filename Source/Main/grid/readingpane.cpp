// The reading pane and the inert HTML view it shows descriptions in.
#include "Source/Main/grid/readingpane.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/state.h"
#include "Source/Main/grid/gridcodes.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

// With openLinks off, activating a link only emits anchorClicked: the browser neither navigates to
// the target nor passes it to the desktop.
SafeTextBrowser::SafeTextBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

void SafeTextBrowser::setStoredHtml(const QString& html) {
  // The back reference ends a block at the closing tag of its own kind, and the lazy match stops
  // at the first such tag, so text between two blocks stays: "<style>p{}</style>Hello" leaves
  // "Hello". The dot must match line breaks, as these blocks usually span several lines. Being
  // static, the pattern is built once.
  static const QRegularExpression blocks(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  QString inert = html;
  setHtml(inert.remove(blocks));
}

void SafeTextBrowser::setStoredText(const QString& text, bool markup) {
  // Sixteen characters are enough for the longest prefix tested below. Trimming and lower case let
  // "  <HTML>" count as a page.
  const QString start = text.trimmed().left(16).toLower();
  // RTF is tested before markup is looked at, so a text starting with {\rtf is read as RTF even
  // when the caller says it is HTML.
  if (start.startsWith(QLatin1String("{\\rtf"))) {
    rtf::read(text.trimmed().toLatin1(), *document());
    return;
  }
  const bool page = start.startsWith(QLatin1String("<html")) || start.startsWith(QLatin1String("<body")) ||
                    start.startsWith(QLatin1String("<!doctype"));
  if (markup || page) setStoredHtml(text);
  else setPlainText(text);
}

// The text is treated as markup only if the HTML format is on and gfuncPropertyHTML gave the
// stored text back unchanged. A text it altered goes in with markup false and shows as plain text,
// unless it starts like RTF or a page. For an empty property the returned line is set as HTML
// whatever the format.
void SafeTextBrowser::setStoredProperty(const TOV::Obj& object, const QString& property, const QString& stored) {
  const QString shown = GFUNC::gfuncPropertyHTML(object, property, stored);
  if (stored.isEmpty()) {
    setStoredHtml(shown);
    return;
  }
  // The twin of a text in the other format is plain text.
  setStoredText(shown, TOV::applicationSettings().HTMLFormat && shown == stored);
}

QVariant SafeTextBrowser::loadResource(int, const QUrl&) {
  // Pictures and style sheets of stored text would come from elsewhere: none is fetched.
  return {};
}

namespace {

// The pane shows a document's values; an object of another module shows those of them it has.
namespace Document = members::TOVCDocument::Document;

// The property's text, empty when the object lacks it or it cannot be read.
QString textOf(const TOV::Obj& object, QStringView name) {
  try {
    // Asking first gives a missing property as empty text without an error being raised and
    // caught.
    if (!com::has(object.get(), name)) return {};
    const com::Variant v = object.get(name);
    // Values as the lists show them: Null empty, dates in the user's locale.
    return grid::displayText(v);
  } catch (const com::Error& e) {
    // A property that fails to read costs only its own value: the caller gets empty text and goes
    // on filling the pane.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("textOf"), e);
    return {};
  }
}

// Red is in the lowest byte, while a style sheet wants it first, so the bytes are taken from low
// to high: 0xFF8000 gives "#0080ff". Padding to two digits keeps the name at six hex digits.
QString colourName(std::int32_t bgr) {
  return QStringLiteral("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

frPreview::frPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frPreview"));
  form_ = new QFormLayout;
  // Caption i labels value_[i], which mprocUpdateReadingPane fills from names[i]. The two arrays
  // must keep the same order and length.
  static const int captions[8] = {1780, 1781, 1783, 1784, 1788, 1786, 1790, 1810};
  for (int i = 0; i < 8; ++i) {
    value_[i] = new QLabel(this);
    value_[i]->setObjectName(QStringLiteral("lblValue(%1)").arg(i));
    // A label guesses its format by default; plain text makes a tag in a stored value show as
    // typed.
    value_[i]->setTextFormat(Qt::PlainText);
    form_->addRow(gfuncGetText(captions[i]), value_[i]);
  }
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblLabel(10)"));
  status_->setTextFormat(Qt::PlainText);
  form_->addRow(gfuncGetText(1808), status_);
  // The picture and the text share one widget so that the form can hide the whole row, caption
  // included, for objects that are no documents.
  attachmentRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(attachmentRow_);
  row->setContentsMargins(0, 0, 0, 0);
  imgAttachment_ = new QToolButton(attachmentRow_);
  imgAttachment_->setObjectName(QStringLiteral("imgAttachment"));
  imgAttachment_->setAutoRaise(true);
  imgAttachment_->setToolTip(gfuncGetText(494));
  attachment_ = new QLineEdit(attachmentRow_);
  attachment_->setObjectName(QStringLiteral("txtAttachment"));
  attachment_->setReadOnly(true);
  attachment_->setToolTip(gfuncGetText(494));
  // QLineEdit has no clicked signal, so eventFilter picks up the mouse release.
  attachment_->installEventFilter(this);
  row->addWidget(imgAttachment_);
  row->addWidget(attachment_, 1);
  form_->addRow(gfuncGetText(1811), attachmentRow_);
  connect(imgAttachment_, &QToolButton::clicked, this, [this] {
    if (!attachment_->text().isEmpty()) emit attachmentClicked();
  });

  // The large picture of the object's kind; for forms and data structures a button.
  picDocumentIcon_ = new QToolButton(this);
  picDocumentIcon_->setObjectName(QStringLiteral("picDocumentIcon"));
  picDocumentIcon_->setAutoRaise(true);
  picDocumentIcon_->setIconSize(QSize(32, 32));
  // The type and program are read at the click, so this one connection serves whichever object is
  // shown. Types other than "1" and "2" emit nothing.
  connect(picDocumentIcon_, &QToolButton::clicked, this, [this] {
    if (documentType_ == QLatin1String("1")) emit toolRequested(QLatin1String(program_ == 17 ? "Form" : "FormRead"));
    else if (documentType_ == QLatin1String("2"))
      emit toolRequested(QLatin1String(program_ == 17 ? "DataStructure" : "DataStructureRead"));
  });
  auto* top = new QHBoxLayout;
  top->addLayout(form_, 1);
  top->addWidget(picDocumentIcon_, 0, Qt::AlignTop);

  html_ = new SafeTextBrowser(this);
  html_->setObjectName(QStringLiteral("acxHTMLPreview"));
  read_ = new QLabel(this);
  read_->setObjectName(QStringLiteral("lblReadLabel"));
  read_->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(html_, 1);
  layout->addWidget(read_);
}

bool frPreview::eventFilter(QObject* watched, QEvent* e) {
  // The release is not consumed: after the signal it goes on to the base class, and the line edit
  // still handles it.
  if (watched == attachment_ && e->type() == QEvent::MouseButtonRelease && !attachment_->text().isEmpty()) {
    attachment_->selectAll();
    attachment_->setFocus();
    emit attachmentClicked();
  }
  return QWidget::eventFilter(watched, e);
}

// The picture of the object's kind: a document's attachment picture, else the object's own; a
// form or data structure makes it a button with its tip, any other object an inert one.
void frPreview::showPicture(const TOV::Obj& object, bool document, std::uint8_t program) {
  // A missing or non-numeric value converts to 0, which falls under the n < 1 cases below and
  // clears both icons.
  const int n = textOf(object, document ? Document::AttachmentImage : Document::Image).toInt();
  picDocumentIcon_->setIcon(n < 1 ? QIcon() : QIcon(IconStore::instance().pictureOrBuiltIn(n, false)));
  imgAttachment_->setIcon(n < 1 ? QIcon() : QIcon(IconStore::instance().pictureOrBuiltIn(n, true)));
  picDocumentIcon_->setEnabled(!document || n < 1);
  // Cleared first, so that the tip of a form shown before does not stay on another object.
  picDocumentIcon_->setToolTip(QString());
  if (documentType_ == QLatin1String("1"))
    picDocumentIcon_->setToolTip(gfuncGetText(972) + QStringLiteral(": ") + gfuncGetText(program == 17 ? 973 : 1015));
  else if (documentType_ == QLatin1String("2"))
    picDocumentIcon_->setToolTip(gfuncGetText(1070) + QStringLiteral(": ") + gfuncGetText(program == 17 ? 974 : 1072));
}

// This is the text as displayed, so it includes the template in brackets when there is one.
QString frPreview::attachmentText() const { return attachment_->text(); }

void frPreview::mprocUpdateReadingPane(const TOV::Obj& object, std::uint8_t program, int selectedRows) {
  // Emptied before the early returns, so no path leaves the previous object's description
  // standing.
  html_->clear();
  if (selectedRows != 1 || object.isNothing()) return;
  show();
  // An object without a description leaves the pane's other values as they were.
  if (!com::has(object.get(), Document::Description)) return;
  program_ = program;
  html_->setStoredProperty(object, Document::Description.text(), textOf(object, Document::Description));
  const bool hasType = com::has(object.get(), Document::DocumentType);
  // An object without the property gets an empty type, while one whose value is empty or not a
  // number gets "0". Only the second counts as a document below.
  documentType_ = hasType ? QString::number(textOf(object, Document::DocumentType).toInt()) : QString();
  const bool document = hasType && documentType_.toInt() <= 0;
  // showPicture reads documentType_ for the tip, so the type has to be set before this call.
  showPicture(object, document, program);
  static const members::Member names[8] = {Document::Id, Document::Name, Document::Version, Document::Issue,
      Document::Modified, Document::Created, Document::ValidFrom, Document::Approved};
  for (int i = 0; i < 8; ++i) value_[i]->setText(textOf(object, names[i]));
  const QString name = value_[1]->text();
  // The limit is 47 characters with the dots: a name of 47 stays whole, one of 48 becomes its
  // first 44 and "...".
  if (name.size() > 47) value_[1]->setText(name.left(44) + QStringLiteral("..."));
  // Reset even when the object has no status, or the last object's text and colour would remain.
  status_->setStyleSheet(QString());
  status_->clear();
  if (com::has(object.get(), Document::Status)) {
    status_->setText(GFUNC::gfuncStatusText(object, program));
    status_->setStyleSheet(QStringLiteral("color: %1").arg(colourName(GFUNC::gfuncStatusColor(object, program))));
  }
  form_->setRowVisible(attachmentRow_, document);
  QString file = textOf(object, Document::DocumentFile);
  const QString templ = textOf(object, Document::FileTemplate);
  // "a.doc" with template "T1" shows as "a.doc (T1)". A template without a file is not shown, so
  // an empty file stays empty for the test further down.
  if (!file.isEmpty() && !templ.isEmpty()) file += QStringLiteral(" (") + templ + QLatin1Char(')');
  attachment_->setText(file);
  QString line;
  // Program 17 names the last change and who made it. Otherwise the line depends first on whether
  // there is a file, then on whether a read date is present. Both values go into one arg call, so
  // a "%2" inside the first is not replaced by the second.
  if (program == 17)
    line = gfuncGetText(887).arg(textOf(object, Document::Modified), textOf(object, Document::ModifiedBy));
  else if (file.isEmpty())
    line = gfuncGetText(292).remove(QStringLiteral("'%' "));
  else if (const QString read = textOf(object, Document::ReadDate); read.isEmpty())
    line = gfuncGetText(885);
  else
    line = gfuncGetText(884).arg(read);
  read_->setText(QLatin1Char(' ') + line);
}
