/*
 * Chooses the pen, brush and point shape of an object by asking the fact tables in a fixed order,
 * from what belongs to the single name down to the general setting, and draws the point marks. A
 * missing setting gives an empty result, not a built-in default. The lookups change no facts; the
 * one thing kept between calls is an index of the angle marks, which follows the stamp of its
 * table.
 */
#include "kernel/pens.h"

#include <cstdint>
#include <unordered_map>

#include "platform/draw.h"

bool basisobj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::punktauf, 1) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) ||
         def.is(at::kreis, 0);
}

namespace {
constexpr auto any_fact = [](const auto&) { return true; };

// The first angle mark of each key, kept beside the table and made again
// after every change of it.
const fact::angle* angle_mark(const std::string& key) {
  static std::uint64_t seen = 0;
  static const FactTable<fact::angle>* seen_table = nullptr;
  static std::unordered_map<std::string, std::size_t> first;
  const FactTable<fact::angle>& marks = facts().picture.angle;
  // The index holds for one table at one stamp. The address is compared too, since a different
  // table could carry the same stamp.
  if (seen_table != &marks || seen != marks.stamp()) {
    first.clear();
    // An emplace leaves a key that is already there alone, so the first of several equal keys
    // wins: marks keyed a, b, a give a at 0 and b at 1.
    for (std::size_t i = 0; i < marks.size(); ++i) first.emplace(marks[i].key, i);
    seen_table = &marks;
    seen = marks.stamp();
  }
  auto it = first.find(key);
  return it == first.end() ? nullptr : &marks[it->second];
}
}  // namespace

bool is_selected(const std::string& name) { return facts().session.selected.find_named(name, any_fact) != nullptr; }

std::optional<int> basobj_colour() {
  const auto* p = facts().config.pen_basobj.get();
  if (!p) return std::nullopt;
  return p->pen.colour;
}

std::optional<int> conobj_colour() {
  const auto* p = facts().config.pen_conobj.get();
  if (!p) return std::nullopt;
  return p->pen.colour;
}

std::optional<Pen> findpen(const std::string& name, const Term& def) {
  const Facts& f = facts();
  // Tested before the tables, so that a selected object shows the highlight even when it has a pen
  // of its own.
  if (is_selected(name)) return kSelectPen;
  // Only the colour comes from the mark; the other two pen values are fixed.
  if (const fact::angle* a = angle_mark(name)) return Pen{2, 0, a->colour};
  if (const fact::objpen* p = f.picture.objpen.find_named(name, any_fact)) return p->pen;
  if (basisobj(def)) {
    const auto* b = f.config.pen_basobj.get();
    if (!b) return std::nullopt;
    return b->pen;
  }
  const auto* c = f.config.pen_conobj.get();
  if (!c) return std::nullopt;
  return c->pen;
}

std::optional<Brush> findbrush(const std::string& name) {
  const Facts& f = facts();
  if (const fact::objbrush* b = f.picture.objbrush.find_named(name, [](const fact::objbrush&) { return true; }))
    return b->brush;
  const auto* s = f.config.brush_sys.get();
  if (!s) return std::nullopt;
  return s->brush;
}

std::optional<std::string> findshape(const std::string& name) {
  const Facts& f = facts();
  if (const fact::objpntshape* s =
          f.picture.objpntshape.find_named(name, [](const fact::objpntshape&) { return true; }))
    return s->shape;
  // Reached only without an own shape, so an own shape wins over this state, and this state over
  // the setting.
  if (f.session.locuspoint.on()) return std::string("pixel");
  const auto* p = f.config.point_shape.get();
  if (!p) return std::nullopt;
  return p->shape;
}

bool draw_point(Win w, const std::string& shape, const std::string&, int x, int y) {
  if (shape == "circle") {
    // Without this the circle would be drawn with whatever brush the window holds; the earlier
    // brush is not put back here.
    win_SetBrush(w, kHollowBrush);
    draw_Ellipse(w, Rct{x - 3, y - 3, x + 3, y + 3});
  } else if (shape == "pixel") {
    const std::pair<Pnt, Pnt> lines[] = {{{x - 1, y - 1}, {x + 1, y + 1}}, {{x - 1, y + 1}, {x + 1, y - 1}}};
    draw_Lines(w, lines, 2);
  } else if (shape == "cross") {
    const std::pair<Pnt, Pnt> lines[] = {{{x - 3, y - 3}, {x + 3, y + 3}}, {{x - 3, y + 3}, {x + 3, y - 3}}};
    draw_Lines(w, lines, 2);
  } else if (shape == "square") {
    // Each edge begins where the one before it ends, which closes the outline: around (10, 10) the
    // corners are (8, 8), (12, 8), (12, 12) and (8, 12).
    const std::pair<Pnt, Pnt> lines[] = {{{x - 2, y - 2}, {x + 2, y - 2}},
                                         {{x + 2, y - 2}, {x + 2, y + 2}},
                                         {{x + 2, y + 2}, {x - 2, y + 2}},
                                         {{x - 2, y + 2}, {x - 2, y - 2}}};
    draw_Lines(w, lines, 4);
  } else {
    return false;
  }
  return true;
}
