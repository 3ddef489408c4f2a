/*
 * Recognises recordings by their text alone. origin_line writes the first line that
 * recording_origin reads back, and origin_problem compares two such origins. recording_cut looks
 * at the other end of the text: it checks for the end line and, when that is absent, finds how
 * much can still be replayed.
 */
#include "app/recording_format.h"

#include <regex>

#include "app/assets_digest.h"
#include "app/version.h"

namespace app {

namespace {

constexpr std::string_view kOriginStart = "# recorded by boulevard ";

// Text without a line break is returned whole, as substr then gets npos.
std::string_view first_line(std::string_view text) { return text.substr(0, text.find('\n')); }

bool is_frame_line(std::string_view line) { return line.starts_with("frame "); }

}  // namespace

RecordingOrigin origin_here(const std::filesystem::path& assets) {
    return {std::string(program_version()), assets_digest(assets)};
}

std::optional<std::string> origin_problem(const RecordingOrigin& recorded, const RecordingOrigin& here) {
    if (recorded.version == here.version && recorded.digest == here.digest) return std::nullopt;
    return "recorded by boulevard " + recorded.version + " with assets " + recorded.digest +
           ", but this is boulevard " + here.version + " with assets " + here.digest;
}

std::string origin_line(const RecordingOrigin& origin) {
    return std::string(kOriginStart) + origin.version + " with assets " + origin.digest;
}

std::optional<RecordingOrigin> recording_origin(std::string_view text) {
    const std::string line(first_line(text));
    // Must match what origin_line writes, and the whole line must fit: the digest in lower-case
    // hex, the version without spaces. The optional \r accepts CRLF files.
    static const std::regex origin(R"(# recorded by boulevard (\S+) with assets ([0-9a-f]+)\r?)");
    std::smatch match;
    if (!std::regex_match(line, match, origin)) return std::nullopt;
    return RecordingOrigin{match[1], match[2]};
}

std::optional<RecordingCut> recording_cut(std::string_view text) {
    std::string_view rest = text;
    // The end line, whole, with its line break or without one.
    while (rest.ends_with('\n') || rest.ends_with('\r')) rest.remove_suffix(1);
    // The marker counts only as a line of its own, so it must start the text or follow a line
    // break.
    if (rest.ends_with(kRecordingEnd) &&
        (rest.size() == kRecordingEnd.size() || rest[rest.size() - kRecordingEnd.size() - 1] == '\n'))
        return std::nullopt;
    RecordingCut cut;
    int number = 0;
    // Only lines with their line break are whole: a write cut short leaves a piece of one.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        ++number;
        if (!is_frame_line(text.substr(start, end - start))) continue;
        cut.length = end + 1;
        cut.line = number;
        ++cut.frames;
    }
    return cut;
}

}  // namespace app
