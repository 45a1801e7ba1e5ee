// A multipart/form-data body read as a stream, in blocks: the plain fields in post order, and
// for each file part its place in the body (where it begins and how long it is), so that an
// upload is never held in memory.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Source/Web/host/request.h"

namespace web {

class MultipartReader {
 public:
  // `boundary` from the Content-Type; `fieldLimit` the bytes of all plain fields together.
  MultipartReader(std::string boundary, std::size_t fieldLimit);

  // The next block of the body. False once the body is found broken (error() says why).
  bool feed(std::string_view block);
  // After the last block: true when the body ended with its closing boundary.
  bool finish();

  const Fields& fields() const { return fields_; }
  const std::vector<UploadedPart>& files() const { return files_; }
  const QString& error() const { return error_; }
  // True when the plain fields went over their limit (the request is too large, not broken).
  bool tooLarge() const { return tooLarge_; }

  // The boundary of a Content-Type "multipart/form-data; boundary=..."; empty when it has none.
  static std::string boundaryOf(std::string_view contentType);

 private:
  enum class State { Preamble, AfterDelimiter, Headers, Data, Epilogue };
  bool fail(const char* why);
  bool headersDone(std::string_view block);
  void data(std::string_view bytes);
  void endPart();

  std::string delimiter_;  // "\r\n--" and the boundary
  std::size_t fieldLimit_;
  std::size_t fieldBytes_ = 0;
  State state_ = State::Preamble;
  std::string carry_;          // bytes kept back until the next block shows they are no delimiter
  std::int64_t carryAt_ = -2;  // their place in the body (the line break put before it: -2)
  std::string headers_;
  bool isFile_ = false;
  QString name_;
  std::string value_;
  UploadedPart file_;
  int parts_ = 0;
  Fields fields_;
  std::vector<UploadedPart> files_;
  QString error_;
  bool tooLarge_ = false;
};

}  // namespace web
