/*
 * Passes the arguments after the program's name to CorvaltChess::main.
 */
#include <string>
#include <vector>

#include "corvalt_chess.h"

int main(int argc, char* argv[]) {
  return CorvaltChess::main(std::vector<std::string>(argv + 1, argv + argc));
}
