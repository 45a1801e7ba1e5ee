// The comment rows as Comment.GetRecordset and Comments.View read them: the columns of
// TOVDocumentComment with the author's and the responder's "Id - Name", in the clients' order.
#pragma once

#include <QString>

namespace TOVSDocument {

// The statement for the data database of `connectionString`, selecting the rows whose
// `column` ("SeqNumber" or "Document") equals the one bound value. A comment without response,
// or whose user is gone, still comes back, its computed text then empty.
QString commentRowsSql(const QString& connectionString, const char* column);

}  // namespace TOVSDocument
