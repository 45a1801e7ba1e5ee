// TOVSDataAnalysis.Registration.
#include "server/TOVSDataAnalysis/registration.h"

#include <QLoggingCategory>

#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/registration.h"
#include "server/common/template/querysql.h"
#include "server/common/transaction.h"
#include "server/common/template/deletes.h"
#include "server/common/template/rows.h"

namespace TOVSDataAnalysis {
namespace {

// The registrations read without their workflow; off unless asked for (most have none).
Q_LOGGING_CATEGORY(lcRegistration, "sorvani.TOVSDataAnalysis", QtInfoMsg)
}  // namespace

// Reads and deletes single rows of a registration table whose name the caller supplies, and finds
// the file of a registration's form. Each table name passes through checkedTable before it enters
// a statement, since a name cannot be bound as a parameter as the numbers are. Delete relies on
// GetWorkflowNumber to decide how far it reaches.
COM_REGISTER_CLASS("TOVSDataAnalysis.Registration", Registration);

std::int32_t Registration::GetWorkflowNumber(QObject* o) {
  try {
    // A failed conversion ends as -1, which Delete's test for a number above 0 treats like a
    // registration without a workflow.
    return com::toLong(server::prop(o, u"JXWorkflowNumber"));
  } catch (const com::Error& e) {
    qCDebug(lcRegistration).noquote() << "a registration without a readable workflow number counts as none:" << e.description();
    return -1;
  }
}

void Registration::Delete(QObject* o, const QString& sSQL) {
  // The three numbers are read before the transaction starts, so a read that raises leaves the
  // table untouched.
  const std::int32_t workflow = GetWorkflowNumber(o);
  const std::int32_t parent = server::longProp(o, u"JXParent");
  const std::int32_t self = server::longProp(o, u"SeqNumber");
  // A workflow is named by a positive workflow number and a positive JXParent; a row without
  // either (a Null or unreadable number among them) goes alone.
  const bool wholeWorkflow = workflow > 0 && parent > 0;
  server::inTransaction(server::textProp(o, u"ConnectionString"), [&](ado::Connection& c) {
    const QString table = server::registration::checkedTable(c, sSQL);
    // With workflow number 3, JXParent 40 and SeqNumber 52, every row with JXParent 40 goes; with
    // workflow number -1, only row 52 does. The column and the value must be chosen by the same
    // flag.
    c.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                  .arg(table, wholeWorkflow ? QStringLiteral("JXParent") : QStringLiteral("SeqNumber")),
              {wholeWorkflow ? parent : self});
  });
  // Reached only when the transaction has not raised, so a failed deletion is not logged.
  server::gprocLogOperation(o, 2, 1, QString());
}

QString Registration::GetFormFileName(QObject* o, std::int32_t lForm) {
  // The form number of o is read only when lForm is 0.
  const std::int32_t form = lForm != 0 ? lForm : server::longProp(o, u"JXFormSeqNumber");
  const ado::Recordset rs = server::openRow(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"),
                                            {form}, server::textProp(o, u"ConnectionString"), true);
  return rs.Eof() ? QStringLiteral("0") : com::toText(rs.value(0));
}

ado::Recordset Registration::GetRecordset(const com::Variant& lSeqNumber, const QString& sConnectionString,
                                          const QString& sSQL) {
  // Converted first, so a bad number raises before the table name is checked or a row is read.
  const std::int32_t n = com::toLong(lSeqNumber);
  const ado::Connection c(sConnectionString);
  return server::blankSecretColumns(server::openRow(
      QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(server::registration::checkedTable(c, sSQL)), {n},
      sConnectionString, true));
}

}  // namespace TOVSDataAnalysis
