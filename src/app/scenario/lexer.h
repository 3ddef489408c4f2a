#pragma once
// Splits a script line into words: spaces separate, double quotes group
// (with \" and \\ escapes), a '#' that begins a word starts a comment.
#include <stdexcept>
#include <string>
#include <vector>

namespace scenario {

struct Word {
    std::string text;
    bool quoted = false;
};

class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SyntaxError for an unterminated string or a bad escape.
std::vector<Word> split_words(const std::string& line);

}  // namespace scenario
