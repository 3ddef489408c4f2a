#pragma once
// Texts as GL textures, rendered once with SDL_ttf and kept while they are drawn.
// Rendered white; the drawing tints them with the text's colour.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace window {

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
};

class TextCache {
public:
    // Throws GlError when the font cannot be opened.
    explicit TextCache(std::string font_file);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` at `pixel_size`, wrapped onto several lines when it is wider than a box of
    // box_width x box_height pixels that has room for them; none for text with no glyphs.
    const TextTexture* get(std::string_view text, int pixel_size, int box_width, int box_height);
    // Forgets the textures that were not asked for in the last few hundred frames.
    void end_frame();

private:
    struct Entry {
        int pixel_size, box_width, box_height;
        TextTexture texture;
        std::uint64_t last_used;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    TTF_Font* font(int pixel_size);
    TextTexture render(const std::string& text, int pixel_size, int box_width, int box_height);

    std::string font_file_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::vector<Entry>, Hash, std::equal_to<>> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace window
