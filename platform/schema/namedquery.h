// The named (stored) queries of the databases, read from resources/schema/<database>.queries.json:
// each with its SQL for SQLite and for PostgreSQL and its parameters in the order callers bind
// them. A query without parameters also exists in its database as a view of the same name; a
// query with parameters is run here, with the parameterised queries it reads put in front of it.
// Query names that callers pass are only ever looked up here: an unknown name is an error, never
// SQL to run.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace schema {

struct NamedQuery {
  QString name;
  QString database;  // "data", "tovappl", "tovapplications", ...
  QString comment;
  // In the order callers append them; their values are bound to the placeholders of the same
  // name (`:UserNumber`, `:Number`), so a name that stands twice in the text is one parameter.
  std::vector<ado::Parameter> parameters;
  QString sqlite;
  QString postgresql;
  // The other queries of its database that the text reads, in the order they first appear.
  QStringList reads;

  bool isView() const { return parameters.empty(); }
  const QString& text(ado::Engine e) const { return e == ado::Engine::PostgreSQL ? postgresql : sqlite; }
};

class NamedQueries {
 public:
  // The registry of the installation's schema folder (schema::schemaDir()), read on first use.
  // Raises com::Error (ado::err::InvalidArgument) naming the file and the fault when a query file is
  // malformed: a text missing for an engine, a placeholder that no parameter declares, a
  // declared parameter that the text does not use, a view that reads a query with parameters,
  // a name that stands twice, queries that read each other in a circle.
  static const NamedQueries& instance();
  // Every <database>.queries.json of another folder (tests, tools).
  static NamedQueries load(const QString& schemaDir);

  NamedQueries();
  ~NamedQueries();
  NamedQueries(NamedQueries&&) noexcept;
  NamedQueries& operator=(NamedQueries&&) noexcept;

  const NamedQuery* find(const QString& name) const;  // without regard to case; nullptr if none
  // Raises ado::err::ItemNotFound: "There is no stored query named ...".
  const NamedQuery& get(const QString& name) const;
  // The queries of one database, in the order of its file.
  std::vector<const NamedQuery*> queries(const QString& database) const;
  // Its views (the queries without parameters), each after the views it reads.
  std::vector<const NamedQuery*> views(const QString& database) const;

  // The statement that runs the query on an engine: for a view "SELECT * FROM name"; otherwise
  // its text, preceded by "WITH q AS (...), ..." for the parameterised queries it reads
  // (directly or through each other), each after those it reads. Raises ado::err::ItemNotFound.
  QString statement(const QString& name, ado::Engine engine) const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

// Makes stored-procedure commands (ado::Command with adCmdStoredProc, Recordset::Open of such a
// command) resolve their name through NamedQueries::instance(). The library does this itself when
// it is loaded, so no program needs to call it; every call after the first does nothing, and a
// resolver set with ado::setStoredQueryResolver afterwards (a test's own) is kept.
void installNamedQueries();

// Runs a named query on c, the i-th value bound to the query's i-th declared parameter (the
// contract of callers that bind by position: a query that takes both takes UserNumber, then
// Number). Returns a static, read-only recordset standing on its first row. Raises
// ado::err::ItemNotFound for an unknown name, ado::err::InvalidArgument when the number of values differs
// from the number of parameters, and the engine's errors.
ado::Recordset runNamedQuery(const ado::Connection& c, const QString& name, const std::vector<com::Variant>& values = {});

}  // namespace schema
