// Document's registration list views: the default TOVView rows of a data structure with their
// TOVViewField columns, written new from the fields or copied from the valid version's views.
#include <QStringList>

#include "client/TOVCDocument/document.h"
#include "client/TOVCDocument/registrationtable.h"
#include "client/common/errortext.h"
#include "platform/com/variant.h"
#include "server/common/transaction.h"

namespace TOVCDocument {

namespace {

using registration::holds;

// The default views' owner.
constexpr std::int32_t kDefaultUser = 1;

// The view columns that a kept view takes over from the old one, beside its ProgramFolder.
const QStringList& keptViewColumns() {
  static const QStringList kColumns = {
      QStringLiteral("Caption"),        QStringLiteral("Description"),    QStringLiteral("ViewPosition"),
      QStringLiteral("FilterApplied"),  QStringLiteral("ObjectSQL"),      QStringLiteral("ApplSource"),
      QStringLiteral("BackColor"),      QStringLiteral("FontName"),       QStringLiteral("FontSize"),
      QStringLiteral("HeaderFontName"), QStringLiteral("HeaderFontSize"), QStringLiteral("ShowGroupByBox"),
      QStringLiteral("MultiSelect"),    QStringLiteral("FullRowSelect"),  QStringLiteral("AllowColumnReorder"),
      QStringLiteral("TOVUser")};
  return kColumns;
}

// The view-field columns that a kept view copies, beside TOVView.
const QStringList& keptFieldColumns() {
  static const QStringList kColumns = {
      QStringLiteral("Name"),          QStringLiteral("FieldPosition"),    QStringLiteral("TOVUser"),
      QStringLiteral("Caption"),       QStringLiteral("Description"),      QStringLiteral("DisplayWidth"),
      QStringLiteral("DisplayHeight"), QStringLiteral("Alignment"),        QStringLiteral("Enabled"),
      QStringLiteral("Visible"),       QStringLiteral("ColumnType"),       QStringLiteral("EditType"),
      QStringLiteral("SortType"),      QStringLiteral("DefaultIcon"),      QStringLiteral("FetchIcon"),
      QStringLiteral("IsCardIcon"),    QStringLiteral("IsCardTitle"),      QStringLiteral("AllowSizing"),
      QStringLiteral("Type"),          QStringLiteral("ImageId"),          QStringLiteral("ColHeaderImageId"),
      QStringLiteral("FormatCondition"), QStringLiteral("Operator"),       QStringLiteral("Value1"),
      QStringLiteral("Value2"),        QStringLiteral("FormatBold"),       QStringLiteral("FormatItalic"),
      QStringLiteral("FormatStrikethru"), QStringLiteral("FormatForeColor"), QStringLiteral("PreviewColumn"),
      QStringLiteral("ShowInCardView"), QStringLiteral("ExcludeFrom"),     QStringLiteral("SystemField")};
  return kColumns;
}

QString quotedList(const ado::Connection& c, const QStringList& names) {
  QStringList q;
  for (const QString& n : names) q << c.dialect().quote(n);
  return q.join(QStringLiteral(", "));
}

// Removes the default view of the data structure at that position, with its columns.
void removeDefaultView(ado::Connection& c, std::int32_t structure, std::int16_t position) {
  const QString views = QStringLiteral("SELECT SeqNumber FROM TOVView WHERE ProgramFolder = ? AND TOVUser = ? AND "
                                       "ViewPosition = ?");
  c.Execute(QStringLiteral("DELETE FROM TOVViewField WHERE TOVView IN (%1)").arg(views),
            {structure, kDefaultUser, position});
  c.Execute(QStringLiteral("DELETE FROM TOVView WHERE SeqNumber IN (%1)").arg(views), {structure, kDefaultUser, position});
}

// Copies the valid structure's view at that position (a default view before any other) to
// `structure`, with all its columns; nothing when it has none.
void copyView(ado::Connection& c, std::int32_t structure, std::int32_t validStructure, std::int16_t position) {
  const com::Variant old = c.ExecuteScalar(
      QStringLiteral("SELECT SeqNumber FROM TOVView WHERE ProgramFolder = ? AND ViewPosition = ? "
                     "ORDER BY CASE WHEN TOVUser = ? THEN 0 ELSE 1 END, SeqNumber") +
          c.dialect().limit(1),
      {validStructure, position, kDefaultUser});
  if (com::isEmpty(old) || com::isNull(old)) return;
  const QString viewCols = quotedList(c, keptViewColumns());
  const com::Variant view = c.ExecuteScalar(
      QStringLiteral("INSERT INTO TOVView (ProgramFolder, %1) SELECT ?, %1 FROM TOVView WHERE SeqNumber = ?").arg(viewCols) +
          c.dialect().returning(QStringLiteral("SeqNumber")),
      {structure, old});
  const QString fieldCols = quotedList(c, keptFieldColumns());
  c.Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, %1) SELECT ?, %1 FROM TOVViewField WHERE TOVView = ? "
                           "ORDER BY SeqNumber")
                .arg(fieldCols),
            {view, old});
}

// The grid codes of a field's column by its FieldType: EditType, SortType, ColumnType, Type.
struct GridCodes {
  int edit, sort, column, type;
};
std::optional<GridCodes> gridCodes(std::int32_t fieldType) {
  switch (fieldType) {
    case 1: case 5: return GridCodes{1, 1, 0, ado::adChar};
    case 2: return GridCodes{0, 2, 0, ado::adInteger};
    case 3: return GridCodes{0, 2, 0, ado::adDouble};
    case 4: return GridCodes{4, 3, 0, ado::adDBTime};
    case 6: return GridCodes{2, 2, 3, ado::adBoolean};
    default: return std::nullopt;
  }
}

}  // namespace

void Document::CreateRegistrationView(std::int16_t iCaption, std::int16_t iDescription, const QString& sTableName,
                                      std::int16_t iViewPosition, bool bKeepSettings) {
  ado::Connection c(ConnectionString());
  const std::int32_t validStructure = bKeepSettings ? GetValidDataStructure() : 0;
  server::Transaction transaction(c);
  writeRegistrationView(c, iCaption, iDescription, sTableName, iViewPosition, bKeepSettings, validStructure);
  transaction.commit();
}

void Document::writeRegistrationView(ado::Connection& c, std::int16_t iCaption, std::int16_t iDescription,
                                     const QString& sTableName, std::int16_t iViewPosition, bool bKeepSettings,
                                     std::int32_t validStructure) {
  const std::int32_t structure = SeqNumber();
  removeDefaultView(c, structure, iViewPosition);
  if (bKeepSettings) return copyView(c, structure, validStructure, iViewPosition);

  const client::ClientValues v = values();
  const QString caption = client::errorText(v, 1000 + iCaption);
  const QString description = client::errorText(v, 1000 + iDescription);
  const com::Variant view = c.ExecuteScalar(
      QStringLiteral("INSERT INTO TOVView (ProgramFolder, Caption, Description, ViewPosition, FilterApplied, ObjectSQL, "
                     "ApplSource, BackColor, FontName, FontSize, HeaderFontName, HeaderFontSize, ShowGroupByBox, "
                     "MultiSelect, FullRowSelect, AllowColumnReorder, TOVUser) "
                     "VALUES (?, ?, ?, ?, 0, ?, 0, 16777215, 'Arial', 8, 'Arial', 8, 1, 1, 1, 1, ?)") +
          c.dialect().returning(QStringLiteral("SeqNumber")),
      {structure, caption, description, iViewPosition, sTableName, kDefaultUser});
  const std::int32_t lView = com::longOf(view);

  ado::Recordset fields;
  fields.setMaxRecords(1);
  fields.Open(QStringLiteral("SELECT * FROM TOVViewField WHERE SeqNumber = 0"), c, ado::adOpenKeyset,
              ado::adLockOptimistic);
  fields.AddNew({QStringLiteral("TOVView"), QStringLiteral("TOVUser"), QStringLiteral("FieldPosition"),
                 QStringLiteral("Name"), QStringLiteral("ColumnType"), QStringLiteral("EditType"),
                 QStringLiteral("SortType"), QStringLiteral("Type"), QStringLiteral("ColHeaderImageId"),
                 QStringLiteral("DisplayWidth"), QStringLiteral("Alignment"), QStringLiteral("ImageId"),
                 QStringLiteral("AllowSizing")},
                {lView, kDefaultUser, 1, QStringLiteral("Image"), 1, 0, 1, ado::adSmallInt, 48, 4, 2, 13, false});
  // The system columns every registration list shows, with their text numbers and sort codes.
  static const struct {
    const char* name;
    int text;
    int sort;
  } kFixed[] = {{"JXFormId", 255, 1},    {"JXFormName", 257, 1},  {"JXSubmittedBy", 252, 1},
                {"JXSubmittedDate", 253, 4}, {"JXCreatedBy", 260, 1}, {"JXCreatedDate", 261, 4},
                {"JXStep", 258, 1},      {"JXStatus", 259, 1}};
  int position = 2;
  for (const auto& f : kFixed) {
    const QString text = client::errorText(v, 1000 + f.text);
    fields.AddNew({QStringLiteral("TOVView"), QStringLiteral("TOVUser"), QStringLiteral("FieldPosition"),
                   QStringLiteral("Name"), QStringLiteral("Caption"), QStringLiteral("Description"),
                   QStringLiteral("ColumnType"), QStringLiteral("EditType"), QStringLiteral("SortType"),
                   QStringLiteral("Type"), QStringLiteral("SystemField"), QStringLiteral("ColHeaderImageId")},
                  {lView, kDefaultUser, position++, QString::fromLatin1(f.name), text, text, 2, 1, f.sort, ado::adChar,
                   true, 110});
  }

  // Field columns from position 10; every field row offered takes a position, listed or not.
  std::int16_t pos = 10;
  for (ado::Recordset rs = registration::fieldRows(c, structure); !rs.Eof(); rs.MoveNext()) {
    AddFieldToView(rs, fields, lView, pos++);
    if (!holds(rs.value(QStringLiteral("Array")), true)) continue;
    for (ado::Recordset m = registration::arrayMembers(c, com::longOf(rs.value(QStringLiteral("SeqNumber")))); !m.Eof();
         m.MoveNext())
      AddFieldToView(m, fields, lView, pos++);
  }
}

void Document::AddFieldToView(const ado::Recordset& rs, ado::Recordset& rsViewField, std::int32_t lView,
                              std::int16_t iPos) {
  const QString name = com::textOf(rs.value(QStringLiteral("Name")));
  static const QStringList kAlwaysListed = {QStringLiteral("JXWorkflowNumber"), QStringLiteral("JXReferenceNumber"),
                                            QStringLiteral("JXRegistrationNumber")};
  const bool listed = holds(rs.value(QStringLiteral("SystemField")), false) ||
                      holds(rs.value(QStringLiteral("Enabled")), true) || kAlwaysListed.contains(name);
  if (!listed) return;
  com::Variant description = rs.value(QStringLiteral("Description"));
  if (com::isNull(description)) description = rs.value(QStringLiteral("Caption"));
  if (com::isNull(description)) description = name;
  QStringList names = {QStringLiteral("TOVView"),     QStringLiteral("Name"),          QStringLiteral("Caption"),
                       QStringLiteral("TOVUser"),     QStringLiteral("Description"),   QStringLiteral("FieldPosition"),
                       QStringLiteral("ColumnType")};
  QVariantList values = {lView, name, name, kDefaultUser, description, iPos, 0};
  if (const auto codes = gridCodes(com::longOf(rs.value(QStringLiteral("FieldType"))))) {
    values[6] = codes->column;
    names << QStringLiteral("EditType") << QStringLiteral("SortType") << QStringLiteral("Type");
    values << codes->edit << codes->sort << codes->type;
  }
  rsViewField.AddNew(names, values);
}

}  // namespace TOVCDocument
