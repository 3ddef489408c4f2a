/*
 * Turns JSON text into a document, or refuses it with an AssetError for the first problem found.
 * The library's parser calls the builder for each value, key and bracket; the builder keeps a
 * stack of open containers, puts each value into the innermost one and returns false to stop the
 * parse. It records the problem rather than throwing, and parse_json_text throws once the parser
 * has returned.
 */
#include "platform/engine/json_file.h"

#include <optional>
#include <vector>

#include "platform/engine/asset_error.h"

namespace engine {

namespace {

using nlohmann::json;

// Escapes a key for a JSON pointer, where a slash separates the parts: "a/b~c" becomes "a~1b~0c".
std::string pointer_token(std::string_view key) {
    std::string token;
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

// Builds the document like the library's own reader, refusing what that one lets through.
class StrictBuilder : public nlohmann::json_sax<json> {
public:
    json root;
    std::optional<AssetProblem> problem;

    explicit StrictBuilder(const std::string& file) : file_(file) {}

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool v) override { return add(json(v)); }
    bool number_integer(number_integer_t v) override { return add(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(json(v)); }
    bool string(string_t& v) override {
        if (v.find('\0') != std::string::npos) return refuse(next_location(), "a NUL character (\\u0000) in a string");
        return add(json(std::move(v)));
    }
    bool binary(binary_t&) override { return refuse(location(), "binary data is not JSON"); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override {
        if (k.find('\0') != std::string::npos) return refuse(location(), "a NUL character (\\u0000) in a key");
        // Checked before the value arrives, because place would silently overwrite the earlier
        // one.
        if (open_.back()->contains(k))
            return refuse(location() + "/" + pointer_token(k), "duplicate key \"" + k + "\"");
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        // 406: a number the reader cannot hold, such as 1e400.
        if (e.id == 406) return refuse(next_location(), "a number out of range: " + token);
        return refuse("", std::string("not valid JSON: ") + e.what());
    }

private:
    bool refuse(std::string location, std::string message) {
        if (!problem) problem = AssetProblem{file_, std::move(location), std::move(message)};
        return false;
    }

    // Where the next value goes: the open object's pending key, or the open list's next index.
    std::string next_location() const {
        // With {"a": [7, read so far, path_ is "/a" and the list holds one value, so the next goes
        // to "/a/1". The root's own location is the empty string.
        if (open_.empty()) return "";
        const json& parent = *open_.back();
        return location() + "/" + (parent.is_array() ? std::to_string(parent.size()) : pointer_token(key_));
    }
    std::string location() const { return path_; }

    // The returned pointer goes into open_ when the value is a container. It stays good while that
    // container is open, since its parent gets no further child, which could move the others,
    // until it is closed.
    json* place(json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool add(json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(json&& container) {
        // Counts the containers already open: 256 may be open at once, and the next one is refused
        // before it is placed.
        if (open_.size() >= kMaxNesting)
            return refuse(next_location(), "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        // Must come before place: a list's next index is its size, so the first child of "/a" is
        // "/a/0" now but would read "/a/1" afterwards.
        const std::string here = next_location();
        lengths_.push_back(path_.size());
        path_ = here;
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        // Cuts the path back to the parent's: on leaving "/a/0" the saved length is 2, which
        // leaves "/a".
        path_.resize(lengths_.back());
        lengths_.pop_back();
        return true;
    }

    const std::string& file_;
    std::vector<json*> open_;
    std::vector<std::size_t> lengths_;  // of path_ before each open container
    std::string path_;                  // JSON pointer of the innermost open container
    // The last key read. It may be out of date after a nested object closes, but a new key arrives
    // before the next value of the outer one.
    std::string key_;
};

std::string line_and_column(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json parse_json_text(std::string_view text, const std::string& file) {
    // The library's reader takes a NUL byte for the end of the text and ignores what follows.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw AssetError({{file, "", "a NUL byte at " + line_and_column(text, nul)}});
    StrictBuilder builder(file);
    const bool whole = json::sax_parse(text.begin(), text.end(), &builder);
    // The builder's problem goes first, as it can tell the place and the cause; the general
    // message is for a failed parse that recorded none.
    if (builder.problem) throw AssetError({*builder.problem});
    if (!whole) throw AssetError({{file, "", "not valid JSON"}});
    // A member is not moved by a plain return, so without the move the whole document would be
    // copied.
    return std::move(builder.root);
}

json read_json_file(const std::filesystem::path& file, const FileSource& files) {
    return parse_json_text(files.read(file), file.string());
}

}  // namespace engine
