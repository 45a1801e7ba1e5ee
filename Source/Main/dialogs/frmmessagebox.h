// The program's own message box: five button sets, each button carrying its return value,
// an optional picture and the optional "don't show this dialog again" box. A long message shows
// its head word-wrapped and the rest in a scrollable details part.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

class frmMessageBox : public QDialog {
  Q_OBJECT
 public:
  explicit frmMessageBox(QWidget* parent = nullptr);
  void setup(const QString& message, std::uint8_t buttons, const QString& title, std::int16_t icon,
             std::int16_t defaultButton, bool dontShowAgain);

  // The part of a message the label shows; the rest (empty when it all fits) goes to the details.
  // A head cut inside its first line leaves the whole message in the details.
  static std::pair<QString, QString> splitMessage(const QString& message);

  std::int16_t miButtonClicked = 0;
  bool mbDontShowAgain = false;

 protected:
  void reject() override;  // Escape: the Cancel button when the set has one, else closed (0)
  void closeEvent(QCloseEvent* e) override;

 private:
  void cmdButton_Click(int index);
  void fitToMessage(bool dontShowAgain);

  QLabel* lblMessage_;
  QPlainTextEdit* txtDetails_;
  QLabel* picMessageIcon_;
  std::array<QPushButton*, 3> cmdButton_{};
  class QDialogButtonBox* buttons_;
  QCheckBox* chkDontShowAgain_;
  QPushButton* cancelButton_ = nullptr;
};
