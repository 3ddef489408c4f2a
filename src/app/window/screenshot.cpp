/*
 * Draws frames into a framebuffer of its own and moves pictures between GL, memory and PNG files.
 * OffscreenRenderer owns a hidden window for its GL context and a FrameDrawer; a frame goes from
 * the drawer into the framebuffer, then through read_framebuffer into a Picture. Pictures keep
 * four bytes a pixel with no row padding and the top row first, which the saving, loading and
 * pixel lookup all count on. SDL and file failures come out as GlError.
 */
#include "app/window/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/window/frame_drawer.h"
#include "app/window/gl_window.h"
#include "platform/engine/regular_file.h"

namespace window {

Picture::Rgb Picture::at(int x, int y) const {
    // In a picture 1280 wide, pixel (2, 1) starts at byte (1 * 1280 + 2) * 4 = 5128. Nothing
    // checks the range: x and y must lie inside the picture.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Picture read_framebuffer(int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    Picture picture{width, height, std::vector<std::uint8_t>(stride * static_cast<std::size_t>(height))};
    std::vector<std::uint8_t> rows(picture.rgba.size());
    // Rows of four-byte pixels already end on a multiple of 4, so GL adds no padding and `stride`
    // holds for both buffers.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // With 720 rows, picture row 0 is copied from GL row 719.
    for (int y = 0; y < height; ++y)  // GL counts rows from the bottom
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    return picture;
}

void save_png(const Picture& picture, const std::filesystem::path& file) {
    // The surface borrows the picture's pixels and doesn't copy them, so the picture must outlive
    // it. The const_cast only satisfies SDL's signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw GlError(std::string("cannot make the picture: ") + SDL_GetError());
    // Encoded in memory and written by us, so that every write is checked and only a regular
    // file is written. Even stored uncompressed, a PNG is its pixels and a little framing.
    std::string png(picture.rgba.size() + picture.rgba.size() / 8 + 65536, '\0');
    // This memory can't grow, so `png` must be large enough beforehand: a 1280x720 picture gets
    // 3686400 + 460800 + 65536 = 4212736 bytes.
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 leaves `memory` open, since its position is still needed for the length.
    const int failed = memory ? IMG_SavePNG_RW(surface, memory, 0) : -1;
    const Sint64 length = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    if (failed || length < 0) throw GlError(std::string("cannot make the picture: ") + IMG_GetError());
    // Cuts off the unused tail, which would otherwise be written to the file as zeros.
    png.resize(static_cast<std::size_t>(length));
    try {
        // Rethrown as GlError below, so callers have one type to catch.
        engine::write_regular_file(file, png);
    } catch (const engine::FileError& e) {
        throw GlError(e.what());
    }
}

Picture load_png(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw GlError("cannot read " + file.string() + ": " + IMG_GetError());
    // Whatever pixel format the file had, the bytes become R, G, B, A in that order, as Picture
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw GlError("cannot read " + file.string() + ": " + SDL_GetError());
    Picture picture{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w * rgba->h) * 4)};
    // Copied row by row because SDL may pad its rows: `pitch` can be larger than the width times
    // four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y * rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

namespace {

VideoDriver driver_for_pictures() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not chosen.
    return chosen && *chosen ? VideoDriver::Default : VideoDriver::Offscreen;
}

}  // namespace

// The window comes first, since the GL calls in the body need its context. `window_` is also
// declared before `drawer_`, which is what fixes the order of construction.
OffscreenRenderer::OffscreenRenderer(GlChoice choice)
    : window_(std::make_unique<GlWindow>("boulevard", std::nullopt, kShotWidth, kShotHeight, Visibility::Hidden,
                                         driver_for_pictures(), choice)),
      drawer_(std::make_unique<FrameDrawer>()) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kShotWidth, kShotHeight);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kShotWidth, kShotHeight);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // The stencil, as on screen: the shadows darken each pixel once.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GlError("cannot draw off screen: the framebuffer is incomplete");
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL deletes names in whichever context is current, so this one must be current before the
    // drawer and the buffers go. The window itself is destroyed after this body, as a member.
    window_->make_current();
    drawer_.reset();
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
}

void OffscreenRenderer::set_lighting(const Lighting& lighting) { drawer_->set_lighting(lighting); }

void OffscreenRenderer::make_current() {
    window_->make_current();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Picture OffscreenRenderer::draw(engine::World& world, const admediation::Simulation& ads) {
    draw_only(world, ads);
    // Reads whatever framebuffer is bound, so it relies on the one draw_only bound still being so.
    // The read waits for GL to finish the frame.
    return read_framebuffer(kShotWidth, kShotHeight);
}

void OffscreenRenderer::draw_only(engine::World& world, const admediation::Simulation& ads) {
    // The runner plays no real time while an advert covers the game: its countdown stays full.
    overlay_.update(ads, 0.0);
    // Another window's context may have been made current since the last frame.
    make_current();
    drawer_->draw(world, ads, overlay_, PointerLook{}, kShotWidth, kShotHeight);
}

}  // namespace window
