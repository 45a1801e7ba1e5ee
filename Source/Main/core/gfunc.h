// The shared services every window uses: texts of the string table, the program's own message
// box and the trace log jxdump.log.
#pragma once

#include <QString>
#include <cstdint>

namespace GFUNC {

// Text n in the language in force, English when that language lacks it (or the offset plus n
// does not fit 16 bits). A number missing from both raises the string table's error.
QString gfuncGetText(int n);

// The size the schemas give a text column without a limit.
inline constexpr int kUnlimitedSize = 2147483647;
// The refusal of a text longer than its field takes: names the field (a caption), how many
// characters it takes and how many were typed; nothing was saved and nothing cut.
QString tooLongText(const QString& field, int room, int length);

enum ButtonSet : std::uint8_t { YesNo = 1, OkCancel = 2, Ok = 3, OkHelp = 4, YesNoCancel = 5 };
enum IconKind : std::int16_t { NoIcon = 0, Error = 1, Warning = 2, Information = 3, Question = 4, Delete = 5 };

// The modal message box: 1 Yes or OK, -1 No, 0 Cancel or closed, 2 Help. An empty title shows
// the application's name; a setting number other than 0 adds the "don't show again" box, whose
// state is stored as the user's setting of that number.
std::int16_t gfuncMessageBox(const QString& message, std::uint8_t buttons, const QString& title = {},
                             std::int16_t icon = NoIcon, std::int16_t defaultButton = 0, std::int16_t setting = 0);

// Appends the text and a line break to the file of that name in the installation's logs
// folder; the folder is not made, and a line that cannot be written is lost.
void gprocWriteLog(const QString& text, const QString& fileName = QStringLiteral("jxdump.log"));

}  // namespace GFUNC
