// layout_group.cpp: placing the children of vertical, horizontal and grid groups
#include "engine/ui/layout_group.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits.h"
#include "engine/ui/graphic.h"

namespace mv {

// Reads paddings, registers the groups' fields and places children. DoLayout compares size, pivot
// and children version with the last run and calls Place only on a difference or when dirty. Place
// works from a top-left origin with y down, and SetChildRect turns the result into anchors and a
// pivot position. PreferredSizeOf ties nesting together: a group asks its children, and a child
// that is itself a group answers with its ContentSize.
template <>
struct FieldTraits<RectOffset> : PlainFieldTraits<RectOffset> {
  static bool Load(RectOffset& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
const FieldCodec& CodecFor(FieldTag<RectOffset>) { return TraitsCodec<RectOffset>(); }

bool FieldTraits<RectOffset>::Load(RectOffset& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  if (j.is_number()) {
    float p = j.get<float>();
    v = {p, p, p, p};
    return true;
  }
  if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); })) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
  }
  if (j.is_object()) {
    // Keys left out keep the value v already holds, so {"left": 8} changes one side. Keys read
    // before a bad one have already been stored when this returns false.
    for (auto it = j.begin(); it != j.end(); ++it) {
      float* slot = it.key() == "left" ? &v.left : it.key() == "right" ? &v.right
                    : it.key() == "top" ? &v.top : it.key() == "bottom" ? &v.bottom : nullptr;
      if (!slot || !it->is_number()) {
        err = "padding: unknown key or not a number: " + it.key();
        return false;
      }
      *slot = it->get<float>();
    }
    return true;
  }
  err = "expected padding [left, right, top, bottom], a number or {\"left\": ..}";
  return false;
}

MV_COMPONENT(LayoutGroup, Component) {
  MV_FIELD(padding);
  MV_FIELD(childAlignment);
}

namespace {
// HorizontalOrVerticalLayoutGroup has no registration of its own here, so its fields are added to
// each concrete group through this template.
template <class T>
void ReflectStack(TypeBuilder<T>& r) {
  r.Field("spacing", &T::spacing)
      .Field("childControlWidth", &T::childControlWidth)
      .Field("childControlHeight", &T::childControlHeight)
      .Field("childForceExpandWidth", &T::childForceExpandWidth)
      .Field("childForceExpandHeight", &T::childForceExpandHeight);
}
}  // namespace

MV_COMPONENT(VerticalLayoutGroup, LayoutGroup) { ReflectStack(r); }
MV_COMPONENT(HorizontalLayoutGroup, LayoutGroup) { ReflectStack(r); }

MV_COMPONENT(GridLayoutGroup, LayoutGroup) {
  MV_FIELD(cellSize);
  MV_FIELD(spacing);
  MV_FIELD(constraint);
  MV_FIELD(constraintCount);
  MV_FIELD(startCorner);
}

Vec2 PreferredSizeOf(const GameObject* o) {
  Vec2 own = o->rectSize();
  // -1 marks an axis on which nothing has a preference, which keeps a real preferred size of 0
  // distinct from none. With several enabled components the largest wins on each axis separately.
  Vec2 best{-1, -1};
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    Vec2 p{-1, -1};
    if (auto* group = dynamic_cast<const LayoutGroup*>(c.get())) p = group->ContentSize();
    else if (c->HasRole(Component::kGraphic)) p = static_cast<const Graphic*>(c.get())->PreferredSize();
    best = {std::max(best.x, p.x), std::max(best.y, p.y)};
  }
  return {best.x >= 0 ? best.x : own.x, best.y >= 0 ? best.y : own.y};
}

// --- LayoutGroup ---

void LayoutGroup::DoLayout() {
  GameObject* o = gameObject();
  Vec2 size = o->rectSize();
  // Placing resizes children, which would bump the version again, so without this test and the
  // values stored below the group would lay out every frame.
  if (!dirty_ && size == lastSize_ && o->pivot() == lastPivot_ && o->childrenVersion() == lastChildren_) return;
  Place();
  ++runs_;
  dirty_ = false;
  // Our own placing bumps the children's version: what we set is what we have seen.
  lastSize_ = o->rectSize();
  lastPivot_ = o->pivot();
  lastChildren_ = o->childrenVersion();
}

std::vector<GameObject*> LayoutGroup::ShownChildren() const {
  std::vector<GameObject*> out;
  for (GameObject* ch : gameObject()->children())
    if (ch->activeSelf() && !ch->IsDestroyed()) out.push_back(ch);
  return out;
}

void LayoutGroup::SetChildRect(GameObject* child, Vec2 topLeft, Vec2 size) const {
  // With both anchors on the parent's top-left corner the size delta is the size itself and the
  // position is that of the child's pivot, y up. For topLeft (10, 20), size 100 x 40 and a centred
  // pivot it becomes (60, -40).
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  Vec2 p = child->pivot();
  child->SetAnchoredPosition({topLeft.x + p.x * size.x, -(topLeft.y + (1 - p.y) * size.y)});
}

Vec2 LayoutGroup::AlignmentFraction() const {
  // The value counts row by row in a 3 x 3 table: 5 gives column 2 and row 1, so (1, 0.5), right
  // and middle. The clamp keeps bad data inside the table.
  int a = std::clamp(childAlignment, 0, 8);
  return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

// --- HorizontalOrVerticalLayoutGroup ---

Vec2 HorizontalOrVerticalLayoutGroup::ChildSize(const GameObject* child) const {
  Vec2 own = child->rectSize();
  if (!childControlWidth && !childControlHeight) return own;
  Vec2 pref = PreferredSizeOf(child);
  return {childControlWidth ? pref.x : own.x, childControlHeight ? pref.y : own.y};
}

// Adds sizes along the stacking axis and takes the largest across it. With no shown children only
// the padding remains.
Vec2 HorizontalOrVerticalLayoutGroup::ContentSize() const {
  float main = 0, cross = 0;
  int n = 0;
  for (GameObject* ch : ShownChildren()) {
    Vec2 s = ChildSize(ch);
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
    ++n;
  }
  if (n > 1) main += spacing * (n - 1);
  return vertical_ ? Vec2{cross + padding.Horizontal(), main + padding.Vertical()}
                   : Vec2{main + padding.Horizontal(), cross + padding.Vertical()};
}

void HorizontalOrVerticalLayoutGroup::Place() {
  std::vector<GameObject*> kids = ShownChildren();
  // Besides saving work, this keeps kids.size() - 1 and the division by kids.size() below valid.
  if (kids.empty()) return;
  Vec2 inner = gameObject()->rectSize() - Vec2{padding.Horizontal(), padding.Vertical()};
  Vec2 align = AlignmentFraction();
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  float innerMain = vertical_ ? inner.y : inner.x, innerCross = vertical_ ? inner.x : inner.y;
  float alignMain = vertical_ ? align.y : align.x, alignCross = vertical_ ? align.x : align.y;
  auto mainOf = [&](Vec2 v) { return vertical_ ? v.y : v.x; };
  auto crossOf = [&](Vec2 v) { return vertical_ ? v.x : v.y; };
  auto make = [&](float m, float c) { return vertical_ ? Vec2{c, m} : Vec2{m, c}; };

  // Cross sizes first: a wrapped label's height depends on the width it is given.
  std::vector<float> cross(kids.size()), main(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 own = kids[i]->rectSize();
    float c = crossOf(own);
    // Force-expand across the stack only counts when that axis is controlled; otherwise the child
    // keeps its own size.
    if (controlCross) c = expandCross ? innerCross : crossOf(PreferredSizeOf(kids[i]));
    cross[i] = c;
    // Must be applied before the next loop, where PreferredSizeOf reads the rect. The comparison
    // spares the child a resize that changes nothing.
    if (c != crossOf(own)) kids[i]->SetSize(make(mainOf(own), c));
  }
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (size_t i = 0; i < kids.size(); ++i) {
    main[i] = controlMain ? mainOf(PreferredSizeOf(kids[i])) : mainOf(kids[i]->rectSize());
    total += main[i];
  }
  // Spare room is shared equally. With 300 inside, two children of 100 and spacing 10, total is
  // 210 and each slot gains 45. An overfull group gains nothing; children are not shrunk.
  float extra = expandMain ? std::max(0.0f, innerMain - total) / static_cast<float>(kids.size()) : 0;
  float pos = (vertical_ ? padding.top : padding.left);
  // Alignment moves the whole block only when no slot grew. If the children overflow, the
  // difference is negative and a centred block sticks out equally at both ends.
  if (extra == 0) pos += (innerMain - total) * alignMain;
  for (size_t i = 0; i < kids.size(); ++i) {
    float slot = main[i] + extra;
    // A controlled child fills its slot; any other keeps its size and is aligned inside the slot,
    // so the 100 in a slot of 145 is shifted by 22.5 when centred.
    float m = controlMain ? slot : main[i];
    float along = pos + (slot - m) * alignMain;
    float across = (vertical_ ? padding.left : padding.top) + (innerCross - cross[i]) * alignCross;
    SetChildRect(kids[i], make(along, across), make(m, cross[i]));
    pos += slot + spacing;
  }
}

// --- GridLayoutGroup ---

int GridLayoutGroup::Columns(int count) const {
  if (constraint == FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up so the children fit the given rows: 7 children in 3 rows need (7 + 2) / 3 = 3
    // columns.
    return std::max(1, (count + rows - 1) / rows);
  }
  float inner = gameObject()->rectSize().x - padding.Horizontal();
  // n cells have only n - 1 gaps, so one gap is added to the width before dividing: 320 inside
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from
  // losing a column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::ContentSize() const {
  int n = static_cast<int>(ShownChildren().size());
  // Capped at the child count so unused columns take no width; the floor of 1 keeps the division
  // below valid for an empty grid.
  int cols = std::min(Columns(n), std::max(n, 1));
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  auto span = [](int k, float cell, float gap) { return k <= 0 ? 0.0f : k * cell + (k - 1) * gap; };
  return {span(n == 0 ? 0 : cols, cellSize.x, spacing.x) + padding.Horizontal(),
          span(rows, cellSize.y, spacing.y) + padding.Vertical()};
}

void GridLayoutGroup::Place() {
  std::vector<GameObject*> kids = ShownChildren();
  if (kids.empty()) return;
  int n = static_cast<int>(kids.size());
  int cols = std::min(Columns(n), n);
  int rows = (n + cols - 1) / cols;
  // The block is aligned as a whole, so a last row that is not full starts at the block's left
  // edge instead of being centred on its own.
  Vec2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vec2 inner = gameObject()->rectSize() - Vec2{padding.Horizontal(), padding.Vertical()};
  Vec2 align = AlignmentFraction();
  Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1.
    Vec2 at{start.x + (i % cols) * (cellSize.x + spacing.x), start.y + (i / cols) * (cellSize.y + spacing.y)};
    SetChildRect(kids[i], at, cellSize);
  }
}

}  // namespace mv
