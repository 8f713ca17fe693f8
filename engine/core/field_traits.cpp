// field_traits.cpp: reading each field type from its JSON form in a template, and the codecs
// of references, lists and enumerations every registered type shares
#include "engine/core/field_traits.h"

#include <cstdint>
#include <limits>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"

namespace mv {
namespace {

// Turns template JSON into field values and copies those values for clones. Plain types go through
// their FieldTraits, while references, enumerations and lists get codecs built from lambdas and
// kept by type. A load checks the JSON's form and either writes the field or returns false with a
// message. References cannot be resolved while the tree is still being built, so their loads queue
// a step on the RefResolver, and problems found there are reported through Fail. Those steps hold
// raw pointers to fields, so the storage must stay in place until they have run.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of a reference, "@..."; false with `err` set for anything else.
bool ReadRefText(const nlohmann::json& j, std::string& text, std::string& err) {
  if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0) {
    err = "expected a reference \"@path\" or \"@path:Component\"";
    return false;
  }
  text = j.get<std::string>();
  return true;
}

}  // namespace

// A JSON number as an int, when it is one (a whole number in int's range); a fraction is cut.
static bool ToInt(const nlohmann::json& j, int& v) {
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // Unsigned values are read as such first: 18446744073709551615 taken as a signed 64-bit number
  // would become -1 and pass the range test.
  double d = j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
             : j.is_number_integer() ? static_cast<double>(j.get<std::int64_t>())
                                     : j.get<double>();
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
  // well.
  if (!(d >= kMin && d <= kMax)) return false;
  // The range test comes first because casting an out-of-range double to int is undefined. 2.9
  // gives 2 and -2.9 gives -2.
  v = j.is_number_float() ? static_cast<int>(d) : static_cast<int>(j.get<std::int64_t>());
  return true;
}

bool FieldTraits<int>::Load(int& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  // v is written only on success, so a refused number leaves the field's earlier value.
  if (j.is_number() && ToInt(j, v)) return true;
  err = j.is_number() ? "the integer is out of range" : "expected an integer";
  return false;
}

bool FieldTraits<float>::Load(float& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (!j.is_number()) { err = "expected a number"; return false; }
  v = j.get<float>();
  return true;
}

bool FieldTraits<bool>::Load(bool& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (!j.is_boolean()) { err = "expected true or false"; return false; }
  v = j.get<bool>();
  return true;
}

bool FieldTraits<std::string>::Load(std::string& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (!j.is_string()) { err = "expected a string"; return false; }
  v = j.get<std::string>();
  return true;
}

bool FieldTraits<Vec2>::Load(Vec2& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    err = "expected [x, y]";
    return false;
  }
  v = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool FieldTraits<Vec3>::Load(Vec3& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  // Two numbers are accepted as well as three; [4, 5] loads as (4, 5, 0).
  if (!j.is_array() || j.size() < 2 || j.size() > 3) { err = "expected [x, y, z]"; return false; }
  for (const auto& e : j)
    if (!e.is_number()) { err = "expected [x, y, z]"; return false; }
  v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  return true;
}

bool FieldTraits<Color>::Load(Color& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (ReadColor(j, v)) return true;
  err = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  return false;
}

// Reads text of 7 or 9 characters, or an array of 3 or 4 numbers. `out` is assigned only once
// everything has parsed, so a failure leaves it unchanged. Array values are taken as they are,
// without scaling or clamping.
bool ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 1 and keeps that value when the text has no fourth pair.
    float v[4] = {1, 1, 1, 1};
    // i steps over the '#' and then by pairs of digits, k over the channels. "#FF8000" gives
    // 255/255 = 1, 128/255 = about 0.5, 0, and alpha 1.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      v[k] = (hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& e : j)
      if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

bool FieldTraits<CallList>::Load(CallList& out, const nlohmann::json& j, RefResolver& r, std::string& err) {
  if (!j.is_array()) {
    err = "expected a list of calls [{\"target\": \"@path\", \"method\": \"Name\"}]";
    return false;
  }
  out.clear();
  // Sized once before the loop, because the deferred steps keep pointers to the elements and a
  // growing vector would move them.
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
      err = "call " + std::to_string(i) + ": needs a \"method\"";
      return false;
    }
    // A call without "target" uses a bare "@", which goes through the resolver like a written
    // path.
    std::string target = e.value("target", std::string("@"));
    std::string method = e["method"].get<std::string>();
    PersistentCall* call = &out[i];
    call->method = method;
    if (e.contains("arg")) {
      const auto& a = e["arg"];
      CallArg& arg = call->arg;
      if (a.is_boolean()) { arg.kind = CallArg::Kind::Bool; arg.b = a.get<bool>(); }
      else if (a.is_number_integer()) { arg.kind = CallArg::Kind::Int; arg.i = a.get<int>(); arg.f = static_cast<float>(arg.i); }
      else if (a.is_number()) { arg.kind = CallArg::Kind::Float; arg.f = a.get<float>(); }
      else if (a.is_string() && a.get<std::string>().rfind('@', 0) == 0) {
        arg.kind = CallArg::Kind::Object;
        std::string text = a.get<std::string>();
        // The path is copied into the step, since the JSON may be gone when it runs; r is held by
        // reference and must outlive it. A failed lookup is reported and leaves a null object.
        r.Defer([call, text, &r] {
          std::string error;
          GameObject* o = r.ResolveObject(text, error);
          if (!o) r.Fail(error);
          call->arg.object = o;
        });
      } else if (a.is_string()) { arg.kind = CallArg::Kind::String; arg.s = a.get<std::string>(); }
      else { err = "call " + std::to_string(i) + ": unsupported \"arg\""; return false; }
    }
    // The target waits for the finished tree too. The picker passed to ResolveComponent chooses
    // the object's first component whose type has the method, so a path need not name a component.
    r.Defer([call, target, method, &r] {
      std::string error;
      Component* c = r.ResolveComponent(target, error, [&method](GameObject* o) -> Component* {
        for (const auto& comp : o->components())
          if (comp->Type().FindMethod(method)) return comp.get();
        return nullptr;
      });
      // An empty error means the lookup itself had no complaint but came back without a component,
      // so the message is made here.
      if (!c) { r.Fail(error.empty() ? target + " has no operation " + method : error); return; }
      // Tests whatever component came back, so that call->target is set only to one that has the
      // method.
      if (!c->Type().FindMethod(method)) {
        r.Fail(c->Type().name + " has no operation " + method);
        return;
      }
      call->target = c;
    });
  }
  return true;
}

// Copies the whole list, then redirects targets and object arguments that lie inside the cloned
// tree. A call aimed at a component of the source tree now reaches its copy, while one aimed
// outside keeps its target. The casts hold because the map pairs components with components and
// objects with objects.
void FieldTraits<CallList>::Copy(const CallList& s, CallList& d, const CloneMap& m) {
  d = s;
  for (auto& call : d) {
    if (Object* t = m.Find(call.target.get())) call.target = static_cast<Component*>(t);
    if (Object* o = m.Find(call.arg.object.get())) call.arg.object = static_cast<GameObject*>(o);
  }
}

// Sets and reads handles of any type; callers have checked the target's type.
struct RefSlot {
  // A handle stores what the object's Alive() returns, not the object's address; a null object
  // clears it.
  static void Point(RefBase& ref, const Object* o) { ref.alive_ = o ? o->Alive() : nullptr; }
  static void Copy(const RefBase& src, RefBase& dst, const CloneMap& m) {
    const Object* target = src.target();
    // A target inside the cloned tree is swapped for its copy. Otherwise the source's handle state
    // is carried over unchanged.
    if (const Object* mapped = m.Find(target)) Point(dst, mapped);
    else dst.alive_ = src.alive_;
  }
};

namespace {

// A cast from void* adjusts nothing, so `field` must be the address of the RefBase itself.
RefBase& AsRef(void* field) { return *static_cast<RefBase*>(field); }

// Codecs built at registration, one a type, kept for the program's life.
using Codecs = std::unordered_map<std::type_index, std::unique_ptr<FieldCodec>>;
// Runs `make` on the first request for a type and returns the same codec afterwards. Holding it by
// unique_ptr keeps its address fixed when the map rehashes, which matters because list codecs keep
// references to their item codecs.
const FieldCodec& Kept(Codecs& kept, std::type_index type, const std::function<FieldCodec()>& make) {
  auto& slot = kept[type];
  if (!slot) slot = std::make_unique<FieldCodec>(make());
  return *slot;
}

// Reads "@..." into a reference field, resolved once the tree exists; null clears it at once.
// `resolve` finds the target, or fails on `r` and answers null.
bool LoadRef(void* field, const nlohmann::json& j, RefResolver& r, std::string& err,
             std::function<const Object*(const std::string& text)> resolve) {
  if (j.is_null()) { RefSlot::Point(AsRef(field), nullptr); return true; }
  std::string text;
  if (!ReadRefText(j, text, err)) return false;
  // If `resolve` answers null, the field keeps the value it had before the load.
  r.Defer([field, text, resolve = std::move(resolve)] {
    if (const Object* target = resolve(text)) RefSlot::Point(AsRef(field), target);
  });
  return true;
}

// Serves object and component references alike, since both are handled through RefBase.
void CopyRef(const void* s, void* d, const CloneMap& m) { RefSlot::Copy(*static_cast<const RefBase*>(s), AsRef(d), m); }

// "@path" for a reference to an object.
FieldCodec ObjectRefCodec() {
  FieldCodec c;
  // Marks a single reference, which ListCodec looks at to tell a list of references from other
  // lists.
  c.refs = RefKind::One;
  c.load = [](void* field, const nlohmann::json& j, RefResolver& r, std::string& err) {
    return LoadRef(field, j, r, err, [&r](const std::string& text) -> const Object* {
      std::string error;
      GameObject* o = r.ResolveObject(text, error);
      if (!o) r.Fail(error);
      return o;
    });
  };
  c.copy = CopyRef;
  // Any object fits this field, so binding cannot fail.
  c.bind = [](void* field, GameObject& o) { RefSlot::Point(AsRef(field), &o); return true; };
  return c;
}

}  // namespace

const FieldCodec& CodecFor(FieldTag<int>) { return TraitsCodec<int>(); }
const FieldCodec& CodecFor(FieldTag<float>) { return TraitsCodec<float>(); }
const FieldCodec& CodecFor(FieldTag<bool>) { return TraitsCodec<bool>(); }
const FieldCodec& CodecFor(FieldTag<std::string>) { return TraitsCodec<std::string>(); }
const FieldCodec& CodecFor(FieldTag<Vec2>) { return TraitsCodec<Vec2>(); }
const FieldCodec& CodecFor(FieldTag<Vec3>) { return TraitsCodec<Vec3>(); }
const FieldCodec& CodecFor(FieldTag<Color>) { return TraitsCodec<Color>(); }
const FieldCodec& CodecFor(FieldTag<CallList>) { return TraitsCodec<CallList>(); }
const FieldCodec& CodecFor(FieldTag<Ref<GameObject>>) {
  // References have no FieldTraits, so this codec is built by hand, once, on the first call.
  static const FieldCodec codec = ObjectRefCodec();
  return codec;
}

const FieldCodec& EnumCodec(std::type_index type, SetEnumFn set, CopyFn copy) {
  static Codecs kept;
  // set and copy are captured by value, so the kept codec does not depend on the caller's
  // variables.
  return Kept(kept, type, [set, copy] {
    FieldCodec c;
    c.load = [set](void* field, const nlohmann::json& j, RefResolver&, std::string& err) {
      int v = 0;
      // Stricter than an int field: a number written with a fraction, even 2.0, is refused instead
      // of cut.
      if (!j.is_number_integer() || !ToInt(j, v)) { err = "expected an integer (enumeration value)"; return false; }
      set(field, v);
      return true;
    };
    c.copy = [copy](const void* s, void* d, const CloneMap&) { copy(s, d); };
    return c;
  });
}

// "@path" or "@path:Component" for a reference to a component of the field's type, resolved
// once the tree exists: a path without a component picks the object's first of that type.
const FieldCodec& ComponentRefCodec(std::type_index type, IsAFn isA) {
  static Codecs kept;
  return Kept(kept, type, [isA] {
    FieldCodec c;
    c.refs = RefKind::One;
    c.load = [isA](void* field, const nlohmann::json& j, RefResolver& r, std::string& err) {
      return LoadRef(field, j, r, err, [&r, isA](const std::string& text) -> const Object* {
        std::string error;
        Component* found = r.ResolveComponent(text, error, [isA](GameObject* o) { return o->FindComponent(isA); });
        if (!found) { r.Fail(error); return nullptr; }
        // A path can name a component outright, so the type is checked here even though the picker
        // already filters by isA.
        if (!isA(*found)) { r.Fail(text + " is not of the field's component type"); return nullptr; }
        return found;
      });
    };
    c.copy = CopyRef;
    // Finds the object's first component of the field's type. Without one the reference is cleared
    // and the result is false.
    c.bind = [isA](void* field, GameObject& o) {
      Component* found = o.FindComponent(isA);
      RefSlot::Point(AsRef(field), found);
      return found != nullptr;
    };
    return c;
  });
}

// Builds a list codec on top of its item's codec, which is captured by reference and so must live
// as long as this one.
const FieldCodec& ListCodec(std::type_index type, const FieldCodec& item, ListOps ops) {
  static Codecs kept;
  return Kept(kept, type, [&item, ops] {
    FieldCodec c;
    // Only a list of single references counts as a reference list; a list of such lists is marked
    // None.
    c.refs = item.refs == RefKind::One ? RefKind::List : RefKind::None;
    c.load = [&item, ops](void* list, const nlohmann::json& j, RefResolver& r, std::string& err) {
      if (!j.is_array()) { err = "expected a list"; return false; }
      // All items exist before the first is loaded: a reference item defers a step holding its
      // address, and a later resize could move it.
      ops.resize(list, j.size());
      for (size_t i = 0; i < j.size(); ++i)
        if (!item.load(ops.at(list, i), j[i], r, err)) {
          // Prefixes build up through nested lists, as in "item 1: item 0: expected a number".
          // Items loaded before the failing one stay in the list.
          err = "item " + std::to_string(i) + ": " + err;
          return false;
        }
      return true;
    };
    c.copy = [&item, ops](const void* s, void* d, const CloneMap& m) {
      // The list operations take a non-const pointer for reading as well; the source is not
      // changed here.
      void* src = const_cast<void*>(s);
      size_t n = ops.size(src);
      // The copy is sized first, then filled item by item, so that reference items are redirected
      // through the map.
      ops.resize(d, n);
      for (size_t i = 0; i < n; ++i) item.copy(ops.at(src, i), ops.at(d, i), m);
    };
    return c;
  });
}

}  // namespace mv
