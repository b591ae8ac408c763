// Materials load from content, a renderer's own copies change without touching the shared asset,
// and property ids name the same property as the strings content uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::render::Material;
using engine::render::MeshRenderer;
using engine::render::ShaderProperty;

// Setting a property again, by id or by name, overwrites the one entry, so colors stays at size 1.
// The version still rises with every set: two colours and one float make before + 3.
TEST(MaterialTest, PropertiesReadTheirDefaultsUntilSetAndCountChanges) {
  Material material;
  EXPECT_EQ(material.GetColor("_Color"), Color::White());
  EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.0f);
  const auto before = material.Version();
  material.SetColor(ShaderProperty::ToId("_Color"), Color{1, 0, 0, 1});
  material.SetColor("_Color", Color{0, 1, 0, 1});
  material.SetFloat("_Glossiness", 0.5f);
  EXPECT_EQ(material.colors.size(), 1u);
  EXPECT_EQ(material.MainColor(), (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(material.Version(), before + 3);
  // The name is joined at run time, so the ids can match only if they depend on the characters and
  // not on the address of a literal.
  EXPECT_EQ(ShaderProperty::ToId("_Color"), ShaderProperty::ToId(std::string("_Col") + "or"));
  EXPECT_NE(ShaderProperty::ToId("_Color"), ShaderProperty::ToId("_EmissionColor"));
}

// Writes a small content folder, loads its scene and checks both sides of sharing: two renderers
// start with one asset, then one of them changes its colour without the other or the asset
// noticing.
TEST(MaterialTest, RenderersShareTheAssetUntilOneTakesItsOwnCopy) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "scenes");
  std::filesystem::create_directories(folder.Path() / "materials");
  test::WriteFile(folder.Path() / "build.json", R"({"scenes": ["scenes/Lamps.json"]})");
  test::WriteFile(folder.Path() / "materials" / "Lamp.json", R"({"type": "Material", "shader": "Standard",
    "colors": [{"name": "_Color", "value": [0.2, 0.8, 0.2, 1]}]})");
  test::WriteFile(folder.Path() / "scenes" / "Lamps.json", R"({"objects": [
    {"name": "A", "components": [{"type": "MeshFilter", "primitive": "Sphere"},
                                 {"type": "MeshRenderer", "materials": ["materials/Lamp"]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["materials/Lamp"], "castShadows": false}]}]})");

  test::TestWorld t;
  // The content root must point at the folder before LoadScene, which finds its scene through
  // build.json; index 0 is the only entry there.
  t.World().Module<engine::Assets>().Root().SetFolder(folder.Path());
  ASSERT_TRUE(t.World().Module<engine::SceneManager>().LoadScene(0));
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
  MeshRenderer* a = t.World().Find("A")->GetComponent<MeshRenderer>();
  MeshRenderer* b = t.World().Find("B")->GetComponent<MeshRenderer>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->castShadows);
  // This compares pointers, not colours: naming the same material twice must yield one loaded
  // object.
  ASSERT_EQ(a->materials.at(0), b->materials.at(0));

  // Asking for the material makes the copy. From then on DrawnMaterial(0) of this renderer returns
  // that copy, while materials[0] still holds the asset with its original green.
  a->GetMaterial(0).SetColor("_Color", Color{1, 0, 0, 1});
  EXPECT_EQ(a->DrawnMaterial(0).MainColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->DrawnMaterial(0).MainColor(), (Color{0.2f, 0.8f, 0.2f, 1}));
  EXPECT_EQ(a->materials[0]->MainColor(), (Color{0.2f, 0.8f, 0.2f, 1}));
  // There is one slot, so index 5 falls back to index 0 and returns the same copy instead of
  // failing or making another.
  EXPECT_EQ(&a->GetMaterial(5), &a->GetMaterial(0)) << "an index past the slots reads the last one";
}

// The default material is one shared object, so colouring a bare renderer must first give it a
// copy. The last check shows the default is still white; otherwise every renderer without
// materials would turn blue.
TEST(MaterialTest, ARendererWithoutMaterialsDrawsTheDefaultAndCanStillBeColoured) {
  test::TestWorld t;
  MeshRenderer& renderer = t.World().CreateObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(&renderer.DrawnMaterial(0), &MeshRenderer::DefaultMaterial());
  renderer.GetMaterial().SetColor("_Color", Color{0, 0, 1, 1});
  EXPECT_EQ(renderer.MaterialCount(), 1u);
  EXPECT_EQ(renderer.DrawnMaterial(0).MainColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(MeshRenderer::DefaultMaterial().MainColor(), Color::White());
}

}  // namespace
