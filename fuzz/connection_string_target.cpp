// Fuzz target: the connection-string parser.
#include "fuzz/driver.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"

// Decodes the bytes as UTF-8 and parses them, discarding the result. A com::Error counts as an
// ordinary refusal of bad input, while any other exception or a crash ends the run and so shows
// up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ado::ConnectionInfo::parse(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  } catch (const com::Error&) {
  }
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  return {"Provider=SQLite;Data Source=/tmp/x.db", "Provider=PostgreSQL;Host=localhost;Port=5432;Database=d;User ID=u;Password=\"p;w\"\"x\""};
}

std::vector<std::string> dictionary() { return {";", "=", "\"", "\"\"", "Provider=", "Port=", "Password=", "Host=", " "}; }

}  // namespace fuzz
