// The HTML editor's form check: the design body, parsed here, against the fields of the data
// structure of the form's registration folder and the form's workflow steps. Advisory only: its
// findings go into the results panel under the design surface and nothing is blocked by them.
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/html/document.h"

namespace {

constexpr int kTwips = 15;
// The pictures of the shared image lists: an error, a field the form does not use, a warning.
constexpr int kErrorImage = 6, kUnusedImage = 7, kWarningImage = 8;
constexpr int kTagRole = Qt::UserRole, kIdRole = Qt::UserRole + 1, kOrdinalRole = Qt::UserRole + 2,
              kImageRole = Qt::UserRole + 3;

QString text(int n) { return GFUNC::gfuncGetText(n); }

namespace Doc = members::TOVCDocument::Document;

// The mail placeholders a step text names: the data structure holds them, a form need not.
bool isPlaceholder(const QString& name) {
  return name == u"JXUserToNotify" || name == u"JXCurrentUser" || name == u"JXRegistrationLink";
}

bool isFieldElement(const QString& tag) {
  return tag == u"INPUT" || tag == u"SELECT" || tag == u"TEXTAREA" || tag == u"SPAN";
}

// Every element of the body in document order, as the page counts them for a selection.
void collect(const html::Node& node, std::vector<html::Node>& out) {
  for (const html::Node& child : node.children()) {
    out.push_back(child);
    collect(child, out);
  }
}

// The element as the results list keeps it: its tag, id and place among those of both.
frmHTMLEditor::FormElement elementOf(const html::Node& node, const QString& tag, const QString& id,
                                     const std::vector<html::Node>& all) {
  frmHTMLEditor::FormElement element{tag, id, 0};
  for (const html::Node& n : all) {
    if (n == node) break;
    if (n.nodeName().toUpper() == tag && n.getAttribute(QStringLiteral("id")) == id) ++element.ordinal;
  }
  return element;
}

// The elements whose values a post carries under their id, in document order, outside other
// field elements; the buttons of one radio group after its first are left out, being one field.
void postedElements(const html::Node& node, QSet<QString>& radioGroups, std::vector<html::Node>& out) {
  for (const html::Node& child : node.children()) {
    if (!child.isElement()) continue;
    const QString tag = child.nodeName().toUpper();
    if (!isFieldElement(tag)) {
      postedElements(child, radioGroups, out);
      continue;
    }
    const QString id = child.getAttribute(QStringLiteral("id"));
    if (tag == u"SPAN" || id.isEmpty()) continue;
    if (tag == u"INPUT" && child.getAttribute(QStringLiteral("type")).compare(u"radio", Qt::CaseInsensitive) == 0) {
      if (radioGroups.contains(id)) continue;
      radioGroups.insert(id);
    }
    out.push_back(child);
  }
}

}  // namespace

void frmHTMLEditor::mprocInitializeListView() {
  GPROC::gprocInitListView(lvwValidationResults_, GPROC::lvwReport);
  lvwValidationResults_->setColumnCount(3);
  lvwValidationResults_->setHeaderLabels({QString(), QString(), text(10)});
  lvwValidationResults_->setColumnWidth(0, 350 / kTwips);
  lvwValidationResults_->setColumnWidth(1, 400 / kTwips);
  lvwValidationResults_->setColumnWidth(2, std::max(0, lvwValidationResults_->width() * kTwips - 1000) / kTwips);
  lvwValidationResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwValidationResults_->setSelectionMode(QAbstractItemView::SingleSelection);
}

void frmHTMLEditor::AddEntry(EntryKind kind, const FormElement* element, const QString& fieldName) {
  int image = kWarningImage;
  QString message, tip;
  switch (kind) {
    case MissingField:
      image = kErrorImage;
      message = text(1263).replace(u'%', element ? element->id : QString());
      tip = text(1262);
      break;
    case UnusedField:
      image = kUnusedImage;
      message = text(1266).replace(u'%', fieldName);
      break;
    case DuplicateField:
      image = kErrorImage;
      message = text(4853).replace(u'%', element ? element->id : QString());
      tip = text(1262);
      break;
    case NoTable: message = text(1265); break;
    case FewSteps: message = text(1268); break;
  }
  const int number = lvwValidationResults_->topLevelItemCount() + 1;
  auto* item = new QTreeWidgetItem(lvwValidationResults_);
  item->setIcon(0, IconStore::instance().pictureOrBuiltIn(image, false));
  item->setData(0, kImageRole, image);
  if ((kind == MissingField || kind == DuplicateField) && element) {
    item->setData(0, kTagRole, element->tag);
    item->setData(0, kIdRole, element->id);
    item->setData(0, kOrdinalRole, element->ordinal);
  }
  item->setText(1, QString::number(number));
  item->setText(2, message);
  if (!tip.isEmpty()) item->setToolTip(2, tip);
}

void frmHTMLEditor::DisplayNumberOfErrors() {
  int errors = 0, warnings = 0;
  for (int i = 0; i < lvwValidationResults_->topLevelItemCount(); ++i) {
    const int image = lvwValidationResults_->topLevelItem(i)->data(0, kImageRole).toInt();
    if (image == kErrorImage) ++errors;
    if (image == kWarningImage) ++warnings;
  }
  // Rewritten at every check, zero counts included, so a clean check never shows old counts.
  lblErrorList_->setText(text(1264) + QString(16, u' ') +
                         text(1267)
                             .replace(QStringLiteral("%1"), QString::number(errors))
                             .replace(QStringLiteral("%2"), QString::number(warnings)));
}

bool frmHTMLEditor::mbfuncFieldInDataStructure(const QStringList& fields, const QString& name) {
  return fields.contains(name, Qt::CaseSensitive);
}

void frmHTMLEditor::mprocCheckFormElements(const html::Node& node, const QStringList& fields,
                                           const std::vector<html::Node>& all) {
  if (!node || !node.isElement()) return;
  const QString tag = node.nodeName().toUpper();
  if (isFieldElement(tag)) {
    const QString id = node.getAttribute(QStringLiteral("id"));
    if (tag == u"SPAN" && id.isEmpty()) return;
    if (!mbfuncFieldInDataStructure(fields, id)) {
      const FormElement element = elementOf(node, tag, id, all);
      AddEntry(MissingField, &element, {});
    }
    return;
  }
  for (const html::Node& child : node.children()) mprocCheckFormElements(child, fields, all);
}

void frmHTMLEditor::mprocFindFieldElement(const html::Node& node, const QString& name) {
  if (!node || !node.isElement()) return;
  const QString tag = node.nodeName().toUpper();
  if (isFieldElement(tag)) {
    const QString id = node.getAttribute(QStringLiteral("id"));
    if (!id.isEmpty() && id == name) mbFieldFound_ = true;
    return;
  }
  for (const html::Node& child : node.children()) mprocFindFieldElement(child, name);
}

bool frmHTMLEditor::mbfuncFormHasTable(const html::Node& node) {
  if (!node || !node.isElement()) return false;
  if (node.nodeName().toUpper() == u"TABLE") return true;
  for (const html::Node& child : node.children())
    if (mbfuncFormHasTable(child)) return true;
  return false;
}

void frmHTMLEditor::mprocCheckForm() {
  lvwValidationResults_->clear();
  frValidationResults_->setVisible(true);
  Form_Resize();
  const TOV::Obj form = TOV::Obj::borrowed(moObject_);
  // The fields of the data structure: each array's further elements are fields of their own.
  QStringList fields;
  if (!form.isNothing()) {
    ado::Recordset rows = form.call(Doc::GetFields, {true}).value<ado::Recordset>();
    while (!rows.Eof()) {
      fields << com::textOf(rows.value(QStringLiteral("Name")));
      if (com::boolOf(rows.value(QStringLiteral("Array")))) {
        ado::Recordset more =
            form.call(Doc::GetArrayFields, {rows.value(QStringLiteral("SeqNumber"))}).value<ado::Recordset>();
        while (!more.Eof()) {
          fields << com::textOf(more.value(QStringLiteral("Name")));
          more.MoveNext();
        }
      }
      rows.MoveNext();
    }
  }
  htmlEditor_->flushBody(2000);
  std::shared_ptr<html::Document> document;
  try {
    document = html::Document::load(QStringLiteral("<html><body>") + htmlEditor_->bodyHtml() +
                                    QStringLiteral("</body></html>"));
  } catch (const com::Error& e) {
    // A page that cannot be read is checked as an empty one.
    GFUNC::gprocWriteLog(QStringLiteral("Check form: the page could not be read, checked as empty: ") + e.description());
    document = html::Document::load(QStringLiteral("<html><body></body></html>"));
  }
  const html::Node body = document->body();
  std::vector<html::Node> all;
  collect(body, all);
  mprocCheckFormElements(body, fields, all);
  if (!mbfuncFormHasTable(body)) AddEntry(NoTable, nullptr, {});
  int steps = 0;
  if (!form.isNothing()) {
    const TOV::Obj list = form.owned(form.get(Doc::WorkflowSteps));
    if (!list.isNothing()) {
      list.call(members::TOVCDocument::WorkflowSteps::View, {true});
      steps = com::longOf(list.get(members::collection::Count));
    }
  }
  if (steps < 2) AddEntry(FewSteps, nullptr, {});
  for (const QString& name : fields) {
    if (isPlaceholder(name)) continue;
    mbFieldFound_ = false;
    mprocFindFieldElement(body, name);
    if (!mbFieldFound_) AddEntry(UnusedField, nullptr, name);
  }
  // A field the form holds twice: a registration keeps one of its values. The second element
  // of each such id is the one reported.
  QSet<QString> radioGroups, seen, reported;
  std::vector<html::Node> posted;
  postedElements(body, radioGroups, posted);
  for (const html::Node& node : posted) {
    const QString id = node.getAttribute(QStringLiteral("id"));
    if (!seen.contains(id)) {
      seen.insert(id);
    } else if (!reported.contains(id)) {
      reported.insert(id);
      const FormElement element = elementOf(node, node.nodeName().toUpper(), id, all);
      AddEntry(DuplicateField, &element, {});
    }
  }
  DisplayNumberOfErrors();
  const bool none = lvwValidationResults_->topLevelItemCount() == 0;
  frNoRecords_->setVisible(none);
  lblNoRecords_->setVisible(none);
  Form_Resize();
  htmlEditor_->setFocus();
}

void frmHTMLEditor::validationDoubleClick() {
  const QTreeWidgetItem* item = lvwValidationResults_->currentItem();
  if (!item || item->data(0, kTagRole).toString().isEmpty()) return;
  htmlEditor_->setFocus();
  htmlEditor_->selectElement(item->data(0, kTagRole).toString(), item->data(0, kIdRole).toString(),
                             item->data(0, kOrdinalRole).toInt());
}

void frmHTMLEditor::closeValidationResults() {
  frValidationResults_->setVisible(false);
  Form_Resize();
  htmlEditor_->setFocus();
}
