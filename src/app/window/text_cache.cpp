/*
 * Turns strings into white glyphs in GL textures. get() looks for an entry with the same text,
 * size and box; on a miss render() draws it with font(), and place() puts it on a shelf of the
 * atlas or into a texture of its own. Shelves only fill up until empty_atlas() resets them, which
 * end_frame() does once overflowed_ is set. The GL context must be current throughout, for the
 * destructor too.
 */
#include "app/window/text_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "app/window/gl_window.h"

namespace window {

namespace {

constexpr std::uint64_t kKeepFrames = 300;
// Pixels of clear space round each text, so that filtering never reaches a neighbour.
constexpr int kGap = 1;
// The white spot's square, at the atlas's corner; drawn from its middle.
constexpr int kWhiteSide = 4;

// Acts on the texture now bound to `target`. GL's default minifying filter wants mipmaps, and
// without them the texture would count as incomplete.
void set_filtering(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextCache::TextCache(std::string font_file) : font_file_(std::move(font_file)) {
    if (TTF_Init() != 0) throw GlError(std::string("cannot start the font renderer: ") + TTF_GetError());
    // A trial size, to notice a bad file at once. The destructor does not run after a throw, so
    // TTF_Quit() is called here, once TTF_GetError() is in the message.
    if (!font(16)) {
        const std::string message = "cannot open the font " + font_file_ + ": " + TTF_GetError();
        TTF_Quit();
        throw GlError(message);
    }
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, kAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    set_filtering(GL_TEXTURE_2D);
    const std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    const glm::vec2 middle{0.5f * kWhiteSide / kAtlasWidth, 0.5f * kWhiteSide / kAtlasHeight};
    // Both UV corners are the same point, (2/2048, 2/1024), so a panel of any size samples pure
    // white.
    white_ = {atlas_, kWhiteSide, kWhiteSide, middle, middle};
    empty_atlas();
}

TextCache::~TextCache() {
    for (auto& [text, entries] : entries_)
        for (Entry& e : entries) forget(e);
    glDeleteTextures(1, &atlas_);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

void TextCache::forget(const Entry& entry) const {
    // An atlas text frees nothing: its place on the shelf stays taken until empty_atlas(). Texture
    // 0, from a failed render, is ignored by glDeleteTextures.
    if (entry.texture.texture != atlas_) glDeleteTextures(1, &entry.texture.texture);
}

void TextCache::empty_atlas() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [&](const Entry& e) { return e.texture.texture == atlas_; });
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
    shelves_.clear();
    shelves_.push_back({0, kWhiteSide + kGap, kWhiteSide + kGap});  // the white spot's row
    overflowed_ = false;
}

TextTexture TextCache::place(const SDL_Surface& rgba) {
    const int w = rgba.w + 2 * kGap, h = rgba.h + 2 * kGap;
    Shelf* shelf = nullptr;
    // The lowest shelf that is tall enough and has room wins, to waste little height: with shelves
    // of 20 and 32, a text 16 high (18 with its gaps) goes on the 20.
    for (Shelf& s : shelves_)
        if (h <= s.height && s.used + w <= kAtlasWidth && (!shelf || s.height < shelf->height)) shelf = &s;
    const int top = shelves_.back().y + shelves_.back().height;
    if (!shelf && w <= kAtlasWidth && top + h <= kAtlasHeight) shelf = &shelves_.emplace_back(Shelf{top, h, 0});
    GLuint texture = atlas_;
    int x = 0, y = 0;
    if (shelf) {
        x = shelf->used;
        y = shelf->y;
        shelf->used += w;
    } else {
        // Drawn from a texture of its own: for good when no atlas could hold it, else this
        // frame only, and the atlas is emptied for the next.
        if (w <= kAtlasWidth && h + shelves_.front().height <= kAtlasHeight) overflowed_ = true;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        set_filtering(GL_TEXTURE_2D);
    }
    // Uploaded with its clear frame, so that whatever was there before is gone.
    padded_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int row = 0; row < rgba.h; ++row)
        std::memcpy(padded_.data() + (static_cast<std::size_t>(row + kGap) * static_cast<std::size_t>(w) + kGap) * 4,
                    static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(row) * rgba.pitch,
                    static_cast<std::size_t>(rgba.w) * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded_.data());
    const glm::vec2 size = texture == atlas_ ? glm::vec2(kAtlasWidth, kAtlasHeight) : glm::vec2(w, h);
    // The UVs leave out the gap: a 98 x 30 text at x 200, y 5 of the atlas gets (201/2048, 6/1024)
    // to (299/2048, 36/1024).
    return {texture, rgba.w, rgba.h, glm::vec2(x + kGap, y + kGap) / size,
            glm::vec2(x + kGap + rgba.w, y + kGap + rgba.h) / size};
}

TTF_Font* TextCache::font(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_file_.c_str(), pixel_size);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_.emplace(pixel_size, f);
    return f;
}

// The box is part of the key because it decides the wrapping. A failed render is kept too, with
// texture 0, so it is not retried each frame. The result points into the entry's vector: asking
// for the same text at another size or box may move it, and end_frame() may drop it.
const TextTexture* TextCache::get(std::string_view text, int pixel_size, int box_width, int box_height) {
    pixel_size = std::clamp(pixel_size, 4, 400);
    auto it = entries_.find(text);
    if (it == entries_.end()) it = entries_.emplace(std::string(text), std::vector<Entry>{}).first;
    for (Entry& e : it->second)
        if (e.pixel_size == pixel_size && e.box_width == box_width && e.box_height == box_height) {
            e.last_used = frame_;
            return e.texture.texture ? &e.texture : nullptr;
        }
    it->second.push_back(
        {pixel_size, box_width, box_height, render(it->first, pixel_size, box_width, box_height), frame_});
    const TextTexture& made = it->second.back().texture;
    return made.texture ? &made : nullptr;
}

TextTexture TextCache::render(const std::string& text, int pixel_size, int box_width, int box_height) {
    TTF_Font* f = font(pixel_size);
    if (!f) return {};
    const SDL_Color white{255, 255, 255, 255};
    int width = 0, height = 0;
    TTF_SizeUTF8(f, text.c_str(), &width, &height);
    // With a line skip of 20, a box 40 high wraps; one 39 high keeps the text on one line, wider
    // than the box.
    const bool wrap = width > box_width && box_height >= 2 * TTF_FontLineSkip(f);
    SDL_Surface* rendered = wrap
                                ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(box_width))
                                : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!rendered) return {};
    // RGBA32 is R, G, B, A in memory order on any machine, as place() uploads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    const TextTexture made = place(*rgba);
    SDL_FreeSurface(rgba);
    return made;
}

void TextCache::end_frame() {
    ++frame_;
    if (overflowed_) {
        // The texts of their own go too: the next frame finds them room in the emptied atlas.
        for (auto& [text, list] : entries_)
            std::erase_if(list, [&](const Entry& e) {
                if (e.texture.texture == atlas_) return false;
                forget(e);
                return true;
            });
        empty_atlas();
        return;
    }
    // Sweeps every 300th frame, so an unused text goes 300 to 599 frames after its last use: one
    // last asked for in frame 301 is 299 old at 600 and stays until 900.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](const Entry& e) {
            if (frame_ - e.last_used < kKeepFrames) return false;
            forget(e);
            return true;
        });
        it = list.empty() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace window
