// The workflow steps editor on a new installation, logged on as the administrator: a
// registration form with four stored steps ("Step 1" to "Step 4", no mail texts), the window
// shown as its opener shows it and driven by clicks and typing; what it stored is read back
// from the database.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/editors/designer/frmworkflow.h"
#include "Source/Main/editors/designer/tests/designerfolder.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"

namespace {

using designertest::data;

// Lists compared as one text, which a failure prints readably.
std::string joined(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }
using desktoptest::click;
using desktoptest::MessageBoxes;

// The step-text window as the workflow editor tells it: every call by name, in order, kept in
// a log that outlives the window.
struct EditorLog {
  QStringList calls;
  QObject* object = nullptr;
};
class RecordingEditor : public QDialog {
  Q_OBJECT
 public:
  RecordingEditor(EditorLog& log, QWidget* parent) : QDialog(parent), log_(log) {}
  Q_INVOKABLE void setIsForm(bool value) { log_.calls << QStringLiteral("IsForm=%1").arg(value); }
  Q_INVOKABLE void setIsText(int value) { log_.calls << QStringLiteral("IsText=%1").arg(value); }
  Q_INVOKABLE void mprocSetObject(QObject* o) {
    log_.calls << QStringLiteral("Object");
    log_.object = o;
  }
  Q_INVOKABLE void mprocSetWorkflowStep(QObject* s) { log_.calls << QStringLiteral("Step=") + com::get(s, u"Name").toString(); }
  int exec() override {
    log_.calls << QStringLiteral("exec");
    return Rejected;
  }

 private:
  EditorLog& log_;
};

class Workflow : public designertest::DesignerFolder {
 protected:
  void SetUp() override {
    DesignerFolder::SetUp();
    setSteps(4);
  }
  void TearDown() override {
    w_.reset();
    DesignerFolder::TearDown();
  }

  // The window on the form, as the main window opens it; `folderType` 2 is a dynamic folder.
  frmWorkflow& open(bool readOnly = false, int folderType = 1) {
    w_.reset();
    folderObject_ = std::make_unique<QObject>();
    folderObject_->setProperty("FolderType", folderType);
    w_ = std::make_unique<frmWorkflow>();
    w_->setReadOnly(readOnly);
    w_->mprocSetObject(form());
    w_->mprocSetFolder(folderObject_.get());
    w_->show();
    w_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    return *w_;
  }
  template <class T = QWidget>
  T* child(const char* name) const {
    T* c = w_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  grid::ObjectGrid* list() const { return w_->lvwSteps(); }
  // The text of an entry's cell (index from 0, column 0 the name, 1 the number).
  QString cell(int index, int column) const { return list()->table()->model()->index(index, column).data().toString(); }
  void select(int index) {
    const QModelIndex row = list()->table()->model()->index(index, 0);
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list()->table()->viewport(), Qt::LeftButton, {}, list()->table()->visualRect(row).center());
  }
  // Types into the name box as a person does: what was there is replaced.
  void typeName(const QString& text) {
    auto* box = child<QLineEdit>("txtName");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    else QTest::keyClicks(box, text);
  }
  // The list as "name=number" per entry, and the stored steps the same way by their number.
  QStringList entries() const {
    QStringList out;
    for (int i = 0; i < list()->rowCount(); ++i) out << cell(i, 0) + u'=' + cell(i, 1);
    return out;
  }
  QStringList stored(const char* column = "Step") const {
    QStringList out;  // flags as 0 and 1
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, %1 FROM TOVWorkflowStep WHERE Document = ? ORDER BY Step, SeqNumber")
                .arg(QLatin1String(column)),
            data(), ado::adOpenStatic, ado::adLockReadOnly, {form_});
    for (; !rs.Eof(); rs.MoveNext())
    {
      const QVariant v = rs.value(QLatin1String(column));
      out << rs.value(QStringLiteral("Name")).toString() + u'=' +
                 (v.typeId() == QMetaType::Bool ? QString::number(v.toInt()) : v.toString());
    }
    return out;
  }
  QStringList names(std::initializer_list<const char*> l) const {
    QStringList out;
    for (const char* s : l) out << QLatin1String(s);
    return out;
  }

  std::unique_ptr<QObject> folderObject_;
  std::unique_ptr<frmWorkflow> w_;
};

TEST_F(Workflow, DeletingAStepNumbersTheOthersAgainAndStoresThem) {
  open();
  select(1);
  click(w_.get(), QStringLiteral("cmdDelete"));
  EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 3=2", "Step 4=3"})));
  EXPECT_EQ(joined(stored()), joined(names({"Step 1=1", "Step 3=2", "Step 4=3"})));
  EXPECT_EQ(list()->currentRow(), 1);
}

// The steps are read off the UI thread: a window shown before they came lists them as they
// come, and New, pressed at once, numbers its step after them.
TEST_F(Workflow, NewPressedWhileTheStepsAreReadComesAfterThem) {
  grid::ListLoader::setWait(0);
  const auto restore = qScopeGuard([] { grid::ListLoader::setWait(-1); });
  open();
  click(w_.get(), QStringLiteral("cmdNew"));
  EXPECT_EQ(child<QLineEdit>("txtStep")->text(), QStringLiteral("5"));
  EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4", "<Name>=5"})));
  EXPECT_EQ(list()->currentRow(), 5);
}

TEST_F(Workflow, MovingAStepUpSwapsTheNumbersAndTheSelectionFollows) {
  open();
  select(2);
  click(w_.get(), QStringLiteral("cmdMoveUp"));
  EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 3=2", "Step 2=3", "Step 4=4"})));
  EXPECT_EQ(joined(stored()), joined(names({"Step 1=1", "Step 3=2", "Step 2=3", "Step 4=4"})));
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("Step 3"));
  EXPECT_EQ(child<QLineEdit>("txtStep")->text(), QStringLiteral("2"));
}

// A name shows in its entry as it is typed, and goes back to the stored one when another step
// is chosen without a save.
TEST_F(Workflow, ANameTypedAndNotSavedGoesBackWhenAnotherStepIsChosen) {
  open();
  select(1);
  typeName(QStringLiteral("Renamed"));
  EXPECT_EQ(cell(1, 0), QStringLiteral("Renamed"));
  EXPECT_EQ(list()->selectedRows(), std::vector<int>{2});
  select(2);
  EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4"})));
  EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("Step 3"));
  EXPECT_EQ(list()->selectedRows(), std::vector<int>{3});
  QTest::keyClick(list()->table(), Qt::Key_Down);
  EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("Step 4"));
  EXPECT_EQ(joined(stored()), joined(names({"Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4"})));
}

// The closed-registrations choice goes into every step, also one that bears the selected
// step's name.
TEST_F(Workflow, TwoStepsOfOneNameBothGetTheClosedRegistrationsSetting) {
  data().Execute(QStringLiteral("UPDATE TOVWorkflowStep SET Name = 'Step 1' WHERE Document = ? AND Step = 3"), {form_});
  open();
  EXPECT_FALSE(child<QCheckBox>("chkShowClosedRegistrations")->isChecked());
  auto* box = child<QCheckBox>("chkShowClosedRegistrations");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  click(w_.get(), QStringLiteral("cmdSave"));
  EXPECT_EQ(joined(stored("ShowClosed")), joined(names({"Step 1=1", "Step 2=1", "Step 1=1", "Step 4=1"})));
}

TEST_F(Workflow, ANewStepIsStoredWithTheTypedNameAndAnEmptyDescriptionAsNoDescription) {
  open();
  click(w_.get(), QStringLiteral("cmdNew"));
  EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("<Name>"));
  EXPECT_EQ(child<QLineEdit>("txtStep")->text(), QStringLiteral("5"));
  typeName(QStringLiteral("Release"));
  click(w_.get(), QStringLiteral("cmdSave"));
  EXPECT_EQ(stored("Description").last(), QStringLiteral("Release=") + GFUNC::gfuncGetText(605));
  EXPECT_EQ(stored().last(), QStringLiteral("Release=5"));
}

// The description takes 255 characters: a paste or a key that would go beyond is refused whole,
// naming the field, and what the box held is what Save stores.
TEST_F(Workflow, ADescriptionOverItsLengthIsRefusedWithAWordAndNothingCut) {
  open();
  select(1);
  auto* box = child<QPlainTextEdit>("txtDescription");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  const QString held = QString(254, u'd');
  QApplication::clipboard()->setText(held);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_E);  // the 255th
  ASSERT_EQ(box->toPlainText(), held + u'e');
  MessageBoxes boxes(QStringLiteral("OK"));
  QApplication::clipboard()->setText(QString(45, u'x'));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1; }));
  EXPECT_EQ(boxes.texts[0], QStringLiteral("'Description' takes at most 255 characters, and the text would have 300. "
                                           "What was typed or pasted was not taken."));
  EXPECT_EQ(box->toPlainText(), held + u'e');
  // Back in the box after the message, a key beyond the length is refused as well.
  w_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_F);
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2; }));
  EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("would have 256"))) << boxes.texts[1].toStdString();
  EXPECT_EQ(box->toPlainText(), held + u'e');
  click(w_.get(), QStringLiteral("cmdSave"));
  EXPECT_EQ(stored("Description")[1], QStringLiteral("Step 2=") + held + u'e');
}

// A save that fails shows the component's error, puts the stored name back and reads the list
// again; a name with markup is a name like any other, kept as typed and shown as text.
TEST_F(Workflow, SaveErrorsAreShownAndTheStoredNameComesBack) {
  const struct {
    const char* what;
    QString name;
    bool goneMeanwhile;
    QString message;  // empty: stored
  } cases[] = {
      {"empty", QString(), false, QString::number(static_cast<std::int32_t>(0x80040000u + 1002)) + QStringLiteral(" Invalid value")},
      {"300 characters", QString(300, u'n'), false, GFUNC::gfuncGetText(64)},
      {"deleted by another user", QStringLiteral("Check"), true, QString::number(static_cast<std::int32_t>(0x80040000u + 1005))},
      {"markup", QStringLiteral("<b>Check</b>"), false, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setSteps(4);
    open();
    select(1);
    if (c.goneMeanwhile)
      data().Execute(QStringLiteral("DELETE FROM TOVWorkflowStep WHERE Document = ? AND Step = 2"), {form_});
    typeName(c.name);
    MessageBoxes boxes(QStringLiteral("OK"));
    click(w_.get(), QStringLiteral("cmdSave"));
    if (c.message.isEmpty()) {
      EXPECT_TRUE(boxes.texts.isEmpty());
      EXPECT_EQ(stored()[1], c.name + QStringLiteral("=2"));
      EXPECT_EQ(cell(1, 0), c.name);
      continue;
    }
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(c.message)) << boxes.texts[0].toStdString();
    if (c.goneMeanwhile) {
      // Read again: the step is gone from the list too, the others stay as stored.
      EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 3=3", "Step 4=4"})));
      continue;
    }
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("Step 2"));
    EXPECT_EQ(w_->focusWidget(), child("txtName"));  // the window's focus, which it gets back once active again
    EXPECT_EQ(child<QLineEdit>("txtName")->selectedText(), QStringLiteral("Step 2"));
    EXPECT_EQ(joined(entries()), joined(names({"Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4"})));
    EXPECT_EQ(stored()[1], QStringLiteral("Step 2=2"));
  }
}

// Step 2 deleted by another user: moving step 3 up stores it as step 2, then cannot store
// the other; the first goes back to its number and the list is read again.
TEST_F(Workflow, AMoveWhoseSecondSaveFailsPutsTheFirstBack) {
  open();
  select(2);
  data().Execute(QStringLiteral("DELETE FROM TOVWorkflowStep WHERE Document = ? AND Step = 2"), {form_});
  MessageBoxes boxes(QStringLiteral("OK"));
  click(w_.get(), QStringLiteral("cmdMoveUp"));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(QString::number(static_cast<std::int32_t>(0x80040000u + 1005))));
  EXPECT_EQ(joined(stored()), joined(names({"Step 1=1", "Step 3=3", "Step 4=4"})));
  EXPECT_EQ(joined(entries()), joined(stored()));
  EXPECT_EQ(child<QLineEdit>("txtName")->text(), QStringLiteral("Step 3"));
}

// The mail-text buttons by the step's place, and what each tells the editor, in order.
TEST_F(Workflow, TheTextButtonsFollowTheStepsPlace) {
  const struct {
    const char* place;
    int steps, index;
    int registration, approval, rejection;  // the IsText each gives, 0 for a disabled button
  } cases[] = {
      {"first of several", 4, 0, 3, 0, 0},
      {"only", 1, 0, 4, 0, 0},
      {"middle", 4, 1, 0, 1, 2},
      {"last", 4, 3, 4, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    setSteps(c.steps);
    open();
    EditorLog log;
    w_->setStepTextEditor([&log](QWidget* parent) { return std::unique_ptr<QDialog>(std::make_unique<RecordingEditor>(log, parent)); });
    select(c.index);
    const QString stepName = QStringLiteral("Step %1").arg(c.index + 1);
    for (const auto& [button, isText] : {std::pair{"cmdRegistrationText", c.registration},
                                         std::pair{"cmdApprovalText", c.approval}, std::pair{"cmdRejectionText", c.rejection}}) {
      SCOPED_TRACE(button);
      auto* b = child<QPushButton>(button);
      EXPECT_EQ(b->isEnabled(), isText != 0);
      if (isText == 0) continue;
      log = {};
      click(w_.get(), QLatin1String(button));
      EXPECT_EQ(joined(log.calls), joined((QStringList{QStringLiteral("IsForm=1"), QStringLiteral("IsText=%1").arg(isText),
                                          QStringLiteral("Object"),
                                          QStringLiteral("Step=") + stepName, QStringLiteral("exec")})));
      EXPECT_EQ(log.object, form());
    }
  }
}

// The rejection text of a middle step, written in the HTML editor itself, lands in that step.
TEST_F(Workflow, AStepTextWrittenInTheHtmlEditorIsStoredInItsStep) {
  data().Execute(QStringLiteral("UPDATE TOVWorkflowStep SET RejectText = '<p>old</p>' WHERE Document = ? AND Step = 2"), {form_});
  open();
  select(1);
  bool loaded = false;
  desktoptest::onModal(QStringLiteral("frmHTMLEditor"), [&loaded](QWidget* w) {
    auto* editor = static_cast<frmHTMLEditor*>(w);
    editors::HtmlSurface& s = *editor->designSurface();
    loaded = QTest::qWaitFor([&] { return s.isReady() && editor->isInitialized() && s.isSettled() &&
                                          s.bodyHtml().contains(QStringLiteral("old")); }, 60000);
    s.setBodyHtml(QStringLiteral("<p>Rejected: please name the cause.</p>"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.isSettled(); }, 30000));
    editor->mprocSaveDocument();
    editor->mbfuncExit();
  });
  click(w_.get(), QStringLiteral("cmdRejectionText"));
  desktoptest::cancelModalHandlers();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT RejectText FROM TOVWorkflowStep WHERE Document = ? AND Step = 2"), {form_})
                .toString(),
            QStringLiteral("<p>Rejected: please name the cause.</p>"));
}

// Unsaved work makes the close button and the close box ask; the mail-texts check is the
// button's only, once.
TEST_F(Workflow, ClosingAsksAboutUnsavedWorkAndTheButtonWarnsOfMissingTexts) {
  const QString question = GFUNC::gfuncGetText(4881), texts = GFUNC::gfuncGetText(1288);
  const struct {
    const char* what;
    bool newStep;
    const char* answer;
    bool byButton;
    QStringList shown;
    bool closed;
    int stepsStored;
  } cases[] = {
      {"nothing new, button", false, "OK", true, {texts}, true, 4},
      {"nothing new, close box", false, "OK", false, {}, true, 4},
      {"new step, No, button", true, "No", true, {question, texts}, true, 4},
      {"new step, No, close box", true, "No", false, {question}, true, 4},
      {"new step, Cancel", true, "Cancel", true, {question}, false, 4},
      {"new step, Yes", true, "Yes", false, {question}, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setSteps(4);
    open();
    if (c.newStep) click(w_.get(), QStringLiteral("cmdNew"));
    MessageBoxes boxes(QLatin1String(c.answer));
    if (c.byButton) click(w_.get(), QStringLiteral("cmdClose"));
    else w_->close();
    QApplication::processEvents();
    EXPECT_EQ(joined(boxes.texts), joined(c.shown));
    EXPECT_EQ(w_->isVisible(), !c.closed);
    EXPECT_EQ(stored().size(), c.stepsStored);
  }
}

TEST_F(Workflow, ReadOnlyChangesNothingAndShowsTheUsersWithoutEditing) {
  open(true, 2);
  const char* changing[] = {"cmdNew", "cmdSave", "cmdDelete", "cmdMoveUp", "cmdMoveDown", "cmdRegistrationText",
                            "cmdApprovalText", "cmdRejectionText", "chkShowClosedRegistrations", "optShowAll",
                            "optShowLatest", "optDisabled", "optInvisible"};
  for (int index : {0, 1, 3}) {
    select(index);
    for (const char* name : changing) EXPECT_FALSE(child(name)->isEnabled()) << name << " on entry " << index;
    EXPECT_TRUE(child<QLineEdit>("txtName")->isReadOnly());
    EXPECT_TRUE(child<QPlainTextEdit>("txtDescription")->isReadOnly());
  }
  EXPECT_TRUE(child("imgDynamic")->isVisible());
  QString caption;
  desktoptest::onModal(QStringLiteral("frmRelations"), [&caption](QWidget* relations) {
    caption = relations->windowTitle();
    static_cast<QDialog*>(relations)->reject();
  });
  click(w_.get(), QStringLiteral("cmdUsers"));
  EXPECT_TRUE(caption.endsWith(QStringLiteral(" (") + GFUNC::gfuncGetText(619) + u')')) << caption.toStdString();
  MessageBoxes boxes(QStringLiteral("OK"));
  w_->close();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(joined(stored()), joined(names({"Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4"})));
}

TEST_F(Workflow, Screenshot) {
  data().Execute(QStringLiteral("UPDATE TOVWorkflowStep SET Name = CASE Step WHEN 1 THEN 'Reported' WHEN 2 THEN "
                                "'Assessed by the quality team' WHEN 3 THEN 'Corrective action' ELSE 'Closed by the manager' END, "
                                "Description = 'The team leader checks the report and assigns a responsible person.' "
                                "WHERE Document = ?"),
                 {form_});
  open(false, 2);
  select(1);
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_.get(), QStringLiteral("designer-workflow"));
}

}  // namespace

#include "workflow_tests.moc"
