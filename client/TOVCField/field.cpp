// TOVCField.Field and TOVCField.Fields.
#include "client/TOVCField/field.h"

#include "client/common/errortext.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/TOVSField/field.h"

namespace TOVCField {

// Adds the field component's own rules to the client template: the picture and alignment text of a
// listed field, the defaults of a new one, and the refusals on save and delete. View lets the
// template fill the list and then completes each built field. Save and Delete run their checks
// first and leave the writing to the template's save and remove. Questions to the database go
// through short-lived TOVSField::Field objects.
COM_REGISTER_CLASS("TOVCField.Field", Field);
COM_REGISTER_CLASS("TOVCField.Fields", Fields);

namespace {

constexpr std::int32_t kInvalidValue = 1002;
const QString kSystemField = QStringLiteral("SystemField");

// The text of an Alignment (0 left, 1 right, 2 centre); nothing for another value.
std::optional<QString> alignmentText(const client::ClientValues& v, const QVariant& alignment) {
  if (com::isBlank(alignment) || !com::isNumeric(alignment)) return std::nullopt;
  const double a = com::toDouble(alignment);
  // Compared as a double, so that 1.5 gives no text instead of being cut to 1.
  if (a != 0 && a != 1 && a != 2) return std::nullopt;
  // The three texts have consecutive numbers: alignment 2 reads text 1378 + 2 = 1380.
  return client::errorText(v, 1378 + static_cast<int>(a));
}

}  // namespace

std::int16_t fieldImage(std::int32_t fieldType, bool systemField) {
  // Both tables are indexed by type minus 1 and do not run in number order: type 3 is kUser[2] =
  // 106 for a user field and kSystem[2] = 114 for a system field.
  static constexpr std::int16_t kUser[] = {103, 104, 106, 105, 107, 117};
  static constexpr std::int16_t kSystem[] = {113, 115, 114, 112, 116, 118};
  if (fieldType < 1 || fieldType > 6) return 0;
  return (systemField ? kSystem : kUser)[fieldType - 1];
}

std::int16_t Field::Image() const {
  const QVariant v = const_cast<Field*>(this)->bag().value(QStringLiteral("Image"));
  return com::isBlank(v) ? 0 : com::toInteger(v);
}

bool Field::FieldAlreadyExists(const QString& sFieldName, bool bSQLServer) {
  return TOVSField::Field().FieldAlreadyExists(this, sFieldName, bSQLServer);
}

void Field::Save(const QString& sName) {
  const client::ClientValues v = values();
  if (Name().isEmpty()) client::raiseOwn(v, kInvalidValue);
  // The new name is set before its length is checked, so the object still holds it after a refusal
  // for length.
  if (!sName.isEmpty()) setName(sName);
  const client::SchemaSnapshot schema = client::schemas(session(), component()).get(QStringLiteral("entity"));
  // A DefinedSize of 0, or from kLongSize up, sets no limit here. With a size of 50, a name of 50
  // characters passes and one of 51 is refused.
  for (const client::PropertySchema& column : schema)
    if (column.Name == QLatin1String("Name") && column.DefinedSize > 0 && column.DefinedSize < client::kLongSize &&
        Name().size() > column.DefinedSize)
      client::raiseOwn(v, kInvalidValue,
                       QStringLiteral("a field name has at most %1 characters").arg(column.DefinedSize));
  // The system fields are the database's: the flag is carried, never written.
  if (TOVCProperty::TOVProperty* p = TOVProperties().Item(kSystemField)) p->setReadOnly(true);
  save();
}

void Field::Delete() {
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  // The stored row decides, since a caller can change the flag in the object. When the row is
  // gone, system stays blank and the check for use comes next.
  const ado::Recordset stored = TOVSField::Field().GetRecordset(SeqNumber(), v.connectionString(), true);
  const QVariant system = stored.Eof() ? QVariant() : stored.value(kSystemField);
  if (!com::isBlank(system) && com::toBool(system))
    client::raiseOwn(v, kInvalidValue, QStringLiteral("a system field cannot be deleted"));
  // InUseBy ends each name with a line break; trimming drops the last one, so "A\r\nB\r\n" is
  // shown as "A, B".
  const QString usedBy = InUseBy();
  if (!usedBy.isEmpty())
    client::raiseOwn(v, kInvalidValue,
                     QStringLiteral("the field is used in registration folders: %1")
                         .arg(usedBy.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(", "))));
  remove();
}

QString Field::InUseBy() { return TOVSField::Field().InUseBy(this); }

ado::Recordset Field::GetFieldRecordset(std::int32_t lSeqNumber) {
  return TOVSField::Field().GetRecordset(lSeqNumber, ConnectionString(), true);
}

ado::Recordset Field::GetSystemFields() { return TOVSField::Field().GetSystemFields(this, true); }

std::optional<ado::Recordset> Fields::View(QObject* cApplication, bool buildCollection, const QString& sort) {
  std::optional<ado::Recordset> rs = view(cApplication, buildCollection, sort);
  if (!rs || !buildCollection) return rs;
  const client::ClientValues v = values();
  for (int i = 1; i <= Count(); ++i) {
    Field& f = *at(i);
    const QVariant system = f.bag().value(kSystemField);
    const bool isSystem = !com::isBlank(system) && com::toBool(system);
    const QVariant type = f.bag().value(QStringLiteral("FieldType"));
    // A blank or unknown type gives 0 and sets nothing.
    if (const std::int16_t image = com::isBlank(type) ? 0 : fieldImage(com::toLong(type), isSystem))
      f.set("Image", image);
    if (const auto text = alignmentText(v, f.bag().value(QStringLiteral("Alignment")))) f.set("AlignmentText", *text);
  }
  return rs;
}

std::unique_ptr<Field> Fields::add(const QString& Name) {
  // Checked before the cast to a byte below, which would turn folder 300 into type 44.
  if (folder_ < 0 || folder_ > 255)
    throw com::Error::runtime(com::vb::Overflow, QStringLiteral("A field type is a number from 0 to 255"));
  auto f = std::make_unique<Field>(session());
  f->setName(Name);
  f->setSeqNumber(0);
  f->setFieldType(static_cast<std::uint8_t>(folder_));
  f->set("DisplayHeight", 1);
  f->set("DisplayWidth", 20);
  f->set("ArrayIndex", 1);
  if (folder_ == 1) f->set("Size", 20);
  return f;
}

QObject* Fields::Add(const QString& Name, std::uint8_t /*bType*/) {
  auto f = add(Name);
  // QObject is named because Field has a setParent of its own, which sets the Parent value. With
  // this list as Qt parent, the released object is deleted along with the list at the latest.
  f->QObject::setParent(this);
  return f.release();
}

QObject* Fields::FindObject(std::int32_t lSeqNumber) {
  auto f = findObject(lSeqNumber);
  // A number that is not found leaves f empty, and release then returns null.
  if (f) f->QObject::setParent(this);
  return f.release();
}

}  // namespace TOVCField
