// The registration preview window: header, the filled form, and the copy for the browser.
#include "Source/Main/editors/designer/frmhtmlpreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

// Shows one stored registration inside the form it was submitted with, under a header of labels.
// The first show event does the work once: it reads the header values, checks and reads the form
// file, has the form object fill it, and loads the result into a web page limited to the resources
// and attachments folders. The filled text is also kept in shown_, which a click on the file name
// or icon writes to a temporary folder and opens from there. When the form cannot be made, a
// single line of text takes its place and shown_ stays empty, so the click does nothing. The
// registration, file name and application must therefore be set before the dialog is first shown.
QString text(int n) { return GFUNC::gfuncGetText(n); }

namespace Reg = members::TOVCDataAnalysis::Registration;

// Divides the twip sizes of the constructor into pixels: 120 gives margins of 8, and 10605 by
// 10905 gives a window of 707 by 727.
constexpr int kTwips = 15;

// A form name of more than 45 characters shows its first 42 and "...".
QString shortName(const QString& name) { return name.size() > 45 ? name.left(42) + QStringLiteral("...") : name; }

}  // namespace

frmHTMLPreview::frmHTMLPreview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHTMLPreview"));
  setWindowTitle(text(1039));
  setModal(true);
  GPROC::gprocSetFormIcon(this, 60, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(120 / kTwips, 120 / kTwips, 120 / kTwips, 120 / kTwips);
  frHeader_ = new QFrame(this);
  frHeader_->setObjectName(QStringLiteral("frHeader"));
  frHeader_->setFrameShape(QFrame::NoFrame);
  auto* grid = new QGridLayout(frHeader_);
  grid->setContentsMargins(0, 0, 0, 0);
  // Places a caption or value label in the header grid and returns it. The frame owns the labels,
  // so only those filled later are kept in members.
  const auto label = [&](const QString& name, const QString& caption, int row, int column, bool bold = false) {
    auto* l = new QLabel(caption, frHeader_);
    l->setObjectName(name);
    if (bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    grid->addWidget(l, row, column);
    return l;
  };
  label(QStringLiteral("lblForm"), text(972), 0, 0, true);
  label(QStringLiteral("lblFormId"), text(9), 1, 0);
  lblFormIdValue_ = label(QStringLiteral("lblFormIdValue"), {}, 1, 1);
  label(QStringLiteral("lblFormName"), text(8), 2, 0);
  lblFormNameValue_ = label(QStringLiteral("lblFormNameValue"), {}, 2, 1);
  label(QStringLiteral("lblVersion"), text(213), 3, 0);
  lblFormVersionValue_ = label(QStringLiteral("lblFormVersionValue"), {}, 3, 1);
  label(QStringLiteral("lblRegistration"), text(82), 0, 2, true);
  label(QStringLiteral("lblSubmittedBy"), text(1119), 1, 2);
  lblSubmittedByValue_ = label(QStringLiteral("lblSubmittedByValue"), {}, 1, 3);
  label(QStringLiteral("lblSubmitted"), text(1120), 2, 2);
  lblSubmittedValue_ = label(QStringLiteral("lblSubmittedValue"), {}, 2, 3);
  label(QStringLiteral("lblFile"), text(303), 3, 2);
  auto* file = new QHBoxLayout;
  picPreview_ = new QLabel(frHeader_);
  picPreview_->setObjectName(QStringLiteral("picPreview"));
  picPreview_->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  lblFileValue_ = new QLabel(frHeader_);
  lblFileValue_->setObjectName(QStringLiteral("lblFileValue"));
  lblFileValue_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  // QLabel has no click signal, so both labels send their events through eventFilter, which treats
  // a mouse release as the click.
  for (QLabel* l : {picPreview_, lblFileValue_}) {
    l->setToolTip(text(962));
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    file->addWidget(l);
  }
  file->addStretch(1);
  grid->addLayout(file, 3, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  layout->addWidget(frHeader_);

  // The filled form as it stands: none of its scripts run, nothing is kept, and only files of
  // the resources and attachments folders are fetched.
  gate_ = std::make_unique<editors::detail::FolderGate>();
  // The profile gets a bare pointer to the gate. The gate is a member and so is destroyed after
  // the destructor's body, which has deleted the profile by then.
  profile_ = editors::detail::inertProfile(this, gate_.get());
  page_ = new editors::detail::SurfacePage(profile_, this);
  htmlPreview_ = new QWebEngineView(this);
  htmlPreview_->setObjectName(QStringLiteral("htmlPreview"));
  htmlPreview_->setPage(page_);
  layout->addWidget(htmlPreview_, 1);
  resize(10605 / kTwips, 10905 / kTwips);
  painted_ = false;
}

// The order matters: the view uses the page and the page uses the profile, and Qt WebEngine
// requires a profile to outlive its pages. Automatic child deletion runs in the order of creation,
// which would not guarantee this.
frmHTMLPreview::~frmHTMLPreview() {
  delete htmlPreview_;
  delete page_;
  delete profile_;
}

void frmHTMLPreview::mprocSetRegistration(QObject* o) {
  registration_ = TOV::Obj::borrowed(o);
  // Cleared before the lookup, so that a failed one cannot leave the form of an earlier
  // registration behind. firstPaint reports an empty form_ to the user; here the error is only
  // logged.
  form_ = {};
  if (registration_.isNothing()) return;
  try {
    documentApplication_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationValid"), 21);
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
    form_ = documents.owned(
        documents.call(members::TOVCDocument::Documents::FindObject, {registration_.get(Reg::JXFormSeqNumber)}));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLPreview: ") + e.description());
  }
}

QString frmHTMLPreview::msfuncPreviewFileName() const {
  const QString seq = registration_.isNothing() ? QStringLiteral("0") : com::textOf(registration_.get(Reg::SeqNumber));
  // Backslashes become slashes first, because QFileInfo splits on them only on Windows. Only the
  // last suffix is dropped: "C:\docs\entry.v2.htm" with registration 12 gives "entry.v2-12.htm".
  return QFileInfo(QString(fileName_).replace(u'\\', u'/')).completeBaseName() + u'-' + seq + QStringLiteral(".htm");
}

void frmHTMLPreview::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Hiding and showing the dialog again keeps the first content, even if other values were set in
  // between.
  if (!painted_) firstPaint();
}

void frmHTMLPreview::showLine(const QString& line) {
  // Emptied so that mprocShowInBrowser has nothing to write while a message is shown. The line is
  // escaped below because file names and error texts could contain markup characters.
  shown_.clear();
  page_->expectOwnLoad();
  page_->setHtml(QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>"));
}

void frmHTMLPreview::firstPaint() {
  // Set before the work, so a failed attempt is not repeated at the next show.
  painted_ = true;
  // Each header value on its own: one the registration lacks leaves its label empty.
  const auto value = [this](QLabel* l, QStringView name) {
    try {
      l->setText(com::textOf(registration_.get(name)));
    } catch (const com::Error& e) {
      GFUNC::gprocWriteLog(QStringLiteral("frmHTMLPreview: ") + e.description());
    }
  };
  if (!registration_.isNothing()) {
    value(lblFormIdValue_, Reg::JXFormId.name);
    value(lblFormNameValue_, Reg::JXFormName.name);
    // Shortened after reading: a name of 50 characters shows 42 and the dots, one of exactly 45
    // stays whole.
    lblFormNameValue_->setText(shortName(lblFormNameValue_->text()));
    value(lblFormVersionValue_, Reg::JXFormVersion.name);
    value(lblSubmittedByValue_, Reg::JXSubmittedBy.name);
    value(lblSubmittedValue_, Reg::JXSubmittedDate.name);
  }
  try {
    lblFileValue_->setText(msfuncPreviewFileName());
  } catch (const com::Error& e) {
    showLine(text(4852).replace(u'%', e.description()));
    return;
  }
  QFile file(fileName_);
  // A form is a file of the documents folder: a name that leads elsewhere is not read.
  const QDir documents(TOV::logOn().DocumentPath);
  const QFileInfo named(fileName_);
  // The file's folder must equal the documents folder, so a file in a subfolder is refused too. A
  // backslash left in the name means the platform does not treat it as a separator, and "..\a.htm"
  // would otherwise pass as a plain file name. An empty name skips this test and fails at the open
  // below.
  if (!fileName_.isEmpty() && (named.fileName().contains(u'\\') ||
                               QDir::cleanPath(named.absolutePath()) != QDir::cleanPath(documents.absolutePath()))) {
    showLine(text(4852).replace(u'%', text(4862).replace(u'%', QDir::cleanPath(documents.relativeFilePath(fileName_)))));
    return;
  }
  if (form_.isNothing() || registration_.isNothing()) {
    showLine(text(4852).replace(u'%', text(972) + QStringLiteral(" ") + text(9) + QStringLiteral(" ") +
                                           com::textOf(registration_.isNothing() ? com::Variant()
                                                                                 : registration_.get(Reg::JXFormSeqNumber))));
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    showLine(text(4852).replace(u'%', fileName_ + QStringLiteral(": ") + file.errorString()));
    return;
  }
  const QString html = QString::fromUtf8(file.readAll());
  const QString attachments = TOV::logOn().AttachmentsPath;
  try {
    // Spaces are escaped in a copy of the attachments path, "/my files" becoming "/my%20files",
    // since the gate below needs the real folder name.
    QString filled = com::textOf(com::call(
        form_.get(), members::TOVCDocument::Document::UpdateRegistrationForm,
        {com::fromObject(registration_.get()), html, QString(attachments).replace(u' ', QStringLiteral("%20")),
         std::int16_t(0), std::int32_t(0), dataStructure_, com::fromObject(application_.get())}));
    const QString resources = TOV::installation().ResourcesPath;
    filled.replace(QStringLiteral("resources\\"), editors::resourcesUrl(resources));
    QStringList folders;
    for (const QString& f : {resources, attachments})
      if (!f.isEmpty()) folders << f;
    // The folders are set before the page loads, so that its first requests are already judged by
    // them.
    gate_->setFolders(folders);
    shown_ = filled;
    page_->expectOwnLoad();
    // The closing slash makes relative names resolve inside the first folder; without it, URL
    // rules would drop the folder's last part.
    page_->setHtml(filled, folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first() + u'/'));
  } catch (const com::Error& e) {
    showLine(text(4852).replace(u'%', e.description()));
  }
}

QString frmHTMLPreview::browserFolder() {
  // One folder serves the whole run and outlives each dialog, as the browser may still be reading
  // from it. QTemporaryDir removes it when the static is destroyed. If it could not be made, it is
  // not tried again and callers get an empty path.
  static std::unique_ptr<QTemporaryDir> folder;
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sorvani-preview-XXXXXX"));
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return folder->isValid() ? folder->path() : QString();
}

void frmHTMLPreview::mprocShowInBrowser() {
  const QString folder = browserFolder();
  if (folder.isEmpty() || shown_.isEmpty()) return;
  const QString path = QDir(folder).filePath(msfuncPreviewFileName());
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    GFUNC::gfuncMessageBox(out.errorString(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  out.write(shown_.toUtf8());
  // Closed before the browser is called, so that buffered text has reached the file.
  out.close();
  GPROC::openUrl(QUrl::fromLocalFile(path));
}

bool frmHTMLPreview::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == lblFileValue_ || watched == picPreview_) && event->type() == QEvent::MouseButtonRelease) {
    mprocShowInBrowser();
    // The release is consumed here. The button is not looked at, so a right click opens the
    // browser too.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
