#pragma once
// Test fixture for content: a TestWorld whose content root is a fresh folder per test (named
// "content", so log lines read "content/<path>"), a few component and record types registered, and
// helpers to write files into the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "support/TestWorld.h"

namespace contenttest {

struct Nested {
  int count = 3;
  std::string label = "nested";
};

struct Tuning {
  float gravity = 9.8f;
  Nested nested;
  std::vector<Nested> extras;
};

struct TuningPlus : Tuning {
  int extra = 1;
  std::shared_ptr<const Tuning> fallback;
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual int Hp() const = 0;
};

class Health : public engine::Behaviour, public IDamageable {
 public:
  int hp = 3;
  int Hp() const override { return hp; }
};

class Mover : public engine::Behaviour {
 public:
  float speed = 1.0f;
  engine::Vector3 target{0.0f};
  engine::Ref<engine::GameObject> follow;
  engine::Ref<Mover> partner;
  engine::Ref<IDamageable> victim;
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  std::shared_ptr<const Tuning> tuning;
  std::shared_ptr<const engine::Template> spawn;

  // What Awake saw: a copy or a loaded scene must have every field set before Awake runs.
  float speedAtAwake = -1.0f;
  bool followSetAtAwake = false;
  int awakeCount = 0;

 protected:
  void Awake() override {
    ++awakeCount;
    speedAtAwake = speed;
    followSetAtAwake = static_cast<bool>(follow);
  }
};

void RegisterContentTestTypes(engine::reflect::TypeRegistry& types);

class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture();
  ~ContentFixture() override;

  engine::World& World() { return t.World(); }
  engine::Assets& Assets() { return World().Module<engine::Assets>(); }
  engine::LogCapture& Log() { return t.Log(); }
  bool Logged(const std::string& fragment) { return t.Log().Contains(engine::LogLevel::Error, fragment); }
  std::string Errors() const;

  void Write(const std::string& relative, const std::string& text);

  std::filesystem::path folder;
  test::TestWorld t;
};

}  // namespace contenttest
