// The words of a text as the full-text index holds them, so that index and queries agree.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace fulltext {

// Words are runs of letters and digits (with the marks that follow them) of any script,
// after NFKC normalisation and Unicode case folding. Diacritics are kept: the six languages
// tell words apart by them (Danish "for"/"før", Estonian "sada"/"sõda"). Everything else
// separates words. Words longer than maxTokenLength are ignored on both sides.
inline constexpr qsizetype maxTokenLength = 255;

QStringList tokens(QStringView text);

// The text to store in the index: its words joined by single spaces. Bind it to
// to_tsvector('simple', ?) on PostgreSQL, and store it in an FTS5 table declared with
// tokenize = "unicode61 remove_diacritics 0", so the engines neither drop diacritics
// nor split words differently.
QString indexText(QStringView text);

}  // namespace fulltext
