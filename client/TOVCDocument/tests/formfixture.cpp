// The registration form tests' fixture.
#include "client/TOVCDocument/tests/formfixture.h"

#include "server/common/template/testing/datafixture.h"

namespace formtest {

// Prepares what the form tests feed to the forms engine and reads back what it wrote. SetUp runs
// DocumentTest::SetUp first and then loads the form document, and a test adds its workflow steps
// before it fills the form. The filled tree is searched depth first, by id or by tag.
ado::Recordset rowOf(const std::vector<std::pair<QString, QVariant>>& columns) {
  ado::Recordset rs;
  QStringList names;
  QVariantList values;
  for (const auto& [name, value] : columns) {
    const bool number = value.metaType().id() == QMetaType::Int;
    rs.Fields().Append(name, number ? ado::adInteger : ado::adVarWChar, number ? 0 : 255);
    names << name;
    values << value;
  }
  rs.Open();
  rs.AddNew(names, values);
  return rs;
}

void FormTest::SetUp() {
  DocumentTest::SetUp();
  // Without a database nothing is loaded and formDocument stays null, so a derived SetUp has to
  // repeat this check.
  if (!db().available()) return;
  formDocument = load(form);
}

void FormTest::addWorkflowStep(std::int32_t step, int appearance) {
  servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"),
                     {{"Document", form}, {"Name", QStringLiteral("Step %1").arg(step)}, {"Step", step},
                      {"Appearance", appearance}, {"ShowClosed", false}, {"ShowAll", true}});
}

html::Node firstOf(const html::Node& n, const QString& nodeName) {
  if (n.nodeName() == nodeName) return n;
  for (const html::Node& c : n.childNodes())
    if (html::Node f = firstOf(c, nodeName)) return f;
  return {};
}

namespace {
void collect(const html::Node& n, std::map<QString, html::Node>& out) {
  if (n.isElement() && n.hasAttribute(QStringLiteral("id"))) {
    QString key = n.getAttribute(QStringLiteral("id"));
    // Radio buttons of one group can share an id, so the value joins the key, as in "Choice:A 1".
    // If two elements still have the same key, emplace keeps the first.
    if (n.getAttribute(QStringLiteral("type")).compare(QLatin1String("radio"), Qt::CaseInsensitive) == 0)
      key += u':' + n.getAttribute(QStringLiteral("value"));
    out.emplace(key, n);
  }
  for (const html::Node& c : n.childNodes()) collect(c, out);
}
}  // namespace

std::map<QString, html::Node> elementsOf(const std::shared_ptr<html::Document>& doc) {
  std::map<QString, html::Node> out;
  collect(doc->body(), out);
  return out;
}

}  // namespace formtest
