// The string tables: every user-facing text of a deliverable, found by language offset and
// text number. The tables live under <resources>/text/<deliverable>/, one UTF-8 file per
// language (da.txt, en.txt, et.txt, fr.txt, de.txt, es.txt; format in tablefile.h).
#pragma once

#include <QString>

namespace text {

// VB's "Resource with identifier ... not found".
inline constexpr int kMissingText = 326;

// The text `number` (0 to 4999) of the deliverable in the language of `languageId` (0, 5000,
// ... 25000). A text missing in that language is taken from English for that text alone.
// Raises kMissingText naming the deliverable and the number when English lacks it too; 5 for
// a language offset, number or deliverable name that cannot be; the table file's error when
// a file of the deliverable breaks the format.
//
// Each deliverable's files are read once per process (per resources folder) on first use and
// kept; any thread may call this.
QString get(const QString& deliverable, int languageId, int number);

// Whether the deliverable has texts of its own in the language of `languageId` (a language
// whose texts would all come from English has none). Raises as get does.
bool hasLanguage(const QString& deliverable, int languageId);

}  // namespace text
