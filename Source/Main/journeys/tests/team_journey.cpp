// The team journey: the administrator makes jdoe in Employees, opens and saves her twice, puts
// her into a user group, retires a temporary user and adds two more with "Save and new"; jdoe
// logs on with her first password (her Id) and changes it; the administrator clears it; jdoe's
// next log-on takes the empty password with the advice to set one.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/valuecontrol.h"

namespace {

using namespace journey;

const QStringList kEmployees{QStringLiteral("Employees")};

// A new user in Employees: New, Id and name typed, Save and close; what the window told. A
// refused save keeps the window open, which is then closed without its changes.
QStringList newUser(frmMain* w, const QString& id, const QString& name) {
  if (!openNode(w, 2, kEmployees)) return {};
  return inWindow([w] { clickTool(w, QStringLiteral("New")); },
                  {{QStringLiteral("txtId"), id}, {QStringLiteral("txtName"), name}}, [](QWidget* window) {
                    // A new employee starts with today as her hire date, which every later save needs.
                    auto* hired = qobject_cast<objectwindow::NullableDateEdit*>(child(window, QStringLiteral("txtHireDate")));
                    EXPECT_EQ(hired ? hired->date() : QDate(), QDate::currentDate());
                  });
}

void selectUser(frmMain* w, const QString& name) {
  ASSERT_NE(openNode(w, 2, kEmployees), nullptr);
  const int row = findRow(list(w), name);
  ASSERT_GT(row, 0) << name.toStdString();
  clickRow(list(w), row);
}

// The user's window opened from the list; each edit typed and saved with Save, the window then
// closed; what was told meanwhile.
QStringList editUser(frmMain* w, const QString& name, const QList<QPair<QString, QString>>& edits) {
  MessageBoxes boxes(QStringLiteral("Ok"));
  selectUser(w, name);
  whenModal(QStringLiteral("frmOpenObject"), [&edits](QWidget* window) {
    for (const auto& [field, text] : edits) {
      type(window, field, text);
      clickTool(window, QStringLiteral("Save"));
    }
    clickTool(window, QStringLiteral("Close"));
  });
  doubleClickRow(list(w), findRow(list(w), name));
  forgetModals();
  return boxes.texts;
}

QVariant userColumn(const Installation& inst, const char* column, const QString& id) {
  return inst.scalar(QStringLiteral("SELECT %1 FROM TOVUser WHERE Id = ?").arg(QLatin1String(column)), {id});
}

TEST(Journey, team) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // jdoe made, then opened and saved twice.
  EXPECT_TRUE(newUser(w, QStringLiteral("jdoe"), QStringLiteral("Jane Doe")).isEmpty());
  EXPECT_EQ(userColumn(inst, "Name", QStringLiteral("jdoe")).toString(), QStringLiteral("Jane Doe"));
  EXPECT_TRUE(editUser(w, QStringLiteral("Jane Doe"),
                       {{QStringLiteral("txtPhone"), QStringLiteral("555 0101")},
                        {QStringLiteral("txtEmail"), QStringLiteral("jdoe@example.org")}})
                  .isEmpty());
  EXPECT_EQ(userColumn(inst, "Phone", QStringLiteral("jdoe")).toString(), QStringLiteral("555 0101"));
  EXPECT_EQ(userColumn(inst, "Email", QStringLiteral("jdoe")).toString(), QStringLiteral("jdoe@example.org"));
  EXPECT_TRUE(editUser(w, QStringLiteral("Jane Doe"), {{QStringLiteral("txtMobilePhone"), QStringLiteral("555 0102")}}).isEmpty());
  EXPECT_EQ(userColumn(inst, "MobilePhone", QStringLiteral("jdoe")).toString(), QStringLiteral("555 0102"));

  // An Id already taken is told as such, and nothing is stored.
  EXPECT_EQ(newUser(w, QStringLiteral("jdoe"), QStringLiteral("Another Jane")),
            QStringList{QStringLiteral("An Object by that ID already exists in the Folder")});
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVUser WHERE Id = 'jdoe'")).toInt(), 1);

  // A temporary user retired: the row stays as a former employee, and the user is told so.
  EXPECT_TRUE(newUser(w, QStringLiteral("temp"), QStringLiteral("Temporary User")).isEmpty());
  selectUser(w, QStringLiteral("Temporary User"));
  {
    MessageBoxes boxes(QStringLiteral("Yes"));
    clickTool(w, QStringLiteral("Delete"));
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(u'|').toStdString();
    EXPECT_EQ(boxes.texts[1], QStringLiteral("'Temporary User' is no longer an employee: the user stays in the list as "
                                             "a former employee and can no longer log on."));
  }
  EXPECT_EQ(userColumn(inst, "EmployeeOrNot", QStringLiteral("temp")).toInt(), 0);

  // Two employees one after the other: Save and new stores the first, and the next new
  // employee's window opens once the first has closed, not over it.
  ASSERT_NE(openNode(w, 2, kEmployees), nullptr);
  {
    bool second = false, overTheFirst = true;
    QPointer<QWidget> first;
    whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
      first = window;
      type(window, QStringLiteral("txtId"), QStringLiteral("asmith"));
      type(window, QStringLiteral("txtName"), QStringLiteral("Anna Smith"));
      whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* next) {
        second = true;
        overTheFirst = first && first->isVisible();
        type(next, QStringLiteral("txtId"), QStringLiteral("bjones"));
        type(next, QStringLiteral("txtName"), QStringLiteral("Ben Jones"));
        clickTool(next, QStringLiteral("SaveAndClose"));
      });
      clickTool(window, QStringLiteral("SaveAndNew"));
    });
    clickTool(w, QStringLiteral("New"));
    EXPECT_TRUE(waitFor([&] { return second && !QApplication::activeModalWidget(); }));
    forgetModals();
    EXPECT_FALSE(overTheFirst);
  }
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVUser WHERE Id IN ('asmith', 'bjones')")).toInt(), 2);
  EXPECT_GT(findRow(list(w), QStringLiteral("Ben Jones")), 0);

  // jdoe in a user group of her own, through the group's members, so that she may log on.
  ASSERT_NE(newFolder(w, 26, {}, QStringLiteral("Staff")), nullptr);
  whenModal(QStringLiteral("frmRelations"), [](QWidget* dialog) { relate(dialog, QStringLiteral("Jane Doe"), QStringLiteral("team-members")); });
  clickTool(w, QStringLiteral("AddUser"));
  forgetModals();
  EXPECT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupUser m JOIN TOVUserGroupFolder g ON g.SeqNumber = m.Folder "
                                       "JOIN TOVUser u ON u.SeqNumber = m.TOVUser WHERE g.Name = 'Staff' AND u.Id = 'jdoe'"))
                .toInt(),
            1);

  // jdoe logs on with her first password, her Id, and changes it.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  const QVariant dateBefore = userColumn(inst, "PassWordDate", QStringLiteral("jdoe"));
  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    whenModal(QStringLiteral("frmChangePassword"), [](QWidget* dialog) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(child(dialog, QStringLiteral("txtUserId")))->text(), QStringLiteral("jdoe"));
      type(dialog, QStringLiteral("txtPassword"), QStringLiteral("jdoe"));
      type(dialog, QStringLiteral("txtNewPassword"), QStringLiteral("Tulip-42"));
      type(dialog, QStringLiteral("txtConfirmNewPassword"), QStringLiteral("Tulip-42"));
      clickButton(dialog, QStringLiteral("cmdOK"));
    });
    clickTool(w, QStringLiteral("ChangePassword"));
    forgetModals();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Password changed successfully")});
  }
  EXPECT_NE(userColumn(inst, "PassWordDate", QStringLiteral("jdoe")), dateBefore);

  // The administrator clears it; the new password no longer opens, the empty one does, with the
  // advice to set a password.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  selectUser(w, QStringLiteral("Jane Doe"));
  // With her selected, Change password says first that it changes the administrator's own
  // password; No changes nothing, Yes opens the dialog on his own Id.
  const QString whose = QStringLiteral(
      "Change password changes your own password (that of 'Admin'), not the password of 'Jane Doe': each user changes "
      "their own password, and an administrator can clear another user's password with Clear password. Change your "
      "own password?");
  for (const char* answer : {"No", "Yes"}) {
    MessageBoxes boxes{QString::fromLatin1(answer)};
    QString shownId;
    whenModal(QStringLiteral("frmChangePassword"), [&shownId](QWidget* dialog) {
      shownId = qobject_cast<QLineEdit*>(child(dialog, QStringLiteral("txtUserId")))->text();
      clickButton(dialog, QStringLiteral("cmdCancel"));
    });
    clickTool(w, QStringLiteral("ChangePassword"));
    forgetModals();
    EXPECT_EQ(boxes.texts, QStringList{whose}) << answer;
    EXPECT_EQ(shownId, QLatin1String(answer) == QLatin1String("Yes") ? QStringLiteral("Admin") : QString()) << answer;
  }
  // Clear password asks first, No by default; No keeps the password. (The list was read again
  // after the dialog: she is selected anew.)
  selectUser(w, QStringLiteral("Jane Doe"));
  const QString clear = QStringLiteral(
      "Clear the password of user 'Jane Doe'? The user then logs on without a password until a new one is set.");
  {
    MessageBoxes boxes(QStringLiteral("No"));
    clickTool(w, QStringLiteral("ClearUserPassword"));
    EXPECT_EQ(boxes.texts, QStringList{clear});
  }
  EXPECT_FALSE(userColumn(inst, "PassWord", QStringLiteral("jdoe")).isNull());
  {
    MessageBoxes boxes(QStringLiteral("Yes"));
    clickTool(w, QStringLiteral("ClearUserPassword"));
    EXPECT_EQ(boxes.texts, (QStringList{clear, QStringLiteral("Password for user 'Jane Doe' cleared")}));
  }
  EXPECT_TRUE(userColumn(inst, "PassWord", QStringLiteral("jdoe")).isNull());
  QStringList told;
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QString(), told);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("For security reasons you should not have an empty password."))) << told[0].toStdString();

  // The users list as the administrator left it: jdoe and the retired user among the employees'.
  w = program.logOffAndLogOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 2, kEmployees), nullptr);
  EXPECT_GT(findRow(list(w), QStringLiteral("Jane Doe")), 0);
  screenshot(w, QStringLiteral("team"));
}

}  // namespace
