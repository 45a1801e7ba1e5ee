// The dates of an approval: the date the document is approved and the date it is valid from,
// asked before a document is sent to approval or approved.
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

class frmApproveDates : public QDialog {
  Q_OBJECT
 public:
  // Starts with the given dates; a null date starts at today.
  frmApproveDates(const QDate& approved, const QDate& validFrom, QWidget* parent = nullptr);
  QDate approved() const;
  QDate validFrom() const;

 private:
  QDateEdit* dtpApproved_;
  QDateEdit* dtpValidFrom_;
};
