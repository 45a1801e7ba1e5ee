// Writing and reading ADO's XML persistence format with pugixml.
#include "server/TOVSLog/logfile.h"

#include <QFile>
#include <optional>
#include <pugixml.hpp>

#include "platform/com/error.h"
#include "server/common/codes.h"

namespace TOVSLog::logfile {

namespace {

// What a column holds, and how ADO's schema declares it.
enum class Kind { Int, Text, LongText, Date, Boolean };

// One entry of the schema table, which drives both directions: name is the recordset field and the
// XML attribute that is written, kind picks the datatype declaration and the conversions. The
// maxLength of a LongText column is not used, as declare writes its own number there.
struct Column {
  const char* name;
  Kind kind;
  int maxLength;
};

// The index into this table ties everything together: rs:number is index + 1, and columns(), the
// result of declaredNames and the values of an Entry follow the same order. A column added here
// also becomes required on reading, because declaredNames refuses a file that does not declare it.
const std::vector<Column>& schemaColumns() {
  static const std::vector<Column> c{{"Object", Kind::Int, 4},          {"ObjectType", Kind::Int, 4},
                                     {"ObjectString", Kind::Text, 255}, {"OperationDate", Kind::Date, 16},
                                     {"OperatedBy", Kind::Text, 130},   {"Operation", Kind::Int, 4},
                                     {"Changes", Kind::LongText, 0},    {"Master", Kind::Boolean, 2}};
  return c;
}

// No fraction and no time zone: 4 March 2021, 5:06:07 becomes 2021-03-04T05:06:07, which readValue
// parses as an ISO date.
const char* const kDateFormat = "yyyy-MM-ddTHH:mm:ss";

// Does not return, so the callers carry on after their check without a return statement of their
// own.
[[noreturn]] void notALog(const QString& path, const QString& why) {
  server::code::raise(server::code::InvalidValue, QStringLiteral("\"%1\" is no log export: %2").arg(path, why));
}

// The name after a namespace prefix: files of other writers may choose other prefixes.
QString localName(const char* qualified) {
  const QString n = QString::fromUtf8(qualified);
  // "rs:data" gives "data"; a name without a colon is returned whole.
  const qsizetype colon = n.indexOf(u':');
  return colon < 0 ? n : n.mid(colon + 1);
}

// Looks at direct children only and takes the first match. An empty node comes back when there is
// none; its own children are empty too, so calls can be nested and only the last result tested.
pugi::xml_node child(const pugi::xml_node& parent, const QString& local) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && localName(n.name()) == local) return n;
  return {};
}

// pugi::xml_node is a handle, so the appends go straight into the document that write builds. The
// number counts from 1.
void declare(pugi::xml_node& elementType, int number, const Column& c) {
  pugi::xml_node t = elementType.append_child("s:AttributeType");
  t.append_attribute("name") = c.name;
  t.append_attribute("rs:number") = number;
  t.append_attribute("rs:nullable") = "true";
  t.append_attribute("rs:maydefer") = "true";
  t.append_attribute("rs:writeunknown") = "true";
  pugi::xml_node d = t.append_child("s:datatype");
  switch (c.kind) {
    case Kind::Int:
      d.append_attribute("dt:type") = "int";
      d.append_attribute("dt:maxLength") = c.maxLength;
      d.append_attribute("rs:precision") = 10;
      d.append_attribute("rs:fixedlength") = "true";
      break;
    case Kind::Text:
      d.append_attribute("dt:type") = "string";
      d.append_attribute("dt:maxLength") = c.maxLength;
      break;
    case Kind::LongText:
      d.append_attribute("dt:type") = "string";
      d.append_attribute("dt:maxLength") = 536870910;
      d.append_attribute("rs:long") = "true";
      break;
    case Kind::Date:
      d.append_attribute("dt:type") = "dateTime";
      d.append_attribute("rs:dbtype") = "timestamp";
      d.append_attribute("dt:maxLength") = c.maxLength;
      d.append_attribute("rs:scale") = 0;
      d.append_attribute("rs:precision") = 19;
      d.append_attribute("rs:fixedlength") = "true";
      break;
    case Kind::Boolean:
      d.append_attribute("dt:type") = "boolean";
      d.append_attribute("dt:maxLength") = c.maxLength;
      d.append_attribute("rs:fixedlength") = "true";
      break;
  }
}

// A value as the format writes it; nullopt for Null (the attribute is left out).
std::optional<QString> written(const Column& c, const com::Variant& v) {
  // Must come before the conversions: a blank value has no text, write then leaves the attribute
  // out, and readRows turns a missing attribute into Null again.
  if (com::isBlank(v)) return std::nullopt;
  switch (c.kind) {
    case Kind::Date:
      return com::toDate(v).toString(QString::fromLatin1(kDateFormat));
    case Kind::Boolean:
      return com::toBool(v) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Int:
      return QString::number(com::toLong(v));
    default:
      return com::textOf(v);
  }
}

// The reverse of written. Text is taken as it stands, spaces included, so only numbers, dates and
// booleans can be refused.
com::Variant readValue(const QString& path, const Column& c, const QString& text) {
  bool ok = true;
  com::Variant v;
  switch (c.kind) {
    case Kind::Int:
      // An attribute that is there but empty fails here and the file is refused, while a missing
      // attribute never gets this far and counts as Null.
      v = text.trimmed().toInt(&ok);
      break;
    case Kind::Date: {
      QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
      // Text that did not parse as date and time gets a second try as a date alone, at 00:00.
      if (!d.isValid()) d = QDateTime(QDate::fromString(text.trimmed(), Qt::ISODate), QTime(0, 0));
      ok = d.isValid();
      v = com::wholeSeconds(d);
      break;
    }
    case Kind::Boolean: {
      const QString t = text.trimmed().toLower();
      // Lower-casing lets the "True" that written produces match. -1 is accepted because it is the
      // numeric value of an automation True.
      ok = t == u"true" || t == u"false" || t == u"1" || t == u"0" || t == u"-1";
      v = t == u"true" || t == u"1" || t == u"-1";
      break;
    }
    default:
      v = text;
  }
  // The cases only set ok; the one check here raises before a half-converted value, such as the 0
  // of a failed toInt, can be returned.
  if (!ok)
    notALog(path, QStringLiteral("the value \"%1\" of %2 cannot be read").arg(text, QString::fromLatin1(c.name)));
  return v;
}

// The XML attribute name of each column, as the file's schema declares them (rs:name carries the
// column's name where the XML name had to differ).
std::vector<QString> declaredNames(const QString& path, const pugi::xml_node& root) {
  // An XML file of another kind, say an HTML page, has no Schema below its root and ends at the
  // next check.
  const pugi::xml_node elementType = child(child(root, QStringLiteral("Schema")), QStringLiteral("ElementType"));
  if (!elementType) notALog(path, QStringLiteral("it has no rowset schema"));
  // An empty name means "not declared yet". The slots follow schemaColumns(), so the file may
  // declare its columns in another order.
  std::vector<QString> names(schemaColumns().size());
  for (pugi::xml_node t = elementType.first_child(); t; t = t.next_sibling()) {
    if (localName(t.name()) != u"AttributeType") continue;
    const QString xmlName = QString::fromUtf8(t.attribute("name").value());
    // Two names are kept apart: xmlName is what the rows use, column is what it stands for. With
    // name="c1" rs:name="Changes", column becomes "Changes" and names[6] becomes "c1".
    QString column = xmlName;
    for (pugi::xml_attribute a = t.first_attribute(); a; a = a.next_attribute())
      if (QString::fromUtf8(a.name()).endsWith(QLatin1String(":name"))) column = QString::fromUtf8(a.value());
    // Columns that the table does not know match nothing and are passed over.
    for (size_t i = 0; i < schemaColumns().size(); ++i)
      if (column.compare(QString::fromLatin1(schemaColumns()[i].name), Qt::CaseInsensitive) == 0) names[i] = xmlName;
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].isEmpty())
      notALog(path, QStringLiteral("it has no column %1").arg(QString::fromLatin1(schemaColumns()[i].name)));
  return names;
}

// Appends to out in document order and calls itself for the rows inside an insert element.
// Elements other than insert and row are skipped with their content.
void readRows(const QString& path, const pugi::xml_node& data, const std::vector<QString>& names,
              std::vector<Entry>& out) {
  for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
    if (r.type() != pugi::node_element) continue;
    const QString local = localName(r.name());
    if (local == u"insert") readRows(path, r, names, out);  // rows added since the recordset was read
    if (local != u"row") continue;
    Entry e;
    for (size_t i = 0; i < names.size(); ++i) {
      const pugi::xml_attribute a = r.attribute(names[i].toUtf8().constData());
      // A value is pushed for each column even if the row lacks it, so that the position in the
      // Entry still names the column.
      e.push_back(a ? readValue(path, schemaColumns()[i], QString::fromUtf8(a.value())) : com::Null());
    }
    out.push_back(std::move(e));
  }
}

}  // namespace

const QStringList& columns() {
  // Built from schemaColumns() on the first call, so the two lists cannot drift apart.
  static const QStringList names = [] {
    QStringList n;
    for (const Column& c : schemaColumns()) n << QString::fromLatin1(c.name);
    return n;
  }();
  return names;
}

// Builds the whole document in memory before saving it. The cursor of rs is moved and stands at
// the end afterwards if there were rows.
void write(const QString& path, ado::Recordset& rs) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("xml");
  // pugixml treats prefixes as plain text, so the four used in the element and attribute names
  // below have to be declared by hand.
  root.append_attribute("xmlns:s") = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
  root.append_attribute("xmlns:dt") = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
  root.append_attribute("xmlns:rs") = "urn:schemas-microsoft-com:rowset";
  root.append_attribute("xmlns:z") = "#RowsetSchema";
  pugi::xml_node schema = root.append_child("s:Schema");
  schema.append_attribute("id") = "RowsetSchema";
  pugi::xml_node elementType = schema.append_child("s:ElementType");
  elementType.append_attribute("name") = "row";
  elementType.append_attribute("content") = "eltOnly";
  int number = 1;
  for (const Column& c : schemaColumns()) declare(elementType, number++, c);
  elementType.append_child("s:extends").append_attribute("type") = "rs:rowbase";
  pugi::xml_node data = root.append_child("rs:data");
  // MoveFirst is not called on an empty recordset. The file then holds the schema and an empty
  // rs:data, which read accepts as zero entries.
  if (rs.RecordCount() > 0) {
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      pugi::xml_node row = data.append_child("z:row");
      for (const Column& c : schemaColumns())
        if (const auto text = written(c, rs.value(QString::fromLatin1(c.name))))
          row.append_attribute(c.name) = text->toUtf8().constData();
    }
  }
  if (!doc.save_file(QFile::encodeName(path).constData(), "\t", pugi::format_default, pugi::encoding_utf8))
    throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be written").arg(path));
}

// All or nothing: the entries are returned only after the last row was read, so a bad value in row
// 2 gives the caller no row 1 either.
std::vector<Entry> read(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw com::Error(53, QStringLiteral("File not found: %1").arg(path));
  const QByteArray bytes = f.readAll();
  pugi::xml_document doc;
  // Line breaks inside values (the Changes pages) stay as they are.
  const unsigned flags = pugi::parse_default & ~pugi::parse_wconv_attribute;
  if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), flags))
    notALog(path, QStringLiteral("it is not XML"));
  const pugi::xml_node root = doc.document_element();
  // Needed before the rows, since only the schema tells which attribute holds which column.
  const std::vector<QString> names = declaredNames(path, root);
  const pugi::xml_node data = child(root, QStringLiteral("data"));
  if (!data) notALog(path, QStringLiteral("it has no rows element"));
  std::vector<Entry> out;
  readRows(path, data, names, out);
  return out;
}

}  // namespace TOVSLog::logfile
