// TOVCRight.Right and TOVCRight.Rights: the level (0 None to 5 Delete) that a user group holds
// on a module or on one folder of a module. The server bounds a folder's level by the level
// above it and every level by its subfolders' levels, from the stored rights.
#pragma once

#include <QVariant>
#include <memory>

#include "client/common/business.h"
#include "client/common/collection.h"
#include "platform/ado/recordset.h"

namespace TOVCRight {

class Right : public client::BusinessObject {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId WRITE setCurrentUserId)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy)
  Q_PROPERTY(QString FolderName READ FolderName WRITE setFolderName)
  Q_PROPERTY(QString ModuleName READ ModuleName WRITE setModuleName)
  Q_PROPERTY(QString ModuleFolderName READ ModuleFolderName WRITE setModuleFolderName)
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(bool FolderOrNot READ FolderOrNot WRITE setFolderOrNot)
  Q_PROPERTY(std::int32_t ObjectNo READ ObjectNo WRITE setObjectNo)
  Q_PROPERTY(std::int32_t RightsType READ RightsType WRITE setRightsType)
  Q_PROPERTY(std::int32_t RightsTypeOld READ RightsTypeOld WRITE setRightsTypeOld)
  Q_PROPERTY(std::int32_t ParentRightsType READ ParentRightsType WRITE setParentRightsType)
  Q_PROPERTY(std::int32_t MaxChildRightsType READ MaxChildRightsType WRITE setMaxChildRightsType)
  Q_PROPERTY(std::int32_t ModuleNo READ ModuleNo WRITE setModuleNo)
  Q_PROPERTY(QString RightsTypeName READ RightsTypeName)
  Q_PROPERTY(QString RightsTypeNameOld READ RightsTypeNameOld)
  Q_PROPERTY(bool Enabled READ Enabled)

 public:
  explicit Right(com::Session& session, QObject* parent = nullptr);

  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  std::int32_t CurrentUser() const { return values().currentUser(); }
  void setCurrentUser(std::int32_t n) { values().setCurrentUser(n); }
  void setCurrentUserId(const QString& s) { values().setCurrentUserId(s); }
  QString ModifiedBy() const { return CurrentUserId() + QStringLiteral(": ") + CurrentUserName(); }

  // Log-in values of the component: one value for every right of the session.
  QString FolderName() const { return loginText("FolderName"); }
  void setFolderName(const QString& s) { setLoginText("FolderName", s); }
  QString ModuleName() const { return loginText("ModuleName"); }
  void setModuleName(const QString& s) { setLoginText("ModuleName", s); }
  QString ModuleFolderName() const { return loginText("ModuleFolderName"); }
  void setModuleFolderName(const QString& s) { setLoginText("ModuleFolderName", s); }

  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  bool FolderOrNot();
  void setFolderOrNot(bool b) { set("FolderOrNot", b); }
  std::int32_t ObjectNo() { return number("ObjectNo"); }
  void setObjectNo(std::int32_t n) { set("ObjectNo", n); }
  std::int32_t RightsType() { return number("RightsType"); }
  void setRightsType(std::int32_t n) { set("RightsType", n); }
  // The level as loaded: BeforeValue of RightsType.
  std::int32_t RightsTypeOld();
  void setRightsTypeOld(std::int32_t n);
  std::int32_t ParentRightsType() { return number("ParentRightsType"); }
  void setParentRightsType(std::int32_t n) { set("ParentRightsType", n); }
  std::int32_t MaxChildRightsType() { return number("MaxChildRightsType"); }
  void setMaxChildRightsType(std::int32_t n) { set("MaxChildRightsType", n); }
  std::int32_t ModuleNo() { return number("ModuleNo"); }
  void setModuleNo(std::int32_t n) { set("ModuleNo", n); }
  // The names of the level and of the level as loaded; empty for -1, Null or no level.
  QString RightsTypeName();
  QString RightsTypeNameOld();
  bool Enabled() const { return true; }

  QString ToString() override { return FolderName(); }
  std::int16_t ObjectId() const override { return 30; }
  std::int16_t Image() const override { return 2; }

  // Needs the permission for module 26, a level from 0 to 5, a known module and a stored group
  // (1002 otherwise); the server's 1032 and 1033 come with their texts.
  Q_INVOKABLE void Save();

 private:
  QString loginText(const char* name) const { return values().extra(QString::fromLatin1(name)).toString(); }
  void setLoginText(const char* name, const QString& s) const { values().setExtra(QString::fromLatin1(name), s); }
  // The bag property RightsType; 91 when the schema lacks it.
  TOVCProperty::TOVProperty& level();
  QString levelName(const QVariant& level);
};

class Rights : public client::CollectionBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Module READ Module WRITE setModule)

 public:
  using client::CollectionBase::CollectionBase;

  std::int32_t Module() const { return module_; }
  void setModule(std::int32_t n) { module_ = n; }

  // Every right of the group, of all modules, each a held Right with the table's values as
  // loaded; reads the rights schema first when the session's flag is clear.
  Q_INVOKABLE ado::Recordset View();
  // A new module-level right of level lRight for Module, not held; 1008 when a loaded right
  // has that level.
  std::unique_ptr<Right> add(std::int32_t lRight = 0);
  Q_INVOKABLE QObject* Add(std::int32_t lRight = 0);
  Q_INVOKABLE void Refresh() {}

  Right* at(int position) const { return static_cast<Right*>(Item(position)); }

 private:
  std::int32_t module_ = 0;
};

}  // namespace TOVCRight
