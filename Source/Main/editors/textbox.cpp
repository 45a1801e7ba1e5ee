// The plain text box's selection properties.
#include "Source/Main/editors/textbox.h"

#include "Source/Main/editors/textselection.h"

namespace editors {

namespace ts = textselection;

int TextBox::SelStart() const { return ts::selStart(textCursor()); }
int TextBox::SelLength() const { return ts::selLength(textCursor()); }
QString TextBox::SelText() const { return ts::selText(textCursor()); }
void TextBox::setSelStart(int start) { setTextCursor(ts::atStart(textCursor(), start)); }
void TextBox::setSelLength(int length) { setTextCursor(ts::withLength(textCursor(), length)); }
void TextBox::setSelText(const QString& text) { setTextCursor(ts::replaced(textCursor(), text)); }

}  // namespace editors
