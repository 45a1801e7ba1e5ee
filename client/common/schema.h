// Property schemas: the columns of a table (or the fields of a named query) from which a client
// component builds the property bags of its objects. The lists of a component are kept per
// session under names ("entity", "folder", ...); a load replaces its list, and a bag built
// earlier keeps its properties.
#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/com/session.h"

namespace client {

struct PropertySchema {
  QString Name;
  std::int32_t Type = 0;         // the ADO type code as platform/adox reports it
  std::int32_t DefinedSize = 0;  // 2147483647 for 201/203/205 unless real sizes are kept
  std::int32_t Attributes = 0;   // 1 fixed length, 2 nullable
};
using SchemaList = std::vector<PropertySchema>;

inline constexpr std::int32_t kLongSize = 2147483647;

// The row that three components append: FolderName 202/100/2.
PropertySchema folderNameRow();

// How one list of a component is read.
struct SchemaSource {
  enum class Kind { Table, Query };
  Kind kind = Kind::Table;
  QString name;              // the table or the named query
  bool realSizes = false;    // keep the catalogue's sizes of long types (every folder schema)
  SchemaList appended;       // rows after the table's own
  static SchemaSource table(const QString& name, SchemaList appended = {});
  static SchemaSource folderTable(const QString& name);
  static SchemaSource query(const QString& name);
};

// The columns of the table in catalogue order; raises 3265 for a missing table.
SchemaList tableSchema(const QString& cs, const QString& table, bool realSizes);
// The fields of the named query run with Number = -1.
SchemaList querySchema(const QString& cs, const QString& query);
// The fields of a named query that takes no parameter, opened as a table.
SchemaList viewSchema(const QString& cs, const QString& query);
SchemaList load(const QString& cs, const SchemaSource& source);
// With keep on, load reads each table or query of a connection from the database once per
// process and answers later loads from memory. Only for a process whose component tables do not
// change while it runs (a server); registration tables, which do, never go through load.
void keepLoadedSchemas(bool keep);

// The registration table named by a view's text: between the first "[" and the first "]" when
// both stand in that order, else between the first two double quotes, the whole text otherwise,
// TOVRegistrationX<folder>Y<seq> when empty.
QString registrationTableName(const QString& tableText, std::int32_t lFolder, std::int32_t lSeqNumber);
// The four rows that stand for a registration table that does not exist.
SchemaList registrationPlaceholder();
// Loads the registration schema into `target`: a missing table, or a name that is no
// registration table, gives the placeholder rows; another failure leaves `target` as it was.
// Never raises.
void gprocQueryRegistrationSchema(const QString& cs, std::int32_t lFolder, std::int32_t lSeqNumber,
                                  const QString& tableText, SchemaList& target);

// A recordset field's name without its table prefix (the text after the first ".").
QString gfuncFieldName(const QString& name);

// One list as it stood when it was read: it stays whole while held, whatever loads replace the
// component's list meanwhile.
class SchemaSnapshot {
 public:
  SchemaSnapshot(std::shared_ptr<const SchemaList> rows, std::uint64_t version)
      : rows_(std::move(rows)), version_(version) {}
  const SchemaList& rows() const { return *rows_; }
  operator const SchemaList&() const { return *rows_; }
  SchemaList::const_iterator begin() const { return rows_->begin(); }
  SchemaList::const_iterator end() const { return rows_->end(); }
  std::size_t size() const { return rows_->size(); }
  bool empty() const { return rows_->empty(); }
  const PropertySchema& operator[](std::size_t i) const { return (*rows_)[i]; }
  // The list's version (Schemas::version) when it was read.
  std::uint64_t version() const { return version_; }

 private:
  std::shared_ptr<const SchemaList> rows_;
  std::uint64_t version_;
};

// The named lists of one component in one session. Every member may be called from any thread
// (the list loader builds bags off the window's thread while a module's Views replace lists on
// it): a list is never changed once stored, a load replaces it whole, and a snapshot keeps the
// list it was given.
class Schemas {
 public:
  void set(const QString& list, SchemaList rows);
  bool has(const QString& list) const;
  // Raises 9 naming the component and the list when it was never loaded.
  SchemaSnapshot get(const QString& list) const;
  // A number that changes whenever the list is replaced (0 before it is loaded), never the same
  // for two loads in one process: what is worked out from a list is kept under it.
  std::uint64_t version(const QString& list) const;

 private:
  friend Schemas& schemas(com::Session& session, const QString& component);

  QString component_;  // set once, when the session makes the object
  mutable std::mutex mutex_;
  std::map<QString, std::shared_ptr<const SchemaList>> lists_;
  std::map<QString, std::uint64_t> versions_;
};

Schemas& schemas(com::Session& session, const QString& component);

}  // namespace client
