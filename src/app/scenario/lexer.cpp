/*
 * Cuts one script line into words in a single left-to-right pass, with one index shared by the
 * separator, comment, quoted and bare-word branches. Escapes are decoded on the way, so callers
 * get the final bytes and can tell a quoted word only by its flag.
 */
#include "app/scenario/lexer.h"

namespace scenario {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<Word> split_words(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word starts, so Class#2 stays one word.
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // Here i is already past the backslash and points at the character that
                    // selects the escape.
                    if (i < n && (line[i] == '"' || line[i] == '\\')) {
                        word.text += line[i++];
                    } else if (i + 2 < n && line[i] == 'x' && hex_digit(line[i + 1]) >= 0 &&
                               hex_digit(line[i + 2]) >= 0) {
                        // For \x41 this is 4 * 16 + 1 = 65, the letter A.
                        word.text += static_cast<char>(hex_digit(line[i + 1]) * 16 + hex_digit(line[i + 2]));
                        i += 3;
                    } else {
                        throw SyntaxError(
                            "in a string, a backslash must be followed by \", \\ or x and two hex digits");
                    }
                } else {
                    word.text += c;
                }
            }
            // A closed empty string passes and still yields a word, with empty text.
            if (!closed) throw SyntaxError("unterminated string");
            // Rejects "a"b, which would otherwise split into two words without a separator.
            if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw SyntaxError("a closing quote must end the word");
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace scenario
