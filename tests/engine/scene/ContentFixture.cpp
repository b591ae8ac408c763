/*
 * Registers the test types with their fields by name and gives each test its own content folder on
 * disk. The constructor empties the folder, points the content root at it and registers the types,
 * so a test body can write files and load them straight away. Errors() joins the logged error
 * lines, mostly to explain a failed check.
 */
#include "ContentFixture.h"

#include "engine/reflect/TypeRegistry.h"

namespace contenttest {

void RegisterContentTestTypes(engine::reflect::TypeRegistry& types) {
  types.Record<Nested>("Nested").Field("count", &Nested::count).Field("label", &Nested::label);
  types.Record<Tuning>("Tuning")
      .Field("gravity", &Tuning::gravity)
      .Field("nested", &Tuning::nested)
      .Field("extras", &Tuning::extras);
  types.Record<TuningPlus>("TuningPlus")
      .Base<Tuning>()
      .Field("extra", &TuningPlus::extra)
      .Field("fallback", &TuningPlus::fallback);
  types.Component<Health>("Health").Base<engine::Behaviour>().Field("hp", &Health::hp);
  types.Component<Mover>("Mover")
      .Base<engine::Behaviour>()
      .Field("speed", &Mover::speed)
      .Field("target", &Mover::target)
      .Field("follow", &Mover::follow)
      .Field("partner", &Mover::partner)
      .Field("victim", &Mover::victim)
      .Field("waypoints", &Mover::waypoints)
      .Field("tuning", &Mover::tuning)
      .Field("spawn", &Mover::spawn);
}

ContentFixture::ContentFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name keep tests that run at the same time out of each other's files.
  folder = std::filesystem::path(::testing::TempDir()) / "farebolt-content" /
           (std::string(info->test_suite_name()) + "." + info->name()) / "content";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Assets().Root().SetFolder(folder);
  RegisterContentTestTypes(Assets().Types());
}

// The parent is the folder named after the test, so nothing of it stays behind.
ContentFixture::~ContentFixture() { std::filesystem::remove_all(folder.parent_path()); }

std::string ContentFixture::Errors() const {
  std::string out;
  for (const auto& line : const_cast<test::TestWorld&>(t).Log().Lines())
    if (line.level == engine::LogLevel::Error) out += line.text + "\n";
  return out;
}

void ContentFixture::Write(const std::string& relative, const std::string& text) {
  const auto path = folder / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // load.
  std::ofstream(path) << text;
}

}  // namespace contenttest
