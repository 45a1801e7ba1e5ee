// Fuzz target: the string-table file parser, fed through an in-memory file.
#include "fuzz/driver.h"
#include "platform/com/error.h"
#include "platform/text/tablefile.h"

#include <sys/mman.h>
#include <unistd.h>

// Writes the input to one memory file, kept open across calls, and has the parser read it through
// its /proc path. Truncating first removes the tail of a longer earlier input; an input that
// cannot be written whole is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = ::memfd_create("table", 0);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  try {
    text::readTableFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
  } catch (const com::Error&) {
  }
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() { return {"# Texte\n1\tHallo\n2\tZeile\\nzwei\\t\\\\\n\n4999\tEnde\n"}; }

std::vector<std::string> dictionary() { return {"\t", "\n", "\r\n", "#", "\\n", "\\", "4999", "5000", "-1", "\xef\xbb\xbf"}; }

}  // namespace fuzz
