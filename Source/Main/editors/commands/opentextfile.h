// Loading a text or rich-text file into a rich-text box, chosen by the user.
#pragma once

class QWidget;
namespace editors {
class RichTextBox;
}

namespace GFUNC {
// The open-file dialog owned by `owner` with text files first and rich-text files second; the
// chosen file replaces the box's content, as rich text for an ".rtf" file, else as plain text;
// with atCaret it replaces the selection instead, the rest of the text kept. A cancelled dialog
// changes nothing.
void gprocOpenTextFile(editors::RichTextBox* box, QWidget* owner, bool atCaret = false);
}  // namespace GFUNC
