/*
 * Turns numbers, vectors, engine values, resolved references and stored preferences into text. Two
 * kinds of output live here: short phrases for people, built on format_number, and script words
 * meant to be read back, built on quote and, for floats, app::float_text. quote escapes exactly
 * what split_words in the lexer undoes, so a change to the escapes on one side has to be matched
 * on the other.
 */
#include "app/scenario/format.h"

#include <cstdio>

#include "app/script_numbers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/prefs/pref_store.h"

namespace scenario {

// Keeps six significant digits, so the float 0.1 prints as 0.1 without its binary tail, but
// 1234567 prints as 1.23457e+06. The result can therefore lose precision and suits messages, not
// values to be read back.
std::string format_number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string format_vector(const glm::vec3& v) {
    return format_number(v.x) + " " + format_number(v.y) + " " + format_number(v.z);
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t utf8_sequence(const std::string& text, std::size_t i) {
    // Reads through unsigned char, because a plain char may be signed and bytes from 0x80 up would
    // then fail every range comparison below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
    } else {
        // Reached by stray continuation bytes 0x80 to 0xbf, by 0xc0 and 0xc1, which could only
        // start overlong forms, and by 0xf5 and above.
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is rejected before
    // its later bytes are read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = i + 2; k < i + length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xbf) return 0;
    return length;
}

}  // namespace

// Walks the text one UTF-8 sequence at a time: well-formed characters are copied whole, while a
// byte that starts none is escaped by itself and the scan resumes at the next byte. A three-byte
// character cut to e2 82 thus comes out as \xe2\x82.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = utf8_sequence(text, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (length == 0 || byte < 0x20 || byte == 0x7f) {
            // Bytes that are not text, or would break the line: written as the lexer reads them back.
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            // High half first, then low: a newline, 0x0a, gives hex[0] and hex[10], written \x0a.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
            i += 1;
            continue;
        } else {
            out.append(text, i, length);
        }
        i += length == 0 ? 1 : length;
    }
    return out + "\"";
}

std::string format_value(const engine::Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return format_number(*f);
    if (const auto* s = std::get_if<std::string>(&value)) return quote(*s);
    if (const auto* v = std::get_if<glm::vec3>(&value)) return "(" + format_vector(*v) + ")";
    if (const auto* c = std::get_if<engine::Color>(&value))
        return "colour(" + format_number(c->r) + " " + format_number(c->g) + " " + format_number(c->b) + " " +
               format_number(c->a) + ")";
    if (const auto* list = std::get_if<engine::ValueList>(&value)) return "a list of " + std::to_string(list->size());
    // Alternatives without a phrase of their own, such as engine::Link, end here.
    return "a value";
}

std::string describe(const Resolved& r) {
    switch (r.kind) {
        case Resolved::Kind::Component:
            return r.component->type().name + " on \"" + r.object->path() + "\"";
        case Resolved::Kind::Object:
            return "object \"" + r.object->path() + "\"";
        case Resolved::Kind::Material:
            return "material \"" + r.material->name() + "\"";
        case Resolved::Kind::Value:
            return format_value(r.value);
        case Resolved::Kind::Empty:
            return "nothing";
    }
    return "nothing";
}

// Reports the first entry whose key matches. Floats are rounded by format_number here, unlike in
// pref_words.
std::string describe_pref(const prefs::PrefStore& store, const std::string& key) {
    for (const auto& e : store.entries()) {
        if (e.key != key) continue;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) return "int " + std::to_string(*i);
        if (const auto* f = std::get_if<float>(&e.value)) return "float " + format_number(*f);
        return "string " + quote(std::get<std::string>(e.value));
    }
    return "absent";
}

std::string pref_words(const prefs::Entry& e) {
    // Plain when it reads back as one word with nothing escaped.
    const std::string quoted = quote(e.key);
    // Each escape makes the quoted form longer, so a size of exactly key plus two quotes means
    // nothing was escaped: a"b has 3 characters but quotes to 6, not 5. Spaces and '#' are not
    // escaped by quote and need their own test, and an empty key must be quoted or it would vanish
    // as a word.
    const bool plain =
        !e.key.empty() && quoted.size() == e.key.size() + 2 && e.key.find_first_of(" \t\r#") == std::string::npos;
    std::string words = plain ? e.key : quoted;
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) return words + " int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&e.value)) return words + " float " + app::float_text(*f);
    return words + " string " + quote(std::get<std::string>(e.value));
}

}  // namespace scenario
