// The operation log's constant text table: for each of the six languages the change table's
// headings, the tail of the document sentences and one template per operation code.
#pragma once

#include <QString>
#include <cstdint>

namespace server::logtext {

// The language of a log entry: 5000 English, 10000 Estonian, 15000 French, 20000 German,
// 25000 Spanish; every other offset, 0 included, Danish.
enum class Language { Danish, English, Estonian, French, German, Spanish };
Language languageOf(std::int32_t languageId);

// Column headings of the change table: 0 property, 1 old value, 2 new value.
QString heading(Language language, int column);
// "<br>Id: %1<br>Name: %2<br>Version: %3<br>Issue: %4" in the language.
QString documentTail(Language language);
// The template of a code, or an empty text for a code without a sentence (0, 1, 4, 32, and
// everything outside 0..44). A notice code has two: notified (lFolder 1) and not notified.
QString sentence(Language language, std::int32_t code, bool notified = true);
// Whether the code is a notice code (27, 28, 30, 31, 41, 42, 43, 44).
bool isNotice(std::int32_t code);
// Whether the code's sentence is followed by the document tail.
bool hasDocumentTail(std::int32_t code);

}  // namespace server::logtext
