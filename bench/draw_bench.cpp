// One drawn frame of the gameplay scene at 1280x720, on the GL driver at hand (Mesa's
// llvmpipe on a machine without a graphics card), and the part of it that is the game's
// own CPU: reading the world into draw lists. The lists must not allocate once warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <utility>

#include "allocation_count.h"
#include "app/session.h"
#include "app/window/advert_layer.h"
#include "app/window/draw_list.h"
#include "app/window/scene_gathering.h"
#include "app/window/scene_view.h"
#include "app/window/screenshot.h"
#include "frontend/scene_names.h"

namespace {

// The gameplay scene a few frames in, as a player driving would see it.
struct Gameplay {
    Gameplay() : session(options()) {
        session.start();
        session.world().load_scene(std::string(scenes::gameplay));
        for (int i = 0; i < 30; ++i) session.world().run_frame();
    }
    static app::SessionOptions options() {
        app::SessionOptions o;
        o.assets = app::default_assets();
        o.echo_log = false;
        return o;
    }
    app::Session session;
};

Gameplay& gameplay() {
    static Gameplay* shared = new Gameplay;  // lives as long as the GL driver it is drawn with
    return *shared;
}

window::OffscreenRenderer& renderer() {
    static window::OffscreenRenderer* shared = new window::OffscreenRenderer(window::GlChoice::CoreThenEs);
    return *shared;
}

// Everything the game does for a frame before GL: the moving things (the static city is
// packed once, on the warm-up), the view, the UI and the adverts.
void BM_GameplayDrawLists(benchmark::State& state) {
    Gameplay& g = gameplay();
    engine::World& world = g.session.world();
    window::MeshCatalogue meshes;
    window::SceneGathering scene;
    window::DrawList ui;
    window::AdvertOverlay overlay;
    const auto build = [&] {
        scene.gather(world, meshes);
        const window::View view = window::camera_view(world, 16.0f / 9.0f);
        scene.order_for_view(view.view_projection, view.eye);
        benchmark::DoNotOptimize(view);
        ui.clear();
        window::collect_canvas(world, {}, ui);
        window::collect_advert_views(g.session.ads(), ui);
        overlay.collect(ui);
    };
    build();  // warm: the lists reach their size
    const std::size_t before = bench::heap_allocations();
    for (auto _ : state) build();
    bench::report_allocations(state, before);
    state.counters["static"] = static_cast<double>(scene.statics().instances.size());
    state.counters["moving"] = static_cast<double>(scene.moving().instances.size());
    state.counters["see_through"] = static_cast<double>(scene.see_through().instances.size());
    state.counters["ui_items"] = static_cast<double>(ui.items().size());
}
BENCHMARK(BM_GameplayDrawLists)->Unit(benchmark::kMicrosecond);

// One frame to its last pixel: glFinish waits for the driver's rasteriser. Out of line,
// so that `valgrind --tool=callgrind --toggle-collect='*draw_whole_frame*'` counts the
// instructions of the timed frames only, the game's and the driver's apart.
[[gnu::noinline]] void draw_whole_frame(window::OffscreenRenderer& r, Gameplay& g) {
    r.draw_only(g.session.world(), g.session.ads());
    glFinish();
}

// What the driver did for one more frame, where it can tell (desktop GL with pipeline
// statistics): triangles sent, vertices shaded, triangles left after clipping, fragments shaded.
void count_driver_work(benchmark::State& state, window::OffscreenRenderer& r, Gameplay& g) {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return;
    constexpr std::array<std::pair<GLenum, const char*>, 4> kCounts{{{GL_PRIMITIVES_SUBMITTED, "triangles"},
                                                                     {GL_VERTEX_SHADER_INVOCATIONS, "vertices"},
                                                                     {GL_CLIPPING_OUTPUT_PRIMITIVES, "clipped"},
                                                                     {GL_FRAGMENT_SHADER_INVOCATIONS, "fragments"}}};
    std::array<GLuint, kCounts.size()> queries{};
    glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
    for (std::size_t i = 0; i < kCounts.size(); ++i) glBeginQuery(kCounts[i].first, queries[i]);
    r.draw_only(g.session.world(), g.session.ads());
    for (const auto& [target, name] : kCounts) glEndQuery(target);
    for (std::size_t i = 0; i < kCounts.size(); ++i) {
        GLuint64 count = 0;
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &count);
        state.counters[kCounts[i].second] = static_cast<double>(count);
    }
    glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
}

void BM_GameplayFrameDrawn(benchmark::State& state) {
    Gameplay& g = gameplay();
    window::OffscreenRenderer& r = renderer();
    for (int i = 0; i < 3; ++i) {  // warm: textures, buffers, and the driver's compiled shaders
        r.draw_only(g.session.world(), g.session.ads());
        glFinish();
    }
    for (auto _ : state) draw_whole_frame(r, g);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    count_driver_work(state, r, g);
}
BENCHMARK(BM_GameplayFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
