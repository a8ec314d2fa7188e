/*
 * Defines the English colour names, indexed by Resources::BLACK and Resources::WHITE.
 */
#include "resources.h"

const std::array<std::string, 2> Resources::englishColour{"black", "white"};
