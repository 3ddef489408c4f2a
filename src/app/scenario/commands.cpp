/*
 * Merges the families' tables into one sorted map on first use and picks a line's parser by its
 * first word. The parser checks the remaining words at once and returns an action to run later.
 */
#include "app/scenario/commands.h"

#include <map>
#include <stdexcept>
#include <string>

#include "app/scenario/command_families.h"

namespace scenario {

namespace {

const std::map<std::string, Parser>& command_table() {
    static const auto table = [] {
        std::map<std::string, Parser> words;
        for (const auto family :
             {action_commands, advert_commands, driving_commands, expectation_commands, window_commands})
            for (const CommandEntry& e : family())
                if (!words.emplace(e.word, e.parse).second)
                    throw std::logic_error(std::string("two command families claim \"") + e.word + "\"");
        return words;
    }();
    return table;
}

}  // namespace

std::function<void(Runner&)> parse_command(const std::vector<Word>& words) {
    const auto& commands = command_table();
    // The line must hold at least one word, since front() of an empty vector is undefined.
    const Word& head = words.front();
    const auto it = head.quoted ? commands.end() : commands.find(head.text);
    if (it == commands.end()) throw ScriptError("unknown command \"" + head.text + "\"");
    // This reader dies on return, so an action must copy what it needs and never capture the Args.
    Args args(words, 1);
    return it->second(args);
}

std::vector<std::string> command_words() {
    std::vector<std::string> words;
    for (const auto& [word, parse] : command_table()) words.push_back(word);
    return words;
}

bool sets_network(const std::vector<Word>& words) {
    // A quoted "ads" is not a command word.
    if (words.size() < 2 || words[0].quoted || words[0].text != "ads") return false;
    const std::string& what = words[1].text;
    return what == "init" || what == "fill" || what == "fault";
}

}  // namespace scenario
