#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// A white 64 × 64 disc whose alpha falls from the centre to zero at the inscribed circle, so the
// corners of a particle's quad stay invisible and its colour comes from the vertices alone.
TextureData SoftDisc() {
  TextureData data;
  data.width = data.height = 64;
  data.pixels.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Pixel centres map to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the disc is
      // symmetric about the middle of the image.
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &data.pixels[static_cast<std::size_t>(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // From a = 0.625 inwards the first factor is capped at 1 and alpha is linear; further out it
      // is quadratic, which softens the rim. At a = 0.5 the result is 0.8 * 0.5 * 255 = 102.
      p[3] = static_cast<std::uint8_t>(std::lround(255.0f * std::min(1.0f, a * 1.6f) * a));
    }
  return data;
}

ShadingModel ShadingOf(const Material& material) {
  if (material.shader == "Unlit") return ShadingModel::Unlit;
  if (material.shader == "Toon") return ShadingModel::Toon;
  return ShadingModel::Standard;
}

bool HasFloat(const Material& material, std::string_view name) {
  return std::any_of(material.floats.begin(), material.floats.end(),
                     [name](const MaterialFloat& f) { return f.name == name; });
}

// How a material shades (see DrawStyle for the properties and their defaults).
DrawStyle StyleOf(const Material& material, int texture, bool receiveShadows) {
  DrawStyle style;
  style.shader = ShadingOf(material);
  style.texture = texture;
  style.receiveShadows = receiveShadows;
  if (style.shader == ShadingModel::Unlit) return style;
  if (style.shader == ShadingModel::Toon) {
    style.bands = HasFloat(material, "_Bands") ? std::max(0.0f, material.GetFloat("_Bands")) : 3.0f;
    if (material.HasColor("_ShadowColor")) {
      style.hasShadowColor = true;
      style.shadowColor = material.GetColor("_ShadowColor");
    }
  }
  if (material.HasColor("_RimColor")) {
    style.rimColor = material.GetColor("_RimColor");
    if (HasFloat(material, "_RimPower")) style.rimPower = std::max(0.1f, material.GetFloat("_RimPower"));
  }
  style.outline = std::max(0.0f, material.GetFloat("_Outline"));
  if (style.outline > 0.0f)
    style.outlineColor = material.HasColor("_OutlineColor") ? material.GetColor("_OutlineColor")
                                                            : Color{0.08f, 0.07f, 0.1f, 1.0f};
  return style;
}

// A null material, or one whose shader is not a sky shader, leaves the kind at None, and
// ReadSettings then keeps the fog colour as the clear colour.
SkyView SkyOf(const Material* sky) {
  SkyView view;
  if (!sky) return view;
  if (sky->shader == "Sky/Solid") {
    view.kind = SkyKind::Solid;
    view.top = view.horizon = view.bottom = sky->GetColor("_Color");
  } else if (sky->shader == "Sky/Gradient") {
    view.kind = SkyKind::Gradient;
    view.top = sky->GetColor("_TopColor");
    view.horizon = sky->GetColor("_HorizonColor");
    view.bottom = sky->GetColor("_BottomColor");
  } else if (sky->shader == "Sky/Procedural") {
    view.kind = SkyKind::Procedural;
    view.top = sky->HasColor("_SkyTint") ? sky->GetColor("_SkyTint") : Color{0.35f, 0.55f, 0.9f, 1.0f};
    view.bottom =
        sky->HasColor("_GroundColor") ? sky->GetColor("_GroundColor") : Color{0.37f, 0.35f, 0.33f, 1.0f};
    // The horizon is derived, not read from the material: 60% of the way from the tint to white.
    // The default tint's red of 0.35 becomes 0.35 + 0.65 * 0.6 = 0.74.
    view.horizon = Color::Lerp(view.top, Color::White(), 0.6f);
    // Zero or a negative size counts as unset and takes the default of 0.04, so a material cannot
    // hide the sun by setting its size to 0.
    const float size = sky->GetFloat("_SunSize");
    view.sunSize = size > 0.0f ? size : 0.04f;
  } else {
    Log::Warning("sky material shader \"{}\" is not a sky shader; the frame clears to the fog colour",
                 sky->shader);
  }
  return view;
}

// Where a ray from `o` (inside `rect`) along `d` leaves the rectangle.
Vector2 RayToEdge(Vector2 o, Vector2 d, Vector2 lo, Vector2 hi) {
  // Each axis the ray moves along gives a distance to the side it heads for, and the nearest one
  // is the exit. Components within 1e-6 of zero are ignored, which avoids dividing by almost
  // nothing. From (50, 25) straight up in a 100 × 50 rectangle, t is 25 and the exit is (50, 50).
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (hi.x - o.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (lo.x - o.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (hi.y - o.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (lo.y - o.y) / d.y);
  // If neither axis counted, t still holds its huge start value and the origin itself is returned.
  return o + d * (t < 1e29f ? t : 0.0f);
}

bool HasRectParent(const GameObject& go) {
  const Transform* parent = go.GetTransform().Parent();
  return parent && parent->GetGameObject().GetComponent<ui::RectTransform>();
}

// Direction for an angle measured clockwise from straight up.
Vector2 Clockwise(float radians) { return {std::sin(radians), std::cos(radians)}; }

}  // namespace

Matrix4 FrameBuilder::ShadowBox(const CameraView& camera, const Vector3& lightDirection) {
  const Vector3 dir = glm::normalize(lightDirection);
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // A light view through the world's origin: only its rotation matters, so snapping in its space
  // is snapping in the world's.
  const Matrix4 light = glm::lookAt(Vector3(0.0f), dir, up);
  // The frustum's corners: the near plane's, and where its edges reach the shadow distance.
  const Matrix4 inverse = glm::inverse(camera.projection * camera.view);
  const float distance = std::min(kShadowDistance, camera.farClip);
  Vector3 lo(1e30f), hi(-1e30f);
  for (int corner = 0; corner < 4; ++corner) {
    const float x = corner & 1 ? 1.0f : -1.0f;
    const float y = corner & 2 ? 1.0f : -1.0f;
    const Vector4 n = inverse * Vector4(x, y, -1.0f, 1.0f);
    const Vector4 f = inverse * Vector4(x, y, 1.0f, 1.0f);
    const Vector3 nearPoint = Vector3(n) / n.w;
    const Vector3 edge = Vector3(f) / f.w - nearPoint;
    const float along = glm::dot(edge, camera.forward);
    const float t =
        along > 1e-4f
            ? std::min(1.0f, (distance - glm::dot(nearPoint - camera.position, camera.forward)) / along)
            : 1.0f;
    for (const Vector3& p : {nearPoint, nearPoint + edge * t}) {
      const Vector3 q = Vector3(light * Vector4(p, 1.0f));
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  }
  // Whole 2-unit steps across, the corner on a whole texel.
  const float width = std::ceil((hi.x - lo.x) / 2.0f + 1.0f) * 2.0f;
  const float height = std::ceil((hi.y - lo.y) / 2.0f + 1.0f) * 2.0f;
  const float texelX = width / static_cast<float>(kShadowMapTexels);
  const float texelY = height / static_cast<float>(kShadowMapTexels);
  const float left = std::floor((lo.x - texelX) / texelX) * texelX;
  const float bottom = std::floor((lo.y - texelY) / texelY) * texelY;
  // The light view looks along -z: the nearest point to the light has the largest z.
  return glm::ortho(left, left + width, bottom, bottom + height, -hi.z - kShadowReach, -lo.z + 1.0f) * light;
}

FrameBuilder::FrameBuilder(const ContentRoot* content)
    : meshes_(content), textures_(content), fonts_(content, textures_), atlas_(content, textures_, fonts_) {
  particleTexture_ = textures_.Put(kParticleTexture, SoftDisc());
}

FrameBuilder::~FrameBuilder() = default;

const FontAtlas& FrameBuilder::Font() { return *fonts_.Default().atlas; }

void FrameBuilder::Build(World& world, int width, int height, DrawList& out) {
  out.Clear();
  materials_.clear();
  pending_.clear();
  canvases_.clear();
  lightFound_ = false;
  video_ = nullptr;
  FrameView& view = out.View();
  view.width = width;
  view.height = height;
  ReadSettings(world, out);
  if (camera::Camera* cam = camera::Camera::Main(world); cam && cam->GetGameObject().ActiveInHierarchy()) {
    const Transform& t = cam->GetTransform();
    view.camera = {
        true,   cam->WorldToCameraMatrix(), cam->ProjectionMatrix(), t.Position(), t.Forward(), t.Right(),
        t.Up(), cam->nearClipPlane,         cam->farClipPlane};
    cam->GetGameObject().GetComponents(view.effects);
    std::erase_if(view.effects, [](ImageEffect* e) { return !e->IsActiveAndEnabled(); });
    view_ = Frustum(view.camera.projection * view.camera.view);
  }
  world.VisitObjects(false, [this, &out](GameObject& go) {
    Visit(go, out);
    return true;
  });
  // Meshes are placed after the visit: the light (and so the shadow box) may come after them.
  if (view.camera.present && view.light.present && view.light.shadows) {
    view.light.castsShadows = true;
    view.light.viewProjection = ShadowBox(view.camera, view.light.direction);
    shadow_ = Frustum(view.light.viewProjection);
  }
  for (const auto& [renderer, filter] : pending_) AddMesh(*renderer, *filter, out);
  // The splash's picture is dropped once no player shows it (the level replaced the boot scene).
  if (!video_ && videoTexture_ >= 0 && !textures_.Get(videoTexture_).pixels.empty()) {
    textures_.Put(kVideoTexture, TextureData{});
    videoSerial_ = 0;
  }
  // By sorting order, ties in the order met; an insertion sort, as std::stable_sort may allocate.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
      std::swap(canvases_[j], canvases_[j - 1]);
  for (ui::Canvas* canvas : canvases_) AddCanvas(*canvas, out);
  if (video_) AddVideo(*video_, out);
  out.Finish();
  if (options_.mergeMaterials) MergeSmallRuns(out);
}

void FrameBuilder::AppendPlaced(const MeshData& mesh, const Matrix4& model, const Color& color,
                                DrawList& out) {
  // Normals by the cofactor matrix (the inverse transpose up to scale, defined for a flattened
  // object too), turned outwards again for a mirroring matrix.
  const glm::mat3 m(model);
  glm::mat3 normals(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  if (glm::dot(m[0], normals[0]) < 0.0f) normals = -normals;
  auto unit = [](Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vector3(0, 1, 0);
  };
  std::vector<MeshVertex>& vertices = out.MergedVertices();
  std::vector<std::uint32_t>& indices = out.MergedIndices();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const MeshVertex& v : mesh.vertices)
    vertices.push_back({Vector3(model * Vector4(v.position, 1.0f)),
                        unit(normals * v.normal),
                        v.uv,
                        {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a},
                        unit(normals * v.outlineNormal)});
  for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
}

void FrameBuilder::MergeSmallRuns(DrawList& out) {
  // Opaque runs are sorted by shader, style, then mesh, so the small runs of one style are met
  // one after another. Emission travels per instance and not per vertex: such runs stay apart.
  const auto runs = out.Runs();
  const auto draws = out.Meshes();
  candidates_.clear();
  for (std::uint32_t i = 0; i < runs.size(); ++i) {
    const MeshDraw& head = draws[runs[i].first];
    if (head.Pass() != RenderPass::Opaque ||
        meshes_.Get(head.mesh).vertices.size() * runs[i].count > kMergeVertices)
      continue;
    bool emissive = false;
    for (std::uint32_t k = 0; k < runs[i].count && !emissive; ++k) {
      const Color& e = draws[runs[i].first + k].emission;
      emissive = e.r + e.g + e.b > 0.0f;
    }
    if (!emissive) candidates_.push_back(i);
  }
  for (std::size_t first = 0; first < candidates_.size();) {
    const int style = draws[runs[candidates_[first]].first].style;
    std::size_t last = first + 1;
    while (last < candidates_.size() && draws[runs[candidates_[last]].first].style == style) ++last;
    if (last - first >= 2) {  // merging a lone run saves nothing
      MergedBatch batch{style, static_cast<std::uint32_t>(out.MergedIndices().size()), 0};
      for (std::size_t c = first; c < last; ++c) {
        const MeshRun& run = runs[candidates_[c]];
        for (std::uint32_t k = 0; k < run.count; ++k) {
          const MeshDraw& d = draws[run.first + k];
          AppendPlaced(meshes_.Get(d.mesh), d.model, d.color, out);
        }
        out.MarkMerged(candidates_[c]);
      }
      batch.count = static_cast<std::uint32_t>(out.MergedIndices().size()) - batch.first;
      out.AddMergedBatch(batch);
    }
    first = last;
  }
  // The shadow pass: every small caster run into one batch (depth needs nothing but positions).
  const auto shadowRuns = out.ShadowRuns();
  const auto casters = out.ShadowCasters();
  candidates_.clear();
  for (std::uint32_t i = 0; i < shadowRuns.size(); ++i)
    if (meshes_.Get(casters[shadowRuns[i].first].mesh).vertices.size() * shadowRuns[i].count <=
        kMergeVertices)
      candidates_.push_back(i);
  if (candidates_.size() < 2) return;
  MergedBatch batch{-1, static_cast<std::uint32_t>(out.MergedIndices().size()), 0};
  for (std::uint32_t i : candidates_) {
    const MeshRun& run = shadowRuns[i];
    for (std::uint32_t k = 0; k < run.count; ++k) {
      const ShadowDraw& d = casters[run.first + k];
      AppendPlaced(meshes_.Get(d.mesh), d.model, Color::White(), out);
    }
    out.MarkShadowMerged(i);
  }
  batch.count = static_cast<std::uint32_t>(out.MergedIndices().size()) - batch.first;
  out.AddMergedBatch(batch);
}

void FrameBuilder::ReadSettings(World& world, DrawList& out) {
  FrameView& view = out.View();
  const RenderSettings& s = world.Module<RenderSettings>();
  view.fog = {s.fog, s.fogMode, s.fogColor, s.fogDensity, s.fogStartDistance, s.fogEndDistance};
  view.ambient = s.ambientLight;
  view.sky = SkyOf(s.skybox.get());
  // The fog colour is the default for every sky kind; only a solid sky replaces it, with its own
  // colour.
  view.clearColor = s.fogColor;
  if (view.sky.kind == SkyKind::Solid) view.clearColor = view.sky.top;
}

void FrameBuilder::Visit(GameObject& go, DrawList& out) {
  // One pass over the components, by exact type (every drawn type is final): far cheaper than a
  // GetComponent search per type on a thousand objects.
  MeshRenderer* renderer = nullptr;
  MeshFilter* filter = nullptr;
  const bool world3d = out.View().camera.present;
  for (const auto& owned : go.Components()) {
    Component& c = *owned;
    if (!c.IsActiveAndEnabled()) continue;
    const std::type_info& type = typeid(c);
    if (type == typeid(ui::Canvas)) {
      auto& canvas = static_cast<ui::Canvas&>(c);
      if (canvas.IsRoot()) canvases_.push_back(&canvas);
      return;  // UI trees are drawn by canvas, not as world objects
    }
    if (type == typeid(MeshRenderer)) {
      renderer = static_cast<MeshRenderer*>(&c);
    } else if (type == typeid(MeshFilter)) {
      filter = static_cast<MeshFilter*>(&c);
    } else if (type == typeid(ui::Text) || type == typeid(ui::Image)) {
      // Outside every canvas a UI element is drawn in the world (a gate's number, a floating label).
      // Below a canvas every element's parent is an element too: one lookup settles the common case.
      if (world3d && !HasRectParent(go) && !go.GetComponentInParent<ui::Canvas>(true))
        AddWorldGraphic(c, out);
    } else if (type == typeid(ParticleSystem)) {
      if (world3d) AddParticles(static_cast<ParticleSystem&>(c), out);
    } else if (type == typeid(SpriteRenderer)) {
      if (world3d) AddSprite(static_cast<SpriteRenderer&>(c), out);
    } else if (type == typeid(Light)) {
      if (!lightFound_) {
        const auto& light = static_cast<Light&>(c);
        lightFound_ = true;
        out.View().light = {true,          go.GetTransform().Forward(), light.color, light.intensity,
                            light.shadows, light.shadowStrength};
      }
    } else if (type == typeid(video::VideoPlayer)) {
      const auto& player = static_cast<video::VideoPlayer&>(c);
      // An ended video keeps its last picture up while its player lives: the boot's splash stays
      // on screen until the level replaces the boot scene, with no blank frame between them.
      if (!video_ && !player.Frame().Empty()) video_ = &player;
    }
  }
  if (renderer && filter && world3d) pending_.emplace_back(renderer, filter);
}

const FrameBuilder::MaterialSlot& FrameBuilder::SlotOf(const Material& material, bool receiveShadows,
                                                       DrawList& out) {
  // Few materials a frame: a backwards search finds the common case (neighbours share) at once.
  for (std::size_t i = materials_.size(); i-- > 0;)
    if (materials_[i].material == &material && materials_[i].receiveShadows == receiveShadows)
      return materials_[i];
  static const int kEmission = ShaderProperty::ToId(kEmissionColor);
  const int texture = textures_.Find(material.texture);
  const DrawStyle style = StyleOf(material, texture, receiveShadows);
  // An unset emission adds nothing (an unset colour reads white, which would wash the surface out).
  const Color emission = material.HasColor(kEmissionColor) ? material.GetColor(kEmission) : Color::Black();
  materials_.push_back({&material,
                        receiveShadows,
                        out.AddStyle(style, options_.mergeMaterials),
                        texture,
                        material.MainColor(),
                        {emission.r, emission.g, emission.b, 0.0f}});
  return materials_.back();
}

void FrameBuilder::AddMesh(const MeshRenderer& renderer, const MeshFilter& filter, DrawList& out) {
  Vector3 scale;
  const int mesh = meshes_.FindForDrawing(filter, scale);
  if (mesh < 0) return;
  const Material& material = renderer.DrawnMaterial(0);
  Matrix4 model = renderer.GetTransform().LocalToWorld();
  if (scale != Vector3(1.0f)) model = model * glm::scale(Matrix4(1.0f), scale);
  const FrameView& view = out.View();
  const bool caster = renderer.castShadows && !material.transparent && view.light.castsShadows;
  bool inView = true;
  bool inShadow = caster;
  if (options_.cull) {
    const Bounds& bounds = meshes_.GetBounds(mesh);
    Vector3 centre, extents;
    Frustum::WorldBox(model, bounds.center, bounds.Extents(), centre, extents);
    inShadow = caster && shadow_.Intersects(centre, extents);
    // Leave room for an outline hull; the material's slot is looked up only for what is kept.
    inView = view_.Intersects(centre, extents + Vector3(material.GetFloat("_Outline")));
  }
  if (inShadow) out.AddShadowCaster(mesh, model);
  if (!inView) {
    if (!inShadow) out.CountCulled();
    return;
  }
  const MaterialSlot& slot = SlotOf(material, renderer.receiveShadows, out);
  MeshDraw draw;
  draw.mesh = mesh;
  draw.material = &material;
  draw.style = slot.style;
  draw.texture = slot.texture;
  draw.model = model;
  draw.color = slot.color;
  draw.emission = slot.emission;
  draw.castShadows = caster;
  draw.receiveShadows = renderer.receiveShadows;
  const auto style = static_cast<std::uint32_t>(slot.style);
  if (material.transparent) {
    const float distance = glm::length(Vector3(model[3]) - view.camera.position);
    draw.key = sortkey::Transparent(distance, style);
  } else {
    draw.key = sortkey::Opaque(static_cast<int>(out.Styles()[style].shader), style, mesh);
  }
  out.AddMesh(draw);
}

void FrameBuilder::AddParticles(const ParticleSystem& system, DrawList& out) {
  const CameraView& cam = out.View().camera;
  const BlendMode blend = system.additive ? BlendMode::Additive : BlendMode::Alpha;
  for (const ParticleVertex& p : system.Vertices()) {
    // Half the size along the camera's own axes makes the quad face the screen: size 2 reaches 1
    // unit to each side of the particle's position.
    const Vector3 r = cam.right * (p.size * 0.5f);
    const Vector3 u = cam.up * (p.size * 0.5f);
    const QuadVertex quad[4] = {{p.position - r - u, {0, 0}, p.color},
                                {p.position + r - u, {1, 0}, p.color},
                                {p.position + r + u, {1, 1}, p.color},
                                {p.position - r + u, {0, 1}, p.color}};
    out.Quads().AddQuad(RenderPass::Particles, particleTexture_, blend, quad);
  }
}

void FrameBuilder::AddSprite(const SpriteRenderer& sprite, DrawList& out) {
  if (sprite.sprite.empty()) return;
  const Matrix4& m = sprite.GetTransform().LocalToWorld();
  auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  const QuadVertex quad[4] = {{at(-0.5f, -0.5f), {0, 0}, sprite.color},
                              {at(0.5f, -0.5f), {1, 0}, sprite.color},
                              {at(0.5f, 0.5f), {1, 1}, sprite.color},
                              {at(-0.5f, 0.5f), {0, 1}, sprite.color}};
  const UiAtlas::Region& region = atlas_.Image(sprite.sprite);
  QuadVertex placed[4];
  for (int i = 0; i < 4; ++i) placed[i] = {quad[i].position, region.Map(quad[i].uv), quad[i].color};
  out.Quads().AddQuad(RenderPass::Particles, region.texture, BlendMode::Alpha, placed);
}

// Drawing reads the world and never lays it out: the event system lays canvases out in the frame, so a
// run in a window leaves the same world as the same run headless.
void FrameBuilder::AddCanvas(ui::Canvas& canvas, DrawList& out) {
  AddUiTree(canvas.GetGameObject(), canvas.ScaleFactor(), out, canvas.ScaleFactor());
}

// `scale` is the pixels of one layout unit at `go`: the canvas's scale factor times the scales of the
// elements from the canvas down, so the text of a panel that pops or grows grows with it.
void FrameBuilder::AddUiTree(GameObject& go, float canvasScale, DrawList& out, float scale) {
  if (!go.ActiveInHierarchy()) return;
  const ui::Image* image = go.GetComponent<ui::Image>();
  const ui::Text* text = go.GetComponent<ui::Text>();
  if ((image && image->Enabled()) || (text && text->Enabled())) {
    const float alpha = ui::CanvasGroup::EffectiveAlpha(go);
    if (alpha > 0.0f) {
      if (image && image->Enabled()) AddImage(*image, alpha, canvasScale, out);
      if (text && text->Enabled()) AddText(*text, alpha, scale, out);
    }
  }
  for (Transform* child : go.GetTransform().Children())
    AddUiTree(child->GetGameObject(), canvasScale, out, scale * std::abs(child->LocalScale().y));
}

void FrameBuilder::AddImage(const ui::Image& image, float alpha, float canvasScale, DrawList& out) {
  const ui::ScreenRect rect = image.Rect().GetScreenRect();
  Color c = image.color;
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const Vector2 lo = rect.min;
  const Vector2 hi = rect.max;
  const Vector2 size = hi - lo;
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // A plain rectangle samples the font's white block; images sit on the same page, so a HUD of
  // panels, icons and text batches into one draw.
  const bool plain = image.sprite.empty();
  const UiAtlas::Region region = plain ? atlas_.Glyphs(fonts_.Default()) : atlas_.Image(image.sprite);
  const int texture = region.texture;
  const Vector2 white = region.Map(FontAtlas::WhiteUv());
  auto vertex = [&](Vector2 p) {
    return QuadVertex{{p, 0.0f}, plain ? white : region.Map((p - lo) / size), c};
  };
  if (image.type == ui::ImageType::Simple && image.sliceBorder > 0.0f && !plain) {
    AddSliced(lo, hi, image.sliceBorder * canvasScale, image.sliceUv, region, c, out);
    return;
  }
  float amount = image.type == ui::ImageType::Filled ? image.FillAmount() : 1.0f;
  if (amount <= 0.0f) return;
  const ui::FillMethod method =
      image.type == ui::ImageType::Filled ? image.fillMethod : ui::FillMethod::Horizontal;
  if (method == ui::FillMethod::Horizontal || method == ui::FillMethod::Vertical || amount >= 1.0f) {
    Vector2 top = hi;
    if (method == ui::FillMethod::Horizontal) top.x = lo.x + size.x * amount;
    if (method == ui::FillMethod::Vertical) top.y = lo.y + size.y * amount;
    if (amount >= 1.0f) top = hi;
    const QuadVertex quad[4] = {vertex(lo), vertex({top.x, lo.y}), vertex(top), vertex({lo.x, top.y})};
    out.Quads().AddQuad(RenderPass::Ui, texture, BlendMode::Alpha, quad);
    return;
  }
  // Radial fills: a fan from the origin, clockwise from the start direction, through the
  // rectangle's corners that the swept angle passes.
  Vector2 origin = (lo + hi) * 0.5f;
  float start = 0.0f;
  float sweep = 2.0f * kPi;
  if (method == ui::FillMethod::Radial90) {
    origin = lo;
    sweep = 0.5f * kPi;
  } else if (method == ui::FillMethod::Radial180) {
    origin = {(lo.x + hi.x) * 0.5f, lo.y};
    start = -0.5f * kPi;
    sweep = kPi;
  }
  const float end = start + sweep * amount;
  polygon_.clear();
  polygon_.push_back(vertex(origin));
  polygon_.push_back(vertex(RayToEdge(origin, Clockwise(start), lo, hi)));
  const Vector2 corners[4] = {{hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}, {lo.x, hi.y}};
  float cornerAngles[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 d = corners[i] - origin;
    float a = std::atan2(d.x, d.y);  // clockwise from up
    while (a < start) a += 2.0f * kPi;
    cornerAngles[i] = a;
  }
  // Corners in sweep order.
  int order[4] = {0, 1, 2, 3};
  std::sort(order, order + 4, [&](int a, int b) { return cornerAngles[a] < cornerAngles[b]; });
  for (int i : order)
    if (cornerAngles[i] > start + 1e-5f && cornerAngles[i] < end - 1e-5f && corners[i] != origin)
      polygon_.push_back(vertex(corners[i]));
  polygon_.push_back(vertex(RayToEdge(origin, Clockwise(end), lo, hi)));
  // Triangles of the fan share the origin, so the polygon need not be convex.
  for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
    const QuadVertex tri[3] = {polygon_[0], polygon_[i], polygon_[i + 1]};
    out.Quads().AddFan(RenderPass::Ui, texture, BlendMode::Alpha, tri);
  }
}

// Nine quads: corners of `border` pixels showing the outer `uvBorder` of the sprite, edges and
// middle stretched between them.
void FrameBuilder::AddSliced(Vector2 lo, Vector2 hi, float border, float uvBorder,
                             const UiAtlas::Region& region, Color c, DrawList& out) {
  const Vector2 size = hi - lo;
  const float b = std::min({border, size.x * 0.5f, size.y * 0.5f});
  const float u = std::clamp(uvBorder, 0.0f, 0.5f);
  const float xs[4] = {lo.x, lo.x + b, hi.x - b, hi.x};
  const float ys[4] = {lo.y, lo.y + b, hi.y - b, hi.y};
  const float us[4] = {0.0f, u, 1.0f - u, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const QuadVertex quad[4] = {{{xs[i], ys[j], 0.0f}, region.Map({us[i], us[j]}), c},
                                  {{xs[i + 1], ys[j], 0.0f}, region.Map({us[i + 1], us[j]}), c},
                                  {{xs[i + 1], ys[j + 1], 0.0f}, region.Map({us[i + 1], us[j + 1]}), c},
                                  {{xs[i], ys[j + 1], 0.0f}, region.Map({us[i], us[j + 1]}), c}};
      out.Quads().AddQuad(RenderPass::Ui, region.texture, BlendMode::Alpha, quad);
    }
  }
}

void FrameBuilder::AddText(const ui::Text& text, float alpha, float scale, DrawList& out) {
  if (text.text.empty()) return;
  const FontLibrary::Font& named = fonts_.Named(text.font);
  const ui::ScreenRect rect = text.Rect().GetScreenRect();
  Color c = text.color;
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const int anchor = static_cast<int>(text.alignment);
  const auto align = static_cast<TextAlign>(anchor % 3);
  const auto vertical = static_cast<TextVerticalAlign>(anchor / 3);
  const UiAtlas::Region region = atlas_.Glyphs(named);
  glyphs_.clear();
  named.atlas->Layout(text.text, text.fontSize * scale, rect.min, rect.max, align, vertical, glyphs_);
  for (const GlyphQuad& g : glyphs_) {
    const QuadVertex quad[4] = {{{g.min, 0.0f}, region.Map(g.uvMin), c},
                                {{g.max.x, g.min.y, 0.0f}, region.Map({g.uvMax.x, g.uvMin.y}), c},
                                {{g.max, 0.0f}, region.Map(g.uvMax), c},
                                {{g.min.x, g.max.y, 0.0f}, region.Map({g.uvMin.x, g.uvMax.y}), c}};
    out.Quads().AddQuad(RenderPass::Ui, region.texture, BlendMode::Alpha, quad);
  }
}

// A UI element outside every canvas: its rectangle in its object's x/y plane at kWorldUiScale world
// units to a layout unit, depth-tested with the world's sprites (a plain image, or a sprite
// stretched over the rectangle; text laid out as on screen).
void FrameBuilder::AddWorldGraphic(const Component& graphic, DrawList& out) {
  const GameObject& go = graphic.GetGameObject();
  const auto* rect = go.GetComponent<ui::RectTransform>();
  if (!rect) return;
  const float alpha = ui::CanvasGroup::EffectiveAlpha(go);
  Color c = static_cast<const ui::Graphic&>(graphic).color;
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const Matrix4 m = go.GetTransform().LocalToWorld() * glm::scale(Matrix4(1.0f), Vector3(kWorldUiScale));
  auto at = [&m](Vector2 p) { return Vector3(m * Vector4(p, 0.0f, 1.0f)); };
  const Vector2 lo = rect->LocalRectMin();
  const Vector2 hi = lo + rect->RectSize();
  if (typeid(graphic) == typeid(ui::Image)) {
    const auto& image = static_cast<const ui::Image&>(graphic);
    const bool plain = image.sprite.empty();
    const UiAtlas::Region region = plain ? atlas_.Glyphs(fonts_.Default()) : atlas_.Image(image.sprite);
    const Vector2 white = region.Map(FontAtlas::WhiteUv());
    auto uv = [&](Vector2 unit) { return plain ? white : region.Map(unit); };
    const QuadVertex quad[4] = {{at(lo), uv({0, 0}), c},
                                {at({hi.x, lo.y}), uv({1, 0}), c},
                                {at(hi), uv({1, 1}), c},
                                {at({lo.x, hi.y}), uv({0, 1}), c}};
    out.Quads().AddQuad(RenderPass::Particles, region.texture, BlendMode::Alpha, quad);
    return;
  }
  const auto& text = static_cast<const ui::Text&>(graphic);
  if (text.text.empty()) return;
  const FontLibrary::Font& named = fonts_.Named(text.font);
  const UiAtlas::Region region = atlas_.Glyphs(named);
  const int anchor = static_cast<int>(text.alignment);
  glyphs_.clear();
  named.atlas->Layout(text.text, text.fontSize, lo, hi, static_cast<TextAlign>(anchor % 3),
                      static_cast<TextVerticalAlign>(anchor / 3), glyphs_);
  for (const GlyphQuad& g : glyphs_) {
    const QuadVertex quad[4] = {{at(g.min), region.Map(g.uvMin), c},
                                {at({g.max.x, g.min.y}), region.Map({g.uvMax.x, g.uvMin.y}), c},
                                {at(g.max), region.Map(g.uvMax), c},
                                {at({g.min.x, g.max.y}), region.Map({g.uvMin.x, g.uvMax.y}), c}};
    out.Quads().AddQuad(RenderPass::Particles, region.texture, BlendMode::Alpha, quad);
  }
}

void FrameBuilder::AddVideo(const video::VideoPlayer& player, DrawList& out) {
  const video::VideoFrame& frame = player.Frame();
  // The pixels are copied only when the picture changed. The index test covers the first frame,
  // whose serial could equal the initial 0.
  if (videoTexture_ < 0 || frame.serial != videoSerial_) {
    TextureData data;
    // Takes the old pixel buffer back from the library so that the assignment below can reuse its
    // memory. The stored texture is hollow until Put returns it.
    if (videoTexture_ >= 0) data = std::move(textures_.Get(videoTexture_));
    data.width = frame.width;
    data.height = frame.height;
    data.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    videoTexture_ = textures_.Put(kVideoTexture, std::move(data));
    videoSerial_ = frame.serial;
  }
  out.View().videoTexture = videoTexture_;
}

}  // namespace engine::render
