// The fixture of the form designer's tests on a new installation, logged on as the
// administrator: a registration folder with a draft form and a draft data structure, the fields
// and workflow steps a test adds, and the form's document object.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/ado/connection.h"

namespace designertest {

// The HTML of the view's page once it holds `marker` (the last one read when it never does).
inline QString pageHtml(QWebEngineView* view, const QString& marker) {
  auto html = std::make_shared<QString>();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        auto done = std::make_shared<bool>(false);
        view->page()->toHtml([html, done](const QString& h) {
          *html = h;
          *done = true;
        });
        QTest::qWaitFor([&] { return *done; }, 5000);
        return html->contains(marker);
      },
      20000));
  return *html;
}

// Opens the band of steps of the Preview tab as a person does and clicks the item of that step
// ("All steps" is 0).
inline void chooseStep(frmHTMLEditor& editor, int step) {
  CommandBar::Band* band = editor.commandBar()->band(QStringLiteral("PreviewStep"));
  ASSERT_TRUE(band && band->menu);
  band->menu->popup(editor.mapToGlobal(QPoint(200, 100)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return band->menu->isVisible(); }, 5000));
  QAction* item = editor.commandBar()->tool(QStringLiteral("PreviewStep%1").arg(step));
  ASSERT_TRUE(item && band->menu->actions().contains(item)) << step;
  QTest::mouseClick(band->menu, Qt::LeftButton, {}, band->menu->actionGeometry(item).center());
  QTest::qWait(50);
}

inline ado::Connection data() { return ado::Connection(TOV::logOn().ConnectionString); }

inline int insert(const QString& sql, const QVariantList& values) {
  ado::Params p;
  for (const QVariant& v : values) p.add(v);
  return data().ExecuteScalar(sql + QStringLiteral(" RETURNING SeqNumber"), p).toInt();
}

// One field definition; the columns not named are the table's defaults.
struct Def {
  const char* name;
  int type;
  const char* caption = nullptr;
  int height = 1;
  bool array = false;
  int parent = 0, index = 1;
};

class DesignerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    const QDateTime now = QDateTime::currentDateTime();
    folder_ = insert(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer, Created, "
                                    "CreatedBy, Modified, ModifiedBy) VALUES (2, 'Incidents', 1, 1, 1, ?, 'Admin', ?, 'Admin')"),
                     {now, now});
    const auto document = [&](int type, const char* id) {
      const int d = insert(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, "
                                          "DocumentType, Master, Modified, ModifiedBy, Created, CreatedBy) "
                                          "VALUES (?, ?, ?, 1, 1, 1, 0, ?, 0, ?, 'Admin', ?, 'Admin')"),
                           {folder_, QString::fromLatin1(id), QString::fromLatin1(id), type, now, now});
      data().Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d, d});
      return d;
    };
    form_ = document(1, "Incident form");
    structure_ = document(2, "Incident data");
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  int addField(const Def& d) {
    const QDateTime now = QDateTime::currentDateTime();
    const int f = insert(QStringLiteral("INSERT INTO TOVField (Folder, Id, Name, Caption, FieldType, Enabled, DisplayWidth, "
                                        "DisplayHeight, TOVValues, Array, ArrayIndex, ArrayLength, AlignInRows, Parent, "
                                        "Modified, Created, ModifiedBy, CreatedBy) "
                                        "VALUES (?, ?, ?, ?, ?, 1, 20, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Admin', 'Admin')"),
                         {d.type, QString::fromLatin1(d.name), QString::fromLatin1(d.name),
                          d.caption ? QVariant(QString::fromLatin1(d.caption)) : QVariant(), d.type, d.height,
                          d.type == 5 ? QVariant(QStringLiteral("Low,High")) : QVariant(), d.array, d.index,
                          d.array ? QVariant(3) : QVariant(), d.array, d.parent ? QVariant(d.parent) : QVariant(), now, now});
    if (d.index == 1)
      data().Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, "
                                    "Position) VALUES (?, ?, 1, 0, 100, ?)"),
                     {structure_, f, f});
    return f;
  }
  void addSteps(int count) {
    for (int n = 1; n <= count; ++n)
      insert(QStringLiteral("INSERT INTO TOVWorkflowStep (Document, Name, Description, Step, Appearance, ShowClosed, ShowAll) "
                            "VALUES (?, ?, '', ?, 0, 0, 0)"),
             {form_, QStringLiteral("Step %1").arg(n), n});
  }
  // The form's workflow made anew with that many steps.
  void setSteps(int count) {
    data().Execute(QStringLiteral("DELETE FROM TOVWorkflowStep WHERE Document = ?"), {form_});
    addSteps(count);
  }
    QObject* form() {
    if (formObject_.isNothing()) {
      // The drafts module's entry object gives the document component the log-in values.
      application_ = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
      documents_ = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
      formObject_ = documents_.owned(documents_.call(members::TOVCDocument::Documents::FindObject, {form_}));
    }
    return formObject_.get();
  }
  // The HTML editor on a form file of the database holding `html`, as the designer opens it from
  // the form's document: shown, with the page ready and the file's body in it.
  std::unique_ptr<frmHTMLEditor> openFormEditor(const QString& html, const QString& marker) {
    const QString file = TOV::logOn().DocumentPath + QStringLiteral("/form.htm");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(html.toUtf8());
    f.close();
    auto editor = std::make_unique<frmHTMLEditor>();
    editor->setIsForm(true);
    editor->mprocSetObject(form());
    editor->mprocSetFileName(file);
    editor->resize(1100, 720);
    editor->show();
    editors::HtmlSurface& s = *editor->designSurface();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.isReady() && editor->isInitialized(); }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.isSettled() && s.bodyHtml().contains(marker); }, 30000));
    return editor;
  }

  desktoptest::Installation inst_;
  int folder_ = 0, form_ = 0, structure_ = 0;
  TOV::Obj application_, documents_, formObject_;
};

}  // namespace designertest
