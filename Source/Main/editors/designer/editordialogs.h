// The form designer's dialogs as the editor command layer and the HTML editor open them: the
// program puts them into its EditorDialogs at its start and passes that in.
#pragma once

namespace editors {
class EditorDialogs;
}

namespace designer {

// Puts each dialog of the designer in place under its kind.
void gprocAddEditorDialogs(editors::EditorDialogs& dialogs);

}  // namespace designer
