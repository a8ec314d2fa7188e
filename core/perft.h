#pragma once
#include "position.h"

// The leaves of the legal-move tree from the position, depth plies deep: the
// yardstick of the rules' correctness and of the speed of move generation.
// The position is left as it was.
long long Perft(Position& position, int depth);
