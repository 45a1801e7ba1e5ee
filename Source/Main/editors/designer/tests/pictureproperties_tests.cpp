// The picture properties dialog on a new installation, logged on as the administrator: a form
// in the HTML editor with a 120 x 80 picture of the documents folder that has no size in its
// markup, a border of 1 and an alternative text with a line break. The designer selects the
// picture, runs the editor's properties tool and answers the dialog as a person does; the saved
// form file is what is checked.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/state.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/html/document.h"

using desktoptest::click;
using desktoptest::MessageBoxes;
using desktoptest::onModal;

namespace {

QString picture(const QString& path, int width, int height, Qt::GlobalColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  EXPECT_TRUE(image.save(path));
  return path;
}

class PictureProperties : public designertest::DesignerFolder {
 protected:
  void TearDown() override {
    editor_.reset();
    DesignerFolder::TearDown();
  }
  void open() {
    const QString file = picture(TOV::logOn().DocumentPath + QStringLiteral("/plan.png"), 120, 80, Qt::darkCyan);
    src_ = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    editor_ = openFormEditor(QStringLiteral("<p>Plan: <img id=\"Plan\" src=\"%1\" alt=\"Ground&#13;&#10;floor\" border=\"1\"></p>"
                                            "<p>End</p>")
                                 .arg(src_),
                             QStringLiteral("End"));
  }
  editors::HtmlSurface& s() { return *editor_->designSurface(); }
  // Selects the picture once it is shown, runs the properties tool and hands the dialog to `act`.
  bool dialog(std::function<void(QWidget*)> act) {
    const bool shown = QTest::qWaitFor(
        [&] {
          s().selectElement(QStringLiteral("img"), QStringLiteral("Plan"), 0);
          QTest::qWait(100);
          const editors::HtmlElement e = GPROC::gfuncSelectedHTMLElement(&s());
          return s().isSettled() && e.tagName() == u"IMG" && e.renderedWidth() > 0;
        },
        15000);
    EXPECT_TRUE(shown);
    bool opened = false;
    onModal(QStringLiteral("frmHTMLPictureProperties"), [&](QWidget* d) {
      opened = true;
      act(d);
    });
    editor_->commandBar()->tool(QStringLiteral("HTMLProperties"))->trigger();
    desktoptest::cancelModalHandlers();
    return opened;
  }
  html::Node saved() {
    editor_->mprocSaveDocument();
    QFile f(TOV::logOn().DocumentPath + QStringLiteral("/form.htm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    stored_ = QString::fromUtf8(f.readAll());
    doc_ = html::Document::load(QStringLiteral("<html><body>") + stored_ + QStringLiteral("</body></html>"));
    html::Node found;
    boldElements_ = 0;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      if (n.isElement() && n.getAttribute(QStringLiteral("id")) == u"Plan") found = n;
      if (n.isElement() && n.nodeName().compare(QLatin1String("b"), Qt::CaseInsensitive) == 0) ++boldElements_;
      for (const html::Node& c : n.childNodes()) walk(c);
    };
    walk(doc_->body());
    EXPECT_FALSE(found.isNull()) << stored_.toStdString();
    return found;
  }
  static QLineEdit* box(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(QLatin1String(name)); }
  static QCheckBox* check(QWidget* d, const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); }

  std::unique_ptr<frmHTMLEditor> editor_;
  std::shared_ptr<html::Document> doc_;
  QString stored_, src_;
  int boldElements_ = 0;
};

// The picture opens with the size it is shown at and its cleaned title; Cancel then changes
// nothing, the alternative text with its line break included.
TEST_F(PictureProperties, OpensWithItsSizeAndCancelChangesNothing) {
  open();
  ASSERT_TRUE(dialog([&](QWidget* d) {
    EXPECT_TRUE(check(d, "chkSpecifyWidth")->isChecked());
    EXPECT_TRUE(check(d, "chkSpecifyHeight")->isChecked());
    EXPECT_EQ(box(d, "txtWidth")->text(), QStringLiteral("120"));
    EXPECT_EQ(box(d, "txtHeight")->text(), QStringLiteral("80"));
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("optWidthPixels"))->isChecked());
    EXPECT_TRUE(box(d, "txtWidth")->isEnabled());
    EXPECT_EQ(box(d, "txtTitle")->text(), QStringLiteral("Groundfloor"));
    EXPECT_EQ(box(d, "txtBorderSize")->text(), QStringLiteral("1"));
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("cboAlignment"))->currentIndex(), 0);
    QTest::qWait(100);
    desktoptest::saveScreenshot(d, QStringLiteral("designer-picture-properties"));
    box(d, "txtTitle")->setText(QStringLiteral("Changed"));
    box(d, "txtBorderSize")->setText(QStringLiteral("4"));
    check(d, "chkSpecifyWidth")->setChecked(false);
    click(d, QStringLiteral("cmdCancel"));
  }));
  const html::Node plan = saved();
  EXPECT_TRUE(plan.getAttribute(QStringLiteral("alt")).contains(u'\n')) << stored_.toStdString();
  EXPECT_EQ(plan.getAttribute(QStringLiteral("border")), QStringLiteral("1"));
  EXPECT_FALSE(plan.hasAttribute(QStringLiteral("style")));
}

// Unticking the width removes it and keeps the height; a border of "abc" or "-1" keeps the old
// border; spacing is rounded; the alternative text is written cleaned on OK.
TEST_F(PictureProperties, SizesBorderAndSpacingOnOK) {
  open();
  ASSERT_TRUE(dialog([&](QWidget* d) {
    check(d, "chkSpecifyWidth")->setChecked(false);
    EXPECT_FALSE(box(d, "txtWidth")->isEnabled());
    box(d, "txtBorderSize")->setText(QStringLiteral("abc"));
    box(d, "txtVertSpacing")->setText(QStringLiteral("2.6"));
    d->findChild<QComboBox*>(QStringLiteral("cboAlignment"))->setCurrentIndex(2);
    click(d, QStringLiteral("cmdApply"));
    EXPECT_EQ(box(d, "txtBorderSize")->text(), QStringLiteral("1"));
    box(d, "txtBorderSize")->setText(QStringLiteral("-1"));
    click(d, QStringLiteral("cmdOK"));
  }));
  const html::Node plan = saved();
  const QString style = plan.getAttribute(QStringLiteral("style"));
  EXPECT_TRUE(style.contains(QStringLiteral("height: 80px"))) << style.toStdString();
  EXPECT_FALSE(style.contains(QStringLiteral("width"))) << style.toStdString();
  EXPECT_EQ(plan.getAttribute(QStringLiteral("border")), QStringLiteral("1"));
  EXPECT_EQ(plan.getAttribute(QStringLiteral("vspace")), QStringLiteral("3"));
  EXPECT_EQ(plan.getAttribute(QStringLiteral("align")), QStringLiteral("Right"));
  EXPECT_EQ(plan.getAttribute(QStringLiteral("alt")), QStringLiteral("Groundfloor"));
}

// A path outside the folders the document shows is refused with a message and nothing is
// written; a picture chosen with Browse is copied into the documents folder and named so.
TEST_F(PictureProperties, PicturesComeFromTheDocumentsFolder) {
  open();
  QTemporaryDir elsewhere;
  const QString outside = picture(elsewhere.filePath(QStringLiteral("site map.png")), 30, 20, Qt::red);
  MessageBoxes boxes(QStringLiteral("OK"));
  ASSERT_TRUE(dialog([&](QWidget* d) {
    box(d, "txtPicture")->setText(outside);
    box(d, "txtTitle")->setText(QStringLiteral("Not written"));
    click(d, QStringLiteral("cmdOK"));
    EXPECT_TRUE(d->isVisible());
    onModal(QStringLiteral("commondialog"), [&](QWidget* f) {
      auto* files = qobject_cast<QFileDialog*>(f);
      files->setDirectory(elsewhere.path());
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("site map.png"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return files->selectedFiles() == QStringList{outside}; }, 10000));
      QMetaObject::invokeMethod(files, "accept");
    });
    click(d, QStringLiteral("cmdBrowse"));
    box(d, "txtTitle")->setText(QStringLiteral("Site \"map\" <b>"));
    click(d, QStringLiteral("cmdOK"));
  }));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(outside)) << boxes.texts[0].toStdString();
  const QString copy = QDir(TOV::logOn().DocumentPath).filePath(QStringLiteral("PIC%1sitemap.png").arg(form_));
  ASSERT_TRUE(QFileInfo::exists(copy));
  const html::Node plan = saved();
  EXPECT_EQ(QUrl(plan.getAttribute(QStringLiteral("src"))).toLocalFile(), copy) << stored_.toStdString();
  EXPECT_EQ(plan.getAttribute(QStringLiteral("alt")), QStringLiteral("Site \"map\" <b>"));
  EXPECT_EQ(boldElements_, 0) << stored_.toStdString();
}

}  // namespace
