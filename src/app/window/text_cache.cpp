#include "app/window/text_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "app/window/gl_window.h"

namespace window {

namespace {

constexpr std::uint64_t kKeepFrames = 300;

}  // namespace

TextCache::TextCache(std::string font_file) : font_file_(std::move(font_file)) {
    if (TTF_Init() != 0) throw GlError(std::string("cannot start the font renderer: ") + TTF_GetError());
    if (!font(16)) {
        const std::string message = "cannot open the font " + font_file_ + ": " + TTF_GetError();
        TTF_Quit();
        throw GlError(message);
    }
}

TextCache::~TextCache() {
    for (auto& [text, entries] : entries_)
        for (Entry& e : entries) glDeleteTextures(1, &e.texture.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_file_.c_str(), pixel_size);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_.emplace(pixel_size, f);
    return f;
}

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
    const bool wrap = width > box_width && box_height >= 2 * TTF_FontLineSkip(f);
    SDL_Surface* rendered = wrap
                                ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(box_width))
                                : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!rendered) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    TextTexture made{0, rgba->w, rgba->h};
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return made;
}

void TextCache::end_frame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](Entry& e) {
            if (frame_ - e.last_used < kKeepFrames) return false;
            glDeleteTextures(1, &e.texture.texture);
            return true;
        });
        it = list.empty() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace window
