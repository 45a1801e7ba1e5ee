// The system fields of a registration form, both engines: the fixed fields' values, the user,
// group and approver lists read from the database, the approvers list, and the filled form.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/formfixture.h"
#include "client/TOVCProperty/tovproperty.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using formtest::FormTest;

// Compares the HTML that a registration form's placeholders turn into with text written out in
// full, on a database whose users, group and workflow steps are known. One user has markup
// characters in the id and name, so each list that shows this user also tests the escaping. The
// tests move from single fields and lists to the filled form, where the parsed document shows
// which choice is selected or locked. Helpers add steps and approvers and build the expected user
// list, which must follow the order of the real one.
class SystemFields : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (!db().available()) return;
    oddUser = servertest::insert(cs(), QStringLiteral("TOVUser"),
                                 {{"Folder", 0}, {"Id", QStringLiteral("<i>")}, {"Name", QStringLiteral("Ann <b>&")},
                                  {"Email", QStringLiteral("b@x.org")}, {"EmployeeOrNot", true}});
    group = servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                               {{"Folder", 0}, {"Name", QStringLiteral("Quality")}, {"Admin", false}, {"RegistrationTesters", false}});
    servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group}, {"TOVUser", otherUser}});
    addView(26, userNumber(), 1, QStringLiteral("Members"), QStringLiteral("View_UserGroupUser"));
    // The database's own administrator is listed among the users as well.
    admin = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVUser WHERE Id = ?"), {QStringLiteral("Admin")}).toInt();
    // 56 ends the expected reference number. The bag gets a registration number but no workflow
    // number, and the expected text keeps the placeholder [JXWorkflowNumber].
    registration.seqNumber = 56;
    registration.bag.Add(QStringLiteral("JXRegistrationNumber"), 3)->setValue(7);
  }

  // The form document as its folder's documents list it (so it has its data structure beside it).
  TOVCDocument::Document& listedForm() {
    // The list is kept in a member because the returned reference points to a document obtained
    // from it. A second call replaces the list, so use the reference only until then. View has to
    // run before GetForm can find the form.
    folderDocs = std::make_unique<TOVCDocument::Documents>(session());
    folderDocs->setFolder(regFolder);
    folderDocs->View(draft.get());
    return *qobject_cast<TOVCDocument::Document*>(folderDocs->GetForm());
  }
  void addStepApprover(std::int32_t step, std::int32_t user) {
    exec(cs(), QStringLiteral("INSERT INTO TOVWorkflowStepUser (WorkflowStep, TOVUser) VALUES (?, ?)"), {step, user});
  }
  std::int32_t stepRow(std::int32_t step) {
    addWorkflowStep(step, 0);
    // The row just added has the highest SeqNumber, so nothing else may insert a step between
    // these two statements.
    return servertest::scalar(cs(), QStringLiteral("SELECT MAX(SeqNumber) FROM TOVWorkflowStep")).toInt();
  }
  QString users(const QString& selected = {}) const {
    QString out = QStringLiteral("<option value=0></option>");
    std::vector<std::pair<std::int32_t, QString>> rows = {
        {oddUser, QStringLiteral("Ann &lt;b&gt;&amp; (b@x.org)")}, {otherUser, QStringLiteral("Other User")}, {userNumber(), QStringLiteral("Test User")}};
    // Number 0 means the database has no user with the id Admin, and the list then starts with
    // Ann.
    if (admin) rows.insert(rows.begin(), {admin, QStringLiteral("Admin")});
    for (const auto& [n, caption] : rows)
      out += (caption == selected ? QStringLiteral("<option selected value=") : QStringLiteral("<option value=")) +
             QString::number(n) + u'>' + caption + QStringLiteral("</option>");
    return out;
  }

  std::int32_t oddUser = 0, group = 0, admin = 0;
  std::unique_ptr<TOVCDocument::Documents> folderDocs;
  formtest::Registration registration;
};

// The fields mix upper and lower case tags, quoted and bare ids, and one id used twice, and all
// forms must be recognised. Owner borrows the list of JXUser through `extends` and names it in
// braces. The last placeholder, [JXDocumentName], stands outside any SPAN and is expected to stay
// as it is. %1 is the group's number.
const QString kFields = QStringLiteral(
    "<HTML><BODY><P>By [JXApprovedBy]</P>"
    "<SPAN id=JXReferenceNumber>[JXReferenceNumber]</SPAN>"
    "<SPAN id=JXRegistrationNumber>[JXRegistrationNumber]</SPAN>"
    "<SPAN id=JXWorkflowNumber>[JXWorkflowNumber]</SPAN>"
    "<span id=\"JXDocumentId\">[JXDocumentId]</span><span id=JXDocumentId>[JXDocumentId]</span>"
    "<SPAN id=JXUserInGroup group=\"%1\" step=\"1\" defaultvalue=\"Other User\">[JXUserInGroup]</SPAN>"
    "<span id=\"JXUser\" defaultvalue=\"Ann &lt;b&gt;&amp; (b@x.org)\">[JXUser]</span>"
    "<SPAN id=Owner extends=\"JXUser\" disabled basicdata=1 step=\"2\">{JXUser}</SPAN>"
    "<SPAN id=JXNotifyApprover step=\"1\">[JXNotifyApprover]</SPAN>"
    "[JXDocumentName]</BODY></HTML>");

TEST_P(SystemFields, TheFormsPlaceholdersBecomeValuesAndLists) {
  const std::int32_t step2 = stepRow(2);
  // JXNotifyApprover stands at step 1 and lists the approvers of step 2, so the test user has to
  // be named on step 2.
  addStepApprover(step2, userNumber());
  TOVCDocument::Document& doc = listedForm();
  const QString expected =
      QStringLiteral("<HTML><BODY><P>By %1</P>"
                     "<SPAN id=JXReferenceNumber>%2</SPAN>"
                     "<SPAN id=JXRegistrationNumber>7</SPAN>"
                     "<SPAN id=JXWorkflowNumber>[JXWorkflowNumber]</SPAN>"
                     "<span id=\"JXDocumentId\">F1</span><span id=JXDocumentId>F1</span>"
                     "<SPAN id=JXUserInGroup group=\"%3\" step=\"1\" defaultvalue=\"Other User\">"
                     "<select basicdata=0 step=1 id=\"JXUserInGroup\" size=1 name=\"JXUserInGroup\"><option value=0></option>"
                     "<option selected value=%4>Other User</option></select></SPAN>"
                     "<span id=\"JXUser\" defaultvalue=\"Ann &lt;b&gt;&amp; (b@x.org)\">"
                     "<select basicdata=0 step=0 id=\"JXUser\" size=1 name=\"JXUser\">%5</select></span>"
                     "<SPAN id=Owner extends=\"JXUser\" disabled basicdata=1 step=\"2\">"
                     "<select basicdata=1 step=2 readonly id=\"Owner\" size=1 name=\"Owner\" extends=\"JXUser\">%6</select></SPAN>"
                     "<SPAN id=JXNotifyApprover step=\"1\">"
                     "<select basicdata=0 step=1 id=\"JXNotifyApprover\" size=1 name=\"JXNotifyApprover\">"
                     "<option value=999></option><option value=0>All approvers</option>"
                     "<option value=%7>Test User</option></select></SPAN>"
                     "[JXDocumentName]</BODY></HTML>");
  const QString text = kFields.arg(group);
  // The reference is the folder's number, then the 34 passed to the call, then the registration's
  // 56: folder 12 would give "123456".
  const QString reference = QString::number(regFolder) + QStringLiteral("3456");
  // JXUser has a default value, so Ann is selected in its list; Owner has none, so nothing is
  // selected there.
  const QString users0 = users(QStringLiteral("Ann &lt;b&gt;&amp; (b@x.org)")), users1 = users();
  // Each arg call fills the lowest markers left: %1 and %2 together, then %3, %4, then %5 and %6
  // together, then %7. A marker added to `expected` shifts this chain, so the calls must change
  // with it.
  EXPECT_EQ(doc.UpdateSystemFields(text, &registration, 34).toStdString(),
            expected.arg(QString(), reference).arg(group).arg(otherUser).arg(users0, users1).arg(userNumber()).toStdString());

  // Approved, the approver is the row's ModifiedBy; without a data structure no reference.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Stage = 2, ModifiedBy = ? WHERE SeqNumber = ?"),
       {QStringLiteral("Approver <A>"), form});
  EXPECT_EQ(load(form)->UpdateSystemFields(text, &registration, 0).toStdString(),
            expected.arg(QStringLiteral("Approver &lt;A&gt;"), QString()).arg(group).arg(otherUser).arg(users0, users1).arg(userNumber()).toStdString());
}

TEST_P(SystemFields, ApproverListsFollowTheNextWorkflowStep) {
  const QString field = QStringLiteral("<SPAN id=JXNotifyApprover step=\"1\">[JXNotifyApprover]</SPAN>");
  // In this list 0 stands for all approvers, so the empty choice needs a value of its own, 999; in
  // the user lists the empty choice is 0.
  const QString start = QStringLiteral("<select basicdata=0 step=1 id=\"JXNotifyApprover\" size=1 name=\"JXNotifyApprover\">"
                                       "<option value=999></option>");
  // A step 2 without approvers: the choice 0 says so.
  const std::int32_t step2 = stepRow(2);
  // The closing tag is part of the expected text, which proves that no user follows the choice.
  EXPECT_TRUE(formDocument->UpdateSystemFields(field).contains(start + QStringLiteral("<option value=0>No approvers</option></select>")));
  // One user named directly, one group of one member: both listed, the group's through it.
  addStepApprover(step2, oddUser);
  exec(cs(), QStringLiteral("INSERT INTO TOVWorkflowStepUserGroup (WorkflowStep, UserGroup) VALUES (?, ?)"), {step2, group});
  // Ann is named directly and Other User comes from the group, yet both stand in one list, and the
  // choice 0 now reads "All approvers".
  EXPECT_TRUE(formDocument->UpdateSystemFields(field).contains(
      start + QStringLiteral("<option value=0>All approvers</option><option value=%1>Ann &lt;b&gt;&amp; (b@x.org)</option>"
                             "<option value=%2>Other User</option></select>")
                  .arg(oddUser)
                  .arg(otherUser)));
}

TEST_P(SystemFields, AGroupThatDoesNotExistListsTheEmptyChoice) {
  // No group has the number 99999. The caller still gets a working list with the empty choice and
  // no error.
  EXPECT_EQ(formDocument->ResolveUserField(QStringLiteral("JXUserInGroup"), QStringLiteral("G"), {}, true, 0, false, 0, 99999),
            QStringLiteral("<select basicdata=0 step=0 id=\"G\" size=1 name=\"G\"><option value=0></option></select>"));
  // "Other" is no known user field, so the list has no option at all, not even the empty one. The
  // id is escaped in both attributes, otherwise its quote would end the attribute early.
  EXPECT_EQ(formDocument->ResolveUserField(QStringLiteral("Other"), QStringLiteral("x\"><b")),
            QStringLiteral("<select basicdata=0 step=0 id=\"x&quot;&gt;&lt;b\" size=1 name=\"x&quot;&gt;&lt;b\"></select>"));
  // A step has to be a number; a word raises an error instead of counting as 0.
  EXPECT_THROW(formDocument->UpdateSystemFields(QStringLiteral("<SPAN id=JXUser step=\"one\">[JXUser]</SPAN>")), com::Error);
}

// A default written with character references, as a browser or a person may write it, still
// names its user.
TEST_P(SystemFields, ADefaultValueIsReadWithItsCharacterReferences) {
  // The first two write the space as a decimal and a hexadecimal reference, the third writes the O
  // of Other. Comparing the raw attribute with the name would select nobody.
  for (const char* value : {"Other&#32;User", "Other&#x20;User", "&#79;ther User"}) {
    const QString form = QStringLiteral("<SPAN id=JXUserInGroup group=\"%1\" defaultvalue=\"%2\">[JXUserInGroup]</SPAN>")
                             .arg(group)
                             .arg(QLatin1String(value));
    EXPECT_TRUE(formDocument->UpdateSystemFields(form).contains(
        QStringLiteral("<option selected value=%1>Other User</option>").arg(otherUser)))
        << value;
  }
}

TEST_P(SystemFields, TheApproversListEscapesWhatIsStored) {
  // While there are no approvers the placeholder becomes empty text, without an empty span around
  // it.
  EXPECT_EQ(formDocument->UpdateSystemFields(QStringLiteral("[JXApprovers]")), QString());
  // The approver is stored on the data structure, not on the form. The listed form finds it
  // because the folder's list puts the structure beside it.
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                     {{"Document", structure}, {"TOVUser", oddUser}, {"ApproveStatus", 0}, {"SystemApprover", true}});
  // The address needs another encoding than the text around it: inside the link the quote becomes
  // %22 and the ampersand %26, while name and id get character references.
  exec(cs(), QStringLiteral("UPDATE TOVUser SET Email = ? WHERE SeqNumber = ?"), {QStringLiteral("b\"&c@x.org"), oddUser});
  EXPECT_EQ(listedForm().GetApprovers(),
            QStringLiteral("<span>Ann &lt;b&gt;&amp; (<a href=\"mailto:b%22%26c@x.org\">&lt;i&gt;</a>, System)</span>"));
  exec(cs(), QStringLiteral("UPDATE TOVUser SET Email = NULL WHERE SeqNumber = ?"), {oddUser});
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET SystemApprover = ?"), {false});
  // Without an address the anchor stays but loses its href, and without the SystemApprover mark
  // the word System goes too.
  EXPECT_EQ(listedForm().GetApprovers(), QStringLiteral("<span>Ann &lt;b&gt;&amp; (<a>&lt;i&gt;</a>)</span>"));
}

TEST_P(SystemFields, TheFilledFormCarriesTheListsAndTheirState) {
  addWorkflowStep(2, 0);
  // JXUser is stored as a negative number, and the form also gives that field Ann as its default
  // value.
  registration.row = formtest::rowOf({{"Owner", oddUser}, {"JXUser", -otherUser}});
  std::shared_ptr<html::Document> doc;
  QString text = kFields.arg(group), path;
  // The call fills `doc` with the parsed form, replaces the placeholders in `text` itself and
  // returns the body.
  const QString body = formDocument->updateRegistrationForm(doc, &registration, text, path, 3, 0, 0, &registrationApplication);
  EXPECT_TRUE(text.contains(QLatin1String("<select basicdata=1 step=2 readonly id=\"Owner\"")));
  EXPECT_TRUE(body.startsWith(QLatin1String("<body>")));
  // Each list stands in the SPAN that held its placeholder (and has the SPAN's id).
  auto e = formtest::elementsOf(doc);
  const html::Node owner = formtest::firstOf(e.at(QStringLiteral("Owner")), QStringLiteral("SELECT"));
  const html::Node user = formtest::firstOf(e.at(QStringLiteral("JXUser")), QStringLiteral("SELECT"));
  // The list extending JXUser is numeric: the stored user is selected; its step 2 is locked at 1.
  const int first = admin ? 2 : 1;  // after the empty choice and the administrator
  EXPECT_EQ(owner.selectedIndex(), first);
  EXPECT_TRUE(owner.flag(QStringLiteral("disabled")));
  // The stored -otherUser selects Other User, so the sign does not hinder the match and the stored
  // value wins over the default, Ann.
  EXPECT_EQ(user.selectedIndex(), first + 1);
  EXPECT_FALSE(user.flag(QStringLiteral("disabled")));
  // The late-bound entry point gives the same body.
  EXPECT_EQ(com::call(formDocument.get(), u"UpdateRegistrationForm",
                      {com::fromObject(&registration), kFields.arg(group), QString(), 3, 0, 0,
                       com::fromObject(&registrationApplication)})
                .toString()
                .size(),
            body.size());
}

TEST_P(SystemFields, UserNameAndIdOfAStoredNumber) {
  EXPECT_EQ(formDocument->GetUserNameAndId(otherUser), QStringLiteral("ou - Other User"));
  // A number without a user gives empty text, not an error.
  EXPECT_EQ(formDocument->GetUserNameAndId(99999), QString());
}

SORVANI_INSTANTIATE_ENGINES(SystemFields);

}  // namespace
