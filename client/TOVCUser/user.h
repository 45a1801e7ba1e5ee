// TOVCUser.User: one user as a business object over its bag: typed columns, the save with the
// component's checks, retiring (Delete), the picture, the folder path, handbooks, relations and
// a mail to the user. The stored password never reaches the object: PassWord reads empty, and a
// value let there is the new password of the next Save.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/common/entity.h"
#include "client/common/record.h"
#include "client/common/typed.h"
#include "client/TOVCUser/policy.h"

// A Boolean column: Null and a value never set read False.
#define TOVC_USER_FLAG(Name)                       \
  bool Name() { return flag(#Name); }              \
  void set##Name(bool b) { set(#Name, b); }
// A date that reads 31 December 1899 (date serial 1) when the value is no date.
#define TOVC_USER_DAY(Name)                        \
  QDateTime Name() { return day(#Name); }          \
  void set##Name(const QDateTime& d) { set(#Name, d); }

namespace TOVCUser {

class User : public client::Entity<Policy, client::RecordBase> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QObject* Handbooks READ HandbooksObject)
  Q_PROPERTY(bool PictureChanged READ PictureChanged WRITE setPictureChanged)
  Q_PROPERTY(QObject* Relationships READ RelationshipsObject)
  Q_PROPERTY(QString PictureFileName READ PictureFileName WRITE setPictureFileName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QString PictureExt READ PictureExt WRITE setPictureExt)
  Q_PROPERTY(QString PassWord READ PassWord WRITE setPassWord)
  Q_PROPERTY(bool PassWordChanged READ PassWordChanged)
  Q_PROPERTY(QDateTime PassWordDate READ PassWordDate WRITE setPassWordDate)
  Q_PROPERTY(QString Address READ Address WRITE setAddress)
  Q_PROPERTY(QString CPR READ CPR WRITE setCPR)
  Q_PROPERTY(QString Phone READ Phone WRITE setPhone)
  Q_PROPERTY(QString MobilePhone READ MobilePhone WRITE setMobilePhone)
  Q_PROPERTY(QString Contact READ Contact WRITE setContact)
  Q_PROPERTY(QString Email READ Email WRITE setEmail)
  Q_PROPERTY(QString PrivateEmail READ PrivateEmail WRITE setPrivateEmail)
  Q_PROPERTY(QString WebAddress READ WebAddress WRITE setWebAddress)
  Q_PROPERTY(QDateTime BirthDate READ BirthDate WRITE setBirthDate)
  Q_PROPERTY(QDateTime HireDate READ HireDate WRITE setHireDate)
  Q_PROPERTY(QDateTime EndDate READ EndDate WRITE setEndDate)
  Q_PROPERTY(bool EmployeeOrNot READ EmployeeOrNot WRITE setEmployeeOrNot)
  Q_PROPERTY(bool MaleOrNot READ MaleOrNot WRITE setMaleOrNot)
  Q_PROPERTY(std::int32_t Status READ Status WRITE setStatus)
  Q_PROPERTY(std::int32_t StatusFolder READ StatusFolder WRITE setStatusFolder)
  Q_PROPERTY(QString NotificationString READ NotificationString WRITE setNotificationString)
  Q_PROPERTY(bool Enabled READ Enabled)

 public:
  using client::Entity<Policy, client::RecordBase>::Entity;

  CLIENT_TEXT(Description)
  CLIENT_TEXT(PictureExt)
  CLIENT_DATE(PassWordDate)
  CLIENT_TEXT(Address)
  CLIENT_TEXT(CPR)
  CLIENT_TEXT(Phone)
  CLIENT_TEXT(MobilePhone)
  CLIENT_TEXT(Contact)
  CLIENT_TEXT(Email)
  CLIENT_TEXT(PrivateEmail)
  CLIENT_TEXT(WebAddress)
  TOVC_USER_DAY(BirthDate)
  TOVC_USER_DAY(HireDate)
  TOVC_USER_DAY(EndDate)
  TOVC_USER_FLAG(EmployeeOrNot)
  TOVC_USER_FLAG(MaleOrNot)
  CLIENT_LONG(Status)
  CLIENT_LONG(StatusFolder)

  // Never the stored password; the let is the new password of the next Save, and an empty
  // let clears the stored one (the bag reads a user's password as empty either way, so the
  // let is what PassWordChanged tells the server).
  QString PassWord() { return {}; }
  void setPassWord(const QString& s) {
    set("PassWord", s);
    passWordChanged_ = true;
  }
  bool PassWordChanged() const { return passWordChanged_; }

  bool PictureChanged() const { return pictureChanged_; }
  void setPictureChanged(bool b) { pictureChanged_ = b; }
  // The picture file of the next Save: a bare name in the user server's picture folder, where
  // the desktop client puts the file its user chose; empty removes the picture. Any other name
  // raises 1002.
  QString PictureFileName() const { return pictureFileName_; }
  void setPictureFileName(const QString& s);
  QString NotificationString() const { return notificationString_; }
  void setNotificationString(const QString& s) { notificationString_ = s; }
  bool Enabled() const { return true; }

  // Refuses an empty Id or Name and a stored employee other than user 1 without a hire date
  // (1004 each) before the server; the server's refusals (1005, 1006, 1034) and the database's
  // numbers come back by the save rule. A picture file is taken only from the desktop client.
  Q_INVOKABLE void Save();
  // Retires a stored user (the row stays, as a former employee); the server's refusal (1034,
  // 1025) comes back as the plain code with its text.
  Q_INVOKABLE void Delete();
  // The stored row (by SeqNumber, or by Id and Name for a user not stored), or one blank row
  // of the schema with EmployeeOrNot True; never the password.
  Q_INVOKABLE ado::Recordset GetRecordset();
  // The folder lFolder (0: the user's own) and its parents, top first, joined by "\".
  Q_INVOKABLE QString FolderPath(std::int32_t lFolder = 0);
  // Writes the stored picture into the picture folder as "portrait" + SeqNumber + "." + the
  // extension of sFileName (or PictureExt when it has none), which must be jpg, jpeg, png, gif
  // or bmp; returns that name. sFileName must be a bare name. Nothing is written for a user
  // without a picture.
  Q_INVOKABLE QString SavePicture(const QString& sFileName);
  // A new handbook-folder collection of the handbook component in this session, filled with
  // this user's handbooks; raises 429 when that component is not available.
  std::unique_ptr<QObject> handbooks();
  QObject* HandbooksObject();
  // This user's handbooks through the stored query View_User_Handbooks.
  Q_INVOKABLE ado::Recordset GetHandbooks();
  QObject* RelationshipsObject();
  Q_INVOKABLE void MailRegistrationUser(std::uint8_t bMailSystem, const QString& sProfileName,
                                        const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                                        bool bSMTPUseSSL, bool bSMTPAuthentication, const QString& sSMTPUserName,
                                        const QString& sSMTPUserPassword, const QString& sFrom,
                                        const QString& sMessage, const QString& sCCUsers);

  bool flag(const char* name) { return com::toBool(bag().value(QString::fromLatin1(name))); }
  QDateTime day(const char* name);

 private:
  bool pictureChanged_ = false;
  bool passWordChanged_ = false;
  QString pictureFileName_;
  QString notificationString_;
};

}  // namespace TOVCUser
