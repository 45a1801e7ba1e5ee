// The multipart/form-data reader.
#include "Source/Web/host/multipart.h"

namespace web {

namespace {

// Splits a multipart/form-data body, fed in blocks of any size, into plain field values and the
// places of file parts. feed joins the bytes kept from the block before to the new one and runs a
// state machine over them: a delimiter, a part's headers, its data, the next delimiter, until the
// closing one. What cannot be decided yet goes back into carry_. The caller feeds the blocks in
// order and then calls finish; an error or an exceeded field limit is final.
constexpr std::size_t kHeadersMax = 8 * 1024;
constexpr int kPartsMax = 1000;

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(s[i]) != lower(prefix[i])) return false;
  return true;
}

std::string_view trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// The parameter `name` of a header value ("form-data; name=\"a\"; filename=\"b\""), unquoted.
bool parameter(std::string_view value, std::string_view name, std::string* out) {
  // The search starts at the first ";", so the leading "form-data" is not taken for a parameter.
  std::size_t i = value.find(';');
  while (i != std::string_view::npos) {
    ++i;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    const std::size_t eq = value.find('=', i);
    if (eq == std::string_view::npos) return false;
    const std::string_view key = trim(value.substr(i, eq - i));
    std::size_t j = eq + 1;
    std::string v;
    if (j < value.size() && value[j] == '"') {
      for (++j; j < value.size() && value[j] != '"'; ++j) {
        // Inside quotes a backslash is dropped and the next character taken as it is, so an
        // escaped quote does not end the value.
        if (value[j] == '\\' && j + 1 < value.size()) ++j;
        v += value[j];
      }
      if (j < value.size()) ++j;
    } else {
      while (j < value.size() && value[j] != ';') v += value[j++];
      v = std::string(trim(v));
    }
    // The equal lengths turn the prefix test into a test of the whole name; without them
    // "filename*" would pass for "filename".
    if (key.size() == name.size() && startsWithNoCase(key, name)) {
      *out = std::move(v);
      return true;
    }
    i = value.find(';', j);
  }
  return false;
}

}  // namespace

std::string MultipartReader::boundaryOf(std::string_view contentType) {
  if (!startsWithNoCase(trim(contentType), "multipart/form-data")) return {};
  std::string b;
  // 70 characters is the longest boundary MIME allows.
  if (!parameter(contentType, "boundary", &b) || b.empty() || b.size() > 70) return {};
  return b;
}

MultipartReader::MultipartReader(std::string boundary, std::size_t fieldLimit)
    : delimiter_("\r\n--" + boundary), fieldLimit_(fieldLimit) {
  // The body begins with the delimiter less its line break.
  carry_ = "\r\n";
}

bool MultipartReader::fail(const char* why) {
  if (error_.isEmpty()) error_ = QString::fromLatin1(why);
  return false;
}

void MultipartReader::data(std::string_view bytes) {
  if (bytes.empty()) return;
  if (isFile_) {
    // A file's bytes are only counted; with the offset set in feed, the count tells where the file
    // lies in the body.
    file_.size += bytes.size();
    return;
  }
  // The count runs on from field to field and is not reset in endPart, because the limit covers
  // all plain fields together.
  fieldBytes_ += bytes.size();
  if (fieldBytes_ > fieldLimit_) {
    tooLarge_ = true;
    return;
  }
  value_.append(bytes);
}

// A field is decoded from UTF-8 only here, once it is whole, since a block may end in the middle
// of a character.
void MultipartReader::endPart() {
  if (isFile_) files_.push_back(file_);
  else fields_.add(name_, QString::fromUtf8(value_.data(), static_cast<qsizetype>(value_.size())));
  value_.clear();
}

bool MultipartReader::headersDone(std::string_view block) {
  std::string disposition, type;
  std::size_t i = 0;
  while (i < block.size()) {
    std::size_t eol = block.find("\r\n", i);
    if (eol == std::string_view::npos) eol = block.size();
    const std::string_view line = block.substr(i, eol - i);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view name = trim(line.substr(0, colon));
      const std::string_view value = trim(line.substr(colon + 1));
      if (name.size() == 19 && startsWithNoCase(name, "Content-Disposition")) disposition = value;
      else if (name.size() == 12 && startsWithNoCase(name, "Content-Type")) type = value;
    }
    i = eol + 2;
  }
  // A part that has no Content-Disposition leaves the string empty and fails here too.
  if (!startsWithNoCase(disposition, "form-data")) return fail("a part without form-data");
  std::string name, fileName;
  if (!parameter(disposition, "name", &name) || name.empty()) return fail("a part without a name");
  // The presence of a filename makes the part a file, even when the name is empty.
  isFile_ = parameter(disposition, "filename", &fileName);
  name_ = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (isFile_) {
    file_ = UploadedPart{};
    file_.name = name_;
    file_.fileName = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    file_.contentType = QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
  }
  if (++parts_ > kPartsMax) return fail("too many parts");
  return true;
}

bool MultipartReader::feed(std::string_view block) {
  if (!error_.isEmpty() || tooLarge_) return false;
  std::string buf = std::move(carry_);
  buf.append(block);
  const std::int64_t bufAt = carryAt_;  // the body's place of buf[0]
  std::size_t i = 0;
  const std::size_t d = delimiter_.size();
  for (;;) {
    switch (state_) {
      case State::Preamble: {
        const std::size_t k = buf.find(delimiter_, i);
        if (k == std::string::npos) {
          i = buf.size() > d - 1 ? std::max(i, buf.size() - (d - 1)) : i;
          goto keep;
        }
        i = k + d;
        state_ = State::AfterDelimiter;
        break;
      }
      case State::AfterDelimiter: {
        while (i < buf.size() && (buf[i] == ' ' || buf[i] == '\t')) ++i;
        // Two bytes tell the closing "--" from a line break; with fewer, the state stays and the
        // next block resumes here.
        if (buf.size() - i < 2) goto keep;
        if (buf.compare(i, 2, "--") == 0) {
          state_ = State::Epilogue;
          i = buf.size();
          goto keep;
        }
        if (buf.compare(i, 2, "\r\n") != 0) return fail("a boundary not followed by a line break");
        i += 2;
        state_ = State::Headers;
        break;
      }
      case State::Headers: {
        const std::size_t k = buf.find("\r\n\r\n", i);
        if (k == std::string::npos) {
          if (buf.size() - i > kHeadersMax) return fail("a part's headers are too long");
          goto keep;
        }
        if (k - i > kHeadersMax) return fail("a part's headers are too long");
        if (!headersDone(std::string_view(buf).substr(i, k - i))) return false;
        i = k + 4;
        // carryAt_ starts at -2 for the line break put before the body. With boundary "abc" and 40
        // bytes of headers in the first block, i is 7 + 2 + 40 + 4 = 53 and the file begins at
        // byte 51 of the body.
        if (isFile_) file_.offset = static_cast<std::uint64_t>(bufAt + static_cast<std::int64_t>(i));
        state_ = State::Data;
        break;
      }
      case State::Data: {
        const std::size_t k = buf.find(delimiter_, i);
        if (k == std::string::npos) {
          // The last d - 1 bytes may be the start of a delimiter that the next block completes, so
          // they are not yet data. With a delimiter of 7 bytes and a buffer of 100, bytes up to 94
          // go out and 6 stay.
          const std::size_t safe = buf.size() > d - 1 ? buf.size() - (d - 1) : 0;
          if (safe > i) {
            data(std::string_view(buf).substr(i, safe - i));
            i = safe;
          }
          goto keep;
        }
        data(std::string_view(buf).substr(i, k - i));
        endPart();
        i = k + d;
        state_ = State::AfterDelimiter;
        break;
      }
      case State::Epilogue:
        i = buf.size();
        goto keep;
    }
    // data reports an exceeded limit only through the flag, so it is looked at after each step.
    if (tooLarge_) return false;
  }
keep:
  carry_ = buf.substr(i);
  // Moves together with carry_; otherwise the offsets of later files would be wrong.
  carryAt_ = bufAt + static_cast<std::int64_t>(i);
  return !tooLarge_;
}

bool MultipartReader::finish() {
  if (!error_.isEmpty() || tooLarge_) return false;
  if (state_ != State::Epilogue) return fail("the body ends before its closing boundary");
  return true;
}

}  // namespace web
