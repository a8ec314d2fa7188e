#pragma once
#include <string>

// Reads one line from standard input into `line`, without its line end.
// A line ends at "\n", at "\r\n" or at a lone "\r", so that files saved on
// any platform read alike; every other byte is part of the line. A last line
// with no line end still counts. False at the end of input and on a read
// error, which is reported on standard error as "error reading stdin: " and
// the error's text. Both text front-ends read their input through this one
// function.
bool ReadLine(std::string& line);
