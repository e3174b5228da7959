/*
 * Checks how JSON content becomes live objects: prefabs and scenes are read from the test data
 * folder, built with typed component fields, and woken. Content names component types as text, so
 * the fixture registers the types declared here before a test loads anything. Most tests load a
 * prefab through Resources and look at the copy that Instantiate returns, with its references, its
 * independence from other copies and its Awake calls. Broken content must build nothing and leave
 * messages that name the file, the object and the field. The last tests cover scene loading,
 * copies of live objects, and component classes that are declared or registered wrongly.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Precondition.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ContentBuilder.h"
#include "engine/resources/ContentDocument.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Content gives these by the names listed in AddEnum below, not by number.
enum class FillMode { Simple, Radial };

// A plain record, not a component: in content it is a JSON object inside a list. A problem in it
// is reported with its place in that list, such as points[0].name.
struct Point {
  std::string name;
  Vector3 position;
  static void DeclareFields(Fields& f) { f.Add("name", &Point::name).Add("position", &Point::position); }
};

// Holds a reference to another object and counts its own Awake calls. The count is not declared as
// a field, so it is no part of the content.
struct Buddy : Component {
  Ref<GameObject> friend_;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  static void DeclareFields(Fields& f) { f.Add("friend", &Buddy::friend_); }
};

// Has a member for each kind of field the tests read: plain values, vectors, colours, an enum,
// references to objects and to a component, an asset, and lists of numbers and of records.
struct Everything : Component {
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector2 offset;
  Vector3 target;
  Color tint;
  Color fade;
  Quaternion turn;
  Rect area;
  FillMode mode = FillMode::Simple;
  Ref<GameObject> button;
  Ref<GameObject> self;
  Ref<Buddy> buddy;
  std::shared_ptr<TextAsset> text;
  std::vector<int> numbers;
  std::vector<Point> points;
  bool buttonSetAtAwake = false;

  // The order can be seen only from inside Awake: once Instantiate has returned, a reference set
  // too late would look the same as one set in time.
  void Awake() override { buttonSetAtAwake = static_cast<bool>(button); }

  // Ties each JSON key to its member. A member left out here cannot be set by content, which is
  // refused with "has no field of this name" when it tries.
  static void DeclareFields(Fields& f) {
    f.Add("flag", &Everything::flag).Add("count", &Everything::count).Add("speed", &Everything::speed);
    f.Add("label", &Everything::label).Add("offset", &Everything::offset).Add("target", &Everything::target);
    f.Add("tint", &Everything::tint).Add("fade", &Everything::fade).Add("turn", &Everything::turn);
    f.Add("area", &Everything::area).AddEnum("mode", &Everything::mode, {{"Simple", FillMode::Simple}, {"Radial", FillMode::Radial}});
    f.Add("button", &Everything::button).Add("self", &Everything::self).Add("buddy", &Everything::buddy);
    f.Add("text", &Everything::text).Add("numbers", &Everything::numbers).Add("points", &Everything::points);
  }
};

// Gives each test the registered types, the test data as resource root, and a harness with a log
// to search.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    RegisterResourceTypes();
    ComponentTypes::Register<Everything>("Everything");
    ComponentTypes::Register<Buddy>("Buddy");
    Resources::SetRoot(CURIO_SOURCE_DIR "/tests/engine/resources/data");
  }
  // The resource roots are static and outlive the fixture, so the usual ones are put back for the
  // tests that follow.
  ~ContentTest() override { Resources::UseDefaultRoots(); }

  // Returns null when the prefab does not load, which is what the tests of broken files look for.
  GameObject* Instantiate(const std::string& path) {
    auto prefab = Resources::Load<Prefab>(path);
    return prefab ? prefab->Instantiate() : nullptr;
  }

  // As a member it is built before the constructor body above registers types, and it is destroyed
  // after the destructor body has run.
  testing::Harness harness;
};

TEST_F(ContentTest, EveryKindOfFieldIsRead) {
  GameObject* panel = Instantiate("Prefabs/Everything");
  ASSERT_NE(panel, nullptr);
  auto* e = panel->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, 7);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  // The text is taken as it stands, with its leading @ sign.
  EXPECT_EQ(e->label, "@1009");
  EXPECT_EQ(e->offset, Vector2(1, 2));
  EXPECT_EQ(e->target, Vector3(3, 4, 5));
  // Colours and the rotation go through float arithmetic, so they are compared approximately.
  EXPECT_TRUE(Color::Approximately(e->tint, Color(1, 128 / 255.0f, 0, 1)));
  EXPECT_TRUE(Color::Approximately(e->fade, Color(0.5f, 0.25f, 0, 0.5f)));
  EXPECT_TRUE(Quaternion::Approximately(e->turn, Quaternion::Euler(90, 0, 0)));
  EXPECT_EQ(e->area, Rect(0, 0, 10, 20));
  EXPECT_EQ(e->mode, FillMode::Radial);
  ASSERT_TRUE(e->text);
  // The line break at the end of the file belongs to the text.
  EXPECT_EQ(e->text->text(), "hello from a text asset\n");
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(e->points.size(), 2u);
  EXPECT_EQ(e->points[1].name, "b");
  EXPECT_EQ(e->points[1].position, Vector3(0, 1, 0));

  // From here on the values belong to the object itself and its transform, not to a component.
  EXPECT_EQ(panel->layer(), 5);
  EXPECT_EQ(panel->tag(), "Panel");
  EXPECT_EQ(panel->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(ContentTest, ReferencesPointIntoTheCopyAndAreSetBeforeAwake) {
  GameObject* panel = Instantiate("Prefabs/Everything");
  ASSERT_NE(panel, nullptr);
  auto* e = panel->GetComponent<Everything>();
  Transform* next = panel->transform()->Find("Buttons/btn_next");
  ASSERT_NE(next, nullptr);
  // The expected object is looked up inside the copy, so a reference that still led to the
  // prefab's template would fail here.
  EXPECT_EQ(e->button.get(), next->gameObject());
  EXPECT_EQ(e->self.get(), panel);
  EXPECT_EQ(e->buddy.get(), next->gameObject()->GetComponent<Buddy>());
  EXPECT_TRUE(e->buttonSetAtAwake);
  // The switches of the object and its component are read from content too, and being off does not
  // keep references from reaching them.
  EXPECT_FALSE(next->gameObject()->activeSelf());
  EXPECT_FALSE(e->buddy->enabled());
}

TEST_F(ContentTest, TwoInstancesAreIndependentCopies) {
  GameObject* first = Instantiate("Prefabs/Everything");
  GameObject* second = Instantiate("Prefabs/Everything");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto* a = first->GetComponent<Everything>();
  auto* b = second->GetComponent<Everything>();
  // Changes a number and a list in the first copy; the second must still show the file's 7 and its
  // three numbers.
  a->count = 99;
  a->numbers.push_back(4);
  EXPECT_EQ(b->count, 7);
  EXPECT_EQ(b->numbers.size(), 3u);
  // Each copy's reference leads to the button below its own root.
  EXPECT_EQ(b->button.get(), second->transform()->Find("Buttons/btn_next")->gameObject());
  EXPECT_NE(a->button.get(), b->button.get());
}

TEST_F(ContentTest, TheTemplateNeverWakesButEachCopyDoes) {
  GameObject* copy = Instantiate("Prefabs/Everything");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->Find("Buttons/btn_next")->gameObject()->GetComponent<Buddy>()->awakeCount, 0)
      << "an inactive child does not wake";
  // Awake was put off, not lost: it runs when the object first becomes active.
  copy->transform()->Find("Buttons/btn_next")->gameObject()->SetActive(true);
  EXPECT_EQ(copy->transform()->Find("Buttons/btn_next")->gameObject()->GetComponent<Buddy>()->awakeCount, 1);
  EXPECT_EQ(harness.Find("Panel"), copy) << "only the copy is in the scene";
}

TEST_F(ContentTest, BrokenFilesBuildNothingAndNameFileObjectAndField) {
  // Pairs a broken prefab with the messages it must leave in the log.
  struct Case {
    const char* prefab;
    std::vector<const char*> messages;
  };
  const std::vector<Case> cases = {
      {"Prefabs/MissingChild", {"MissingChild.prefab.json: object '<root>': field 'button': no object at path 'Buttons/nowhere'"}},
      {"Prefabs/UnknownField", {"UnknownField.prefab.json: object 'Inner': field 'sped': Everything has no field of this name"}},
      {"Prefabs/UnknownType", {"UnknownType.prefab.json: object 'Inner': field 'components': unknown component type 'Nonesuch'"}},
      {"Prefabs/WrongValue",
       {"field 'count': expects int, not \"seven\"", "field 'mode': expects one of: Simple, Radial", "field 'text': missing asset 'Prefabs/absent'"}},
  };
  for (const Case& c : cases) {
    // Counted before each case, so that a partly built object left in the scene shows as a
    // difference.
    const std::size_t objectsBefore = SceneManager::GetActiveScene()->objectCount();
    EXPECT_EQ(Instantiate(c.prefab), nullptr) << c.prefab;
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), objectsBefore) << c.prefab;
    // The scene that holds templates must be empty as well: a failed build may not leave its
    // half-made template there.
    EXPECT_EQ(SceneManager::Instance().templateScene().objectCount(), 0u) << c.prefab;
    // The last case has three messages, so building goes on after the first bad field and reports
    // the others too.
    for (const char* message : c.messages) EXPECT_TRUE(harness.LogContains(message)) << c.prefab << ": " << message;
  }
}

TEST_F(ContentTest, BadBytesAreProblemsWithFileAndFieldNeverAnAbort) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"({"name": []})", "Bad.prefab.json: object '<root>': field 'name': must be text"},
      {R"({"active": "yes"})", "field 'active': must be true or false"},
      {R"({"layer": 4294967301})", "field 'layer': must be a whole number from 0 to 31"},
      {R"({"transform": {"type": 5}})", "field 'type': must be text"},
      {R"({"children": [{"name": {"a": 1}}]})", "field 'name': must be text"},
      {R"({"components": [{"type": "Everything", "count": 1099511627776}]})",
       "field 'count': expects int, not 1099511627776 (out of range)"},
      {R"({"components": [{"type": "Everything", "count": -2147483649}]})", "field 'count': expects int"},
      {R"({"components": [{"type": "Everything", "speed": 1e39}]})", "field 'speed': expects float, not 1e+39"},
      {R"({"components": [{"type": "Everything", "target": [1, 2, 1e300]}]})", "field 'target': expects Vector3"},
      {R"({"components": [{"type": "Everything", "numbers": [1, 18446744073709551615]}]})",
       "field 'numbers[1]': expects int"},
      {R"({"components": [{"type": "Everything", "points": [{"name": 3}]}]})", "field 'points[0].name': expects string"},
      {R"({"components": [{"type": "Everything", "speed": 1e999}]})", "Bad.prefab.json: not valid JSON"},
      {R"({"components": [{"type": "Everything", "label": "\ud800"}]})", "Bad.prefab.json: not valid JSON"},
      {"[1, 2]", "Bad.prefab.json: the file must hold one JSON object"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    GameObject* built = nullptr;
    // Text that cannot be parsed gives no document, and nothing is built from it. Parsing and
    // building add to the same list, so the check below need not know which of them found the
    // problem.
    if (auto document = ContentDocument::Parse(c.text, "Bad.prefab.json", problems)) {
      built = ContentBuilder::BuildPrefab(*document, nullptr, false, problems);
    }
    EXPECT_EQ(built, nullptr) << c.text;
    // All messages are joined, so the expected one may stand anywhere among them.
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << c.text << "\n" << all;
  }
  // The test makes no objects of its own, so anything left here would come from a failed build.
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
}

TEST_F(ContentTest, NestedPrefabsAreBuiltInPlaceAndReferencedByPath) {
  GameObject* outer = Instantiate("Prefabs/Nested");
  ASSERT_NE(outer, nullptr);
  Transform* inner = outer->transform()->Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->localPosition(), Vector3(0, 5, 0));
  ASSERT_NE(inner->gameObject()->GetComponent<Everything>(), nullptr);
  auto* pointer = outer->transform()->Find("Pointer")->gameObject()->GetComponent<Buddy>();
  // The reference starts outside the nested prefab and leads to an object inside it, so it can be
  // resolved only once the nested objects are built.
  EXPECT_EQ(pointer->friend_.get(), inner->Find("Buttons/btn_next")->gameObject());
}

TEST_F(ContentTest, ScenesLoadFromFilesSingleAndAdditive) {
  SceneManager::LoadScene("Menu");
  // LoadScene is followed by a step before the result is looked at, here and below.
  harness.Step();
  GameObject* logic = harness.Find("Logic");
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->GetComponent<Buddy>()->friend_.get(), harness.Find("UICanva/Canvas"));
  // One load wakes the component exactly once.
  EXPECT_EQ(logic->GetComponent<Buddy>()->awakeCount, 1);

  // Additive loading keeps the scene that is already there, so Logic must still be found.
  SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  harness.Step();
  EXPECT_NE(harness.Find("OverlayRoot"), nullptr);
  EXPECT_NE(harness.Find("Logic"), nullptr);

  // Loading without a mode replaces everything, the scene added before included, which leaves a
  // count of one.
  SceneManager::LoadScene("Overlay");
  harness.Step();
  EXPECT_EQ(harness.Find("Logic"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(ContentTest, ScenesOutsideTheBuildListAreRefused) {
  SceneManager::LoadScene("Hidden");
  harness.Step();
  // The refused scene must leave no object behind, and the log has to give the reason.
  EXPECT_EQ(harness.Find("NotInTheBuild"), nullptr);
  EXPECT_TRUE(harness.LogContains("scene 'Hidden' is not in the build"));
}

TEST_F(ContentTest, InstantiatingALiveObjectCopiesItsStateNow) {
  GameObject* original = Instantiate("Prefabs/Everything");
  ASSERT_NE(original, nullptr);
  // The file says 7, so a 42 in the copy can come only from the live object.
  original->GetComponent<Everything>()->count = 42;
  GameObject* copy = Object::Instantiate(*original);
  EXPECT_EQ(copy->GetComponent<Everything>()->count, 42);
  // A reference inside the original is turned to the matching object inside the copy.
  EXPECT_EQ(copy->GetComponent<Everything>()->button.get(), copy->transform()->Find("Buttons/btn_next")->gameObject());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
}

// Components whose fields content could not set: content writes a component's switch and type
// under these names.
class Switched : public Component {
 public:
  // Declared as "enabled", the name under which content already writes a component's switch, so
  // the key would have two meanings.
  bool on = false;
  static void DeclareFields(Fields& f) { f.Add("enabled", &Switched::on); }
};
class Typed : public Component {
 public:
  // Declared as "type", the key that says which component class to build.
  std::string kind;
  static void DeclareFields(Fields& f) { f.Add("type", &Typed::kind); }
};
// A component class that no one registers.
class Unregistered : public Component {};

TEST_F(ContentTest, ComponentClassesThatCodeGotWrongAreFailedChecks) {
  {
    // Within this block a failed check writes to the log and the program goes on, so the result
    // after the failure can be looked at.
    const Precondition::ModeScope lenient(false);
    ComponentTypes::Register<Switched>("Switched");
    EXPECT_TRUE(harness.LogContains("component type 'Switched' declares a field named 'enabled'"));
    GameObject* original = GameObject::Create("holder");
    // A component can be added in code without being registered, but copying it needs the
    // registration.
    original->AddComponent<Unregistered>();
    GameObject* copy = Object::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr) << "the copy goes without it";
    EXPECT_TRUE(harness.LogContains("cannot copy 'holder'"));
  }
  // In this style the child process of a death test starts the program anew and runs this test
  // from its beginning, so the lenient block above runs in the child too and makes its holder.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The lenient scope has ended, so the same kinds of mistake now end the process.
  EXPECT_DEATH(ComponentTypes::Register<Typed>("Typed"), "component type 'Typed' declares a field named 'type'");
  EXPECT_DEATH(Object::Instantiate(*GameObject::Find("holder")), "cannot copy 'holder'");
}

}  // namespace
}  // namespace engine
