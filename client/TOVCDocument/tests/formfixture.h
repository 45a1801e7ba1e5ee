// The registration form tests' fixture: a registration of the registration component as the
// forms engine reads it late-bound (its row, step, number and property bag), the form document
// of the document fixture with its workflow steps, and the filled form read back as a tree.
#pragma once

#include <QObject>
#include <map>

#include "client/TOVCDocument/tests/docfixture.h"
#include "client/TOVCProperty/tovproperties.h"
#include "platform/ado/recordset.h"
#include "platform/html/document.h"

namespace formtest {

class Registration : public QObject {
  Q_OBJECT
  Q_PROPERTY(std::int32_t JXStep MEMBER step)
  Q_PROPERTY(std::int32_t SeqNumber MEMBER seqNumber)
  Q_PROPERTY(QObject* TOVProperties READ properties)

 public:
  // Nothing without the registration component's entry object, as the component does.
  Q_INVOKABLE ado::Recordset GetRecordset(QObject* cApplication) { return cApplication ? row : ado::Recordset(); }
  QObject* properties() { return &bag; }

  std::int32_t step = 0, seqNumber = 0;
  ado::Recordset row;
  TOVCProperty::TOVProperties bag;
};

// A one-row recordset in memory with the columns and values given, in order.
ado::Recordset rowOf(const std::vector<std::pair<QString, QVariant>>& columns);

class FormTest : public doctest::DocumentTest {
 protected:
  void SetUp() override;
  void addWorkflowStep(std::int32_t step, int appearance);

  std::unique_ptr<TOVCDocument::Document> formDocument;
  QObject registrationApplication;
};

// The elements of a written body by id (radio buttons by id, ":" and value), and the first
// element of a tag.
std::map<QString, html::Node> elementsOf(const std::shared_ptr<html::Document>& doc);
html::Node firstOf(const html::Node& n, const QString& nodeName);

}  // namespace formtest
