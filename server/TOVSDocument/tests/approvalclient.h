// The client document of the approval tests: the document of the other tests, with the dates
// the user gives when sending to approval read over the bag, as the client reads them, and the
// debug switch.
#pragma once

#include "clients.h"

namespace fake {

class ApprovalDocument : public Document {
  Q_OBJECT
  Q_PROPERTY(QVariant Approved READ approved)
  Q_PROPERTY(QVariant ValidFrom READ validFrom)
 public:
  ApprovalDocument(const QString& connectionString, const QString& documentPath, int seq, bool debugMode = false)
      : Document(connectionString, documentPath, seq) {
    with("DebugMode", debugMode);
  }
  QVariant approved() const { return bagValue(QStringLiteral("Approved")); }
  QVariant validFrom() const { return bagValue(QStringLiteral("ValidFrom")); }
};

}  // namespace fake
