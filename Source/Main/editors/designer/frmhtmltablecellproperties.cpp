// The table and cell properties dialog of the HTML editor.
#include "Source/Main/editors/designer/frmhtmltablecellproperties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/state.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/surface/htmlsurface.h"

using GFUNC::gfuncGetText;

namespace {

// The picture path refused outside the installation's resources folder.
constexpr int kPictureOutsideResources = 4872;

// The whole value of a text that reads as a number within 32 bits; none for other text.
std::optional<std::int32_t> wholeNumber(const QString& text) {
  // The whole text must be a number, and its fraction is cut off: "12.7" gives 12, " 5 " gives 5,
  // while "12px" and an empty text give none.
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  const double whole = std::trunc(d);
  // Tested before the cast, because converting a double outside the range of the integer type is
  // undefined in C++.
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

// The order of the text numbers is the order of the items. The alignment lists are loaded and
// saved by index, so it must match kAlignValues or kVAlignValues.
QComboBox* textList(const char* name, std::initializer_list<int> texts, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  for (int n : texts) list->addItem(gfuncGetText(n));
  return list;
}

// Item 0 carries no colour and stands for an attribute that is not set. The others hold their RGB
// value as item data, by which SelectComboItem finds them, and their text is what saveColor
// writes.
QComboBox* colorList(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->addItem(QStringLiteral("Automatic"));
  for (const auto& [text, rgb] : frmHTMLTableCellProperties::colors()) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    list->addItem(QIcon(swatch), text, rgb);
  }
  return list;
}

// The box takes any text; whether it is a usable number is decided only on saving.
QLineEdit* numberBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setMaximumWidth(80);
  return box;
}

// Returns the widget with its own type, so that it can be made, named and stored in one
// expression.
template <typename W>
W* named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

// A label and its control on a row of a grid.
void addRow(QGridLayout* grid, int row, int text, QWidget* control, const char* labelName) {
  // The label is made without a parent; adding it to the grid gives it the group box as parent.
  // The buddy lets a mnemonic in the label's text move the focus to the control.
  auto* label = named(new QLabel(gfuncGetText(text)), labelName);
  label->setBuddy(control);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
}

// Values of the align attribute by list index, for tables and cells alike: index 3 writes
// "Center". The empty first entry makes write() remove the attribute.
const QStringList kAlignValues = {QString(), QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center"),
                                  QStringLiteral("Justify")};
// The same for valign. Entries must stay in step with the five items of cboVertAlign_.
const QStringList kVAlignValues = {QString(), QStringLiteral("Top"), QStringLiteral("Middle"),
                                   QStringLiteral("Baseline"), QStringLiteral("Bottom")};

}  // namespace

// The sixteen basic colour names of HTML with their values as 0xRRGGBB. The names go into the
// document as they stand, so they must stay names a browser knows and must not be translated.
const QList<QPair<QString, int>>& frmHTMLTableCellProperties::colors() {
  static const QList<QPair<QString, int>> list = {
      {QStringLiteral("Black"), 0x000000},  {QStringLiteral("Maroon"), 0x800000}, {QStringLiteral("Green"), 0x008000},
      {QStringLiteral("Olive"), 0x808000},  {QStringLiteral("Navy"), 0x000080},   {QStringLiteral("Purple"), 0x800080},
      {QStringLiteral("Teal"), 0x008080},   {QStringLiteral("Gray"), 0x808080},   {QStringLiteral("Silver"), 0xC0C0C0},
      {QStringLiteral("Red"), 0xFF0000},    {QStringLiteral("Lime"), 0x00FF00},   {QStringLiteral("Yellow"), 0xFFFF00},
      {QStringLiteral("Blue"), 0x0000FF},   {QStringLiteral("Fuchsia"), 0xFF00FF}, {QStringLiteral("Aqua"), 0x00FFFF},
      {QStringLiteral("White"), 0xFFFFFF}};
  return list;
}

// Edits the attributes of one table or one cell. mprocSetHTMLElement copies them into values_, the
// first show event fills the controls from there, and mbfuncSaveProperties writes the controls
// back through write(), which changes values_ and the live document. The panes for both kinds are
// built here, and mprocLoadProperties shows those that fit isTable_. The element and isTable_ must
// therefore be set before the dialog is first shown.
frmHTMLTableCellProperties::frmHTMLTableCellProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHTMLTableCellProperties"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The panes are made in the order of the tab chain; a cell's layout stands where a table's does.
  auto* left = new QVBoxLayout;
  left->addWidget(buildTableLayout());
  left->addWidget(buildCellLayout());
  left->addWidget(buildDimensions());
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(buildBorders());
  right->addWidget(buildBackground());
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(columns);
  outer->addLayout(buildButtons());
  frLayoutCell_->hide();
  GPROC::gprocSetFormIcon(this, 60, false);
}

// The layout of a table.
QGroupBox* frmHTMLTableCellProperties::buildTableLayout() {
  frLayoutTable_ = named(new QGroupBox(gfuncGetText(646), this), "frLayoutTable");
  auto* lt = new QGridLayout(frLayoutTable_);
  cboAlignment_ = textList("cboAlignment", {666, 667, 668, 669, 670}, this);
  cboFloat_ = textList("cboFloat", {666, 667, 668}, this);
  txtCellPadding_ = numberBox("txtCellPadding", this);
  txtCellSpacing_ = numberBox("txtCellSpacing", this);
  addRow(lt, 0, 462, cboAlignment_, "lblAlignment");
  addRow(lt, 1, 652, cboFloat_, "lblFloat");
  addRow(lt, 2, 653, txtCellPadding_, "lblCellPadding");
  addRow(lt, 3, 654, txtCellSpacing_, "lblCellSpacing");
  return frLayoutTable_;
}

// The layout of a cell.
QGroupBox* frmHTMLTableCellProperties::buildCellLayout() {
  frLayoutCell_ = named(new QGroupBox(gfuncGetText(646), this), "frLayoutCell");
  auto* lc = new QGridLayout(frLayoutCell_);
  cboHorzAlign_ = textList("cboHorzAlign", {666, 667, 668, 669, 670}, this);
  cboVertAlign_ = textList("cboVertAlign", {666, 671, 672, 673, 674}, this);
  txtRowsSpanned_ = numberBox("txtRowsSpanned", this);
  txtColsSpanned_ = numberBox("txtColsSpanned", this);
  // A plain on/off box, since nowrap counts by its presence and not by a value.
  chkNoWrap_ = named(new QCheckBox(gfuncGetText(665), this), "chkNoWrap");
  addRow(lc, 0, 650, cboHorzAlign_, "lblHorzAlignment");
  addRow(lc, 1, 651, cboVertAlign_, "lblVertAlignment");
  addRow(lc, 2, 675, txtRowsSpanned_, "lblRowsSpanned");
  addRow(lc, 3, 676, txtColsSpanned_, "lblColsSpanned");
  lc->addWidget(chkNoWrap_, 4, 0, 1, 2);
  return frLayoutCell_;
}

// Width and height.
QGroupBox* frmHTMLTableCellProperties::buildDimensions() {
  frDimensions_ = named(new QGroupBox(gfuncGetText(647), this), "frDimensions");
  auto* ld = new QGridLayout(frDimensions_);
  chkSpecifyWidth_ = named(new QCheckBox(gfuncGetText(655), this), "chkSpecifyWidth");
  chkSpecifyHeight_ = named(new QCheckBox(gfuncGetText(656), this), "chkSpecifyHeight");
  txtWidth_ = numberBox("txtWidth", this);
  txtHeight_ = numberBox("txtHeight", this);
  optWidthPixels_ = named(new QRadioButton(gfuncGetText(657), this), "optWidthPixels");
  optWidthPercent_ = named(new QRadioButton(gfuncGetText(658), this), "optWidthPercent");
  optHeightPixels_ = named(new QRadioButton(gfuncGetText(657), this), "optHeightPixels");
  optHeightPercent_ = named(new QRadioButton(gfuncGetText(658), this), "optHeightPercent");
  // Radio buttons with the same parent exclude one another. The two groups keep the unit of the
  // width independent of the unit of the height.
  auto* widthUnits = new QButtonGroup(this);
  widthUnits->addButton(optWidthPixels_);
  widthUnits->addButton(optWidthPercent_);
  auto* heightUnits = new QButtonGroup(this);
  heightUnits->addButton(optHeightPixels_);
  heightUnits->addButton(optHeightPercent_);
  // The preset for an element without a size, for which loadDimension leaves the buttons alone.
  optWidthPixels_->setChecked(true);
  optHeightPixels_->setChecked(true);
  ld->addWidget(chkSpecifyWidth_, 0, 0);
  ld->addWidget(txtWidth_, 0, 1);
  ld->addWidget(optWidthPixels_, 0, 2);
  ld->addWidget(optWidthPercent_, 0, 3);
  ld->addWidget(chkSpecifyHeight_, 1, 0);
  ld->addWidget(txtHeight_, 1, 1);
  ld->addWidget(optHeightPixels_, 1, 2);
  ld->addWidget(optHeightPercent_, 1, 3);
  connect(chkSpecifyWidth_, &QCheckBox::toggled, this, &frmHTMLTableCellProperties::EnableWidth);
  connect(chkSpecifyHeight_, &QCheckBox::toggled, this, &frmHTMLTableCellProperties::EnableHeight);
  // toggled is sent only on a change, and the boxes start unticked, so the fields are disabled by
  // hand to match.
  EnableWidth(false);
  EnableHeight(false);
  return frDimensions_;
}

QGroupBox* frmHTMLTableCellProperties::buildBorders() {
  frBorders_ = named(new QGroupBox(gfuncGetText(649), this), "frBorders");
  auto* lb = new QGridLayout(frBorders_);
  txtBorderSize_ = numberBox("txtBorderSize", this);
  cboBorderColor_ = colorList("cboBorderColor", this);
  cboLightBorder_ = colorList("cboLightBorder", this);
  cboDarkBorder_ = colorList("cboDarkBorder", this);
  addRow(lb, 0, 661, txtBorderSize_, "lblSize");
  // addRow does not return the label it makes, so it is fetched by its object name. It is kept
  // because a cell has no border size and the label must be hidden along with the box.
  lblSize_ = findChild<QLabel*>(QStringLiteral("lblSize"));
  addRow(lb, 1, 621, cboBorderColor_, "lblBorderColor");
  addRow(lb, 2, 659, cboLightBorder_, "lblLightBorder");
  addRow(lb, 3, 660, cboDarkBorder_, "lblDarkBorder");
  return frBorders_;
}

QGroupBox* frmHTMLTableCellProperties::buildBackground() {
  frBackground_ = named(new QGroupBox(gfuncGetText(648), this), "frBackground");
  auto* lg = new QGridLayout(frBackground_);
  cboBackgroundColor_ = colorList("cboBackgroundColor", this);
  addRow(lg, 0, 621, cboBackgroundColor_, "lblBackgroundColor");
  chkUseBackgroundPicture_ = named(new QCheckBox(gfuncGetText(662), this), "chkUseBackgroundPicture");
  txtPicturePath_ = named(new QLineEdit(this), "txtPicturePath");
  cmdBrowse_ = named(new QPushButton(gfuncGetText(663), this), "cmdBrowse");
  lg->addWidget(chkUseBackgroundPicture_, 1, 0, 1, 2);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(txtPicturePath_, 1);
  pathRow->addWidget(cmdBrowse_);
  lg->addLayout(pathRow, 2, 0, 1, 2);
  // Ticking the box, by the user or by mprocLoadProperties, is what opens the path and the Browse
  // button for use.
  connect(chkUseBackgroundPicture_, &QCheckBox::toggled, this, &frmHTMLTableCellProperties::EnablePicture);
  connect(cmdBrowse_, &QPushButton::clicked, this, &frmHTMLTableCellProperties::browse);
  EnablePicture(false);
  return frBackground_;
}

QLayout* frmHTMLTableCellProperties::buildButtons() {
  cmdOK_ = named(new QPushButton(gfuncGetText(66), this), "cmdOK");
  cmdCancel_ = named(new QPushButton(gfuncGetText(67), this), "cmdCancel");
  cmdApply_ = named(new QPushButton(gfuncGetText(325), this), "cmdApply");
  cmdOK_->setDefault(true);
  // OK closes the dialog only when saving succeeded, so after a refused picture the path can be
  // corrected.
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    if (mbfuncSaveProperties()) accept();
  });
  // Cancel just closes. What an earlier Apply wrote stays in the document.
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdApply_, &QPushButton::clicked, this, [this] { mbfuncSaveProperties(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  buttons->addWidget(cmdApply_);
  return buttons;
}

void frmHTMLTableCellProperties::mprocSetHTMLElement(const editors::HtmlElement& element) {
  element_ = element;
  // Cleared so that no attribute of a former element remains. Names are stored in lower case
  // because the lookups use lower case: "bgColor" is found as "bgcolor".
  values_.clear();
  for (const auto& [name, v] : element.attributes()) values_.insert(name.toLower(), v);
}

void frmHTMLTableCellProperties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Loading once keeps what the user typed if the dialog is hidden and shown again.
  if (loaded_) return;
  mprocLoadProperties();
  loaded_ = true;
}

// Esc applies, as the dialog's Apply button is its cancel key.
void frmHTMLTableCellProperties::keyPressEvent(QKeyEvent* e) {
  // Returning here keeps the key from QDialog, which would close the dialog. Esc with a modifier
  // still goes there.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    cmdApply_->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Fills the controls from values_ and does not touch the document. Attributes missing from the
// element read as empty text.
void frmHTMLTableCellProperties::mprocLoadProperties() {
  frLayoutTable_->setVisible(isTable_);
  frLayoutCell_->setVisible(!isTable_);
  txtBorderSize_->setVisible(isTable_);
  lblSize_->setVisible(isTable_);
  // The background picture is a table's only.
  chkUseBackgroundPicture_->setVisible(isTable_);
  txtPicturePath_->setVisible(isTable_);
  cmdBrowse_->setVisible(isTable_);
  setWindowTitle(gfuncGetText(isTable_ ? 644 : 645));
  if (isTable_) {
    txtCellPadding_->setText(value(QStringLiteral("cellpadding")));
    txtCellSpacing_->setText(value(QStringLiteral("cellspacing")));
    mprocLoadAlignment(cboAlignment_);
    mprocLoadFloat();
    mprocLoadDimensions();
    txtBorderSize_->setText(value(QStringLiteral("border")));
    // A picture already set is shown, so that Apply keeps it.
    const QString picture = value(QStringLiteral("background"));
    if (!picture.isEmpty()) {
      chkUseBackgroundPicture_->setChecked(true);
      const QUrl url(picture);
      txtPicturePath_->setText(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : picture);
    }
  } else {
    // A cell without the attribute spans one row, which is the HTML default, so 1 is shown in
    // place of an empty box.
    txtRowsSpanned_->setText(value(QStringLiteral("rowspan")).isEmpty() ? QStringLiteral("1")
                                                                         : value(QStringLiteral("rowspan")));
    txtColsSpanned_->setText(value(QStringLiteral("colspan")).isEmpty() ? QStringLiteral("1")
                                                                         : value(QStringLiteral("colspan")));
    // The presence of the attribute counts, even with an empty value.
    chkNoWrap_->setChecked(values_.contains(QStringLiteral("nowrap")));
    mprocLoadAlignment(cboHorzAlign_);
    mprocLoadVertAlignment();
    mprocLoadDimensions();
  }
  SelectComboItem(cboBorderColor_, value(QStringLiteral("bordercolor")));
  SelectComboItem(cboLightBorder_, value(QStringLiteral("bordercolorlight")));
  SelectComboItem(cboDarkBorder_, value(QStringLiteral("bordercolordark")));
  SelectComboItem(cboBackgroundColor_, value(QStringLiteral("bgcolor")));
}

void frmHTMLTableCellProperties::SelectComboItem(QComboBox* list, const QString& color) {
  // The list falls back to "Automatic" unless a colour of the list is recognised below.
  list->setCurrentIndex(0);
  const QString c = color.trimmed();
  std::optional<int> rgb;
  // "#ff0000" is read as 0xFF0000 and selects Red. "#123456" is read as well, but no item carries
  // it, so the selection stays at the first item.
  if (c.size() == 7 && c.startsWith(u'#')) {
    bool ok = false;
    const int n = c.mid(1).toInt(&ok, 16);
    if (ok) rgb = n;
  } else {
    // A colour name as the list writes it reads back as its own item.
    for (const auto& [text, value] : colors())
      if (text.compare(c, Qt::CaseInsensitive) == 0) rgb = value;
  }
  if (!rgb) return;
  // findData gives -1 when no item has the colour.
  const int at = list->findData(*rgb);
  if (at > 0) list->setCurrentIndex(at);
}

// Compares without regard to case: "CENTER" selects index 3, and a missing attribute matches the
// empty entry at index 0. An unknown value matches nothing and leaves the selection as it was.
void frmHTMLTableCellProperties::mprocLoadAlignment(QComboBox* list) {
  const QString upper = value(QStringLiteral("align")).toUpper();
  for (int i = 0; i < kAlignValues.size(); ++i)
    if (kAlignValues.at(i).toUpper() == upper) list->setCurrentIndex(i);
}

void frmHTMLTableCellProperties::mprocSaveAlignment(QComboBox* list) {
  // An index of -1 means that nothing is selected, and the attribute is left alone. Index 0 does
  // write: its empty value removes the attribute.
  if (list->currentIndex() < 0) return;
  write(QStringLiteral("align"), kAlignValues.value(list->currentIndex()));
}

// Works like mprocLoadAlignment with the vertical values: "middle" selects index 2.
void frmHTMLTableCellProperties::mprocLoadVertAlignment() {
  const QString upper = value(QStringLiteral("valign")).toUpper();
  for (int i = 0; i < kVAlignValues.size(); ++i)
    if (kVAlignValues.at(i).toUpper() == upper) cboVertAlign_->setCurrentIndex(i);
}

void frmHTMLTableCellProperties::mprocSaveVertAlignment() {
  if (cboVertAlign_->currentIndex() < 0) return;
  write(QStringLiteral("valign"), kVAlignValues.value(cboVertAlign_->currentIndex()));
}

void frmHTMLTableCellProperties::mprocLoadFloat() { cboFloat_->setCurrentIndex(0); }

void frmHTMLTableCellProperties::mprocLoadDimensions() {
  mprocLoadWidthDimensions();
  mprocLoadHeightDimensions();
}

namespace {
// Splits an attribute into number and unit: "50%" puts 50 in the box and chooses percent, "200"
// chooses pixels. Ticking the box enables its fields through the toggled signal. An empty value
// leaves everything at its preset, unticked.
void loadDimension(const QString& v, QCheckBox* specify, QLineEdit* box, QRadioButton* pixels, QRadioButton* percent) {
  if (v.isEmpty()) return;
  specify->setChecked(true);
  if (v.contains(u'%')) {
    box->setText(v.left(v.size() - 1));
    percent->setChecked(true);
  } else {
    box->setText(v);
    pixels->setChecked(true);
  }
}
}  // namespace

void frmHTMLTableCellProperties::mprocLoadWidthDimensions() {
  loadDimension(value(QStringLiteral("width")), chkSpecifyWidth_, txtWidth_, optWidthPixels_, optWidthPercent_);
}

void frmHTMLTableCellProperties::mprocLoadHeightDimensions() {
  loadDimension(value(QStringLiteral("height")), chkSpecifyHeight_, txtHeight_, optHeightPixels_, optHeightPercent_);
}

void frmHTMLTableCellProperties::mprocSaveDimensions() {
  const auto save = [this](const QString& name, QCheckBox* specify, QLineEdit* box, QRadioButton* percent) {
    // An unticked size is removed from the element, whatever its box still contains.
    if (!specify->isChecked()) {
      write(name, {});
      return;
    }
    const auto n = wholeNumber(box->text());
    // An unusable size writes nothing: for "abc", "-5" or "0.5", which is cut to 0, the element
    // keeps the size it had and the box keeps the typed text.
    if (!n || *n <= 0) return;
    // wholeNumber only serves as the test; the text goes out as typed, so "12.5" with percent
    // chosen becomes "12.5%".
    write(name, box->text() + (percent->isChecked() ? QStringLiteral("%") : QString()));
  };
  save(QStringLiteral("width"), chkSpecifyWidth_, txtWidth_, optWidthPercent_);
  save(QStringLiteral("height"), chkSpecifyHeight_, txtHeight_, optHeightPercent_);
}

// Disabling leaves the text and the unit in place, so ticking the box again brings them back.
void frmHTMLTableCellProperties::EnableWidth(bool on) {
  txtWidth_->setEnabled(on);
  optWidthPixels_->setEnabled(on);
  optWidthPercent_->setEnabled(on);
}

void frmHTMLTableCellProperties::EnableHeight(bool on) {
  txtHeight_->setEnabled(on);
  optHeightPixels_->setEnabled(on);
  optHeightPercent_->setEnabled(on);
}

void frmHTMLTableCellProperties::EnablePicture(bool on) {
  txtPicturePath_->setEnabled(on);
  cmdBrowse_->setEnabled(on);
}

void frmHTMLTableCellProperties::browse() {
  GCMNCTRL::FileDialogSettings settings;
  settings.Flags = 2101252;
  settings.FilterIndex = 1;
  settings.Filter = QStringLiteral(
      "GIF and JPG files (*.gif;*.jpg;*.jpeg;*.jff;*.jtf;*.png)|*.gif;*.jpg;*.jpeg;*.jff;*.jtf;*.png|"
      "Bitmap files (*.bmp)|*.bmp|Tiff files (*.tif;*.tiff)|*.tif;*.tiff|Windows Metafiles (*.wmf)|*.wmf|"
      "SUN Raster files (*.ras)|*.ras|PCX files (*.pcx)|*.pcx");
  // FileName works in both directions: it gives the dialog its starting folder and afterwards
  // holds the chosen file. It starts in the resources folder because savePicture accepts files
  // from there.
  settings.FileName = TOV::installation().ResourcesPath;
  // Cancelling leaves the path as it was. A chosen file is not checked here but in savePicture.
  if (GCMNCTRL::gfuncShowFileDialog(this, settings, QString()))
    txtPicturePath_->setText(QDir::toNativeSeparators(settings.FileName));
}

// Records the value in values_ as well as in the document, so that saveNumber later falls back to
// what was last applied and not to what was first loaded. Names must be passed in lower case to
// match the keys. An empty value means removal, and without an editor only values_ changes.
void frmHTMLTableCellProperties::write(const QString& name, const QString& v) {
  values_.insert(name, v);
  if (!htmlEditor_) return;
  if (v.isEmpty())
    htmlEditor_->removeElementAttribute(element_, name);
  else
    htmlEditor_->setElementAttribute(element_, name, v);
}

// Accepts numbers from the given minimum up, 0 for spacing and border, 1 for spans. Anything else
// is replaced in the box by the element's own value: with cellpadding "4", typing "abc" brings
// back 4. Emptying the box does the same, so it does not remove the attribute.
void frmHTMLTableCellProperties::saveNumber(QLineEdit* box, const QString& name, int minimum) {
  const auto n = wholeNumber(box->text());
  if (n && *n >= minimum) {
    write(name, box->text().trimmed());
    return;
  }
  QString own = value(name);
  // A span without an attribute returns to 1, the same value that loading shows for it.
  if (own.isEmpty() && minimum == 1) own = QStringLiteral("1");
  box->setText(own);
}

void frmHTMLTableCellProperties::saveColor(QComboBox* list, const QString& name) {
  // Writes the name of the colour, such as "Red", and not its number. "Automatic" removes the
  // attribute.
  write(name, list->currentIndex() > 0 ? list->currentText() : QString());
}

// The picture must be a file of the installation's resources folder: the saved document names
// it as "resources\...", which every installation and the web viewer serve. Another path is
// refused with a message, and nothing of the picture is written.
bool frmHTMLTableCellProperties::savePicture() {
  // Without the tick the attribute is removed and the typed path is not examined.
  if (!chkUseBackgroundPicture_->isChecked()) {
    write(QStringLiteral("background"), {});
    return true;
  }
  const QString typed = txtPicturePath_->text().trimmed();
  const QUrl asUrl(typed);
  // A file URL and a native path end up in the same form with forward slashes. cleanPath also
  // resolves ".." parts, so the comparison with the folder sees where the path really leads.
  const QString path = QDir::cleanPath(asUrl.isLocalFile() ? asUrl.toLocalFile() : QDir::fromNativeSeparators(typed));
  const QString folder = QDir::cleanPath(TOV::installation().ResourcesPath);
  // With the folder "/app/res", "/app/res/img/a.png" gives "img/a.png", while "/app/a.png" gives
  // "../a.png" and is refused.
  const QString relative = QDir(folder).relativeFilePath(path);
  // The path must be absolute because relativeFilePath returns a relative one unchanged, and
  // isFile would then look in the working directory. This also refuses an empty box.
  const bool inside = !folder.isEmpty() && QFileInfo(path).isAbsolute() && !relative.startsWith(QLatin1String(".."))
                      && QFileInfo(path).isFile();
  if (!inside) {
    GFUNC::gfuncMessageBox(gfuncGetText(kPictureOutsideResources).arg(typed), GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
  // The live document gets the URL of the resources folder with the relative path behind it, so
  // the editor can load the picture.
  write(QStringLiteral("background"), editors::resourcesUrl(folder) + relative);
  return true;
}

// Writes field by field into the document, and nothing is taken back on failure. Unusable numbers
// do not fail the save; only savePicture can return false. It runs last, so a refused picture does
// not keep the other properties from being written.
bool frmHTMLTableCellProperties::mbfuncSaveProperties() {
  if (isTable_) {
    saveNumber(txtCellPadding_, QStringLiteral("cellpadding"), 0);
    saveNumber(txtCellSpacing_, QStringLiteral("cellspacing"), 0);
    mprocSaveAlignment(cboAlignment_);
    mprocSaveFloat();
    mprocSaveDimensions();
    saveNumber(txtBorderSize_, QStringLiteral("border"), 0);
  } else {
    saveNumber(txtColsSpanned_, QStringLiteral("colspan"), 1);
    saveNumber(txtRowsSpanned_, QStringLiteral("rowspan"), 1);
    // The attribute gets its own name as value, because write() would take an empty value as
    // removal.
    write(QStringLiteral("nowrap"), chkNoWrap_->isChecked() ? QStringLiteral("nowrap") : QString());
    mprocSaveAlignment(cboHorzAlign_);
    mprocSaveVertAlignment();
    mprocSaveDimensions();
  }
  // The colours exist for tables and cells alike, so they are saved outside the branches.
  saveColor(cboBorderColor_, QStringLiteral("bordercolor"));
  saveColor(cboLightBorder_, QStringLiteral("bordercolorlight"));
  saveColor(cboDarkBorder_, QStringLiteral("bordercolordark"));
  saveColor(cboBackgroundColor_, QStringLiteral("bgcolor"));
  return isTable_ ? savePicture() : true;
}
