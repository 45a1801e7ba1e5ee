// The handbook components' test fixture, both engines: a handbook tree of three levels, three
// documents (a document, a registration form, a data structure) each in a historic, a valid, a
// future approved and a draft version, two copies, three readers with read marks, and the
// entry objects of the three modules with their views.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/common/testing/clienttest.h"
#include "client/TOVCHandbook/application.h"
#include "client/TOVCHandbook/handbookcopy.h"
#include "client/TOVCHandbookDocument/application.h"
#include "client/TOVCHandbookDocument/handbookdocument.h"
#include "client/TOVCHandbookUser/application.h"
#include "client/TOVCHandbookUser/handbookuser.h"
#include "platform/com/error.h"

namespace handbooktest {

// The version rows of one document, its first row being its number (Parent).
struct Versions {
  std::int32_t historic = 0, valid = 0, future = 0, draft = 0;
};

class HandbookTest : public clienttest::ClientTest {
 protected:
  void SetUp() override;

  // The module views' lists of the tests: every version row of a handbook's documents (in a
  // view named with and without "valid"), a status list with a column of its own, and the
  // copies listed twice.
  static void addQueries();
  std::int32_t addHandbook(const QString& name, std::int32_t parent);
  Versions addDocument(const QString& id, std::int32_t documentType);
  std::int32_t addRow(std::int32_t parent, const QString& id, std::int32_t documentType, std::int32_t stage,
                      std::int32_t version, const QDateTime& validFrom);
  std::int32_t addEntry(std::int32_t handbook, std::int32_t document, std::int32_t position);
  std::int32_t addReader(const QString& id, std::int32_t handbook);
  void markRead(std::int32_t row, std::int32_t reader);
  std::int32_t addCopy(std::int32_t handbook, const QString& id, const QString& name);
  // A view of `module` at `position` for the session's user with its two parameter names.
  void addParmView(int module, int position, const QString& objectSql, const QString& parm1, const QString& parm2);

  std::unique_ptr<TOVCHandbookDocument::HandbookDocuments> entries(std::int32_t handbook);
  std::unique_ptr<TOVCHandbookUser::HandbookUsers> readers(std::int32_t handbook);
  std::unique_ptr<TOVCHandbook::HandbookCopys> copies(std::int32_t handbook);

  // The error number that f raises, 0 when it raises none.
  template <class F>
  static std::int32_t numberOf(F&& f) {
    try {
      f();
    } catch (const com::Error& e) {
      return e.number();
    }
    return 0;
  }
  static std::int32_t own(std::int32_t code) { return com::vbObjectError + code; }

  static const QDateTime kStamp;
  std::unique_ptr<TOVCHandbookDocument::Application> docApp;
  std::unique_ptr<TOVCHandbookUser::Application> userApp;
  std::unique_ptr<TOVCHandbook::Application> copyApp;
  std::int32_t top = 0, middle = 0, bottom = 0, spare = 0;
  Versions document, form, structure;
  std::int32_t loose = 0;  // a document in no handbook
  std::int32_t readerA = 0, readerB = 0, readerC = 0;
  std::int32_t copyOne = 0, copyTwo = 0;
};

}  // namespace handbooktest
