#include "line_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A "\r" ends its line at once rather than waiting to see whether a "\n"
// follows: a peer that ends its lines with a lone "\r" and waits for the
// answer would otherwise wait for ever. The "\n" of a "\r\n" is dropped when
// it comes, as the first byte of the next read.
bool lastEndedInReturn = false;

void ReportError(int error) {
  std::fputs(("error reading stdin: " + std::string(std::strerror(error)) + "\n").c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool ReadLine(std::string& line) {
  line.clear();
  errno = 0;
  int c = std::getc(stdin);
  if (c == '\n' && lastEndedInReturn) c = std::getc(stdin);
  lastEndedInReturn = false;
  for (; c != EOF; c = std::getc(stdin)) {
    if (c == '\n') return true;
    if (c == '\r') {
      lastEndedInReturn = true;
      return true;
    }
    line += static_cast<char>(c);
  }
  if (std::ferror(stdin)) {
    ReportError(errno);
    return false;
  }
  return !line.empty();
}
