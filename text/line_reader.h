#pragma once
#include <string>

// Reads one line from standard input into `line`, without its line end.
// False at the end of input and on a read error, which is reported on
// standard error as "error reading stdin: " and the error's text.
// Both text front-ends read their input through this one function.
bool ReadLine(std::string& line);
