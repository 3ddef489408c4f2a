#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/scenario/lexer.h"

namespace scenario {

class Runner;

// Checks one command line and returns what it does; throws ScriptError.
std::function<void(Runner&)> parse_command(const std::vector<Word>& words);
// The first words of every command, sorted.
std::vector<std::string> command_words();
// Whether a command that parse_command accepted is a setting of the advert network.
bool sets_network(const std::vector<Word>& words);

}  // namespace scenario
