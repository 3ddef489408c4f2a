#pragma once
// Texts as GL textures, rendered once with SDL_ttf and kept while they are drawn.
// Rendered white; the drawing tints them with the text's colour. They share one atlas
// texture, with a white corner for plain panels, so that a whole UI is one draw; a
// text that finds no room gets a texture of its own for the frame, and the atlas is
// then emptied to be filled again with what is drawn. One larger than the atlas keeps
// a texture of its own.
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace window {

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;              // pixels
    glm::vec2 uv_low{0.0f}, uv_high{1.0f};  // where it lies in its texture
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
    // A white spot in the atlas, for what is drawn in a plain colour.
    const TextTexture& white() const { return white_; }
    // Forgets the textures that were not asked for in the last few hundred frames, and
    // empties the atlas when a text found no room in it.
    void end_frame();

    static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;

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
    // A row of the atlas that texts no taller than it fill from the left.
    struct Shelf {
        int y, height, used;
    };
    TTF_Font* font(int pixel_size);
    TextTexture render(const std::string& text, int pixel_size, int box_width, int box_height);
    TextTexture place(const SDL_Surface& rgba);
    void forget(const Entry& entry) const;
    void empty_atlas();

    std::string font_file_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::vector<Entry>, Hash, std::equal_to<>> entries_;
    std::uint64_t frame_ = 0;
    GLuint atlas_ = 0;
    TextTexture white_;
    std::vector<Shelf> shelves_;
    bool overflowed_ = false;
    std::vector<std::uint8_t> padded_;
};

}  // namespace window
