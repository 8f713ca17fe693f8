// field_traits_test.cpp: the field readers' answers at the edges templates reach them
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"
#include "engine/core/type_registry.h"

namespace mv {
namespace {

// Loads JSON values into a component's registered fields and checks the stored value or the error
// text. A reader can fail at once through its error argument, or later, when the resolver runs the
// work it deferred; the table test takes the message from whichever applies. FakeResolver stands
// in for the template loader and must have Finish called before references are read. The last part
// copies the loaded fields through a CloneMap.
enum class Mode { Off, On, Auto };

class Gauge : public Component {
 public:
  std::vector<int> steps;
  Vec2 offset;
  Mode mode = Mode::Off;
  Ref<Gauge> peer;
  std::vector<Ref<Gauge>> peers;
};
MV_COMPONENT(Gauge, Component) {
  MV_FIELD(steps);
  MV_FIELD(offset);
  MV_FIELD(mode);
  MV_FIELD(peer);
  MV_FIELD(peers);
}

// A component that is not a Gauge, so a reference to its object finds the wrong type.
class Other : public Component {};

// Resolves "@<name>" among a few loose objects, deferred work run on Finish.
class FakeResolver : public RefResolver {
 public:
  std::vector<GameObject*> objects;
  std::vector<std::function<void()>> deferred;
  // Keeps only the latest message; empty means no deferred work failed.
  std::string failure;

  GameObject* ResolveObject(const std::string& text, std::string& error) override {
    for (GameObject* o : objects)
      if ("@" + o->name == text) return o;
    error = text + " finds nothing";
    return nullptr;
  }
  Component* ResolveComponent(const std::string& text, std::string& error,
                              const std::function<Component*(GameObject*)>& pick) override {
    GameObject* o = ResolveObject(text, error);
    if (!o) return nullptr;
    Component* c = pick(o);
    // When pick finds no match, the object's first component is handed back, which lets the reader
    // report a wrong type instead of a missing object. The object must therefore have at least one
    // component.
    return c ? c : o->components().front().get();
  }
  void Defer(std::function<void()> fixup) override { deferred.push_back(std::move(fixup)); }
  void Fail(const std::string& message) override { failure = message; }
  // Fixups must not call Defer, since adding to the list during this loop would invalidate it.
  void Finish() {
    for (auto& f : deferred) f();
  }
};

TEST(FieldTraitsTest, ReadersAcceptTheirFormsAndNameWhatIsWrong) {
  struct Case {
    const char* field;
    const char* json;
    const char* error;  // null: loads and resolves
  };
  // The numbers sit at the edges of int: 2147483647 loads and 2147483648 does not. Cut to 32 bits,
  // 18446744073709551615 would pass as -1 and 4294967297 as 1, a valid Mode, so the range must be
  // checked before narrowing.
  const Case cases[] = {
      {"steps", "[1, 2.5, 3]", nullptr},
      {"steps", R"([1, "two"])", "item 1: expected an integer"},
      {"steps", "3", "expected a list"},
      {"steps", "[2147483647, -2147483648]", nullptr},
      {"steps", "[5.11111e+41]", "item 0: the integer is out of range"},
      {"steps", "[2147483648]", "item 0: the integer is out of range"},
      {"steps", "[18446744073709551615]", "item 0: the integer is out of range"},
      {"offset", "[1]", "expected [x, y]"},
      {"mode", "2", nullptr},
      {"mode", "1.5", "enumeration value"},
      {"mode", "4294967297", "enumeration value"},
      {"peer", R"("Twin")", "expected a reference"},
      {"peer", R"("@Twin")", nullptr},
      {"peer", R"("@Stranger")", "@Stranger is not of the field's component type"},
      {"peer", R"("@Nobody")", "@Nobody finds nothing"},
      {"peer", "null", nullptr},
      {"peers", R"(["@Twin", null])", nullptr},
      {"peers", R"(["@Twin", "@Stranger"])", "@Stranger is not of the field's component type"},
      {"peers", R"(["@Twin", 3])", "item 1: expected a reference"},
  };
  GameObject twin("Twin"), stranger("Stranger");
  Gauge* twinGauge = twin.AddComponent<Gauge>();
  stranger.AddComponent<Other>();
  const TypeInfo* type = FindType("Gauge");
  ASSERT_NE(type, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.json);
    // A fresh target and resolver keep one case's failure out of the next.
    Gauge g;
    FakeResolver resolver;
    resolver.objects = {&twin, &stranger};
    std::string error;
    bool loaded = type->FindField(c.field)->load(g, nlohmann::json::parse(c.json), resolver, error);
    resolver.Finish();
    // A failed load explains itself in error; after a successful one only the deferred work can
    // have failed.
    std::string reported = loaded ? resolver.failure : error;
    if (!c.error) {
      EXPECT_TRUE(reported.empty()) << reported;
    } else {
      EXPECT_NE(reported.find(c.error), std::string::npos) << reported;
    }
  }
  Gauge g;
  FakeResolver resolver;
  resolver.objects = {&twin};
  std::string error;
  type->FindField("steps")->load(g, nlohmann::json::parse("[1, 2.5, 3]"), resolver, error);
  type->FindField("mode")->load(g, nlohmann::json::parse("2"), resolver, error);
  type->FindField("peer")->load(g, nlohmann::json::parse(R"("@Twin")"), resolver, error);
  type->FindField("peers")->load(g, nlohmann::json::parse(R"(["@Twin", "@Twin"])"), resolver, error);
  resolver.Finish();
  // The fraction is dropped, so 2.5 is stored as 2.
  EXPECT_EQ(g.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g.mode, Mode::Auto);
  EXPECT_EQ(g.peer.get(), twinGauge);
  ASSERT_EQ(g.peers.size(), 2u);
  EXPECT_EQ(g.peers[1].get(), twinGauge);

  // Clone copies every field, references to what the copied tree maps moved to its copies.
  GameObject copyOfTwin("Twin");
  Gauge* copiedGauge = copyOfTwin.AddComponent<Gauge>();
  CloneMap map;
  // Stands for a clone in which twin's Gauge was copied: references to twinGauge must come out as
  // copiedGauge, while plain values are copied as they are.
  map.map[twinGauge] = copiedGauge;
  Gauge h;
  for (const FieldInfo& f : type->fields) f.copy(g, h, map);
  EXPECT_EQ(h.steps, g.steps);
  EXPECT_EQ(h.mode, Mode::Auto);
  EXPECT_EQ(h.peer.get(), copiedGauge);
  ASSERT_EQ(h.peers.size(), 2u);
  EXPECT_EQ(h.peers[0].get(), copiedGauge);
}

}  // namespace
}  // namespace mv
