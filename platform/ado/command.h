// ADO's Command: a statement or a stored (named) query with parameters, run on a connection.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/types.h"
#include "platform/com/variant.h"

namespace ado {

class Recordset;

enum CommandTypeEnum {
  adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8
};
enum ParameterDirectionEnum { adParamInput = 1 };

struct Parameter {
  QString name;
  int type = adInteger;   // an ado::DataTypeEnum code
  int direction = adParamInput;
  int size = 0;
  com::Variant value;
};

// How a stored query's name becomes SQL: the named-query registry (platform/schema/namedquery.h) installs a
// resolver; it returns the engine's SQL text for the name on this connection, written with
// `:Name` placeholders, or nullopt when it knows no such query. Without a resolver, or when it
// returns nullopt, the name is read as a view or table: "SELECT * FROM name" (checked, quoted).
using StoredQueryResolver =
    std::function<std::optional<QString>(const Connection& connection, const QString& name)>;
void setStoredQueryResolver(StoredQueryResolver resolver);

// Parameters are bound by name when the SQL names them (`:UserNumber`, `:Number`), and in the
// order appended when it uses `?`. A named parameter that the SQL does not use is ignored; a
// placeholder that no parameter fills raises err::InvalidArgument naming it.
class Command {
 public:
  Command() = default;

  void setActiveConnection(const Connection& c) { connection_ = c; connectionString_.clear(); }
  void setActiveConnection(const QString& connectionString) { connectionString_ = connectionString; connection_ = {}; }
  void setCommandText(const QString& text) { text_ = text; }
  void setCommandType(int type) { type_ = type; }
  void setPrepared(bool) {}  // statements are always prepared; kept for callers that set it
  const QString& CommandText() const { return text_; }
  int CommandType() const { return type_; }

  // Parameters.Append CreateParameter(name, type, direction, size, value)
  void appendParameter(const QString& name, int type, int direction = adParamInput, int size = 0,
                       const com::Variant& value = com::Variant());
  std::vector<Parameter>& Parameters() { return params_; }
  const std::vector<Parameter>& Parameters() const { return params_; }
  // Sets the value of the parameter of that name (without regard to case); raises err::ItemNotFound.
  void setParameter(const QString& name, const com::Variant& value);

  // Runs the command. A row-returning statement gives a static, read-only recordset on the
  // command's connection; any other gives a closed recordset and the rows affected in *affected.
  Recordset Execute(qint64* affected = nullptr) const;

  // For Recordset::Open(const Command&): the connection the command runs on (opened from the
  // string when one was given), the SQL to run and its bound values.
  Connection connection() const;
  QString resolvedSql(const Connection& c) const;
  Params boundParams() const;

 private:
  Connection connection_;
  QString connectionString_;
  QString text_;
  int type_ = adCmdText;
  std::vector<Parameter> params_;
};

}  // namespace ado
