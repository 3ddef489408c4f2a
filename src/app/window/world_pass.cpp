#include "app/window/world_pass.h"

#include "app/window/skid_strips.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace window {

namespace {

// Pavements stand 0.1 m high: shadows lie just over them, and the road's are as dark.
constexpr float kCityShadowHeight = 0.11f;

}  // namespace

WorldPass::WorldPass() : strip_mesh_(meshes_.id_of(engine::MeshKind::Box, {})) {}

void WorldPass::update_skid_strips(engine::World& world) {
    const vehiclekit::SkidMarks& marks = vehiclekit::VehicleKit::of(world).skid_marks();
    if (marks.laid() == skids_laid_) return;  // nothing new: the strips fade only as new marks come
    skids_laid_ = marks.laid();
    gather_skid_strips(marks, 0, skid_strips_);
    skid_items_.clear();
    for (const MeshInstance& strip : skid_strips_) skid_items_.push_back({strip, strip_mesh_});
    skid_batch_.pack(skid_items_);
    skids_.upload(skid_batch_.instances, InstanceBuffer::Usage::Stream);
}

void WorldPass::draw(engine::World& world, float aspect) {
    scene_.gather(world, meshes_);
    const View view = camera_view(world, aspect);
    scene_.order_for_view(view.view_projection, view.eye);
    pass_.upload_new_meshes(meshes_);
    if (scene_.statics_version() != uploaded_statics_) {
        statics_.upload(scene_.statics().instances, InstanceBuffer::Usage::Static);
        static_shadows_.upload(scene_.static_shadows().instances, InstanceBuffer::Usage::Static);
        uploaded_statics_ = scene_.statics_version();
    }
    moving_.upload(scene_.moving().instances, InstanceBuffer::Usage::Stream);
    moving_shadows_.upload(scene_.moving_shadows().instances, InstanceBuffer::Usage::Stream);
    see_through_.upload(scene_.see_through().instances, InstanceBuffer::Usage::Stream);
    glows_.upload(scene_.glows().instances, InstanceBuffer::Usage::Stream);
    update_skid_strips(world);

    const MirrorFloor& mirror = scene_.mirror();
    // The show-room is indoors: its lamps light it the same at any hour.
    const Lighting& light = mirror.present ? kDaylight : light_;
    pass_.begin(view, light);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // What moves is mostly near the eye: drawn first, it hides the city behind it.
    pass_.draw_lit(scene_.moving(), moving_);
    pass_.draw_lit(scene_.statics(), statics_);
    if (mirror.present) pass_.draw_lit(scene_.moving(), moving_, Placement::Mirrored, mirror);
    // The show-room's floor is see-through: the sky shows under it too.
    sky_.draw(view, light, mirror.present ? SkyPass::Reach::WholeScreen : SkyPass::Reach::AboveHorizon);

    // Marks and shadows lie on the ground: pulled towards the eye so the ground never shows through.
    glEnable(GL_BLEND);
    // The picture stays opaque: a screenshot's alpha must not let its background through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    pass_.draw_lit(skid_batch_, skids_);
    // Each pixel darkened once, however many shadows fall on it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    const float shadow_height = mirror.present ? mirror.height + 0.005f : kCityShadowHeight;
    shadows_.begin(view, light, shadow_height);
    shadows_.draw(scene_.static_shadows(), static_shadows_);
    shadows_.draw(scene_.moving_shadows(), moving_shadows_);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glEnable(GL_CULL_FACE);
    pass_.draw_lit(scene_.see_through(), see_through_);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);  // light adds up, in any order
    pass_.draw_lit(scene_.glows(), glows_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace window
