// The registrations journey: the administrator makes a registration folder, its data structure
// and its registration form where a user looks for them, designs the form in the form designer,
// gives the data structure its fields, approves it, and the registrations module then lists the
// folder with its views.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>
#include <QTreeWidget>

#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"

namespace {

using namespace journey;

const QStringList kIncidents{QStringLiteral("Registrations"), QStringLiteral("Incidents")};

// A new document of the folder made with the tool, named in its window and saved; what the
// window told.
QStringList newDocument(frmMain* w, const QString& tool, const QString& name) {
  return inWindow([&] { clickTool(w, tool); }, {{QStringLiteral("txtName"), name}});
}

QVariant documentColumn(const Installation& inst, const char* column, const QString& name) {
  return inst.scalar(QStringLiteral("SELECT %1 FROM TOVDocument WHERE Name = ?").arg(QLatin1String(column)), {name});
}

TEST(Journey, registrations) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  inst.addUser(QStringLiteral("arne"), QStringLiteral("Arne Berg"), QStringLiteral("arne"));
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // The users read the registrations: the Users group's Access rights..., from its context menu.
  QTreeWidgetItem* users = openNode(w, 26, {QStringLiteral("Users")});
  ASSERT_NE(users, nullptr);
  whenModal(QStringLiteral("frmRights"), [](QWidget* rights) {
    auto* tree = qobject_cast<QTreeWidget*>(child(rights, QStringLiteral("tvwRights")));
    QTreeWidgetItem* module = tree ? findItem(tree, QStringLiteral("Registrations")) : nullptr;
    EXPECT_NE(module, nullptr);
    setLevel(rights, module, 1);
    clickButton(rights, QStringLiteral("cmdClose"));
  });
  contextTool(users->treeWidget()->viewport(), users->treeWidget()->visualItemRect(users).center(), QStringLiteral("Permissions"));
  forgetModals();
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT r.RightsType FROM TOVUserRights r JOIN TOVUserGroupFolder g ON g.SeqNumber = r.Folder "
                                       "WHERE g.Name = 'Users' AND r.ModuleNo = 60 AND r.ObjectNo = 0"))
                .toInt(),
            1);

  // The folder, below Registrations among the drafts.
  ASSERT_NE(newFolder(w, 17, {QStringLiteral("Registrations")}, QStringLiteral("Incidents"),
                      QStringLiteral("NewRegistrationFolder")),
            nullptr);
  const int folder = inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Name = 'Incidents'")).toInt();
  ASSERT_GT(folder, 0);

  // Its commands where the user looks for them: on the folder among the drafts, and on the
  // folder in the registrations module. A document folder offers neither.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewForm")));
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("NewForm")));
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewDataStructure")));
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("NewForm")));

  // The data structure and the form, each made in its window.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_TRUE(newDocument(w, QStringLiteral("NewDataStructure"), QStringLiteral("Incident data")).isEmpty());
  EXPECT_EQ(documentColumn(inst, "DocumentType", QStringLiteral("Incident data")).toInt(), 2);
  EXPECT_EQ(documentColumn(inst, "Folder", QStringLiteral("Incident data")).toInt(), folder);
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  EXPECT_TRUE(newDocument(w, QStringLiteral("NewForm"), QStringLiteral("Incident report")).isEmpty());
  EXPECT_EQ(documentColumn(inst, "DocumentType", QStringLiteral("Incident report")).toInt(), 1);
  EXPECT_EQ(documentColumn(inst, "Folder", QStringLiteral("Incident report")).toInt(), folder);
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  EXPECT_GT(findRow(list(w), QStringLiteral("Incident report")), 0);
  EXPECT_GT(findRow(list(w), QStringLiteral("Incident data")), 0);
  screenshot(w, QStringLiteral("registrations-folder"));

  // The fields of the registrations, each made in the folder of its type; a caption with quotes
  // and markup is kept as typed and shown as text.
  const QString markup = QStringLiteral("Injured \"people\" <b>count</b>");
  const struct {
    const char* folder;
    const char* tool;
    const char* name;
  } fields[] = {{"String", "NewStringField", "Summary"},
                {"Integer", "NewIntField", "Injured"},
                {"Date", "NewDateField", "OccurredOn"},
                {"Boolean", "NewBooleanField", "Reported"},
                {"String", "NewStringField", "Evidence"}};
  for (const auto& f : fields) {
    ASSERT_NE(openNode(w, 70, {QString::fromLatin1(f.folder)}), nullptr);
    const QString name = QString::fromLatin1(f.name);
    EXPECT_TRUE(inWindow([&] { clickTool(w, QString::fromLatin1(f.tool)); },
                         {{QStringLiteral("txtName"), name},
                          {QStringLiteral("txtCaption"), name == u"Injured" ? markup : name + QStringLiteral(" caption")}},
                         [&](QWidget* window) {
                           // The evidence is a file the filer attaches.
                           if (name == u"Evidence") check(window, QStringLiteral("txtFileUpload"), true);
                         })
                    .isEmpty());
  }
  EXPECT_TRUE(inst.scalar(QStringLiteral("SELECT FileUpload FROM TOVField WHERE Name = 'Evidence'")).toBool());

  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT Caption FROM TOVField WHERE Name = 'Injured'")).toString(), markup);

  // The data structure gets them.
  for (const auto& f : fields) {
    ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
    clickRow(list(w), findRow(list(w), QStringLiteral("Incident data")));
    whenModal(QStringLiteral("frmRelations"), [&](QWidget* d) { relate(d, QString::fromLatin1(f.name)); });
    clickTool(w, QStringLiteral("DataStructure"));
    forgetModals();
  }
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationField")).toInt(), 5);

  // The form designer, from the form's Form command, on a new form file. The company's logo is a
  // picture on the user's disk.
  QTemporaryDir pictures;
  const QString logo = QDir(pictures.path()).filePath(QStringLiteral("logo.png"));
  {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(QColor(0x1f, 0x4e, 0x79));
    ASSERT_TRUE(image.save(logo));
  }
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  clickRow(list(w), findRow(list(w), QStringLiteral("Incident report")));
  bool designed = false;
  whenModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* editor) {
    designed = true;
    EXPECT_TRUE(toolAvailable(editor, QStringLiteral("InsertField")));
    EXPECT_TRUE(toolAvailable(editor, QStringLiteral("Check")));
    // Each field of the data structure inserted from the insert-field dialog; what it told.
    const auto insert = [&](const QString& name) {
      QStringList told;
      whenModal(QStringLiteral("frmPickList"), [&](QWidget* picker) {
        auto* offered = picker->findChild<grid::ObjectGrid*>(QStringLiteral("lvwPicklist"));
        const int row = offered ? findRow(offered, name) : 0;
        EXPECT_GT(row, 0) << name.toStdString();
        if (row > 0) clickRow(offered, row);
        MessageBoxes yes(QStringLiteral("Yes"));
        clickButton(picker, QStringLiteral("cmdAdd"));
        told = yes.texts;
        clickButton(picker, QStringLiteral("cmdClose"));
      });
      clickTool(editor, QStringLiteral("InsertField"));
      forgetModals();
      return told;
    };
    editors::HtmlSurface* page = readySurface(editor);
    if (!page) {
      editor->close();
      return;
    }
    // A heading line, the company's logo below it and a link to the incident rules.
    clickIntoPage(page);
    QTest::keyClicks(page->view()->focusProxy(), QStringLiteral("Incident report"));
    QTest::keyClick(page->view()->focusProxy(), Qt::Key_Return);
    whenModal(QStringLiteral("commondialog"), [&](QWidget* d) {
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      click(name);
      QTest::keyClicks(name, logo);
      QTest::keyClick(name, Qt::Key_Return);
    });
    clickTool(editor, QStringLiteral("InsertPicture"));
    forgetModals();
    waitFor([&] { return page->bodyHtml().contains(QStringLiteral("<img")); }, 5s);
    QTest::keyClick(page->view()->focusProxy(), Qt::Key_End);
    QTest::keyClick(page->view()->focusProxy(), Qt::Key_Return);
    whenModal(QStringLiteral("frmSurfaceLink"), [](QWidget* d) {
      type(d, QStringLiteral("txtAddress"), QStringLiteral("https://intranet.example.org/incident-rules"));
      type(d, QStringLiteral("txtText"), QStringLiteral("Incident rules"));
      clickButton(d, QStringLiteral("cmdOk"));
    });
    clickTool(editor, QStringLiteral("Hyperlink"));
    forgetModals();
    QTest::keyClick(page->view()->focusProxy(), Qt::Key_End);
    QTest::keyClick(page->view()->focusProxy(), Qt::Key_Return);
    // A table lays the form out (Table > Insert table, its size as offered); the fields go in.
    whenModal(QStringLiteral("frmInsertTableDlg"), [](QWidget* d) { clickButton(d, QStringLiteral("cmdOk")); });
    clickTool(editor, QStringLiteral("InsertTable"));
    forgetModals();
    for (const auto& f : fields) insert(QString::fromLatin1(f.name));
    // A second Summary is refused: a form holds a field once.
    const QStringList twice = insert(QStringLiteral("Summary"));
    EXPECT_TRUE(twice.join(u'|').contains(QStringLiteral("already contains the field 'Summary'"))) << twice.join(u'|').toStdString();
    screenshot(editor, QStringLiteral("registrations-designer"));
    clickTool(editor, QStringLiteral("Check"));
    screenshot(editor, QStringLiteral("registrations-check"));
    EXPECT_TRUE(page->bodyHtml().contains(QStringLiteral("<table")));
    clickTool(editor, QStringLiteral("Save"));
    // The page may settle after the save; asked then, the user saves again.
    MessageBoxes yes(QStringLiteral("Yes"));
    clickTool(editor, QStringLiteral("Exit"));
  });
  clickTool(w, QStringLiteral("Form"));
  forgetModals();
  EXPECT_TRUE(designed);
  const QString formFile = documentColumn(inst, "DocumentFile", QStringLiteral("Incident report")).toString();
  EXPECT_FALSE(formFile.isEmpty());

  // Its workflow: jdoe reports, arne reviews; the steps' mail texts written in the HTML editor.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  clickRow(list(w), findRow(list(w), QStringLiteral("Incident report")));
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    whenModal(QStringLiteral("frmWorkflow"), [&](QWidget* workflow) {
      for (const auto& [step, user] : {std::pair{QStringLiteral("Report"), QStringLiteral("Jane Doe")},
                                       std::pair{QStringLiteral("Review"), QStringLiteral("Arne Berg")}}) {
        clickButton(workflow, QStringLiteral("cmdNew"));
        type(workflow, QStringLiteral("txtName"), step);
        clickButton(workflow, QStringLiteral("cmdSave"));
        whenModal(QStringLiteral("frmRelations"), [&](QWidget* d) { relate(d, user); });
        clickButton(workflow, QStringLiteral("cmdUsers"));
      }
      // A step's mail text written in the HTML editor that its button opens.
      const auto writeText = [&](const QString& step, const char* button, const QString& words) {
        auto* steps = workflow->findChild<grid::ObjectGrid*>(QStringLiteral("lvwSteps"));
        if (const int row = steps ? findRow(steps, step) : 0) clickRow(steps, row);
        whenModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* editor) {
          editors::HtmlSurface* page = readySurface(editor);
          if (!page) {
            editor->close();
            return;
          }
          clickIntoPage(page);
          QTest::keyClicks(page->view()->focusProxy(), words);
          QTest::qWait(500);
          clickTool(editor, QStringLiteral("Save"));
          MessageBoxes yes(QStringLiteral("Yes"));
          clickTool(editor, QStringLiteral("Exit"));
        });
        clickButton(workflow, QLatin1String(button));
        forgetModals();
      };
      // The first step's registration text goes to the reviewers when a report is filed; the
      // last step's to the filer when it is closed.
      writeText(QStringLiteral("Report"), "cmdRegistrationText", QStringLiteral("A new incident was reported."));
      writeText(QStringLiteral("Review"), "cmdRegistrationText", QStringLiteral("The incident is reviewed."));
      screenshot(workflow, QStringLiteral("registrations-steps"));
      clickButton(workflow, QStringLiteral("cmdClose"));
    });
    clickTool(w, QStringLiteral("Workflow"));
    forgetModals();
  }
  const QVariant form = documentColumn(inst, "SeqNumber", QStringLiteral("Incident report"));
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVWorkflowStep WHERE Document = ?"), {form}).toInt(), 2);
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVWorkflowStepUser WHERE WorkflowStep IN "
                                       "(SELECT SeqNumber FROM TOVWorkflowStep WHERE Document = ?)"), {form}).toInt(), 2);
  for (const auto& [step, words] : {std::pair{1, QStringLiteral("A new incident was reported.")},
                                    std::pair{2, QStringLiteral("The incident is reviewed.")}})
    EXPECT_TRUE(inst.scalar(QStringLiteral("SELECT ApproveText FROM TOVWorkflowStep WHERE Document = ? AND Step = ?"), {form, step})
                    .toString()
                    .contains(words))
        << step;

  // The form opens again in the designer as it was saved, and shows itself as each step sees it.
  ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
  clickRow(list(w), findRow(list(w), QStringLiteral("Incident report")));
  bool previewed = false;
  whenModal(QStringLiteral("frmHTMLEditor"), [&](QWidget* editor) {
    editors::HtmlSurface* page = readySurface(editor);
    if (!page) {
      editor->close();
      return;
    }
    for (const auto& f : fields) EXPECT_TRUE(page->bodyHtml().contains(QString::fromLatin1(f.name))) << f.name;
    EXPECT_TRUE(page->bodyHtml().contains(QStringLiteral("&lt;b&gt;count&lt;/b&gt;"))) << page->bodyHtml().toStdString();
    // The picture, copied beside the documents, and the link are there.
    const QString stored = page->bodyHtml();
    EXPECT_TRUE(stored.contains(QStringLiteral("<img"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(pictures.path())) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("href=\"https://intranet.example.org/incident-rules\""))) << stored.toStdString();
    // The Summary field's properties, now that the steps exist: a description the filer sees as
    // its tip, in the step it was put in; then the cell that holds the fields gets a yellow
    // background from Table > Cell properties. Saved.
    bool described = false, coloured = false;
    if (clickElement(page, QStringLiteral("Summary"))) {
      whenModal(QStringLiteral("frmHTMLElementProperties"), [&](QWidget* d) {
        described = true;
        EXPECT_EQ(child(d, QStringLiteral("cboStep"))->property("currentText").toString(), QStringLiteral("1 - Report"));
        type(d, QStringLiteral("txtDescription"), QStringLiteral("What happened, in a line"));
        screenshot(d, QStringLiteral("registrations-element"));
        clickButton(d, QStringLiteral("cmdOK"));
      });
      clickTool(editor, QStringLiteral("HTMLProperties"));
      forgetModals();
      whenModal(QStringLiteral("frmHTMLTableCellProperties"), [&](QWidget* d) {
        coloured = true;
        choose(d, QStringLiteral("cboBackgroundColor"), QStringLiteral("Yellow"));
        clickButton(d, QStringLiteral("cmdOK"));
      });
      clickTool(editor, QStringLiteral("CellProperties"));
      forgetModals();
    }
    EXPECT_TRUE(described);
    EXPECT_TRUE(coloured);
    clickTool(editor, QStringLiteral("Save"));
    // The preview tab, then the step chosen on its band.
    auto* tabs = editor->findChild<QTabWidget*>(QStringLiteral("tabEditor"));
    if (tabs) click(tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
    clickInPopup(editor, QStringLiteral("PreviewStep"), QStringLiteral("2 - Review"));
    previewed = waitFor([&] { return child(editor, QStringLiteral("htmlPreview"))->isVisible(); }, 10s);
    QTest::qWait(1000);
    screenshot(editor, QStringLiteral("registrations-preview"));
    MessageBoxes boxes(QStringLiteral("No"));
    clickTool(editor, QStringLiteral("Exit"));
  });
  clickTool(w, QStringLiteral("Form"));
  forgetModals();
  EXPECT_TRUE(previewed);
  {
    // The form file as stored: the field's description and step, the cell's colour.
    QFile file(QDir(inst.prefix()).filePath(QStringLiteral("data/Standard/documents/") + formFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString stored = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(stored.contains(QStringLiteral("title=\"What happened, in a line\""))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("bgcolor=\"Yellow\""))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("step=\"0\""))) << stored.toStdString();
  }

  // The data structure and the form approved; the registrations module then lists the folder.
  for (const char* name : {"Incident data", "Incident report"}) {
    ASSERT_NE(openNode(w, 17, kIncidents), nullptr);
    clickRow(list(w), findRow(list(w), QString::fromLatin1(name)));
    MessageBoxes boxes(QStringLiteral("Yes"));
    approveSelected(w, QStringLiteral("Admin"));
    EXPECT_EQ(documentColumn(inst, "Stage", QString::fromLatin1(name)).toInt(), 2) << name << boxes.texts.join(u'|').toStdString();
  }
  // Its data table, named after the folder and the structure.
  const QVariant structure = inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Name = 'Incident data' AND Stage = 2"));
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder).arg(structure.toInt());
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toInt(), 1)
      << table.toStdString();
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  screenshot(w, QStringLiteral("registrations-list"));

  // View > Define views...: the folder's views, the first moved down. A registration folder's
  // views are shared by everyone and edited in place: Restore defaults keeps them as they are.
  const auto captions = [](grid::ObjectGrid* views) {
    QStringList shown;
    for (int row = 1; row <= views->rowCount(); ++row) shown << views->viewIndexOfRow(row).data().toString();
    return shown;
  };
  QStringList listed, moved, restored;
  whenModal(QStringLiteral("frmDefineViews"), [&](QWidget* dialog) {
    auto* views = qobject_cast<grid::ObjectGrid*>(child(dialog, QStringLiteral("lvwViews")));
    if (!views) return;
    listed = captions(views);
    if (listed.isEmpty()) return;
    clickRow(views, 1);
    clickButton(dialog, QStringLiteral("cmdMoveDown"));
    moved = captions(views);
    screenshot(dialog, QStringLiteral("registrations-views"));
    {
      MessageBoxes yes(QStringLiteral("Yes"));
      clickButton(dialog, QStringLiteral("cmdReset"));
    }
    restored = captions(views);
    clickRow(views, 2);
    clickButton(dialog, QStringLiteral("cmdMoveUp"));
    clickButton(dialog, QStringLiteral("cmdClose"));
  });
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  clickTool(w, QStringLiteral("DefineViews"));
  forgetModals();
  ASSERT_GT(listed.size(), 1);
  EXPECT_EQ(moved, (QStringList{listed[1], listed[0]} + listed.mid(2)));
  EXPECT_EQ(restored, moved);

  // The list to a workbook: the user is told where it is, and it goes to the program that opens
  // workbooks (here the list of what was handed over stands in for the desktop's).
  {
    QList<QUrl> handed;
    desktoptest::captureOpenedUrls(handed);
    ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
    MessageBoxes ok(QStringLiteral("Ok"));
    clickTool(w, QStringLiteral("ExportToExcel"));
    desktoptest::stopOpeningUrls();
    ASSERT_EQ(handed.size(), 1);
    const QString workbook = handed.first().toLocalFile();
    EXPECT_TRUE(QFileInfo(workbook).size() > 0);
    EXPECT_TRUE(ok.texts.join(u'|').contains(QDir::toNativeSeparators(workbook))) << ok.texts.join(u'|').toStdString();
    QFile::remove(workbook);
  }

  // Registration > Export registration folder..., into a directory chosen in the path chooser.
  QTemporaryDir exports;
  ASSERT_TRUE(exports.isValid());
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  QStringList told;
  whenModal(QStringLiteral("frmSelectFilePath"), [&](QWidget* chooser) {
    auto* tree = chooser->findChild<QTreeWidget*>(QStringLiteral("directory"));
    // From the root down, a directory clicked at a time.
    QString at = QDir::rootPath();
    clickNode(tree, tree->topLevelItem(0));
    waitFor([&] { return child(chooser, QStringLiteral("lblPath"))->property("text").toString() == at; }, 5s);
    QStringList parts = QDir::cleanPath(exports.path()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
      QTreeWidgetItem* item = nullptr;
      waitFor([&] {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
          if ((*it)->text(0) == part) item = *it;
        return item != nullptr;
      }, 5s);
      if (!item) {
        ADD_FAILURE() << "the path chooser offers no " << part.toStdString() << " in " << at.toStdString();
        break;
      }
      clickNode(tree, item);
      at = QDir(at).filePath(part);
      waitFor([&] { return child(chooser, QStringLiteral("lblPath"))->property("text").toString() == at; }, 5s);
    }
    clickButton(chooser, QStringLiteral("cmdOK"));
  });
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    clickTool(w, QStringLiteral("ExportReg"));
    told = boxes.texts;
  }
  forgetModals();
  const QString exported = QDir(exports.path()).filePath(QStringLiteral("Incidents.xpo"));
  EXPECT_TRUE(QFileInfo::exists(exported));
  EXPECT_TRUE(told.join(u'|').contains(exported)) << told.join(u'|').toStdString();

  // Registration > Import registration folder... on the registrations among the drafts, from the
  // file chosen: the folder comes back as a new folder of theirs, its fields those the database
  // has already. The first try is refused: the registrations hold an Incidents already; once that
  // one is renamed, the import makes the folder again.
  const auto importFile = [&](const QString& picture) {
    QStringList answer;
    whenModal(QStringLiteral("cdlFile"), [&](QWidget* d) {
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      click(name);
      QTest::keyClicks(name, exported);
      QTest::keyClick(name, Qt::Key_Return);
    });
    whenModal(QStringLiteral("frmImportRegistrationFolder"), [&](QWidget* d) {
      QTest::qWait(500);
      if (!picture.isEmpty()) screenshot(d, picture);
      MessageBoxes boxes(QStringLiteral("Ok"));
      clickButton(d, QStringLiteral("cmdImport"));
      answer = boxes.texts;
      if (d->isVisible()) clickButton(d, QStringLiteral("cmdClose"));
    });
    EXPECT_NE(openNode(w, 17, {QStringLiteral("Registrations")}), nullptr);
    clickTool(w, QStringLiteral("ImportReg"));
    forgetModals();
    return answer;
  };
  EXPECT_EQ(importFile(QString()), QStringList{QStringLiteral("A Folder by that name already exists")});
  EXPECT_TRUE(rename(w, openNode(w, 17, kIncidents), QStringLiteral("Incidents 2026")).isEmpty());
  EXPECT_EQ(importFile(QStringLiteral("registrations-export")),
            QStringList{QStringLiteral("Registration folder imported successfully")});
  const QVariant copy =
      inst.scalar(QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Name = 'Incidents' AND SeqNumber <> ?"), {folder});
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Folder = ?"), {copy}).toInt(), 2);
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name = 'Summary'")).toInt(), 1);

  // jdoe, a reader of the registrations, finds the folder in the registrations module with its
  // views, and is offered none of the administrator's tools there.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 60, {QStringLiteral("Incidents")}), nullptr);
  for (const char* tool : {"NewForm", "NewDataStructure", "NewRegistrationFolder", "Delete"})
    EXPECT_FALSE(toolAvailable(w, QLatin1String(tool))) << tool;
  screenshot(w, QStringLiteral("registrations-reader"));
}

}  // namespace
