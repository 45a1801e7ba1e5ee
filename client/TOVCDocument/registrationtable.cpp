// Document's registration data table: its name, its creation or extension at the approval of a
// data structure (table, columns and list views in one transaction), and the look-ups of rows.
#include "client/TOVCDocument/registrationtable.h"

#include <QSet>

#include "client/TOVCDocument/document.h"
#include "client/common/errortext.h"
#include "platform/adox/catalog.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/document.h"
#include "server/common/registration.h"
#include "server/common/registrationviewsql.h"
#include "server/common/transaction.h"

namespace TOVCDocument {

namespace registration {

ado::Recordset fieldRows(const ado::Connection& c, std::int32_t dataStructure) {
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT TOVField.* FROM TOVRegistrationField LEFT JOIN TOVField ON "
                         "TOVRegistrationField.Field = TOVField.SeqNumber WHERE TOVRegistrationField.Registration = ? "
                         "ORDER BY TOVRegistrationField.Field"),
          c, ado::adOpenStatic, ado::adLockReadOnly, {dataStructure});
  return rs;
}

ado::Recordset arrayMembers(const ado::Connection& c, std::int32_t field) {
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVField WHERE Parent = ? AND ArrayIndex > 1 ORDER BY ArrayIndex"), c,
          ado::adOpenStatic, ado::adLockReadOnly, {field});
  return rs;
}

bool holds(const com::Variant& v, bool b) { return !com::isNull(v) && !com::isEmpty(v) && com::boolOf(v) == b; }

void refuse(const client::ClientValues& v, const QString& detail) {
  throw com::Error::object(1002, client::errorText(v, 1002) + QStringLiteral(" (") + detail + u')', v.component());
}

}  // namespace registration

namespace {

using registration::holds;

// True the first time the field row's field is met.
bool unseen(QSet<std::int32_t>& seen, const ado::Recordset& rs) {
  const com::Variant seq = rs.value(QStringLiteral("SeqNumber"));
  if (com::isNull(seq) || com::isEmpty(seq)) return true;
  const std::int32_t n = com::longOf(seq);
  if (seen.contains(n)) return false;
  seen.insert(n);
  return true;
}

adox::ColumnDef column(const QString& name, int type, int size = 0) {
  adox::ColumnDef c;
  c.name = name;
  c.type = type;
  c.size = size;
  // Yes/no columns are required and start as 0, so that the "<> 0" and "= 0" tests hold.
  if (type == ado::adBoolean) {
    c.nullable = false;
    c.defaultValue = 0;
  }
  return c;
}

// The system columns, in their order.
adox::TableDef systemTable(const QString& name) {
  struct System {
    const char* name;
    int type;
    int size;
  };
  static const System kColumns[] = {
      {"SeqNumber", ado::adInteger, 0},         {"JXFormSeqNumber", ado::adInteger, 0},
      {"JXFormId", ado::adVarWChar, 20},        {"JXFormName", ado::adVarWChar, 100},
      {"JXFormVersion", ado::adInteger, 0},     {"JXSubmittedBy", ado::adVarWChar, 130},
      {"JXSubmittedDate", ado::adDate, 0},      {"JXSubmittedBySeqNumber", ado::adInteger, 0},
      {"JXApproverList", ado::adVarWChar, 100}, {"JXCreatedBy", ado::adVarWChar, 130},
      {"JXCreatedDate", ado::adDate, 0},        {"JXCreatedBySeqNumber", ado::adInteger, 0},
      {"JXActive", ado::adBoolean, 0},          {"JXDraft", ado::adBoolean, 0},
      {"JXParent", ado::adInteger, 0},          {"JXStep", ado::adInteger, 0},
      {"JXResponsible", ado::adInteger, 0},     {"JXStatus", ado::adInteger, 0},
      {"JXWorkflowNumber", ado::adInteger, 0},  {"JXDynamicApproved", ado::adBoolean, 0},
      {"JXDynamicParent", ado::adInteger, 0},
  };
  adox::TableDef def;
  def.name = name;
  for (const System& s : kColumns) def.columns.push_back(column(QString::fromLatin1(s.name), s.type, s.size));
  def.columns.front().nullable = false;
  def.columns.front().autoIncrement = true;  // the table's primary key on both engines
  return def;
}

// The size of a text column: the field's Size, 250 when it has none, and at most `cap`.
int textSize(const com::Variant& size, int cap) {
  const std::int32_t n = com::isNull(size) || com::isEmpty(size) ? 0 : com::longOf(size);
  if (n < 1) return 250;
  return cap > 0 && n > cap ? cap : n;
}

// The column of a field by its FieldType. A type outside 1 to 6 gets a text column of 250.
adox::ColumnDef fieldColumn(const QString& name, const ado::Recordset& rs) {
  switch (com::longOf(rs.value(QStringLiteral("FieldType")))) {
    case 1:
      if (holds(rs.value(QStringLiteral("Memo")), true)) return column(name, ado::adLongVarWChar);
      return column(name, ado::adVarWChar, textSize(rs.value(QStringLiteral("Size")), 250));
    case 2: return column(name, ado::adInteger);
    case 3: return column(name, ado::adDouble);
    case 4: return column(name, ado::adDate);
    case 5: return column(name, ado::adVarWChar, textSize(rs.value(QStringLiteral("Size")), 0));
    case 6: return column(name, ado::adBoolean);
    default: return column(name, ado::adVarWChar, 250);
  }
}

void appendOnce(adox::TableDef& table, const adox::ColumnDef& c) {
  if (!table.column(c.name)) table.columns.push_back(c);
}

}  // namespace

QString Document::GetRegistrationTableName(bool bTransferRegistrations) {
  const QString stored = RegistrationTable();
  if (!stored.isEmpty()) return stored;
  if (bTransferRegistrations) return GetValidRegistrationTable();
  return server::registration::tableName(Folder(), SeqNumber());
}

QString Document::GetValidRegistrationTable() {
  return TOVSDocument::Document().GetValidRegistrationTable(ConnectionString(), Folder());
}

std::int32_t Document::GetValidDataStructure() {
  return TOVSDocument::Document().GetValidDataStructure(ConnectionString(), Folder());
}

ado::Recordset Document::GetRegistrationRecordset(std::int32_t lSeqNumber) {
  return TOVSDocument::Document().GetRegistrationRecordset(this, GetRegistrationTableName(), lSeqNumber);
}

ado::Recordset Document::GetApprovedRegistrationRecordset(std::int32_t lSeqNumber) {
  return TOVSDocument::Document().GetApprovedRegistrationRecordset(this, GetRegistrationTableName(), lSeqNumber);
}

std::int32_t Document::GetNumberOfWorkflows(const QString& sWorkflowFieldName) {
  return TOVSDocument::Document().GetNumberOfWorkflows(this, GetRegistrationTableName(), sWorkflowFieldName);
}

std::int32_t Document::GetNumberOfRegistrationsInWorkflow(std::int32_t lParent) {
  return TOVSDocument::Document().GetNumberOfRegistrationsInWorkflow(this, GetRegistrationTableName(), lParent);
}

void Document::AddFieldToTable(const ado::Recordset& rs, adox::TableDef& table) {
  const com::Variant name = rs.value(QStringLiteral("Name"));
  if (com::isNull(name) || com::isEmpty(name)) return;
  const QString n = com::textOf(name);
  // Field names are free text; only a plain name (letters, digits, "_") becomes a column.
  const bool upload = holds(rs.value(QStringLiteral("FileUpload")), true);
  if (!ado::Dialect::isValidIdentifier(n) || (upload && !ado::Dialect::isValidIdentifier(n + QStringLiteral("ORG"))))
    registration::refuse(values(), QStringLiteral("the field name '%1' cannot name a column").arg(n));
  // A file field holds the name the save gives the stored file (its folder, form, row and
  // element), whatever the field's Size; its ORG column the name it was uploaded under.
  appendOnce(table, upload ? column(n, ado::adVarWChar, 250) : fieldColumn(n, rs));
  if (upload) appendOnce(table, column(n + QStringLiteral("ORG"), ado::adVarWChar, 250));
}

void Document::CreateRegistrationTable(bool bTransferRegistrations, const QString& sTableName, bool bKeepSettings) {
  ado::Connection c(values().connectionString());
  server::Transaction transaction(c);  // DDL is transactional on both engines
  makeRegistrationTable(c, bTransferRegistrations, sTableName, bKeepSettings);
  transaction.commit();
}

void Document::makeRegistrationTable(ado::Connection& c, bool bTransferRegistrations, const QString& sTableName,
                                     bool bKeepSettings) {
  const client::ClientValues v = values();
  adox::Catalog catalog(c);
  // Every check runs before the first change: the name must be this version's own table, or
  // with transfer the table of the folder's valid data structure, and that table must exist.
  const QString missing = QStringLiteral("Table '%1' does not exist").arg(sTableName);
  const QString valid = bTransferRegistrations ? GetValidRegistrationTable() : QString();
  if (bTransferRegistrations && valid.isEmpty()) registration::refuse(v, missing);
  if (!ado::Dialect::isValidIdentifier(sTableName))
    registration::refuse(v, QStringLiteral("'%1' is not a valid table name").arg(sTableName));
  const QString expected = bTransferRegistrations ? valid : server::registration::tableName(Folder(), SeqNumber());
  if (sTableName.compare(expected, Qt::CaseInsensitive) != 0)
    registration::refuse(v, QStringLiteral("'%1' is not the registration table of this data structure").arg(sTableName));
  const bool exists = catalog.hasTable(sTableName);
  if (bTransferRegistrations && !exists) registration::refuse(v, missing);
  if (!bTransferRegistrations && exists) {
    const QString quoted = c.dialect().quote(sTableName);
    if (com::longOf(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoted)) > 0)
      registration::refuse(v, QStringLiteral("the table %1 holds registrations").arg(sTableName));
    const QString namedElsewhere = QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE SeqNumber <> ? AND ") +
                                   c.dialect().equalsNoCase(QStringLiteral("RegistrationTable"), QStringLiteral("?"));
    if (com::longOf(c.ExecuteScalar(namedElsewhere, {SeqNumber(), sTableName})) > 0)
      registration::refuse(v, QStringLiteral("the table %1 belongs to another data structure").arg(sTableName));
  }

  adox::TableDef def = exists && bTransferRegistrations ? catalog.tableOrThrow(sTableName) : systemTable(sTableName);
  const std::size_t had = def.columns.size();
  // Two fields of one name (letter case aside, as the engines compare column names) would share
  // one column, and the save would write both into it: refused. A field linked twice is one field.
  QSet<std::int32_t> added;
  QSet<QString> fieldColumns;
  const auto addField = [&](const ado::Recordset& rs) {
    if (!unseen(added, rs)) return;
    const QString n = com::textOf(rs.value(QStringLiteral("Name")));
    if (!n.isEmpty()) {
      QStringList names{n};
      if (holds(rs.value(QStringLiteral("FileUpload")), true)) names << n + QStringLiteral("ORG");
      for (const QString& name : names)
        if (fieldColumns.contains(name.toLower()))
          registration::refuse(v, QStringLiteral("two fields of the data structure have the name '%1'").arg(name));
      for (const QString& name : names) fieldColumns.insert(name.toLower());
    }
    AddFieldToTable(rs, def);
  };
  for (ado::Recordset rs = registration::fieldRows(c, SeqNumber()); !rs.Eof(); rs.MoveNext()) {
    addField(rs);
    if (!holds(rs.value(QStringLiteral("Array")), true)) continue;
    for (ado::Recordset m = registration::arrayMembers(c, com::longOf(rs.value(QStringLiteral("SeqNumber")))); !m.Eof();
         m.MoveNext())
      addField(m);
  }
  const std::int32_t validStructure = bKeepSettings ? GetValidDataStructure() : 0;

  using server::registration::ViewKind;
  static const struct {
    ViewKind kind;
    std::int16_t text;
  } kViews[] = {{ViewKind::AllRegistrations, 254}, {ViewKind::CompletedRegistrations, 265},
                {ViewKind::CompletedWorkflows, 266}};
  if (bTransferRegistrations) {
    for (std::size_t i = had; i < def.columns.size(); ++i) catalog.appendColumn(sTableName, def.columns[i]);
  } else {
    catalog.dropTableIfExists(sTableName);
    catalog.createTable(def);
  }
  for (const auto& view : kViews)
    writeRegistrationView(c, view.text, view.text, server::registration::viewObjectSql(view.kind, sTableName),
                          static_cast<std::int16_t>(view.kind), bKeepSettings, validStructure);
}

}  // namespace TOVCDocument
