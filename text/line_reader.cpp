#include "line_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

bool ReadLine(std::string& line) {
  errno = 0;
  if (std::getline(std::cin, line)) return true;
  // std::cin reads through stdio, so a failed read shows on stdin itself.
  if (std::cin.bad() || std::ferror(stdin)) {
    const int error = errno;
    std::fputs(("error reading stdin: " + std::string(std::strerror(error)) + "\n").c_str(), stderr);
    std::fflush(stderr);
  }
  return false;
}
