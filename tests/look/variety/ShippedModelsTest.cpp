// Every model the art scripts ship loads through the game's glTF reader as one low-poly mesh whose
// texture coordinates stay on the atlas and whose normals are unit length (a writer fault shows here
// before it shows as a black or missing piece in a level).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/GltfModel.h"

namespace {

TEST(ShippedModelsTest, EachLoadsAsOneLowPolyMeshOnTheAtlas) {
  const std::filesystem::path folder = FAREBOLT_SOURCE_DIR "/content/models";
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".glb") continue;
    ++models;
    const std::string name = entry.path().filename().string();
    std::string error;
    const auto mesh = engine::render::LoadGltfModel(entry.path(), error);
    ASSERT_TRUE(mesh.has_value()) << name << ": " << error;
    const std::size_t triangles = mesh->indices.size() / 3;
    EXPECT_GT(triangles, 0u) << name;
    EXPECT_LE(triangles, 1000u) << name << " is no longer low-poly";
    for (const auto& v : mesh->vertices) {
      const float length =
          std::sqrt(v.normal.x * v.normal.x + v.normal.y * v.normal.y + v.normal.z * v.normal.z);
      ASSERT_NEAR(length, 1.0f, 1e-3f) << name;
      ASSERT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f) << name;
    }
  }
  EXPECT_GT(models, 0) << "no models in " << folder;
}

TEST(ShippedModelsTest, AWalkwayKeepsItsFootprintAndItsWayAfterTheMirrorIntoGltfAndBack) {
  // The writer mirrors z into glTF's space and the reader mirrors it back: a walkway must come back
  // 12 m long from z 0 forward, not backward.
  std::string error;
  const auto mesh = engine::render::LoadGltfModel(FAREBOLT_SOURCE_DIR "/content/models/Walkway.glb", error);
  ASSERT_TRUE(mesh.has_value()) << error;
  const auto bounds = mesh->ComputeBounds();
  EXPECT_NEAR(bounds.Min().z, -0.15f, 0.01f);
  EXPECT_NEAR(bounds.Max().z, 12.15f, 0.01f);
}

}  // namespace
