// The user object: its checks, its server calls and its picture file names.
#include "client/TOVCUser/user.h"

#include <QFileInfo>
#include <QSet>

#include "client/TOVCUser/application.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/filenames.h"

namespace TOVCUser {

// Lets com::create make a user from this name alone, without the caller knowing the class.
COM_REGISTER_CLASS("TOVCUser.User", TOVCUser::User);

namespace {

// The picture types that are written under a name of ours and shown by the web viewer.
const QSet<QString>& pictureExtensions() {
  // All in lower case, so an extension has to be lowered before it is looked up. The refusal in
  // SavePicture spells out the same list and has to change with it.
  static const QSet<QString> allowed{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("gif"), QStringLiteral("bmp")};
  return allowed;
}

// Never returns, so the callers need no else branch after it. The error is 1002 in its
// vbObjectError form, with the reason put after the standard text.
[[noreturn]] void refusePicture(const client::ClientValues& v, const QString& why) {
  throw com::Error::object(1002, client::errorText(v, 1002) + QStringLiteral(": ") + why, v.component());
}

}  // namespace

void Policy::check(User& u) {
  // A former employee, a new user (SeqNumber 0) and user 1 may go without a hire date. An employee
  // with number 7 goes on to the check.
  if (!u.EmployeeOrNot() || u.SeqNumber() <= 1) return;
  // Read from the bag and not through HireDate(), which turns Null into 31 December 1899 and would
  // hide the missing value.
  const QVariant hired = u.bag().value(QStringLiteral("HireDate"));
  if (com::isNull(hired) || com::isEmpty(hired) || com::textOf(hired).isEmpty()) client::raiseOwn(u.values(), 1004);
}

void Policy::listed(User& u, const ado::Recordset& row) {
  const QString picture = QStringLiteral("Picture");
  // The query of a view need not select Picture, so the column is looked for before its value is
  // read.
  const bool has = row.Fields().contains(picture) && !com::isNull(row.value(picture)) && !com::isEmpty(row.value(picture));
  u.bag().setValue(QStringLiteral("Portrait"), has);
}

QDateTime User::day(const char* name) {
  const QVariant v = bag().value(QString::fromLatin1(name));
  // Null is no date either, so callers get a day they can use instead of an error.
  return com::isDate(v) ? com::toDate(v) : com::fromOleDate(1);
}

void User::setPictureFileName(const QString& s) {
  // An empty name passes, as it stands for no picture. A refused name leaves the previous one in
  // place, because the field is set last.
  if (!s.isEmpty() && !server::isBareFileName(s))
    refusePicture(values(), QStringLiteral("the picture file \"%1\" is not a file of the picture folder").arg(s));
  pictureFileName_ = s;
}

void User::Save() {
  // Comes before save(), so nothing has been written when a viewer's picture is refused.
  if (pictureChanged_ && !pictureFileName_.isEmpty() && Viewer())
    refusePicture(values(), QStringLiteral("a picture is taken from a file only in the desktop client"));
  save();
  // Reached only when save() did not raise. After a failed save the flag stays set, and a second
  // try still sends the new password.
  passWordChanged_ = false;
}

void User::Delete() {
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  // The save's database mappings, and a business code in the plain form.
  client::ErrorRule rule = client::rules::save();
  // Changes this local copy of the save rule only. With it, a refusal such as 1025 reaches the
  // caller as 1025 and not with vbObjectError added.
  rule.plainForm = true;
  TOVSUser::User server;
  client::guarded(v, rule, [&] { server.Delete(this, v.connectionString(), v.appConnectionString()); });
}

ado::Recordset User::GetRecordset() {
  ado::Recordset rs = TOVSUser::User().GetRecordset(this, true);
  // A stored row wins; the blank one is built from the schema only when the server finds none.
  if (rs.RecordCount() > 0) return rs;
  ado::Recordset blank = client::blankRecordset(client::schemas(session(), component()).get(QStringLiteral("entity")));
  blank.setValue(QStringLiteral("EmployeeOrNot"), true);
  return blank;
}

QString User::FolderPath(std::int32_t lFolder) {
  // 0 means "not given" here: for a user in folder 12, both 0 and 12 ask for the path of folder
  // 12.
  return TOVSUser::User().FolderPath(ConnectionString(), lFolder == 0 ? Folder() : lFolder);
}

QString User::SavePicture(const QString& sFileName) {
  const client::ClientValues v = values();
  if (!server::isBareFileName(sFileName))
    refusePicture(v, QStringLiteral("the picture file \"%1\" is not a bare file name").arg(sFileName));
  // Only the part after the last dot counts: "whatever.PNG" gives "png", which for user 12 makes
  // the name "portrait12.png".
  QString ext = QFileInfo(sFileName).suffix().toLower();
  if (ext.isEmpty()) ext = PictureExt().toLower();
  // Tested after the fallback, so an extension taken from PictureExt has to pass the same list.
  if (!pictureExtensions().contains(ext))
    refusePicture(v, QStringLiteral("\"%1\" is not a picture type (jpg, jpeg, png, gif, bmp)").arg(ext));
  const QString name = QStringLiteral("portrait%1.%2").arg(SeqNumber()).arg(ext);
  TOVSUser::User().SavePicture(this, name);
  return name;
}

std::unique_ptr<QObject> User::handbooks() {
  std::unique_ptr<QObject> folders;
  try {
    folders = com::create(QStringLiteral("TOVCHandbook.Folders"), session());
  } catch (const com::Error& e) {
    // Only a failure to create the object is reworded, and it keeps its number so that callers can
    // still test for it. Any other error goes on unchanged.
    if (e.number() != com::vb::CannotCreateObject) throw;
    throw com::Error(e.number(), QStringLiteral("The handbook component is not available (%1)").arg(e.description()),
                     component());
  }
  // Outside the try block, so an error while the collection is being filled is not reported as a
  // missing component.
  com::call(folders.get(), u"ViewUserHandbooks", {SeqNumber()});
  return folders;
}

QObject* User::HandbooksObject() {
  auto h = handbooks();
  // The user becomes the owner before the pointer is released. Each read of the property makes a
  // new collection, which lives until the user is destroyed unless it is deleted sooner.
  h->setParent(this);
  return h.release();
}

ado::Recordset User::GetHandbooks() {
  return TOVSUser::User().ViewUserHandbooks(SeqNumber(), QStringLiteral("View_User_Handbooks"), ConnectionString());
}

QObject* User::RelationshipsObject() {
  auto r = relationships();
  r->setParent(this);
  return r.release();
}

void User::MailRegistrationUser(std::uint8_t bMailSystem, const QString& sProfileName, const QString& sProfilePassword,
                                const QString& sIPAddress, std::int32_t iPort, bool bSMTPUseSSL,
                                bool bSMTPAuthentication, const QString& sSMTPUserName,
                                const QString& sSMTPUserPassword, const QString& sFrom, const QString& sMessage,
                                const QString& sCCUsers) {
  // Passed straight to the server object without client::guarded, so no error rule is applied here
  // as it is in Delete.
  TOVSUser::User().MailRegistrationUser(this, bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort,
                                        bSMTPUseSSL, bSMTPAuthentication, sSMTPUserName, sSMTPUserPassword, sFrom,
                                        sMessage, sCCUsers);
}

}  // namespace TOVCUser
