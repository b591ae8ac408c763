/*
 * Registers sample types with a TypeRegistry and moves their fields between C++ objects and JSON.
 * Most tests go through RoundTrip, which reads JSON into a default object and writes it back, so
 * authored values, defaults and reported errors can be compared. Errors in content are logged with
 * the file name and a pointer to the field, and reading carries on; misuse of the registry throws
 * std::logic_error. The fixture gives each test its own registry and log capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/platform/EngineTypes.h"
#include "engine/reflect/CopyContext.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WriteContext.h"

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::reflect::FieldKind;
using engine::reflect::ReadContext;
using engine::reflect::TypeRegistry;
using engine::reflect::WriteContext;
using nlohmann::json;

// The values are not consecutive, so mixing up an entry's index with its value would show. 3
// belongs to no name and serves as a bad value below.
enum class Curve { Linear = 0, OutQuad = 7 };

// The defaults differ from zero and empty, so a field that kept its default can be told from one
// that was cleared.
struct Inner {
  int count = 3;
  std::string label = "inner";
};

struct AllKinds {
  bool flag = false;
  int number = 1;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string text = "hello";
  Vector2 v2{1, 2};
  Vector3 v3{1, 2, 3};
  Vector4 v4{1, 2, 3, 4};
  Quaternion rotation = engine::IdentityRotation();
  Color color = Color::White();
  Curve ease = Curve::OutQuad;
  std::vector<int> numbers{1, 2};
  std::vector<Inner> inners;
  Inner inner;
};

struct BaseRecord {
  float speed = 1.0f;
};
struct DerivedRecord : BaseRecord {
  int level = 2;
};

// A component whose reflected base is not its first base, so reaching the base's fields needs the
// pointer adjusted.
class Unrelated {
 public:
  // The virtual destructor and the double give this base storage of its own, so the Mover part of
  // a FastMover does not start at the object's address.
  virtual ~Unrelated() = default;
  double padding = 0;
};
class Mover : public engine::Behaviour {
 public:
  float speed = 2.0f;
};
class FastMover : public Unrelated, public Mover {
 public:
  int boost = 4;
};

// A value kept behind accessors, with a setter that clamps and one value it refuses.
class Gauge {
 public:
  float Level() const { return level_; }
  // Returns an empty string on success and the reason on refusal. The call is counted before the
  // check, so `sets` also counts refused values; a value above 10 is accepted and stored as 10.
  std::string SetLevel(float level) {
    ++sets;
    if (level < 0.0f) return "a level cannot be below 0";
    level_ = std::min(level, 10.0f);
    return {};
  }
  int sets = 0;

 private:
  float level_ = 1.0f;
};

// A base must be registered before the type that names it in Base: the engine types come first for
// Behaviour, BaseRecord before DerivedRecord and Mover before FastMover. Field order matters too,
// since Fields() reports it.
void RegisterTestTypes(TypeRegistry& types) {
  engine::RegisterEngineTypes(types);
  types.Enum<Curve>("Curve", {{"Linear", Curve::Linear}, {"OutQuad", Curve::OutQuad}});
  types.Record<Inner>("Inner").Field("count", &Inner::count).Field("label", &Inner::label);
  types.Record<AllKinds>("AllKinds")
      .Field("flag", &AllKinds::flag)
      .Field("number", &AllKinds::number)
      .Field("ratio", &AllKinds::ratio)
      .Field("precise", &AllKinds::precise)
      .Field("text", &AllKinds::text)
      .Field("v2", &AllKinds::v2)
      .Field("v3", &AllKinds::v3)
      .Field("v4", &AllKinds::v4)
      .Field("rotation", &AllKinds::rotation)
      .Field("color", &AllKinds::color)
      .Field("ease", &AllKinds::ease)
      .Field("numbers", &AllKinds::numbers)
      .Field("inners", &AllKinds::inners)
      .Field("inner", &AllKinds::inner);
  types.Record<BaseRecord>("BaseRecord").Field("speed", &BaseRecord::speed);
  types.Record<DerivedRecord>("DerivedRecord").Base<BaseRecord>().Field("level", &DerivedRecord::level);
  types.Component<Mover>("Mover").Base<engine::Behaviour>().Field("speed", &Mover::speed);
  types.Component<FastMover>("FastMover").Base<Mover>().Field("boost", &FastMover::boost);
  types.Record<Gauge>("Gauge").Property("level", &Gauge::Level, &Gauge::SetLevel);
}

class TypeRegistryTest : public ::testing::Test {
 protected:
  TypeRegistryTest() { RegisterTestTypes(types); }

  // Reads `fields` into a fresh AllKinds and returns it written back.
  json RoundTrip(const json& fields, AllKinds* read = nullptr) {
    AllKinds value;
    ReadContext ctx(types, "settings/all.json");
    types.ReadFields(*types.Find<AllKinds>(), &value, fields, ctx);
    if (read) *read = value;
    WriteContext out(types);
    return types.WriteFields(*types.Find<AllKinds>(), &value, out);
  }

  // googletest builds a new fixture for each test, so types registered inside one test do not
  // reach the next.
  TypeRegistry types;
  // Members are built before the constructor body runs, so errors logged during registration are
  // captured as well.
  engine::LogCapture log;
};

TEST_F(TypeRegistryTest, FieldsDescribeTheirKindInDeclarationOrder) {
  const auto* info = types.Find("AllKinds");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const auto& slot : info->Fields()) names.push_back(slot.info->name);
  EXPECT_EQ(names.front(), "flag");
  EXPECT_EQ(names.back(), "inner");
  EXPECT_EQ(info->FindField("rotation")->info->kind, FieldKind::Quaternion);
  EXPECT_EQ(info->FindField("ease")->info->kind, FieldKind::Enum);
  const auto* inners = info->FindField("inners")->info;
  EXPECT_EQ(inners->kind, FieldKind::List);
  // A list describes its elements separately: elementKind gives their kind, and valueType leads to
  // the registered name of the record.
  EXPECT_EQ(inners->elementKind, FieldKind::Record);
  EXPECT_EQ(types.NameOf(inners->valueType), "Inner");
  EXPECT_EQ(types.DefaultValue(*info, "text"), "hello");
  // The default of a nested record is its whole object, with the defaults of its own fields.
  EXPECT_EQ(types.DefaultValue(*info, "inner"), json({{"count", 3}, {"label", "inner"}}));
}

// Each value as authored, and as it is written back.
struct KindCase {
  const char* field;
  json authored;
  json written;
};

TEST_F(TypeRegistryTest, EveryValueKindReadsAndWritesBack) {
  // Several cases are authored in one form and written in another. A colour of three numbers gains
  // an alpha of 1, and eight hex digits end with the alpha, so #FF000000 is red with alpha 0. The
  // enum value 7 is written as its name, and an empty object in `inners` becomes an Inner with its
  // defaults.
  const std::vector<KindCase> cases = {
      {"flag", true, true},
      {"number", -42, -42},
      {"ratio", 1.5, 1.5},
      {"precise", 0.125, 0.125},
      {"text", "commuter", "commuter"},
      {"v2", {3, 4}, {3.0, 4.0}},
      {"v3", {1, -2, 3.5}, {1.0, -2.0, 3.5}},
      {"v4", {0, 0, 0, 1}, {0.0, 0.0, 0.0, 1.0}},
      {"rotation", {0, 90, 0}, {0.0, 90.0, 0.0}},
      {"rotation", {30, 0, 45}, {30.0, 0.0, 45.0}},
      {"color", {0.5, 0.25, 1}, {0.5, 0.25, 1.0, 1.0}},
      {"color", "#FF000000", {1.0, 0.0, 0.0, 0.0}},
      {"color", "#00ff00", {0.0, 1.0, 0.0, 1.0}},
      {"ease", "Linear", "Linear"},
      {"ease", 7, "OutQuad"},
      {"numbers", json::array(), json::array()},
      {"numbers", {5, 6, 7}, {5, 6, 7}},
      {"inners",
       {{{"count", 9}}, json::object()},
       {{{"count", 9}, {"label", "inner"}}, {{"count", 3}, {"label", "inner"}}}},
      {"inner", {{"label", "x"}}, {{"count", 3}, {"label", "x"}}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.authored.dump());
    const json written = RoundTrip({{c.field, c.authored}});
    // The texts are compared because nlohmann::json treats 3 and 3.0 as equal, which would hide an
    // integer written where a float belongs.
    EXPECT_EQ(written[c.field].dump(), c.written.dump());
    // Everything not authored keeps its default.
    EXPECT_EQ(written["text"], std::string(c.field) == "text" ? c.written : json("hello"));
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TypeRegistryTest, ReadRotationIsTheEulerRotation) {
  AllKinds read;
  RoundTrip({{"rotation", {10, 20, 30}}}, &read);
  // Compares the angle between the two rotations, not their components, because q and -q describe
  // the same rotation and rounding may differ slightly.
  EXPECT_NEAR(engine::rotation::Angle(read.rotation, engine::rotation::Euler(10, 20, 30)), 0.0f, 1e-3f);
}

struct BadCase {
  json fields;
  const char* line;  // the logged line after the file name
};

TEST_F(TypeRegistryTest, BadValuesAreReportedWithTheirPointerAndKeepTheDefault) {
  // The numeric cases sit just past a limit: 5000000000 is above 2147483647, and 1e39 is above the
  // largest float, about 3.4e38. The 20-digit integer does not fit 64 bits, so the JSON parser
  // hands it over as a floating-point number, which must still be reported as out of range. An
  // element at fault is named by its index, as in /v3/1.
  const std::vector<BadCase> cases = {
      {{{"flag", 1}}, "/flag: expected true or false"},
      {{{"number", 1.5}}, "/number: expected an integer"},
      {{{"number", 5000000000}}, "/number: integer out of the 32-bit range"},
      {{{"number", json::parse("-99999999999999999999")}}, "/number: integer out of the 32-bit range"},
      {{{"number", json::parse("1e20")}}, "/number: integer out of the 32-bit range"},
      {{{"ratio", "fast"}}, "/ratio: expected a number"},
      {{{"ratio", 1e39}}, "/ratio: expected a number within the 32-bit float range, not 1e+39"},
      {{{"ratio", -1e39}}, "/ratio: expected a number within the 32-bit float range, not -1e+39"},
      {{{"precise", std::numeric_limits<double>::infinity()}}, "/precise: expected a finite number"},
      {{{"v3", {1, 1e39, 3}}}, "/v3/1: expected a number within the 32-bit float range, not 1e+39"},
      {{{"rotation", {0, 0, -1e39}}}, "/rotation/2: expected a number within the 32-bit float range"},
      {{{"color", {1, 1e39, 0}}}, "/color: expected a colour"},
      {{{"text", 3}}, "/text: expected a string"},
      {{{"v3", {1, 2}}}, "/v3: expected an array of 3 numbers"},
      {{{"color", "#12345"}}, "/color: expected a colour"},
      {{{"ease", "InOutBack"}}, "/ease: expected one of the names of 'Curve' (Linear, OutQuad)"},
      {{{"ease", 3}}, "/ease: expected one of the names of 'Curve'"},
      {{{"numbers", {1, "two", 3}}}, "/numbers/1: expected an integer"},
      {{{"inners", {{{"count", true}}}}}, "/inners/0/count: expected an integer"},
      {{{"inner", {{"cuont", 1}}}}, "/inner/cuont: unknown field 'cuont' of 'Inner'"},
      {{{"speeed", 1}}, "/speeed: unknown field 'speeed' of 'AllKinds'"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    // The capture is shared by the whole loop, so it is emptied before each case for the count of
    // exactly one error to hold.
    log.Clear();
    const json written = RoundTrip(c.fields);
    // An ASSERT because the failure message below reads Lines()[0], which needs at least one line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("settings/all.json: ") + c.line))
        << log.Lines()[0].text;
    // The field at fault keeps its default (lists keep the good elements and a default in the bad one).
    const std::string key = c.fields.begin().key();
    if (key == "numbers") {
      // The bad element takes the default of an int, 0, not a value from the field's own default
      // list {1, 2}.
      EXPECT_EQ(written["numbers"], json({1, 0, 3}));
    } else if (written.contains(key) && key != "inner" && key != "inners") {
      // Reading an empty object gives the untouched defaults to compare with. Misspelt names are
      // never written back, so the contains check skips them; `inner` and `inners` are left out
      // because their fault lies deeper than the key.
      EXPECT_EQ(written[key], RoundTrip(json::object())[key]);
    }
  }
}

// Properties read, write and copy through their accessors: the setter's rules hold for content,
// a value in error never reaches it, and a reason it gives is reported at the field.
TEST_F(TypeRegistryTest, PropertiesGoThroughTheirAccessors) {
  struct Case {
    json authored;
    float level;
    int sets;
    const char* error;  // the logged line after the file name; "" for none
  };
  // 25 reaches the setter and is clamped to 10. "high" fails before the setter, so sets stays 0,
  // while -1 is refused by the setter itself, so sets is 1; in both the level stays at its default
  // of 1.
  const Case cases[] = {
      {4, 4.0f, 1, ""},
      {25, 10.0f, 1, ""},
      {"high", 1.0f, 0, "/level: expected a number"},
      {-1, 1.0f, 1, "/level: a level cannot be below 0"},
  };
  const auto& info = *types.Find<Gauge>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.authored.dump());
    // A capture local to the loop starts empty for each case, so its count covers this read alone.
    engine::LogCapture lines;
    Gauge gauge;
    ReadContext ctx(types, "settings/gauge.json");
    types.ReadFields(info, &gauge, {{"level", c.authored}}, ctx);
    EXPECT_FLOAT_EQ(gauge.Level(), c.level);
    EXPECT_EQ(gauge.sets, c.sets);
    // `*c.error` is the first character of the text, which is zero for the empty string, so it
    // tells the cases without an error apart.
    EXPECT_EQ(lines.Count(engine::LogLevel::Error), *c.error ? 1 : 0);
    if (*c.error) {
      EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, std::string("settings/gauge.json: ") + c.error));
    }

    WriteContext out(types);
    EXPECT_EQ(types.WriteFields(info, &gauge, out)["level"], json(c.level));
    Gauge copy;
    engine::reflect::CopyContext copying(types);
    types.CopyFields(info, &gauge, &copy, copying);
    EXPECT_FLOAT_EQ(copy.Level(), c.level);
    // Copying calls the setter of the target once, even where the read failed, since the source
    // always holds a level the setter accepts.
    EXPECT_EQ(copy.sets, 1);
  }
}

TEST_F(TypeRegistryTest, DerivedTypesReadTheirBaseFieldsThroughTheRightSubobject) {
  const auto* fast = types.Find<FastMover>();
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(fast->IsA(*types.Find<Mover>()));
  EXPECT_TRUE(fast->IsA(*types.Find<engine::Behaviour>()));
  ASSERT_EQ(fast->Fields().size(), 2u);
  EXPECT_EQ(fast->Fields()[0].info->name, "speed");  // inherited fields come first

  FastMover mover;
  ReadContext ctx(types, "scene.json");
  // ReadFields works on an untyped address, where the compiler can no longer adjust for a base.
  // InstanceOf supplies the address to start from, and the registry has to find the Mover part
  // within it before writing `speed`.
  types.ReadFields(*fast, fast->InstanceOf(mover), {{"speed", 7.5}, {"boost", 9}}, ctx);
  EXPECT_FLOAT_EQ(mover.speed, 7.5f);
  EXPECT_EQ(mover.boost, 9);
  EXPECT_EQ(mover.padding, 0.0);  // the unrelated first base was not written through

  DerivedRecord record;
  types.ReadFields(*types.Find<DerivedRecord>(), &record, {{"speed", 3}, {"level", 5}}, ctx);
  EXPECT_FLOAT_EQ(record.speed, 3.0f);
  EXPECT_EQ(record.level, 5);
  // The same context served both reads, so this covers the component and the record.
  EXPECT_EQ(ctx.ErrorCount(), 0);
}

struct Other {
  int a = 0;
};
class Plain : public engine::Component {
 public:
  int id = 0;
};

TEST_F(TypeRegistryTest, MisuseIsRefusedWithAMessageThatSaysWhatToDo) {
  struct Misuse {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  // The cases share one registry and run in order. The first tries to register Other under a taken
  // name and the third registers it properly, so a refused registration must leave the type free.
  const std::vector<Misuse> cases = {
      {"type name twice", [&] { types.Record<Other>("Inner"); }, "type name 'Inner' is registered twice"},
      {"C++ type twice", [&] { types.Record<Inner>("Inner2"); },
       "is registered twice (as 'Inner' and 'Inner2')"},
      {"field twice", [&] { types.Record<Other>("Other").Field("a", &Other::a).Field("a", &Other::a); },
       "field 'a' is registered twice on 'Other'"},
      {"field hiding a base field",
       [&] {
         struct Hides : BaseRecord {
           // The C++ member has its own name; the clash comes from registering it as "speed",
           // which the base already provides.
           float speed2 = 0;
         };
         types.Record<Hides>("Hides").Base<BaseRecord>().Field("speed", &Hides::speed2);
       },
       "field 'speed' is registered twice on 'Hides'"},
      {"base not registered",
       [&] {
         struct Unregistered {};
         struct Orphan : Unregistered {};
         types.Record<Orphan>("Orphan").Base<Unregistered>();
       },
       "which is not registered; register the base type first"},
      {"reserved field name", [&] { types.Component<Plain>("Plain").Field("id", &Plain::id); },
       "field name 'id' of 'Plain' is kept by the content format"},
  };
  for (const Misuse& m : cases) {
    SCOPED_TRACE(m.what);
    // Failure to throw is caught by ADD_FAILURE, and an exception not derived from
    // std::logic_error escapes and fails the test too.
    try {
      m.call();
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      // Looks for a part of the message, so the wording around it may change without breaking the
      // test.
      EXPECT_NE(std::string(e.what()).find(m.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(TypeRegistryTest, ReadingAnUnregisteredNestedRecordIsAProgrammingError) {
  struct Holder {
    Other other;
  };
  // Registering a field whose record type is unknown is accepted here; the missing type is noticed
  // when content for that field is read.
  types.Record<Holder>("Holder").Field("other", &Holder::other);
  Holder h;
  ReadContext ctx(types, "x.json");
  // Throws where bad content would be logged, because no change to the JSON could make this read
  // succeed.
  EXPECT_THROW(types.ReadFields(*types.Find<Holder>(), &h, {{"other", {{"a", 1}}}}, ctx), std::logic_error);
}

}  // namespace
