// glTF models become one mesh placed by their node transforms, z mirrored into our left-handed space.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/GltfModel.h"
#include "engine/render/Primitives.h"
#include "support/TempFolder.h"

namespace {

// One triangle (0,0,0) (1,0,0) (0,1,0) under a node moved by (0, 0, 2); the buffer is inline base64.
constexpr const char* kTriangle = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]}]
})";

TEST(GltfModelTest, ATriangleIsPlacedByItsNodeWithZMirrored) {
  test::TempFolder folder;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(folder / "Tri.gltf") << kTriangle;
  std::string error;
  const auto mesh = engine::render::LoadGltfModel(folder / "Tri.gltf", error);
  ASSERT_TRUE(mesh) << error;
  // Asserted rather than expected, because the lines below index the vertices.
  ASSERT_EQ(mesh->vertices.size(), 3u);
  // The primitive names no index accessor, so the loader has to supply the three indices itself.
  EXPECT_EQ(mesh->indices.size(), 3u);
  EXPECT_FLOAT_EQ(mesh->vertices[1].position.x, 1.0f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 1.0f);
  // The vertex has z = 0, the node moves it to 2, and mirroring turns that into -2. Mirroring
  // before the move without mirroring the translation would give +2.
  EXPECT_FLOAT_EQ(mesh->vertices[0].position.z, -2.0f);
}

// Two primitives over the same triangle: the first with byte vertex colours (red, green, half-clear
// blue) under a material that halves red, the second with no colours under a blue material.
constexpr const char* kColoured = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 1, 1, 1]}},
                {"pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "material": 0},
                             {"attributes": {"POSITION": 0}, "material": 1}]}],
  "buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA/wAA/wD/AP8AAP+A"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"}]
})";

TEST(GltfModelTest, VertexColoursAreColour0TimesTheMaterialsBaseColour) {
  test::TempFolder folder;
  std::ofstream(folder / "Coloured.gltf") << kColoured;
  std::string error;
  const auto mesh = engine::render::LoadGltfModel(folder / "Coloured.gltf", error);
  ASSERT_TRUE(mesh) << error;
  // Both primitives share one position accessor, yet their vertices are not merged: three for the
  // first, then three for the second, since the colours differ.
  ASSERT_EQ(mesh->vertices.size(), 6u);
  // Red (1, 0, 0, 1) times the factor (0.5, 1, 1, 1) gives (0.5, 0, 0, 1); green and blue pass
  // unchanged, and the alpha byte 128 becomes 128/255, about 0.502. The second primitive has no
  // colours, which counts as white, so its vertices take the blue factor as it is.
  const engine::Color want[6] = {{0.5f, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 128.0f / 255.0f},
                                 {0, 0, 1, 1},    {0, 0, 1, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const engine::Color& c = mesh->vertices[static_cast<std::size_t>(i)].color;
    EXPECT_NEAR(c.r, want[i].r, 1e-4f);
    EXPECT_NEAR(c.g, want[i].g, 1e-4f);
    EXPECT_NEAR(c.b, want[i].b, 1e-4f);
    EXPECT_NEAR(c.a, want[i].a, 1e-4f);
  }
}

// Covers a file that is there but does not parse, and one that was never written. Both must return
// a false result and fill in the error text.
TEST(GltfModelTest, BrokenFilesSayWhy) {
  test::TempFolder folder;
  std::ofstream(folder / "Bad.gltf") << "{ not json";
  std::string error;
  EXPECT_FALSE(engine::render::LoadGltfModel(folder / "Bad.gltf", error));
  EXPECT_FALSE(error.empty());
  // Without this the message from the first failure would satisfy the last check.
  error.clear();
  EXPECT_FALSE(engine::render::LoadGltfModel(folder / "None.glb", error));
  EXPECT_FALSE(error.empty());
}

TEST(PrimitivesTest, OutlineNormalsAverageTheFacesMeetingAtACorner) {
  auto cube = engine::render::MakePrimitiveMesh(engine::render::MeshPrimitive::Cube);
  cube.ComputeOutlineNormals();
  // Every corner of the cube is shared by three faces: its outline normal points out of the corner.
  for (const auto& v : cube.vertices) {
    // The cube is centred on the origin, so a corner's normalized position is its outward
    // diagonal. At (+,+,+) the three face normals sum to (1, 1, 1), which normalizes to that same
    // direction. A face normal left as it was would give a dot product of only about 0.577, and so
    // would an average that was not brought back to unit length.
    const engine::Vector3 corner = glm::normalize(v.position);
    EXPECT_GT(glm::dot(v.outlineNormal, corner), 0.999f);
  }
  // A smooth mesh keeps its own normals (a seam's twin vertices agree already).
  auto sphere = engine::render::MakePrimitiveMesh(engine::render::MeshPrimitive::Sphere);
  sphere.ComputeOutlineNormals();
  for (const auto& v : sphere.vertices) EXPECT_GT(glm::dot(v.outlineNormal, v.normal), 0.99f);
}

TEST(PrimitivesTest, GeneratedMeshesHaveTheBoundsMeshFilterPromises) {
  using engine::render::MeshFilter;
  using engine::render::MeshPrimitive;
  // Box is left out of this list because its size is an argument; it is checked on its own below.
  for (MeshPrimitive p : {MeshPrimitive::Cube, MeshPrimitive::Sphere, MeshPrimitive::Capsule,
                          MeshPrimitive::Cylinder, MeshPrimitive::Plane, MeshPrimitive::Quad}) {
    const auto bounds = engine::render::MakePrimitiveMesh(p).ComputeBounds();
    // These bounds come from the shape's kind alone, without building a mesh, so a change to a
    // generator's dimensions must be matched there.
    const auto promised = MeshFilter::PrimitiveBounds(p);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(bounds.size[i], promised.size[i], 1e-4f) << static_cast<int>(p) << " axis " << i;
      EXPECT_NEAR(bounds.center[i], promised.center[i], 1e-4f);
    }
  }
  const auto box = engine::render::MakePrimitiveMesh(MeshPrimitive::Box, {2, 3, 4}).ComputeBounds();
  // Compared exactly: the halves 1, 1.5 and 2 have no rounding error in floats.
  EXPECT_EQ(box.size, engine::Vector3(2, 3, 4));
}

}  // namespace
