#pragma once
#include <string>
#include <vector>

#include "io_interface.h"
#include "player.h"

namespace CorvaltChess {
// Builds the engine and the players, picks the front-end by the first
// argument (the program's own name not included) and runs it; returns the
// process exit status once the main thread and the engine thread are done.
int main(const std::vector<std::string>& arguments);
}  // namespace CorvaltChess
