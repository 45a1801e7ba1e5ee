// Stored queries with the parameter "Number".
#include "server/TOVSDocument/storedquery.h"

#include "platform/ado/command.h"
#include "platform/schema/namedquery.h"

namespace TOVSDocument {

ado::Recordset openStoredQuery(const QString& connectionString, const QString& name, std::int32_t number) {
  // The schema's registry gives the stored queries their text; installing it twice does nothing.
  schema::installNamedQueries();
  ado::Command cmd;
  cmd.setActiveConnection(connectionString);
  cmd.setCommandText(name);
  cmd.setCommandType(ado::adCmdStoredProc);
  cmd.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 4, number);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(cmd);
  return rs;
}

}  // namespace TOVSDocument
