#pragma once
// engine::render::gl::GlRenderer: draws a DrawList with OpenGL into the current context's default
// framebuffer. Needs a current GL 3.3 core context for its whole life (made and destroyed with it).
//
// Passes, in order (a table in GlRenderer.cpp): shadow (the light's depth map, when the light
// casts shadows: one instanced draw per mesh of the casters), opaque (one instanced draw per run
// of one mesh and style, and its outline hull when the style has one), sky, transparent
// (far to near), particles and world sprites (the batcher), then the post chain, then the UI and
// a playing video over everything. With effects on the camera the 3D passes draw into an
// offscreen colour target with a depth texture; each effect's OnRenderImage reads the previous
// result (RenderImage ids 1 and 2 alternate) and the last one is copied to the screen.
//
// While alive it is ImageEffect's blitter. An effect shader that does not compile or link (or
// whose source file is missing) is marked failed (Shader::MarkFailed) and logged once; its blit
// copies the source unchanged. Meshes and textures are uploaded once per id (again when a
// texture's revision grows). Stats() counts what the last frame issued.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderImage.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::render {
class Material;
class Shader;
}  // namespace engine::render

namespace engine::render::gl {

// What the last frame issued: draw calls per pass (each glDraw* call counts once) and triangles.
struct GlFrameStats {
  std::array<int, static_cast<std::size_t>(RenderPass::Count)> drawCalls{};
  int total = 0;
  std::int64_t triangles = 0;
};

class GlRenderer {
 public:
  static constexpr int kShadowMapSize = FrameBuilder::kShadowMapTexels;

  explicit GlRenderer(const ContentRoot* content = nullptr);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(const DrawList& list, const MeshLibrary& meshes, TextureLibrary& textures);
  const GlFrameStats& Stats() const { return stats_; }

  // The blitter behind ImageEffect::Blit while an effect chain runs.
  void Blit(const RenderImage& source, const RenderImage& destination, const Material* material,
            const Shader* shader);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::int64_t triangles = 0;
  };
  // One instance as the mesh shaders read it (locations 5-10).
  struct Instance {
    Matrix4 model;
    Color color;
    Color emission;
  };
  struct Target {
    GLuint fbo = 0, color = 0;
  };

  void SyncMeshes(const MeshLibrary& meshes);
  void SyncTextures(TextureLibrary& textures);
  void UploadInstances(const DrawList& list);
  void EnsureTargets(int width, int height);
  void DrawShadowPass(const DrawList& list);
  void DrawMeshPass(const DrawList& list, RenderPass pass);
  void DrawSky(const DrawList& list);
  void DrawQuads(const DrawList& list, RenderPass pass, const Matrix4& matrix);
  void RunEffects(const DrawList& list);
  void DrawFullScreen(GLuint texture);
  void BindInstanceAttributes(const GpuMesh& mesh, std::uint32_t firstInstance);
  void DrawInstanced(const GpuMesh& mesh, std::uint32_t firstInstance, std::uint32_t count, RenderPass pass);
  void DrawMerged(const MergedBatch& batch, RenderPass pass);
  void UploadMerged(const DrawList& list);
  void SetStyle(const DrawStyle& style, const FrameView& view);
  void MakeMeshVertexArray(GpuMesh& mesh);
  GlProgram* EffectProgram(const Shader& shader);
  GLuint TargetTexture(int imageId) const;
  GLuint TargetFramebuffer(int imageId) const;
  void Count(RenderPass pass) {
    ++stats_.drawCalls[static_cast<std::size_t>(pass)];
    ++stats_.total;
  }

  const ContentRoot* content_;
  GlProgram mesh_, outline_, shadow_, sky_, quad_, copy_;
  std::vector<GpuMesh> meshes_;
  std::vector<GLuint> textures_;
  std::vector<std::uint64_t> textureRevisions_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;
  std::uint32_t shadowBase_ = 0;
  std::uint32_t identityInstance_ = 0;  // one instance with the identity matrix, for merged batches
  GpuMesh merged_;                      // the frame's merged batches (stream buffers)
  std::size_t mergedVertexCapacity_ = 0, mergedIndexCapacity_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0;
  std::size_t quadCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  Matrix4 lightViewProj_{1.0f};
  bool shadowsOn_ = false;
  // Offscreen targets for effects: [0] the scene (with the depth texture, RenderImage id 1), [1]
  // and [2] the results the chain alternates between (ids 2 and 3).
  std::array<Target, 3> targets_{};
  GLuint depthTexture_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::unordered_map<const Shader*, std::unique_ptr<GlProgram>> effects_;
  int screenWidth_ = 0, screenHeight_ = 0;
  GlFrameStats stats_;
};

}  // namespace engine::render::gl
