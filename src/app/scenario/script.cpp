/*
 * Turns script text into runnable commands and stops at the first line that does not parse.
 * read_script loads the file, trims a cut-off recording, hands the remaining text to parse_script,
 * then attaches the origin and cut that callers check and report.
 */
#include "app/scenario/script.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/scenario/commands.h"
#include "app/scenario/errors.h"
#include "app/scenario/lexer.h"

namespace scenario {

Script parse_script(const std::string& name, const std::string& text) {
    Script script;
    script.name = name;
    // Some editors start a UTF-8 file with a byte-order mark.
    constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";
    std::istringstream in(text.starts_with(byte_order_mark) ? text.substr(byte_order_mark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            std::vector<Word> words = split_words(line);
            // A line without words yields no command but has already been counted, so the numbers
            // in later messages still match the file.
            if (words.empty()) continue;
            // The sets_network flag lets play_script run the opening network commands before the
            // game starts.
            script.commands.push_back({number, parse_command(words), sets_network(words)});
        } catch (const std::exception& e) {
            throw ScriptError(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

Script read_script(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("boulevard: cannot read the script " + file.string());
    std::stringstream stream;
    stream << in.rdbuf();
    std::string text = stream.str();
    const std::optional<app::RecordingOrigin> origin = app::recording_origin(text);
    // Text without a recording origin is never trimmed.
    const std::optional<app::RecordingCut> cut = origin ? app::recording_cut(text) : std::nullopt;
    // Trimming comes before parsing, because a half-written last line could otherwise be refused
    // as a script error.
    if (cut) text.resize(cut->length);
    Script script = parse_script(file.string(), text);
    script.origin = origin;
    script.cut = cut;
    return script;
}

std::string cut_notice(const Script& script) {
    if (!script.cut || script.cut->frames == 0)
        return script.name + ": the recording was cut off before its first frame";
    return script.name + ": the recording was cut off; it replayed up to its last whole frame, frame " +
           std::to_string(script.cut->frames) + " at line " + std::to_string(script.cut->line);
}

}  // namespace scenario
