// The picture properties dialog of the HTML editor.
#include "Source/Main/editors/designer/frmhtmlpictureproperties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/designer/dialogparts.h"
#include "Source/Main/editors/html/picturefile.h"
#include "Source/Main/editors/surface/htmlsurface.h"

using GFUNC::gfuncGetText;
using GFUNC::twipsToPixels;
using designer::addRow;
using designer::named;

namespace {

// A picture the document could not show.
constexpr int kPictureNotShown = 4893;

// The alignment list: its texts and what each writes to "align".
const QList<QPair<int, QString>>& alignments() {
  // The position of an entry is its row in the alignment box: the box is filled in this order,
  // loading selects by index and saving reads the entry back by row. Row 0 holds the empty value,
  // so a picture without "align" shows that row, and choosing it takes the attribute away.
  static const QList<QPair<int, QString>> list = {
      {666, QString()},          {667, QStringLiteral("Left")},   {668, QStringLiteral("Right")},
      {671, QStringLiteral("Top")}, {672, QStringLiteral("Middle")}, {673, QStringLiteral("Baseline")},
      {674, QStringLiteral("Bottom")}};
  return list;
}

// The box accepts any text; what was typed is checked only when the settings are saved, through
// spacing().
QLineEdit* numberBox(const char* name, QWidget* parent) {
  auto* b = named(new QLineEdit(parent), name);
  b->setFixedWidth(twipsToPixels(855));
  return b;
}

// A number not below 0 and within 16 bits, rounded; none for other text.
std::optional<int> spacing(const QString& text) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  const double n = std::round(d);
  // The range is tested after rounding: "32767.4" becomes 32767 and passes, "32767.5" becomes
  // 32768 and is refused, and "-0.4" rounds to zero and is accepted as 0.
  if (n < 0 || n > 32767) return std::nullopt;
  return static_cast<int>(n);
}

QString withoutLineBreaks(QString text) { return text.remove(u'\r').remove(u'\n'); }

}  // namespace

// Only builds the controls. Their values come from the element at the first show, so
// mprocSetHTMLElement must have been called by then.
frmHTMLPictureProperties::frmHTMLPictureProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHTMLPictureProperties"));
  setWindowTitle(gfuncGetText(358));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  GPROC::gprocSetFormIcon(this, 60, false);

  // The panes are made in the order of the tab chain.
  auto* frames = new QHBoxLayout;
  frames->addWidget(buildLayout());
  frames->addWidget(buildSize());
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(frames);
  outer->addWidget(buildGeneral());
  outer->addLayout(designer::okCancelApply(this, [this] { return mbfuncSaveSettings(); }));
}

// Alignment, spacing and border.
QGroupBox* frmHTMLPictureProperties::buildLayout() {
  auto* frLayout = named(new QGroupBox(gfuncGetText(646), this), "frLayout");
  auto* layout = new QGridLayout(frLayout);
  cboAlignment_ = named(new QComboBox(this), "cboAlignment");
  cboAlignment_->setEditable(true);
  // Typed text must not become a new row, since such a row would have no partner in alignments(),
  // which is read by row number on saving.
  cboAlignment_->setInsertPolicy(QComboBox::NoInsert);
  cboAlignment_->setFixedWidth(twipsToPixels(1455));
  for (const auto& [text, v] : alignments()) cboAlignment_->addItem(gfuncGetText(text), v);
  txtHorzSpacing_ = numberBox("txtHorzSpacing", this);
  txtVertSpacing_ = numberBox("txtVertSpacing", this);
  txtBorderSize_ = numberBox("txtBorderSize", this);
  addRow(layout, 0, 462, cboAlignment_, "lblAlignment");
  addRow(layout, 1, 965, txtHorzSpacing_, "lblHorzSpacing");
  addRow(layout, 2, 966, txtVertSpacing_, "lblVertSpacing");
  addRow(layout, 3, 967, txtBorderSize_, "lblBorder");
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
  frLayout->setMinimumWidth(twipsToPixels(3495));
  return frLayout;
}

// Width and height, each given or not, in pixels or per cent.
QGroupBox* frmHTMLPictureProperties::buildSize() {
  auto* frSize = named(new QGroupBox(gfuncGetText(661), this), "frSize");
  auto* size = new QGridLayout(frSize);
  // Builds the controls of one dimension and stores them in the members passed by reference. Each
  // call takes three grid rows, the check box on the first and the two units on the next two
  // beside the number, which is why the second call starts at row 3.
  const auto sizeRow = [&](int row, int text, const char* check, const char* box, const char* pixels, const char* percent,
                           QCheckBox*& c, QLineEdit*& b, QRadioButton*& px, QRadioButton*& pc) {
    c = named(new QCheckBox(gfuncGetText(text), this), check);
    b = numberBox(box, this);
    px = named(new QRadioButton(gfuncGetText(657), this), pixels);
    pc = named(new QRadioButton(gfuncGetText(658), this), percent);
    // Each dimension needs its own group. Radio buttons under one parent exclude each other, so
    // without the groups choosing per cent for the height would clear the unit chosen for the
    // width.
    auto* units = new QButtonGroup(this);
    units->addButton(px);
    units->addButton(pc);
    px->setChecked(true);
    size->addWidget(c, row, 0, 1, 3);
    size->addWidget(b, row + 1, 1, 2, 1, Qt::AlignTop);
    size->addWidget(px, row + 1, 2);
    size->addWidget(pc, row + 2, 2);
  };
  sizeRow(0, 655, "chkSpecifyWidth", "txtWidth", "optWidthPixels", "optWidthPercent", chkSpecifyWidth_, txtWidth_,
          optWidthPixels_, optWidthPercent_);
  sizeRow(3, 656, "chkSpecifyHeight", "txtHeight", "optHeightPixels", "optHeightPercent", chkSpecifyHeight_, txtHeight_,
          optHeightPixels_, optHeightPercent_);
  size->setColumnMinimumWidth(0, twipsToPixels(400));
  size->setColumnStretch(3, 1);
  // Connected before any value is loaded, so that ticking a check box during loading also enables
  // its number and units.
  connect(chkSpecifyWidth_, &QCheckBox::toggled, this, &frmHTMLPictureProperties::EnableWidth);
  connect(chkSpecifyHeight_, &QCheckBox::toggled, this, &frmHTMLPictureProperties::EnableHeight);
  // The check boxes start unticked and toggled() is sent only on a change, so the disabled state
  // has to be set directly here.
  EnableWidth(false);
  EnableHeight(false);
  frSize->setMinimumWidth(twipsToPixels(3495));
  return frSize;
}

// The picture's file and its title.
QGroupBox* frmHTMLPictureProperties::buildGeneral() {
  auto* frGeneral = named(new QGroupBox(gfuncGetText(23), this), "frGeneral");
  auto* general = new QGridLayout(frGeneral);
  txtPicture_ = named(new QLineEdit(this), "txtPicture");
  txtPicture_->setMinimumWidth(twipsToPixels(3495));
  cmdBrowse_ = named(new QPushButton(gfuncGetText(663), this), "cmdBrowse");
  cmdBrowse_->setFixedSize(twipsToPixels(1335), twipsToPixels(375));
  txtTitle_ = named(new QLineEdit(this), "txtTitle");
  addRow(general, 0, 358, txtPicture_, "lblPicture");
  general->addWidget(cmdBrowse_, 0, 2);
  addRow(general, 1, 964, txtTitle_, "lblTitle");
  general->setColumnStretch(1, 1);
  connect(cmdBrowse_, &QPushButton::clicked, this, &frmHTMLPictureProperties::browse);
  return frGeneral;
}

// Takes a snapshot of the element that the load and save methods read through value(). Attribute
// names are lowercased because the lookups use lowercase names.
void frmHTMLPictureProperties::mprocSetHTMLElement(const editors::HtmlElement& image) {
  element_ = image;
  values_.clear();
  for (const auto& [name, v] : image.attributes()) values_.insert(name.toLower(), v);
  // The colon keeps the style's width and height apart from the attributes of the same name in the
  // one table.
  values_.insert(QStringLiteral(":width"), image.styleProperty(QStringLiteral("width")));
  values_.insert(QStringLiteral(":height"), image.styleProperty(QStringLiteral("height")));
}

void frmHTMLPictureProperties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can get further show events, for instance after being minimised; loading again would
  // overwrite what the user has typed.
  if (painted_) return;
  painted_ = true;
  mprocLoadSettings();
}

void frmHTMLPictureProperties::mprocLoadSettings() {
  // The alternative text without its line breaks; the picture keeps them until Apply or OK.
  txtTitle_->setText(withoutLineBreaks(value(QStringLiteral("alt"))));
  // Text that is no whole number, or a missing attribute, gives 0 here, so the spacing boxes
  // always start with a number. The border below is shown as its raw text and stays empty when it
  // is not set.
  txtHorzSpacing_->setText(QString::number(value(QStringLiteral("hspace")).toInt()));
  txtVertSpacing_->setText(QString::number(value(QStringLiteral("vspace")).toInt()));
  txtBorderSize_->setText(value(QStringLiteral("border")));
  // A file of the folders the document shows is named by its path.
  const QString src = value(QStringLiteral("src"));
  const QUrl url(src);
  // Remembered as displayed, so that pictureSource() can tell an untouched box from an edited one.
  shownPicture_ = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : src;
  txtPicture_->setText(shownPicture_);
  mprocLoadAlignment();
  mprocLoadDimensions();
}

void frmHTMLPictureProperties::mprocLoadAlignment() {
  const QString upper = value(QStringLiteral("align")).toUpper();
  for (int i = 0; i < alignments().size(); ++i) {
    // Compared without regard to case, so "left" and "LEFT" both select the second row.
    if (alignments().at(i).second.toUpper() == upper) {
      cboAlignment_->setCurrentIndex(i);
      return;
    }
  }
  // Another alignment shows as it is, and stays.
  cboAlignment_->setCurrentIndex(-1);
  // Must follow the index change, because setting the index to -1 clears the edit text.
  cboAlignment_->setEditText(value(QStringLiteral("align")));
}

void frmHTMLPictureProperties::mprocLoadDimensions() {
  mprocLoadWidthDimensions();
  mprocLoadHeightDimensions();
}

namespace {
// The style decides when it is set; otherwise the size at which the picture is rendered is shown
// in pixels. "50%" gives 50 with per cent, "120px" gives 120 with pixels. Another unit such as
// "10em" stays in the box as text, which saving does not accept as a number, so that style is
// kept. With no style and no rendered size the controls stay as built.
void loadSize(const QString& style, int shown, QCheckBox* specify, QLineEdit* box, QRadioButton* pixels,
              QRadioButton* percent) {
  if (!style.isEmpty()) {
    specify->setChecked(true);
    if (style.contains(u'%')) {
      box->setText(style.left(style.size() - 1).trimmed());
      percent->setChecked(true);
    } else {
      box->setText(QString(style).remove(QStringLiteral("px"), Qt::CaseInsensitive).trimmed());
      pixels->setChecked(true);
    }
  } else if (shown > 0) {
    specify->setChecked(true);
    pixels->setChecked(true);
    box->setText(QString::number(shown));
  }
}
}  // namespace

void frmHTMLPictureProperties::mprocLoadWidthDimensions() {
  loadSize(value(QStringLiteral(":width")), element_.renderedWidth(), chkSpecifyWidth_, txtWidth_, optWidthPixels_,
           optWidthPercent_);
}

void frmHTMLPictureProperties::mprocLoadHeightDimensions() {
  loadSize(value(QStringLiteral(":height")), element_.renderedHeight(), chkSpecifyHeight_, txtHeight_, optHeightPixels_,
           optHeightPercent_);
}

void frmHTMLPictureProperties::EnableWidth(bool on) {
  txtWidth_->setEnabled(on);
  optWidthPixels_->setEnabled(on);
  optWidthPercent_->setEnabled(on);
}

void frmHTMLPictureProperties::EnableHeight(bool on) {
  txtHeight_->setEnabled(on);
  optHeightPixels_->setEnabled(on);
  optHeightPercent_->setEnabled(on);
}

// Changes only the text of the box; the element gets the new picture on Apply or OK. A cancelled
// choice or an empty copy path leaves the box as it was.
void frmHTMLPictureProperties::browse() {
  const std::optional<QString> chosen = editors::gfuncChoosePicture(this);
  if (!chosen) return;
  // Copied into the documents folder, so that every client and the web viewer show it.
  const QString copy = editors::gfuncCopyPictureToDocuments(*chosen, document_);
  if (!copy.isEmpty()) txtPicture_->setText(QDir::toNativeSeparators(copy));
}

std::optional<QString> frmHTMLPictureProperties::pictureSource() const {
  const QString typed = txtPicture_->text().trimmed();
  // An untouched box returns the stored "src" exactly. This lets a picture that is no local file,
  // such as a web address, stay in place, since the checks below accept only existing files.
  if (typed == shownPicture_.trimmed()) return value(QStringLiteral("src"));
  // "resources\name" as the stored documents write it, a file: address or a path.
  QString path;
  // The prefix has ten characters, so mid(10) leaves the name that is looked up in the resources
  // folder.
  if (typed.startsWith(QLatin1String("resources\\"), Qt::CaseInsensitive))
    path = QDir(TOV::installation().ResourcesPath).filePath(typed.mid(10));
  else if (const QUrl url(typed); url.isLocalFile())
    path = url.toLocalFile();
  else
    path = QDir::fromNativeSeparators(typed);
  // Resolves ".." parts before the folder test, so that "C:/docs/../x.png" is judged as
  // "C:/x.png".
  path = QDir::cleanPath(path);
  // A relative path is refused because it would otherwise be looked up in the current directory of
  // the process.
  if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile()) return std::nullopt;
  // Without an editor there are no folders, and every newly entered picture is refused.
  const QStringList folders = htmlEditor_ ? htmlEditor_->localFolders() : QStringList();
  for (const QString& folder : folders) {
    const QString relative = QDir(QDir::cleanPath(folder)).relativeFilePath(path);
    // For the folder C:/docs, the file C:/docs/a/b.png gives "a/b.png" and is accepted, while
    // C:/other/b.png gives "../other/b.png" and is not. A file on another drive has no relative
    // path and comes back absolute, hence the second test.
    if (!relative.startsWith(QLatin1String("..")) && !QFileInfo(relative).isAbsolute())
      return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  }
  return std::nullopt;
}

// Updates the table as well as the document, so that a later Apply compares with, and resets to,
// what was last written. The name must be lowercase to match the keys. An empty value removes the
// attribute.
void frmHTMLPictureProperties::write(const QString& name, const QString& v) {
  values_.insert(name, v);
  if (!htmlEditor_) return;
  if (v.isEmpty())
    htmlEditor_->removeElementAttribute(element_, name);
  else
    htmlEditor_->setElementAttribute(element_, name, v);
}

void frmHTMLPictureProperties::writeStyle(const QString& name, const QString& v) {
  values_.insert(QStringLiteral(":") + name, v);
  if (htmlEditor_) htmlEditor_->setElementStyle(element_, name, v);
}

void frmHTMLPictureProperties::mprocSaveAlignment() {
  // A typed text, or an alignment outside the list, leaves "align" as it is.
  const int at = cboAlignment_->findText(cboAlignment_->currentText(), Qt::MatchExactly);
  if (at < 0) return;
  write(QStringLiteral("align"), alignments().at(at).second);
}

void frmHTMLPictureProperties::mprocSaveDimensions() {
  const auto save = [this](const QString& name, QCheckBox* specify, QLineEdit* box, QRadioButton* percent) {
    // An unticked size is written as an empty style value, whatever the disabled box still
    // contains.
    if (!specify->isChecked()) {
      writeStyle(name, {});
      return;
    }
    const std::optional<int> n = spacing(box->text());
    // Zero is a valid spacing but no valid size, so it is refused here along with text that is no
    // number.
    if (!n || *n == 0) {
      // A size that cannot be one: the picture's own comes back.
      const QString own = value(QStringLiteral(":") + name);
      box->setText(QString(own).remove(QStringLiteral("px"), Qt::CaseInsensitive).remove(u'%').trimmed());
      return;
    }
    // The rounded number is written with its unit: "12.6" with per cent chosen becomes "13%".
    writeStyle(name, QString::number(*n) + (percent->isChecked() ? QStringLiteral("%") : QStringLiteral("px")));
  };
  save(QStringLiteral("width"), chkSpecifyWidth_, txtWidth_, optWidthPercent_);
  save(QStringLiteral("height"), chkSpecifyHeight_, txtHeight_, optHeightPercent_);
}

// With asTyped the text itself is written once it has passed as a number, so "2.4" stays "2.4";
// otherwise the rounded number is written and shown, here "2". Text that is refused writes
// nothing, and the box returns to the stored value in the form in which it was loaded.
void frmHTMLPictureProperties::saveNumber(QLineEdit* box, const QString& name, bool asTyped) {
  const std::optional<int> n = spacing(box->text());
  if (!n) {
    box->setText(asTyped ? value(name) : QString::number(value(name).toInt()));
    return;
  }
  write(name, asTyped ? box->text().trimmed() : QString::number(*n));
  if (!asTyped) box->setText(QString::number(*n));
}

// Returns false only for a refused picture. A number that cannot be used resets its own box and
// does not stop the other values from being written.
bool frmHTMLPictureProperties::mbfuncSaveSettings() {
  // The picture first: one the document could not show is refused, and nothing is written.
  const std::optional<QString> src = pictureSource();
  if (!src) {
    GFUNC::gfuncMessageBox(gfuncGetText(kPictureNotShown).arg(txtPicture_->text().trimmed()), GFUNC::Ok, {},
                           GFUNC::Warning);
    txtPicture_->setFocus();
    return false;
  }
  mprocSaveAlignment();
  mprocSaveDimensions();
  saveNumber(txtBorderSize_, QStringLiteral("border"), true);
  saveNumber(txtVertSpacing_, QStringLiteral("vspace"), false);
  saveNumber(txtHorzSpacing_, QStringLiteral("hspace"), false);
  // The source is written only when it differs, and the remembered text is renewed with it, so
  // that the next Apply sees the box as untouched.
  if (*src != value(QStringLiteral("src"))) {
    write(QStringLiteral("src"), *src);
    const QUrl url(*src);
    shownPicture_ = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : *src;
    txtPicture_->setText(shownPicture_);
  }
  write(QStringLiteral("alt"), withoutLineBreaks(txtTitle_->text()));
  return true;
}
