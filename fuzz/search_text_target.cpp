// Fuzz target: search texts to FTS5 and tsquery expressions, and texts to index words.
#include "fuzz/driver.h"
#include "platform/com/error.h"
#include "platform/fulltext/query.h"
#include "platform/fulltext/tokens.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString words = fulltext::indexText(text);
  // The index's words are normalised already: indexing them again changes nothing.
  if (fulltext::indexText(words) != words) std::abort();
  for (fulltext::QueryForm form : {fulltext::QueryForm::AllWords, fulltext::QueryForm::ExactPhrase}) {
    try {
      const fulltext::Query q = fulltext::buildQuery(text, form);
      if (q.words.size() > fulltext::maxQueryWords) std::abort();
    } catch (const com::Error& e) {
      if (e.number() != fulltext::errQueryTooComplex) std::abort();
    }
  }
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  return {"Rødgrød med fløde", "\"quoted\" AND NOT title:secret*", "\xef\xac\x81nal \xc2\xbd e\xcc\x81t\xc3\xa9",
          "\xea\xb0\x80\xe1\x85\xa1\xe1\x86\xa8 \xef\xbd\xb6\xef\xbe\x9e"};
}

std::vector<std::string> dictionary() {
  return {" ", "\xcc\x81", "\xcd\x84", "\xef\xac\x81", "\xe1\x85\xa1", "\xef\xbe\x9e", "'", "\"", "\\", "&", "|", "!", "<->", ":*"};
}

}  // namespace fuzz
