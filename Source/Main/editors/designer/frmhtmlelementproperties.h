// The form element properties dialog of the HTML editor: the name, title, default value, state,
// width, tab order, step (or, on a dynamic form, the default-data flag) of one field of a
// registration form, an INPUT, SELECT or TEXTAREA, or a system-field SPAN or DIV. It reads the
// element at its first paint and writes attributes (never properties) into the live document on
// Apply and OK, so that the saved form carries the defaults and Cancel after Apply keeps what was
// applied. The user-type system fields get a list of default values: every user, the members of
// a user group, or the approvers of the next workflow step.
#pragma once

#include <QDialog>
#include <QHash>
#include <cstdint>

#include "Source/Main/core/obj.h"
#include "Source/Main/editors/surface/htmlelement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace editors {
class HtmlSurface;
}

class frmHTMLElementProperties : public QDialog {
  Q_OBJECT
 public:
  explicit frmHTMLElementProperties(QWidget* parent = nullptr);

  // Set by the opener before the dialog is shown: the flag, the form's document, the surface,
  // then exactly one element by its kind.
  void setIsDynamicForm(bool vNewValue) { isDynamicForm_ = vNewValue; }
  void mprocSetObject(QObject* oObject) { object_ = TOV::Obj::borrowed(oObject); }
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }
  void mprocSetInputElement(const editors::HtmlElement& e) { input_ = e; }
  void mprocSetSelectElement(const editors::HtmlElement& e) { select_ = e; }
  void mprocSetTextAreaElement(const editors::HtmlElement& e) { textArea_ = e; }
  void mprocSetDivElement(const editors::HtmlElement& e) { div_ = e; }

  // Writes the controls into the element; false (nothing written of that value, its box reset)
  // when a tab order or a width cannot be one.
  bool mprocSaveSettings();
  // Fills the default values of a user-type system field and selects sDefaultValue's entry.
  void mprocPopulateValueList(const QString& sSystemFieldName, const QString& sDefaultValue, std::int32_t lGroup);
  void mprocPopulateValueListForRadioButton(bool bChecked);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  enum Kind { Input, Select, Div, TextArea };
  void mprocLoadSettings();
  void mprocPopulateGroupList(std::int32_t lGroup);
  void mprocPopulateStepList();
  void showList(const QString& field);
  void write(const QString& name, const QString& value);
  void setFlag(const QString& name, bool on);
  QString value(const QString& name) const { return values_.value(name); }
  // The reason a list could not be read, on the line under the default value.
  void showListError(const QString& reason);

  bool isDynamicForm_ = false;
  bool painted_ = false;
  TOV::Obj object_;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  editors::HtmlElement input_, select_, textArea_, div_, element_;
  Kind kind_ = Input;
  std::int32_t step_ = 0;
  bool basicData_ = false;
  int selectedIndex_ = -1;
  QHash<QString, QString> values_;

  QLineEdit *txtName_, *txtDescription_, *txtDefaultValue_, *txtWidth_, *txtTabOrder_, *txtExtendSystemField_;
  QComboBox *cboDefaultValue_, *cboStep_, *cboGroups_;
  QCheckBox *chkEnabled_, *chkBasicData_;
  QLabel *lblGroup_, *lblBasicData_, *lblListError_;
};
