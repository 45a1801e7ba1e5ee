// The link rows of TOVHandbookDocument and the contents of a handbook, as the handbook document
// and handbook user servers both keep them: a link saved with its own columns only, a link or a
// handbook's contents removed with the reading marks that no handbook justifies any more.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "server/common/template/folder.h"

namespace TOVSHandbookDocument::links {

// The link row lSeqNumber: disconnected, or connected for a save.
ado::Recordset getRecordset(std::int32_t lSeqNumber, const QString& cs, bool bDisconnect);

// The optimistic save of the link o (o.SeqNumber: the link row, 0 for a new one): the bag's
// Folder, Document and Position and the stamps, nothing else of the list row it was loaded from.
void save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);

// Deletes the link o in one transaction; the handbook's readers keep the marks of the document
// only while another of their handbooks holds it. Logs operation 2.
void remove(QObject* o, const QString& cs);

// Removes the documents and readers of handbook o (operation 40), keeping the handbook.
void emptyHandbook(QObject* o, const QString& cs);

// The handbook tree: Folders.View by name; a delete takes the handbook's copies, readers and
// document links, the folder row and then its rights rows.
server::FolderSpec handbookTree();

}  // namespace TOVSHandbookDocument::links
