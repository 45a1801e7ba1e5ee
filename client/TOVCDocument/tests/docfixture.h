// The document tests' fixture: two folders (one of them a registration folder with a form and a
// data structure), a document whose version 1 is approved and valid and whose version 2 is a
// draft of two issues, a historic row, a second user, and list views of modules 17 and 21.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/TOVCDocument/application.h"
#include "client/TOVCDocument/document.h"
#include "client/TOVCDocument/documents.h"
#include "client/common/testing/clienttest.h"

namespace doctest {

class DocumentTest : public clienttest::ClientTest {
 protected:
  void SetUp() override;

  // A TOVDocument row; its Parent is `parent`, or its own number when 0.
  std::int32_t addRow(std::int32_t folder, const QString& id, std::int32_t version, std::int32_t issue, int stage,
                      int type = 0, std::int32_t parent = 0, const QDateTime& validFrom = past());
  // A list view of `module` with its parameter names.
  void addParmView(int module, int position, const QString& query, const QString& parm1, const QString& parm2);
  std::unique_ptr<TOVCDocument::Document> load(std::int32_t seq) { return docs->findObject(seq); }
  std::int32_t count(const QString& sqlTail, const ado::Params& p = {});
  static QDateTime past() { return QDateTime(QDate(2020, 1, 1), QTime(8, 0)); }

  std::int32_t folder = 0, regFolder = 0, otherUser = 0;
  std::int32_t v1 = 0, v2i1 = 0, v2i2 = 0, historic = 0, form = 0, structure = 0;
  std::unique_ptr<TOVCDocument::ApplicationDraft> draft;
  std::unique_ptr<TOVCDocument::Documents> docs;
};

}  // namespace doctest
