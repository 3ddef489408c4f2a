/*
 * Builds store links from the configured store address, a fixed path and one id. Only the id is
 * encoded; the address and the path go in as they are.
 */
#include "frontend/store_links.h"

namespace frontend {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string store_page(const engine::Settings& settings, std::string_view path, std::string_view id) {
    return settings.store_address + std::string(path) + "?id=" + percent_encode(id);
}

}  // namespace

std::string percent_encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char ch : value) {
        // Where char is signed, a byte such as 0xC3 is negative, and shifting it would give an
        // index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // High four bits first: a space, 0x20, becomes %20, and an ampersand becomes %26.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string app_details_link(const engine::Settings& settings, std::string_view application_id) {
    return store_page(settings, "/store/apps/details", application_id);
}

std::string developer_page_link(const engine::Settings& settings) {
    return store_page(settings, "/store/apps/developer", settings.developer_name);
}

}  // namespace frontend
