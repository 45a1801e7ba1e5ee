// Checks on extracted text shared by the test files.
#pragma once

#include "platform/fulltext/tokens.h"

#include <QString>
#include <cctype>
#include <string>

namespace samples {

// The phrase (one or more words) stands in the text as consecutive words of the index.
inline bool hasPhrase(const QString& text, const QString& phrase) {
  return (QLatin1Char(' ') + fulltext::indexText(text) + QLatin1Char(' '))
      .contains(QLatin1Char(' ') + fulltext::indexText(phrase) + QLatin1Char(' '));
}

// A test case's name as GoogleTest accepts it.
inline std::string caseName(std::string name) {
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace samples
