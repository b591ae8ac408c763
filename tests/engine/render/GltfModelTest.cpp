// glTF models become one mesh placed by their node transforms, z mirrored into our left-handed space.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentRoot.h"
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
  std::ofstream(folder / "Tri.gltf") << kTriangle;
  std::string error;
  const auto mesh = engine::render::LoadGltfModel(engine::ContentRoot(folder.Path()), "Tri.gltf", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertices.size(), 3u);
  EXPECT_EQ(mesh->indices.size(), 3u);
  EXPECT_FLOAT_EQ(mesh->vertices[1].position.x, 1.0f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 1.0f);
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
  const auto mesh = engine::render::LoadGltfModel(engine::ContentRoot(folder.Path()), "Coloured.gltf", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertices.size(), 6u);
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

TEST(GltfModelTest, BrokenFilesSayWhy) {
  test::TempFolder folder;
  std::ofstream(folder / "Bad.gltf") << "{ not json";
  const engine::ContentRoot content(folder.Path());
  std::string error;
  EXPECT_FALSE(engine::render::LoadGltfModel(content, "Bad.gltf", error));
  EXPECT_NE(error.find("Bad.gltf"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(engine::render::LoadGltfModel(content, "None.glb", error));
  EXPECT_NE(error.find("None.glb: file not found"), std::string::npos) << error;
}

// A model in "models/" whose positions (3 × VEC3, 36 bytes) and then, one byte further (misaligned),
// three 16-bit indices 2, 1, 0 sit in "models/tri.bin"; each case below breaks one thing.
nlohmann::json IndexedTriangle() {
  return nlohmann::json::parse(R"({
    "asset": {"version": "2.0"},
    "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "buffers": [{"byteLength": 43, "uri": "tri.bin"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 37, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
  })");
}

std::string TriangleBuffer() {
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::uint16_t indices[3] = {2, 1, 0};
  std::string bytes(reinterpret_cast<const char*>(positions), sizeof positions);
  bytes += '\0';
  bytes.append(reinterpret_cast<const char*>(indices), sizeof indices);
  return bytes;
}

struct ModelFixture {
  test::TempFolder folder;
  engine::ContentRoot content{folder / "content"};
  ModelFixture() {
    std::filesystem::create_directories(folder / "content" / "models");
    test::WriteFile(folder / "content" / "models" / "tri.bin", TriangleBuffer());
  }
  std::optional<engine::render::MeshData> Load(const nlohmann::json& model, std::string& error) {
    test::WriteFile(folder / "content" / "models" / "m.gltf", model.dump());
    return engine::render::LoadGltfModel(content, "models/m.gltf", error);
  }
};

TEST(GltfModelTest, IndicesAreReadWhereverTheyStart) {
  ModelFixture fixture;
  std::string error;
  const auto mesh = fixture.Load(IndexedTriangle(), error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{2, 1, 0}));
}

// Every hostile variant is refused with a reason naming the file; none throws, reads out of bounds
// (the sanitizers watch) or reaches a file outside the content folder.
TEST(GltfModelTest, HostileModelsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    void (*change)(nlohmann::json&);
    const char* reason;
  };
  const Case cases[] = {
      {"a count whose stride × (count - 1) wraps",
       [](nlohmann::json& m) {
         m["bufferViews"][0]["byteStride"] = 12;
         m["accessors"][0]["count"] = 1537228672809129302ull;
       },
       "do not fit"},
      {"a huge index count", [](nlohmann::json& m) { m["accessors"][1]["count"] = 4000000000ull; },
       "do not fit"},
      {"an accessor that does not exist",
       [](nlohmann::json& m) { m["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 7; },
       "accessor 7"},
      {"an index accessor that does not exist",
       [](nlohmann::json& m) { m["meshes"][0]["primitives"][0]["indices"] = 9; }, "accessor"},
      {"a buffer view that does not exist", [](nlohmann::json& m) { m["accessors"][0]["bufferView"] = 5; },
       "buffer view 5"},
      {"no buffer views at all", [](nlohmann::json& m) { m["bufferViews"] = nlohmann::json::array(); },
       "bufferView"},
      {"a buffer view past its buffer", [](nlohmann::json& m) { m["bufferViews"][1]["byteOffset"] = 40; },
       "outside buffer"},
      {"a buffer URI leaving the content folder",
       [](nlohmann::json& m) { m["buffers"][0]["uri"] = "../../outside.bin"; }, "leaves the content folder"},
      // Taken as a path inside the content folder, where there is no such file.
      {"an absolute buffer URI", [](nlohmann::json& m) { m["buffers"][0]["uri"] = "/etc/passwd"; },
       "not found"},
  };
  for (const Case& c : cases) {
    ModelFixture fixture;
    test::WriteFile(fixture.folder / "outside.bin", TriangleBuffer());
    nlohmann::json model = IndexedTriangle();
    c.change(model);
    std::string error;
    std::optional<engine::render::MeshData> mesh;
    EXPECT_NO_THROW(mesh = fixture.Load(model, error)) << c.what;
    EXPECT_FALSE(mesh) << c.what;
    EXPECT_NE(error.find("models/m.gltf: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(GltfModelTest, ALinkInsideTheContentFolderDoesNotLeadOutOfIt) {
  ModelFixture fixture;
  test::WriteFile(fixture.folder / "outside.bin", TriangleBuffer());
  std::filesystem::create_symlink(fixture.folder / "outside.bin",
                                  fixture.folder / "content" / "models" / "link.bin");
  nlohmann::json model = IndexedTriangle();
  model["buffers"][0]["uri"] = "link.bin";
  std::string error;
  EXPECT_FALSE(fixture.Load(model, error));
  EXPECT_NE(error.find("through a link"), std::string::npos) << error;
}

// Each node is walked once: a chain whose every node lists its child twice would otherwise take
// 2^40 visits, and a cycle would never end. The mesh is placed once per node actually reached.
TEST(GltfModelTest, NodesListedTwiceOrInACycleAreWalkedOnce) {
  ModelFixture fixture;
  nlohmann::json model = IndexedTriangle();
  model["nodes"] = nlohmann::json::array();
  for (int i = 0; i < 40; ++i) model["nodes"].push_back({{"mesh", 0}, {"children", {i + 1, i + 1}}});
  model["nodes"].push_back({{"mesh", 0}, {"children", {0}}});  // back to the first
  std::string error;
  const auto mesh = fixture.Load(model, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->vertices.size(), 41u * 3u);
}

TEST(PrimitivesTest, OutlineNormalsAverageTheFacesMeetingAtACorner) {
  auto cube = engine::render::MakePrimitiveMesh(engine::render::MeshPrimitive::Cube);
  cube.ComputeOutlineNormals();
  // Every corner of the cube is shared by three faces: its outline normal points out of the corner.
  for (const auto& v : cube.vertices) {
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
  for (MeshPrimitive p : {MeshPrimitive::Cube, MeshPrimitive::Sphere, MeshPrimitive::Capsule,
                          MeshPrimitive::Cylinder, MeshPrimitive::Plane, MeshPrimitive::Quad}) {
    const auto bounds = engine::render::MakePrimitiveMesh(p).ComputeBounds();
    const auto promised = MeshFilter::PrimitiveBounds(p);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(bounds.size[i], promised.size[i], 1e-4f) << static_cast<int>(p) << " axis " << i;
      EXPECT_NEAR(bounds.center[i], promised.center[i], 1e-4f);
    }
  }
  const auto box = engine::render::MakePrimitiveMesh(MeshPrimitive::Box, {2, 3, 4}).ComputeBounds();
  EXPECT_EQ(box.size, engine::Vector3(2, 3, 4));
}

}  // namespace
