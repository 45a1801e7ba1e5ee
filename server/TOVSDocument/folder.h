// TOVSDocument.Folder: one row of the document and registration folder trees (save, delete,
// read marks cleared), and the registration folder's data structure, import and export.
//
// The contract of `o` (the client folder):
//   Save    reads SeqNumber, Modified, Name, Folder, Description, FolderType and, for a
//           registration folder, RegistrationEnabled, ShowInViewer, AllowGrouping, AllowReorder,
//           AltColor; writes SeqNumber and Created (insert), the bag's Modified, ModifiedBy,
//           CreatedBy (insert) and the registration settings as stored
//   Delete, ClearReadStatus  read SeqNumber, ConnectionString
//   ImportReg, ExportReg     read SeqNumber, DocumentPath, ConnectionString
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Folder : public QObject {
  Q_OBJECT
 public:
  Folder() = default;

  std::int32_t GetRegistrationFolder(const QString& sConnectionString, bool bRegistrationFolder);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
  ado::Recordset GetDocumentRecordset(std::int32_t lSeqNumber, const QString& sConnectionString,
                                    bool bDisconnect = true);
  ado::Recordset GetDocumentRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString);
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);
  // With bOverwrite, a field of the database that the export file holds under the same name
  // takes the export field's settings (not its type, size or array: its columns stay).
  void ImportReg(QObject* o, const QString& sImportConnectionString, bool bOverwrite = false);
  void ChangeNameOfField(QObject* o, const QString& sImportConnectionString, const QString& sOldName,
                         const QString& sNewName);
  void ExportReg(QObject* o, const QString& sExportConnectionString, std::int32_t lForm,
                 std::int32_t lDataStructure);
  bool CheckRegistrationFolder(QObject* o);
  void Delete(QObject* o, const QString& sConnectionString);
  void ClearReadStatus(QObject* o);
  bool IsInRegistrationFolderRoot(std::int32_t lFolderNumber, const QString& connectionstring);
  bool FileExists(const QString& f);
  void SaveImageToTable(const QString& sFileName, const QString& sDocumentPath, const QString& sConnectionString);
  std::int32_t GetValidDataStructure(const QString& sConnectionString, std::int32_t lFolder);
  QString GetRegistrationTableName(std::int32_t lFolder, std::int32_t lSeqNumber);
  bool OpenRegistrationsExist(QObject* o);
  bool RegistrationsExist(QObject* o);
};

}  // namespace TOVSDocument
