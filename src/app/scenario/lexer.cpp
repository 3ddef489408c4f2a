#include "app/scenario/lexer.h"

namespace scenario {

std::vector<Word> split_words(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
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
                    if (i >= n || (line[i] != '"' && line[i] != '\\'))
                        throw SyntaxError("in a string, a backslash must be followed by \" or \\");
                    word.text += line[i++];
                } else {
                    word.text += c;
                }
            }
            if (!closed) throw SyntaxError("unterminated string");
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
