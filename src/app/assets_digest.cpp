/*
 * Walks the folder, sorts the relative names of its regular files, and feeds each name and then
 * its bytes through one running hash, whose final value becomes the text.
 */
#include "app/assets_digest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace app {

namespace {

// FNV-1a, 64 bits: it tells folders apart, which is all a recording asks of it.
class Digest {
public:
    void add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // The cast keeps the byte 0xff at 255; as a signed char it would widen to all ones and
            // flip the upper bits too.
            hash_ ^= static_cast<unsigned char>(bytes[i]);
            hash_ *= 0x100000001b3ULL;
        }
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // the NUL ends it
    std::string hex() const {
        // Sixteen digits and the closing NUL.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string assets_digest(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(folder).generic_string());
    // The walk comes in no specified order and the hash depends on order, so equal folders could
    // differ without this.
    std::sort(files.begin(), files.end());
    Digest digest;
    std::array<char, 64 * 1024> chunk{};
    for (const std::string& name : files) {
        digest.add(name);
        std::ifstream in(folder / name, std::ios::binary);
        // The last read falls short and fails, but gcount still tells what arrived: 70000 bytes
        // come as 65536, then 4464.
        while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
            digest.add(chunk.data(), static_cast<std::size_t>(in.gcount()));
        digest.add(std::string());  // a file's end, so bytes cannot move between files unseen
    }
    return digest.hex();
}

}  // namespace app
