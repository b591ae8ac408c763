/*
 * Turns a DrawList into OpenGL calls, one frame per Render(). New meshes, changed textures and the
 * frame's instances are uploaded first; then come the shadow map, opaque surfaces with their
 * outlines, the sky, transparent surfaces, particles, image effects, video and the UI. Draws find
 * GL objects by library id, so meshes_ and textures_ run parallel to the libraries. Passes share
 * GL state, and each one relies on the depth mask, blending and active texture unit that earlier
 * steps leave. Effects draw through Blit(), which the constructor registers with ImageEffect and
 * the destructor removes.
 */
#include "engine/render/gl/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/storage/BoundedRead.h"

namespace engine::render::gl {
namespace {

// Id 0 is left for the screen, so a target's index is its id minus one: image 3 is targets_[2].
constexpr int kSceneImage = 1;  // RenderImage ids: the scene target, then two that alternate

Vector3 Rgb3(const Color& c) { return {c.r, c.g, c.b}; }

// Colours are not premultiplied, hence the source alpha factor. Alpha has factors of its own:
// additive drawing leaves the target's alpha alone, while normal blending accumulates coverage, so
// 0.5 over 0.5 gives 0.75.
void SetBlend(BlendMode mode) {
  glEnable(GL_BLEND);
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Null pixels reserve storage without filling it. The texture has no mipmaps, so the minifying
// filter must be one that needs none, or the texture would count as incomplete. Clamping keeps
// effects that sample past the edge from reading the opposite side.
GLuint MakeColorTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

enum class DepthKind { WithStencil, Shadow };

// The scene target's depth carries the stencil that outlines need; the shadow map is 16 bits (its
// depth is linear over the light's box, and the smallest bias is some 26 of its steps): half the
// memory of 24.
GLuint MakeDepthTexture(int width, int height, DepthKind kind) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (kind == DepthKind::WithStencil)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
  // Nearest, because a blend of two depths belongs to no surface. The shadow map replaces this
  // with comparison filtering, relying on the texture still being bound when this function
  // returns.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// A failure is logged and the renderer carries on; the setters of a failed program find no
// locations and do nothing.
void CheckProgram(const GlProgram& program) {
  if (!program.Ok()) Log::Error("renderer: {}", program.Error());
}

}  // namespace

// The member initialisers already compile programs, so the GL context must be current before a
// renderer is constructed.
GlRenderer::GlRenderer(const ContentRoot* content)
    : content_(content),
      mesh_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      outline_("outline", shaders::kOutlineVertex, shaders::kOutlineFragment),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      quad_("quad", shaders::kQuadVertex, shaders::kQuadFragment),
      copy_("copy", shaders::kFullScreenVertex, shaders::kCopyFragment) {
  for (const GlProgram* p : {&mesh_, &outline_, &shadow_, &sky_, &quad_, &copy_}) CheckProgram(*p);
  glGenBuffers(1, &instanceBuffer_);
  // Merged geometry uses the same vertex layout as library meshes; only its contents are replaced
  // from frame to frame.
  MakeMeshVertexArray(merged_);
  glBindVertexArray(0);
  // Full-screen triangles take no attributes, but the core profile still refuses to draw without a
  // vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers quadVbo_ from this call. Later growth reallocates the storage under
  // the same buffer name, so these pointers stay valid and DrawQuads() only has to bind the array.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
  // The shadow map: a depth texture, no colour, read with comparison and bilinear filtering (each
  // tap already weighs four texels: soft edges from few taps).
  shadowMap_ = MakeDepthTexture(kShadowMapSize, kShadowMapSize, DepthKind::Shadow);
  // These calls act on the shadow map, which MakeDepthTexture() left bound.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A sampler2DShadow needs comparison mode. With less-or-equal, a tap returns 1 (lit) when the
  // surface's depth is no greater than the depth stored from the light.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  const GLenum none = GL_NONE;
  // With no colour attachment, drawing and reading of colour are both switched off; desktop GL may
  // otherwise treat the framebuffer as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The callback captures this renderer, so the object has to stay at its address for as long as
  // the callback is registered.
  ImageEffect::SetBlitter([this](const RenderImage& s, const RenderImage& d, const Material* m,
                                 const Shader* sh) { Blit(s, d, m, sh); });
}

GlRenderer::~GlRenderer() {
  // Goes first, so that no effect can call into a renderer being taken apart. The deletions below
  // need the context current; names still 0, such as targets never created, are ignored by GL.
  ImageEffect::SetBlitter({});
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &merged_.vao);
  glDeleteBuffers(1, &merged_.vbo);
  glDeleteBuffers(1, &merged_.ibo);
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  for (Target& t : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
  }
  glDeleteTextures(1, &depthTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// Returns with the new vertex array bound. An element buffer binding is part of that array's
// state, so callers unbind it before they touch another index buffer. The instance attributes, 5
// to 10, are added at draw time.
void GlRenderer::MakeMeshVertexArray(GpuMesh& m) {
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  auto attribute = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(MeshVertex, uv));
  attribute(3, 4, offsetof(MeshVertex, color));
  attribute(4, 3, offsetof(MeshVertex, outlineNormal));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
}

void GlRenderer::SyncMeshes(const MeshLibrary& library) {
  // A mesh's place in meshes_ is its library id, so uploads go strictly in order. Only meshes
  // beyond the current count are read; one that is already uploaded is not looked at again.
  while (static_cast<int>(meshes_.size()) < library.Count()) {
    const MeshData& data = library.Get(static_cast<int>(meshes_.size()));
    GpuMesh m;
    MakeMeshVertexArray(m);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.triangles = static_cast<std::int64_t>(data.indices.size() / 3);
    // Unbound so that a later index buffer binding cannot replace this mesh's own.
    glBindVertexArray(0);
    meshes_.push_back(m);
  }
}

void GlRenderer::SyncTextures(TextureLibrary& library) {
  while (static_cast<int>(textures_.size()) < library.Count()) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    textures_.push_back(texture);
    // 0 stands for nothing uploaded yet, so a library image gets its pixels to GL only once its
    // revision differs from 0.
    textureRevisions_.push_back(0);
  }
  for (int id = 0; id < library.Count(); ++id) {
    const TextureData& data = library.Get(id);
    if (textureRevisions_[static_cast<std::size_t>(id)] == data.revision) continue;
    // Recorded before the upload, so the early exit for emptied images also counts as done and is
    // not repeated next frame.
    textureRevisions_[static_cast<std::size_t>(id)] = data.revision;
    glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(id)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data.width <= 0) {
      // An emptied image (a video that ended) gives its storage back.
      const std::uint8_t clear[4] = {0, 0, 0, 0};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
      continue;
    }
    // The storage is specified anew on each change, which lets an image change its size under the
    // same texture name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.pixels.data());
    const GLint filter = data.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The matching revision keeps the emptied pixels from being uploaded later. UiAtlas::Pack()
    // depends on this too: it refuses a page without pixels instead of raising its revision.
    if (data.releaseAfterUpload) library.Get(id).pixels = {};
  }
}

void GlRenderer::UploadInstances(const DrawList& list) {
  // The mesh draws first, then the shadow casters (their runs start at shadowBase_).
  instances_.clear();
  // Mesh draws go first so that a run's `first` is directly its instance index. With 3 mesh draws
  // and 2 casters, shadowBase_ is 3, the identity instance is 5 and the buffer holds 6.
  for (const MeshDraw& d : list.Meshes()) instances_.push_back({d.model, d.color, d.emission});
  shadowBase_ = static_cast<std::uint32_t>(instances_.size());
  for (const ShadowDraw& d : list.ShadowCasters())
    instances_.push_back({d.model, Color::White(), Color::Clear()});
  // Merged batches go through the same instanced shaders as other meshes. An identity matrix and a
  // white tint leave their vertices and vertex colours as they are.
  identityInstance_ = static_cast<std::uint32_t>(instances_.size());
  instances_.push_back({Matrix4(1.0f), Color::White(), Color::Clear()});
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = instances_.size() * sizeof(Instance);
  // Grows to the larger of the need and twice the old capacity: from 100 bytes, a need of 120
  // gives 200 and a need of 300 gives 300. Doubling keeps a slowly growing scene from reallocating
  // every frame.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
  const auto vertices = list.Quads().Vertices();
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const std::size_t quadBytes = vertices.size_bytes();
  if (quadBytes > quadCapacity_) {
    quadCapacity_ = std::max(quadBytes, quadCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (quadBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadBytes), vertices.data());
}

// Rewrites the merged vertices and indices from the start of their buffers, which grow by the same
// doubling rule as the instances. A frame without merged indices leaves the old contents in place.
void GlRenderer::UploadMerged(const DrawList& list) {
  const auto vertices = list.MergedVertices();
  const auto indices = list.MergedIndices();
  if (indices.empty()) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, merged_.vbo);
  if (vertices.size_bytes() > mergedVertexCapacity_) {
    mergedVertexCapacity_ = std::max(vertices.size_bytes(), mergedVertexCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedVertexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
  glBindVertexArray(merged_.vao);  // the element buffer belongs to the vertex array
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged_.ibo);
  if (indices.size_bytes() > mergedIndexCapacity_) {
    mergedIndexCapacity_ = std::max(indices.size_bytes(), mergedIndexCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedIndexCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
  // Leaves no array bound whose index buffer a later binding could change.
  glBindVertexArray(0);
}

void GlRenderer::EnsureTargets(int width, int height) {
  // Same size and already created: nothing to do. The framebuffer check covers the first call,
  // when no target exists yet. Since Render() asks for targets only when there are effects, a game
  // without any does not spend memory on them.
  if (width == targetWidth_ && height == targetHeight_ && targets_[0].fbo) return;
  for (Target& t : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
  }
  glDeleteTextures(1, &depthTexture_);
  // Made before the loop because the first target attaches it.
  depthTexture_ = MakeDepthTexture(width, height, DepthKind::WithStencil);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    t.color = MakeColorTexture(width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Only the scene target has depth: effects sample the depth texture and never write it.
    if (i == 0)
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // An incomplete target is logged, not fatal; the remaining targets are still created.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("renderer: the offscreen target {} is incomplete", i);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetWidth_ = width;
  targetHeight_ = height;
}

// GL 3.3 and GLES 3.0 cannot start an instanced draw at a given instance. The attribute pointers
// are moved instead: for firstInstance 3 they begin three Instance strides into the buffer. They
// are part of the mesh's vertex array and must be set again before each draw, because the previous
// one may have used another start.
void GlRenderer::BindInstanceAttributes(const GpuMesh& mesh, std::uint32_t firstInstance) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Five vec4 rows before the matrix's four columns would not fit; locations 5-8 are the matrix,
  // 9 the colour, 10 the emission.
  const std::size_t base = firstInstance * sizeof(Instance);
  for (GLuint i = 0; i < 6; ++i) {
    const std::size_t offset = i < 4 ? offsetof(Instance, model) + i * sizeof(Vector4)
                                     : (i == 4 ? offsetof(Instance, color) : offsetof(Instance, emission));
    glEnableVertexAttribArray(5 + i);
    glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offset));
    // Divisor 1 advances the attribute once per instance; the default of 0 would advance it per
    // vertex.
    glVertexAttribDivisor(5 + i, 1);
  }
}

void GlRenderer::DrawMerged(const MergedBatch& batch, RenderPass pass) {
  BindInstanceAttributes(merged_, identityInstance_);
  // Drawn as a single instance, the identity one. The offset is in bytes, not indices: a batch
  // starting at index 300 begins at byte 1200.
  glDrawElementsInstanced(
      GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<std::size_t>(batch.first) * sizeof(std::uint32_t)), 1);
  stats_.triangles += batch.count / 3;
  Count(pass);
}

void GlRenderer::DrawInstanced(const GpuMesh& mesh, std::uint32_t firstInstance, std::uint32_t count,
                               RenderPass pass) {
  BindInstanceAttributes(mesh, firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  // Counts what is drawn, not what is stored: a 12-triangle mesh in 5 instances adds 60.
  stats_.triangles += mesh.triangles * count;
  Count(pass);
}

void GlRenderer::Render(const DrawList& list, const MeshLibrary& meshes, TextureLibrary& textures) {
  stats_ = {};
  const FrameView& v = list.View();
  screenWidth_ = v.width;
  screenHeight_ = v.height;
  // Uploads come before any drawing, since the passes index meshes_ and textures_ by library id
  // without a range check.
  SyncMeshes(meshes);
  SyncTextures(textures);
  UploadInstances(list);
  UploadMerged(list);
  // Without a camera there is no scene to process, so effects are skipped and the frame goes
  // straight to the screen.
  const bool post = v.camera.present && !v.effects.empty();
  shadowsOn_ = v.camera.present && v.light.present && v.light.castsShadows;
  // Must come before the mesh pass, which samples the map. It changes framebuffer and viewport, so
  // both are set again below.
  if (shadowsOn_) DrawShadowPass(list);
  if (post) EnsureTargets(v.width, v.height);
  glBindFramebuffer(GL_FRAMEBUFFER, post ? targets_[0].fbo : 0);
  glViewport(0, 0, v.width, v.height);
  // glClear obeys the write masks: with depth writes off or stencil bits masked, last frame's
  // values would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1.0f);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glStencilMask(0xff);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Both sides of each triangle are drawn, as the winding of models is not relied on.
  glDisable(GL_CULL_FACE);
  if (v.camera.present) {
    glEnable(GL_DEPTH_TEST);
    // Equal depths must pass, or the sky, drawn at exactly the cleared depth of 1, would never
    // show.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    DrawMeshPass(list, RenderPass::Opaque);
    // After the opaque surfaces, so only pixels they left open are shaded, and before the
    // transparent ones, which need the sky behind them to blend with.
    DrawSky(list);
    // Transparent surfaces and particles are still hidden by opaque ones, but do not write depth
    // and so cannot hide each other.
    glDepthMask(GL_FALSE);
    DrawMeshPass(list, RenderPass::Transparent);
    DrawQuads(list, RenderPass::Particles, v.camera.projection * v.camera.view);
    glDepthMask(GL_TRUE);
  }
  if (post) RunEffects(list);
  // From here on drawing goes to the screen, after the effects, so video and UI are not altered by
  // them.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, v.width, v.height);
  glDisable(GL_DEPTH_TEST);
  // The video covers the finished scene but lies under the UI. An id outside the uploaded textures
  // counts as no video.
  if (v.videoTexture >= 0 && v.videoTexture < static_cast<int>(textures_.size())) {
    glDisable(GL_BLEND);
    copy_.Use();
    copy_.Set("u_flipY", 1);
    DrawFullScreen(textures_[static_cast<std::size_t>(v.videoTexture)]);
    // Uniform values stay with the program, so the flip is undone for whoever copies next.
    copy_.Set("u_flipY", 0);
    Count(RenderPass::Post);
  }
  // UI positions are pixels counted from the bottom left: (0, 0) maps to (-1, -1) and (width,
  // height) to (1, 1).
  DrawQuads(list, RenderPass::Ui,
            glm::ortho(0.0f, static_cast<float>(v.width), 0.0f, static_cast<float>(v.height)));
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::DrawShadowPass(const DrawList& list) {
  // Kept for DrawMeshPass(), which has to project surfaces with the matrix the map was drawn with.
  // In frames without shadows the old value remains, but u_useShadows is then 0 and the map is not
  // read.
  lightViewProj_ = list.View().light.viewProjection;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  shadow_.Use();
  shadow_.Set("u_lightViewProj", lightViewProj_);
  // One draw per mesh, whatever the casters' materials: depth is all this pass writes.
  for (const MergedBatch& batch : list.MergedBatches())
    if (batch.style < 0) DrawMerged(batch, RenderPass::Shadow);
  for (const MeshRun& run : list.ShadowRuns()) {
    // Geometry of merged runs is drawn from the batches above.
    if (run.merged) continue;
    const ShadowDraw& head = list.ShadowCasters()[run.first];
    // Casters follow the mesh draws in the instance buffer: with 3 mesh draws, a run starting at
    // caster 2 begins at instance 5.
    DrawInstanced(meshes_[static_cast<std::size_t>(head.mesh)], shadowBase_ + run.first, run.count,
                  RenderPass::Shadow);
  }
}

// Expects mesh_ in use and texture unit 0 active, as it writes uniforms and binds the style's
// texture without selecting either.
void GlRenderer::SetStyle(const DrawStyle& style, const FrameView& v) {
  // The enum's value goes straight to the shader, so its order must stay 0 Standard, 1 Unlit, 2
  // Toon.
  mesh_.Set("u_shading", static_cast<int>(style.shader));
  mesh_.Set("u_useShadows", shadowsOn_ && style.receiveShadows ? 1 : 0);
  mesh_.Set("u_bands", style.bands);
  // Without a shadow colour of its own, a toon surface falls back to the ambient light in its
  // darkest band.
  mesh_.Set("u_shadowColor", style.hasShadowColor ? Rgb3(style.shadowColor) : Rgb3(v.ambient));
  // The shader reads alpha only as a switch for the rim, so it is forced to 1 or cleared and the
  // style's own alpha has no say.
  mesh_.Set("u_rimColor",
            style.Rim() ? Color{style.rimColor.r, style.rimColor.g, style.rimColor.b, 1.0f} : Color::Clear());
  mesh_.Set("u_rimPower", style.rimPower);
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(style.texture)]);
}

// Runs once for opaque and once for transparent surfaces. Opaque ones draw every surface first and
// the outline hulls afterwards through the stencil; transparent ones draw each hull right after
// its surface.
void GlRenderer::DrawMeshPass(const DrawList& list, RenderPass pass) {
  const FrameView& v = list.View();
  mesh_.Use();
  mesh_.Set("u_viewProj", v.camera.projection * v.camera.view);
  mesh_.Set("u_lightViewProj", lightViewProj_);
  // Without a light the direction is only a placeholder: the light colour is black, so ambient
  // light and emission remain.
  mesh_.Set("u_lightDir", v.light.present ? glm::normalize(v.light.direction) : Vector3(0, -1, 0));
  mesh_.Set("u_lightColor", v.light.present ? Rgb3(v.light.color) * v.light.intensity : Vector3(0.0f));
  mesh_.Set("u_ambient", Rgb3(v.ambient));
  mesh_.Set("u_shadowStrength", v.light.shadowStrength);
  // Mode 0 switches fog off in the shader. u_fogParams packs density, start and end as x, y and z:
  // with start 10 and end 50, linear fog at distance 30 keeps (50 - 30) / 40, half of the
  // surface's colour.
  mesh_.Set("u_fogMode", v.fog.enabled ? static_cast<int>(v.fog.mode) : 0);
  mesh_.Set("u_fogColor", v.fog.color);
  mesh_.Set("u_fogParams", Vector3(v.fog.density, v.fog.start, v.fog.end));
  mesh_.Set("u_cameraPos", v.camera.position);
  mesh_.Set("u_tex", 0);
  // The shadow map has its own unit even when shadows are off, because GL does not allow two
  // samplers of different types to point at the same unit.
  mesh_.Set("u_shadowMap", 1);
  // Uniforms stay with their program, so the outline's share for the pass is set once here and
  // useOutline() adds only what differs per style.
  outline_.Use();
  outline_.Set("u_viewProj", v.camera.projection * v.camera.view);
  outline_.Set("u_cameraPos", v.camera.position);
  outline_.Set("u_fogMode", v.fog.enabled ? static_cast<int>(v.fog.mode) : 0);
  outline_.Set("u_fogColor", v.fog.color);
  outline_.Set("u_fogParams", Vector3(v.fog.density, v.fog.start, v.fog.end));
  mesh_.Use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // Unit 0 has to be active again, as SetStyle() binds to the active unit.
  glActiveTexture(GL_TEXTURE0);
  if (pass == RenderPass::Transparent) SetBlend(BlendMode::Alpha);
  // Opaque outlined surfaces mark the stencil; their hulls are drawn after every surface, only where
  // no outlined surface is: a character's outline runs round its whole silhouette, with no seam
  // where one part's hull would cross another part (a knee, a shoulder, the bag on a back).
  // The stencil stays on through the pass with one set of operations (the software rasteriser
  // compiles a program again for every distinct state; only the reference value changes here, and
  // a plain surface drawn over an outlined one clears its mark).
  const bool stencilled = pass == RenderPass::Opaque;
  if (stencilled) {
    glEnable(GL_STENCIL_TEST);
    // The mark is written only where the depth test passes too, so hidden parts of an outlined
    // surface leave none.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  auto markStencil = [stencilled](const DrawStyle& style) {
    if (stencilled) glStencilFunc(GL_ALWAYS, style.outline > 0.0f ? 1 : 0, 0xff);
  };
  auto useOutline = [this](const DrawStyle& style) {
    outline_.Use();
    outline_.Set("u_outline", style.outline);
    outline_.Set("u_outlineColor", style.outlineColor);
  };
  for (const MeshRun& run : list.Runs()) {
    const MeshDraw& head = list.Meshes()[run.first];
    // The draws of a run share mesh and style, so its first one speaks for all. Merged runs are
    // left to the batches below.
    if (head.Pass() != pass || run.merged) continue;
    const DrawStyle& style = list.Styles()[static_cast<std::size_t>(head.style)];
    SetStyle(style, v);
    markStencil(style);
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(head.mesh)];
    DrawInstanced(mesh, run.first, run.count, pass);
    // Drawing the hull at once keeps the list's order between transparent surfaces. The mesh
    // program is then put back for the next SetStyle().
    if (style.outline > 0.0f && !stencilled) {
      useOutline(style);
      DrawInstanced(mesh, run.first, run.count, pass);
      mesh_.Use();
    }
  }
  if (pass == RenderPass::Opaque)
    for (const MergedBatch& batch : list.MergedBatches()) {
      // A negative style marks a batch for the shadow map, which holds no surface to shade.
      if (batch.style < 0) continue;
      const DrawStyle& style = list.Styles()[static_cast<std::size_t>(batch.style)];
      SetStyle(style, v);
      markStencil(style);
      DrawMerged(batch, pass);
    }
  if (stencilled) {
    // Hulls pass wherever the stencil is not 1, and with every operation set to keep they leave no
    // marks, so one hull cannot cut into the next.
    glStencilFunc(GL_NOTEQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const MeshRun& run : list.Runs()) {
      const MeshDraw& head = list.Meshes()[run.first];
      const DrawStyle& style = list.Styles()[static_cast<std::size_t>(head.style)];
      // The same selection as in the first walk, narrowed to outlined styles, so each hull belongs
      // to a surface already drawn.
      if (head.Pass() != pass || run.merged || style.outline <= 0.0f) continue;
      useOutline(style);
      DrawInstanced(meshes_[static_cast<std::size_t>(head.mesh)], run.first, run.count, pass);
    }
    for (const MergedBatch& batch : list.MergedBatches()) {
      if (batch.style < 0) continue;
      const DrawStyle& style = list.Styles()[static_cast<std::size_t>(batch.style)];
      if (style.outline <= 0.0f) continue;
      useOutline(style);
      DrawMerged(batch, pass);
    }
    // Switched off so that the sky and later passes are not cut by the marks.
    glDisable(GL_STENCIL_TEST);
    mesh_.Use();
  }
  if (pass == RenderPass::Transparent) glDisable(GL_BLEND);
}

void GlRenderer::DrawSky(const DrawList& list) {
  const FrameView& v = list.View();
  // The clear colour stays as the background.
  if (v.sky.kind == SkyKind::None) return;
  glDepthMask(GL_FALSE);
  sky_.Use();
  Matrix4 view = v.camera.view;
  view[3] = Vector4(0, 0, 0, 1);  // directions only
  // With the camera's position removed, unprojected points depend on its rotation and lens alone,
  // so the sky does not shift as the camera moves.
  sky_.Set("u_invViewProj", glm::inverse(v.camera.projection * view));
  sky_.Set("u_kind", static_cast<int>(v.sky.kind));
  sky_.Set("u_top", v.sky.top);
  sky_.Set("u_horizon", v.sky.horizon);
  sky_.Set("u_bottom", v.sky.bottom);
  // The light's direction points away from the sun, hence the minus. Without a light the sun
  // stands straight overhead.
  sky_.Set("u_sunDir", v.light.present ? -glm::normalize(v.light.direction) : Vector3(0, 1, 0));
  sky_.Set("u_sunSize", v.sky.sunSize);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Count(RenderPass::Sky);
  glDepthMask(GL_TRUE);
}

// Draws the commands of one pass in their listed order, which later quads need to cover or blend
// over earlier ones. Every pass reads the same vertex buffer, filled in UploadInstances().
void GlRenderer::DrawQuads(const DrawList& list, RenderPass pass, const Matrix4& matrix) {
  bool begun = false;
  for (const QuadCommand& c : list.Quads().Commands()) {
    if (c.pass != pass || c.count == 0) continue;
    // State is set at the first matching command, so a pass with no quads changes nothing.
    if (!begun) {
      quad_.Use();
      quad_.Set("u_matrix", matrix);
      quad_.Set("u_tex", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindVertexArray(quadVao_);
      begun = true;
    }
    SetBlend(c.blend);
    glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(c.texture)]);
    // `first` and `count` are in vertices: 6 of them make one quad of two triangles.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    stats_.triangles += c.count / 3;
    Count(pass);
  }
}

GLuint GlRenderer::TargetTexture(int imageId) const {
  // Ids 1 to the number of targets are valid; others give 0, which binds no texture.
  if (imageId < kSceneImage || imageId >= kSceneImage + static_cast<int>(targets_.size())) return 0;
  return targets_[static_cast<std::size_t>(imageId - kSceneImage)].color;
}

GLuint GlRenderer::TargetFramebuffer(int imageId) const {
  // Anything else (0) is the screen.
  if (imageId < kSceneImage || imageId >= kSceneImage + static_cast<int>(targets_.size())) return 0;
  return targets_[static_cast<std::size_t>(imageId - kSceneImage)].fbo;
}

// The caller has to have its program in use with its input sampler on unit 0. Unit 0 is left
// active.
void GlRenderer::DrawFullScreen(GLuint texture) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::RunEffects(const DrawList& list) {
  const FrameView& v = list.View();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Effects alternate between images 2 and 3, so none samples the image it is drawing to. Three
  // effects go 1 to 2, 2 to 3 and 3 to 2, and image 2 is then copied to the screen.
  int source = kSceneImage;
  int destination = 2;
  for (ImageEffect* effect : v.effects) {
    effect->OnRenderImage({source, v.width, v.height}, {destination, v.width, v.height});
    // The destination becomes the next input whether or not the effect drew into it, so every
    // effect has to fill its destination.
    source = destination;
    destination = destination == 2 ? 3 : 2;
  }
  // The effects may have changed framebuffer, viewport and program, so all three are set again for
  // the final copy.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, v.width, v.height);
  copy_.Use();
  copy_.Set("_MainTex", 0);
  copy_.Set("u_flipY", 0);
  DrawFullScreen(TargetTexture(source));
  Count(RenderPass::Post);
}

// Programs are cached by source path, failures as a null entry, so a broken file is read and
// logged only once. The caller gets null for a failure and must fall back.
GlProgram* GlRenderer::EffectProgram(const Shader& shader) {
  if (auto it = effects_.find(shader.source); it != effects_.end()) {
    if (!it->second) shader.MarkFailed();  // a new copy of a shader whose source failed before
    return it->second.get();
  }
  std::unique_ptr<GlProgram> program;
  // Holds the reason for the step about to be tried, so whichever step ends the attempt has its
  // message ready for the warning.
  std::string error = "no content folder";
  std::string source;
  if (content_) {
    if (auto path = content_->Resolve(shader.source, error)) {
      error = "the source file is empty";
      if (auto text = ReadFileBounded(path->absolute, read_limit::kContentJson, error))
        source = std::move(*text);
    }
  }
  if (!source.empty()) {
    auto compiled =
        std::make_unique<GlProgram>("effect shader \"" + shader.name + "\" (" + shader.source + ")",
                                    shaders::kFullScreenVertex, std::string(shaders::kEffectPrefix) + source);
    if (compiled->Ok())
      program = std::move(compiled);
    else
      error = compiled->Error();
  }
  if (!program) {
    Log::Warning("effect shader \"{}\" is not supported here ({}); its effect copies the image unchanged",
                 shader.name, error);
    shader.MarkFailed();
  }
  // Taken before the pointer moves into the map. The map may rehash later, but the program itself
  // does not move, so the result stays valid while the renderer lives.
  GlProgram* raw = program.get();
  effects_.emplace(shader.source, std::move(program));
  return raw;
}

void GlRenderer::Blit(const RenderImage& source, const RenderImage& destination, const Material* material,
                      const Shader* shader) {
  // The plain copy is the default, so an effect with a missing, unsupported or failed shader
  // passes the image on unchanged.
  GlProgram* program = &copy_;
  if (shader && shader->Supported())
    if (GlProgram* effect = EffectProgram(*shader)) program = effect;
  glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer(destination.id));
  // A size of 0 or less means the screen's, as set at the start of Render().
  glViewport(0, 0, destination.width > 0 ? destination.width : screenWidth_,
             destination.height > 0 ? destination.height : screenHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program->Use();
  program->Set("_MainTex", 0);
  program->Set("_CameraDepthTexture", 1);
  program->Set("u_flipY", 0);
  // Material values go only to an effect's program; names its shader does not use are skipped by
  // Set().
  if (material && program != &copy_) {
    for (const MaterialFloat& f : material->floats) program->Set(f.name, f.value);
    for (const MaterialColor& c : material->colors) program->Set(c.name, c.value);
  }
  // Depth is bound first because DrawFullScreen() then switches to unit 0 and leaves it active.
  // The depth texture belongs to the scene target alone, so it can be sampled while images 2 and 3
  // are drawn.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, depthTexture_);
  DrawFullScreen(TargetTexture(source.id));
  Count(RenderPass::Post);
}

}  // namespace engine::render::gl
