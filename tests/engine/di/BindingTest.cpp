/*
 * Checks a dependency injection container that hands out values, objects and components by type. A
 * test binds a type to a source, such as an existing instance, a new object, a factory method or a
 * component lookup, and then either resolves it or lets the container fill the Construct arguments
 * of a consumer. A child container falls back on its parent for what it lacks itself. Tests that
 * use InjectComponent first register the component's type with InjectorRegistry. Requests that
 * cannot be met must end in an InjectionError whose text says what was asked for and by whom.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::di::Container;
using engine::di::InjectionError;
using engine::di::InjectorRegistry;
using ::testing::HasSubstr;

struct Service {
  int value = 0;
};

class IReader {
 public:
  virtual ~IReader() = default;
  virtual int Read() const = 0;
};
class IWriter {
 public:
  virtual ~IWriter() = default;
  virtual void Write(int v) = 0;
};
// The Interfaces alias lists the bases that BindInterfacesAndSelfTo binds along with the type.
// Both interfaces work on the same `v_`, so a write through one shows up in the other only if they
// share an instance.
class Store : public IReader, public IWriter {
 public:
  using Interfaces = engine::di::Interfaces<IReader, IWriter>;
  int Read() const override { return v_; }
  void Write(int v) override { v_ = v; }

 private:
  int v_ = 0;
};

// Component fixtures for the lookups.
struct Marker : engine::Component {
  std::string label;
};
// Copies the label of the injected marker, which tells a test which marker the lookup chose.
struct MarkerUser : engine::Component {
  std::string seen;
  void Construct(Marker& m) { seen = m.label; }
};

// Plain consumers for WhenInjectedInto and the errors.
struct PullInput {
  // Starts at -1, a value no test binds, so a missed injection shows.
  float minDistance = -1;
  void Construct(float d) { minDistance = d; }
};
// Has the same shape as PullInput but is another type, so a condition on PullInput must not match
// it.
struct OtherInput {
  float minDistance = -1;
  void Construct(float d) { minDistance = d; }
};
struct NeedsService {
  Service* service = nullptr;
  void Construct(Service& s) { service = &s; }
};
// Declared ahead because each of the two types takes the other in Construct, which makes the
// dependency circular.
struct CycleB;
struct CycleA {
  void Construct(CycleB&) {}
};
struct CycleB {
  void Construct(CycleA&) {}
};
// Asking for the shared_ptr instead of a reference gives the consumer a share in the ownership, so
// the service can outlive the container that made it.
struct HoldsShared {
  std::shared_ptr<Service> service;
  void Construct(std::shared_ptr<Service> s) { service = std::move(s); }
};
struct PlainAsker {
  void Construct(Marker&) {}
};

class BindingTest : public ::testing::Test {
 protected:
  // One registration serves the whole suite, as it is made by a static call and not on a
  // particular container.
  static void SetUpTestSuite() { InjectorRegistry::Register<MarkerUser>(); }
  test::TestWorld t;
  // Declared after the world, so it is destroyed before the world it was given.
  Container c{t.World()};
};

TEST_F(BindingTest, InstanceSingleAndTransientScopes) {
  Service shared;
  // An lvalue is bound by reference: Resolve returns the address of `shared` itself, so the caller
  // has to keep it alive as long as the container may hand it out.
  c.BindInstance(shared);
  EXPECT_EQ(&c.Resolve<Service>(), &shared);

  Container single(t.World());
  single.Bind<Service>().AsSingle();
  EXPECT_EQ(&single.Resolve<Service>(), &single.Resolve<Service>());

  Container transient(t.World());
  transient.Bind<Service>().AsTransient();
  EXPECT_NE(&transient.Resolve<Service>(), &transient.Resolve<Service>());
}

TEST_F(BindingTest, InstancesPassedByValueOrOwnershipAreKeptByTheContainer) {
  c.BindInstance(std::make_unique<Service>(Service{7}));
  // The argument is a temporary, so the container needs a copy of its own. Plain values such as a
  // float are found by type just like classes.
  c.BindInstance(2.5f);
  EXPECT_EQ(c.Resolve<Service>().value, 7);
  EXPECT_EQ(c.Resolve<float>(), 2.5f);
}

TEST_F(BindingTest, InterfacesAndSelfShareOneInstance) {
  // The single scope covers the whole binding, so all three types lead to one Store and the 42
  // written through IWriter is read through the other two.
  c.BindInterfacesAndSelfTo<Store>().AsSingle();
  c.Resolve<IWriter>().Write(42);
  EXPECT_EQ(c.Resolve<IReader>().Read(), 42);
  EXPECT_EQ(c.Resolve<Store>().Read(), 42);
}

TEST_F(BindingTest, BindToConcreteUnderAnInterface) {
  c.Bind<IReader, IWriter>().To<Store>().AsSingle();
  c.Resolve<IWriter>().Write(3);
  EXPECT_EQ(c.Resolve<IReader>().Read(), 3);
  // To names the implementation only. As Store is missing from the Bind list, it cannot be asked
  // for by its own type.
  EXPECT_FALSE(c.HasBinding<Store>());
}

TEST_F(BindingTest, WhenInjectedIntoServesOnlyThatConsumer) {
  c.BindInstance(1.0f);
  // For PullInput the conditional 5 takes precedence over the plain 1, and for everyone else it
  // does not exist. The two float bindings therefore do not count as ambiguous.
  c.BindInstance(5.0f).WhenInjectedInto<PullInput>();
  PullInput pull;
  OtherInput other;
  c.Inject(pull);
  c.Inject(other);
  EXPECT_EQ(pull.minDistance, 5.0f);
  EXPECT_EQ(other.minDistance, 1.0f);
  EXPECT_EQ(c.Resolve<float>(), 1.0f);

  // With no plain binding to fall back on, the conditional one must still count as absent and not
  // serve as a last resort.
  Container onlyConditional(t.World());
  onlyConditional.BindInstance(5.0f).WhenInjectedInto<PullInput>();
  try {
    onlyConditional.Inject(other);
    FAIL() << "a value bound for another consumer must not be seen";
  } catch (const InjectionError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("No binding for 'float' requested by '(anonymous namespace)::OtherInput'"));
  }
}

TEST_F(BindingTest, ChildSeesParentAndParentDoesNotSeeChild) {
  Service projectService{1};
  c.BindInstance(projectService);
  {
    Container scene(c);
    scene.Bind<NeedsService>().AsSingle();
    // NeedsService is bound in the child, while the Service it takes comes from the parent.
    EXPECT_EQ(scene.Resolve<NeedsService>().service, &projectService);
    EXPECT_FALSE(c.HasBinding<NeedsService>());
    // Requests go up from child to parent and not down, so the parent has no way to make
    // NeedsService.
    EXPECT_THROW(c.Resolve<NeedsService>(), InjectionError);

    // The nearest container wins.
    Service sceneService{2};
    Container nested(scene);
    nested.BindInstance(sceneService);
    EXPECT_EQ(nested.Resolve<Service>().value, 2);
  }
  EXPECT_EQ(c.Resolve<Service>().value, 1);
}

TEST_F(BindingTest, SceneBindingsGoWithTheSceneContainerUnlessShared) {
  HoldsShared keeper;  // outlives the scene container
  std::weak_ptr<Service> sceneOnly;
  {
    Container scene(c);
    scene.Bind<Service>().AsSingle();
    scene.Inject(keeper);
    Container other(c);
    other.Bind<Service>().AsSingle();
    HoldsShared local;
    other.Inject(local);
    // The weak pointer watches this service without keeping it alive.
    sceneOnly = local.service;
    // Single means one per container, so the two sibling scenes each made their own Service.
    EXPECT_NE(keeper.service.get(), local.service.get());
  }
  // This service was owned by `other` and `local`, and both ended with the block. The first one
  // survives because `keeper` still holds its share.
  EXPECT_TRUE(sceneOnly.expired());
  ASSERT_NE(keeper.service, nullptr);
  EXPECT_EQ(keeper.service->value, 0);
}

// One fixture tree for every component lookup:
//   A [Marker "A"]
//     B (inactive)
//       C [MarkerUser]
//         D (inactive) [Marker "D"]
//   E [Marker "E", MarkerUser]
struct LookupCase {
  const char* name;
  std::function<void(Container&)> bind;
  // Name of the object in the tree whose MarkerUser gets injected; the relative lookups start from
  // that object.
  const char* requester;
  const char* expected;  // a label, or a fragment of the error
  bool fails;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name of the case
// instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  static void SetUpTestSuite() { InjectorRegistry::Register<MarkerUser>(); }
  test::TestWorld t;
  Container c{t.World()};

  // Objects are made dormant, so no lifecycle call runs before the injection. `parent` is null for
  // a root, and `marker` is null for an object that gets no Marker.
  GameObject& Make(const char* name, GameObject* parent, bool active, const char* marker) {
    GameObject& go =
        t.World().CreateObject(name, {.parent = parent ? &parent->GetTransform() : nullptr, .dormant = true});
    go.SetActive(active);
    if (marker) go.AddComponent<Marker>().label = marker;
    return go;
  }
};

TEST_P(LookupTest, FindsTheComponentOrSaysWhereItLooked) {
  GameObject& a = Make("A", nullptr, true, "A");
  GameObject& b = Make("B", &a, false, nullptr);
  GameObject& cObj = Make("C", &b, true, nullptr);
  cObj.AddComponent<MarkerUser>();
  Make("D", &cObj, false, "D");
  GameObject& e = Make("E", nullptr, true, "E");
  e.AddComponent<MarkerUser>();

  GetParam().bind(c);
  // C sits below the inactive B, so the search has to take in inactive objects to find it.
  GameObject* requester = t.World().Find(GetParam().requester, true);
  ASSERT_NE(requester, nullptr);
  auto& user = *requester->GetComponent<MarkerUser>();
  if (!GetParam().fails) {
    c.InjectComponent(user);
    EXPECT_EQ(user.seen, GetParam().expected);
    return;
  }
  try {
    c.InjectComponent(user);
    FAIL() << "expected an InjectionError";
  } catch (const InjectionError& err) {
    EXPECT_THAT(err.what(), HasSubstr(GetParam().expected));
    // The message must also name the requester by type and object, for instance MarkerUser on
    // object 'C'.
    EXPECT_THAT(err.what(), HasSubstr("MarkerUser' on object '" + std::string(GetParam().requester) + "'"));
  }
}

// Walking the hierarchy in order meets A's marker first, even when C asks. The only marker below C
// is on the inactive D, so the children lookup yields D by default and fails when limited to
// active objects. The parents lookup from C passes B, which has no marker, and reaches A, while
// from E it ends at E itself.
INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupTest,
    ::testing::Values(
        LookupCase{"HierarchyFirstInOrder", [](Container& c) { c.Bind<Marker>().FromComponentInHierarchy(); },
                   "C", "A", false},
        LookupCase{"HierarchyActiveOnly",
                   [](Container& c) {
                     c.Bind<Marker>().FromComponentInHierarchy(false);
                     c.BindInstance(0);  // unrelated binding: the lookup alone decides
                   },
                   "E", "A", false},
        LookupCase{"Sibling", [](Container& c) { c.Bind<Marker>().FromComponentSibling(); }, "E", "E", false},
        LookupCase{"SiblingMissing", [](Container& c) { c.Bind<Marker>().FromComponentSibling(); }, "C",
                   "No component '(anonymous namespace)::Marker' found on the requesting object ('C')", true},
        LookupCase{"ChildrenIncludingInactive",
                   [](Container& c) { c.Bind<Marker>().FromComponentInChildren(); }, "C", "D", false},
        LookupCase{"ChildrenActiveOnly",
                   [](Container& c) { c.Bind<Marker>().FromComponentInChildren(false); }, "C",
                   "found in the requesting object or its children ('C')", true},
        LookupCase{"ParentsIncludingInactive",
                   [](Container& c) { c.Bind<Marker>().FromComponentInParents(); }, "C", "A", false},
        LookupCase{"ParentsStartAtSelf", [](Container& c) { c.Bind<Marker>().FromComponentInParents(); }, "E",
                   "E", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingTest, TransientLookupsLookAgainForEveryRequester) {
  GameObject& one = t.World().CreateObject("one", {.dormant = true});
  one.AddComponent<Marker>().label = "one";
  auto& u1 = one.AddComponent<MarkerUser>();
  GameObject& two = t.World().CreateObject("two", {.dormant = true});
  two.AddComponent<Marker>().label = "two";
  auto& u2 = two.AddComponent<MarkerUser>();
  // A transient lookup runs again for each request, so each user gets the marker beside it. A kept
  // result would hand "one" to both.
  c.Bind<Marker>().FromComponentSibling().AsTransient();
  c.InjectComponent(u1);
  c.InjectComponent(u2);
  EXPECT_EQ(u1.seen, "one");
  EXPECT_EQ(u2.seen, "two");
}

TEST_F(BindingTest, SingleLookupLooksAgainOnceItsComponentIsDestroyed) {
  GameObject& first = t.World().CreateObject("first");
  first.AddComponent<Marker>().label = "first";
  c.Bind<Marker>().FromComponentInHierarchy().AsSingle();
  EXPECT_EQ(c.Resolve<Marker>().label, "first");
  // The component found first is now gone. The container has to notice this and search again
  // instead of handing out the remembered one.
  t.World().DestroyImmediate(first);
  t.World().CreateObject("second").AddComponent<Marker>().label = "second";
  EXPECT_EQ(c.Resolve<Marker>().label, "second");
}

class IStack {
 public:
  virtual ~IStack() = default;
};
struct LinearStack : engine::Component, IStack {};
struct StackUser : engine::Component {
  IStack* viaInterface = nullptr;
  LinearStack* viaType = nullptr;
  void Construct(IStack& s, LinearStack& l) {
    viaInterface = &s;
    viaType = &l;
  }
};

TEST_F(BindingTest, ComponentUnderItsInterfaceAndTypeFromASibling) {
  InjectorRegistry::Register<StackUser>();
  // One lookup serves both types: the LinearStack found beside the requester is also handed out as
  // IStack.
  c.Bind<IStack, LinearStack>().To<LinearStack>().FromComponentSibling();
  GameObject& player = t.World().CreateObject("player", {.dormant = true});
  auto& stack = player.AddComponent<LinearStack>();
  auto& user = player.AddComponent<StackUser>();
  c.InjectComponent(user);
  // The cast yields the address of the IStack part, which may differ from that of the whole
  // component, so the container has to convert the pointer and not merely pass on one address.
  EXPECT_EQ(user.viaInterface, static_cast<IStack*>(&stack));
  EXPECT_EQ(user.viaType, &stack);
}

// `bind` prepares the fixture's container, `request` has to throw, and each fragment must appear
// in the message of that one exception.
struct ErrorCase {
  const char* name;
  std::function<void(Container&)> bind;
  std::function<void(Container&)> request;
  std::vector<std::string> fragments;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorTest : public ::testing::TestWithParam<ErrorCase> {
 protected:
  test::TestWorld t;
  Container c{t.World()};
};

TEST_P(ErrorTest, ThrowsNamingWhatWasAskedAndWhoAsked) {
  // Stays outside the try block: the error has to come from the request, not from declaring the
  // bindings.
  GetParam().bind(c);
  try {
    GetParam().request(c);
    FAIL() << "expected an InjectionError";
  } catch (const InjectionError& e) {
    for (const auto& fragment : GetParam().fragments) EXPECT_THAT(e.what(), HasSubstr(fragment));
  }
}

// Messages spell types with their full names, so the fragments contain '(anonymous namespace)::'.
// Moving one of these types to another namespace means changing the strings as well.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorTest,
    ::testing::Values(
        ErrorCase{"Missing",
                  [](Container&) {},
                  [](Container& c) {
                    NeedsService n;
                    c.Inject(n);
                  },
                  {"No binding for '(anonymous namespace)::Service' requested by '(anonymous "
                   "namespace)::NeedsService'"}},
        ErrorCase{"MissingDirect",
                  [](Container&) {},
                  [](Container& c) { c.Resolve<Service>(); },
                  {"'(anonymous namespace)::Service'", "a direct Resolve call"}},
        ErrorCase{"Ambiguous",
                  [](Container& c) {
                    // Two plain bindings for one type are accepted when declared; the conflict
                    // arises at the first request that would have to choose between them.
                    c.Bind<Service>().AsSingle();
                    c.Bind<Service>().AsTransient();
                  },
                  [](Container& c) {
                    NeedsService n;
                    c.Inject(n);
                  },
                  {"Ambiguous request for '(anonymous namespace)::Service'", "NeedsService'", "2 bindings"}},
        ErrorCase{"Circular",
                  [](Container& c) {
                    // CycleA needs CycleB, which needs CycleA again, so the message can spell out
                    // the loop from the first type back to itself.
                    c.Bind<CycleA>().AsSingle();
                    c.Bind<CycleB>().AsSingle();
                  },
                  [](Container& c) { c.Resolve<CycleA>(); },
                  {"Circular dependency",
                   "CycleA -> (anonymous namespace)::CycleB -> (anonymous namespace)::CycleA"}},
        ErrorCase{"CircularTransient",
                  [](Container& c) {
                    // Without a check on the requests in progress, transient bindings would go on
                    // making new objects without end. Starting from CycleB, the loop closes when
                    // CycleA asks for CycleB again.
                    c.Bind<CycleA>().AsTransient();
                    c.Bind<CycleB>().AsTransient();
                  },
                  [](Container& c) { c.Resolve<CycleB>(); },
                  {"Circular dependency while resolving '(anonymous namespace)::CycleB' for "
                   "'(anonymous namespace)::CycleA'"}},
        ErrorCase{"AbstractWithoutSource",
                  [](Container& c) { c.Bind<IReader>().AsSingle(); },
                  [](Container& c) { c.Resolve<IReader>(); },
                  {"Cannot make '(anonymous namespace)::IReader'", "a direct Resolve call", "To<T>()"}},
        ErrorCase{"RelativeLookupFromAPlainObject",
                  [](Container& c) { c.Bind<Marker>().FromComponentSibling(); },
                  [](Container& c) {
                    // A plain object belongs to no game object, so a sibling lookup has nowhere to
                    // start. The message says so instead of reporting a missing component.
                    PlainAsker p;
                    c.Inject(p);
                  },
                  {"'(anonymous namespace)::Marker' is bound to a component on the requesting object",
                   "'(anonymous namespace)::PlainAsker', which is not a component"}},
        ErrorCase{"HierarchyFindsNothing",
                  [](Container& c) { c.Bind<Marker>().FromComponentInHierarchy(); },
                  [](Container& c) {
                    // A hierarchy lookup does not start from the requester, so a plain object may
                    // use it. It fails here because the world holds no Marker.
                    PlainAsker p;
                    c.Inject(p);
                  },
                  {"No component '(anonymous namespace)::Marker' found in the scene hierarchy for "
                   "'(anonymous namespace)::PlainAsker'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingTest, MisuseFailsLoudly) {
  // Starting the container closes it for further bindings.
  c.Start();
  EXPECT_THROW(c.Bind<Service>(), std::logic_error);
  Container other(t.World());
  // A null instance is refused at binding time, not at the first request.
  EXPECT_THROW(other.BindInstance(std::shared_ptr<Service>()), std::logic_error);
  Service s;
  // An instance that already exists cannot be made anew for each request, so the transient scope
  // is rejected for it.
  EXPECT_THROW(other.BindInstance(s).AsTransient(), std::logic_error);
}

TEST_F(BindingTest, TryResolveIsNullOnlyWhenNothingIsBound) {
  EXPECT_EQ(c.TryResolve<Service>(), nullptr);
  c.Bind<Service>().AsSingle();
  // A second binding makes the type ambiguous. Null is reserved for a type with no binding, so
  // this has to throw even from TryResolve.
  c.Bind<Service>().AsSingle();
  EXPECT_THROW(c.TryResolve<Service>(), InjectionError);
}

TEST_F(BindingTest, NonLazyBindingsAreMadeWhenTheContainerStarts) {
  int made = 0;
  c.Bind<Service>()
      .FromMethod([&](Container&) {
        ++made;
        return std::make_shared<Service>();
      })
      .AsSingle()
      .NonLazy();
  // Declaring the binding runs nothing yet, not even with NonLazy; the factory waits for Start.
  EXPECT_EQ(made, 0);
  c.Start();
  EXPECT_EQ(made, 1);
  c.Resolve<Service>();
  // Resolve returns the instance made at the start, so the factory has still run only once.
  EXPECT_EQ(made, 1);
}

}  // namespace
