/*
 * Computes where the task's points would stand on the student's drawing, and judges whether a
 * freely placed point still leaves the figure constructible. For places, control runs from
 * task_place_on_drawing through placed_now, which checks its cache against the parked file, the
 * drawing and the mirror state, to build_placed, which replays the task's definitions in a scratch
 * picture swapped into the global facts. The judgement is separate: completable_from hands the
 * points to complete, a backtracking search over the expert's methode within a budget of degrees.
 * Both work on global state, the picture or the loci, and put it back before returning.
 */
#include "contutor/kplace.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kmethod.h"
#include "conexpert/tables.h"
#include "contutor/kside.h"
#include "kernel/heldmsg.h"
#include "kernel/intersec.h"
#include "kernel/message.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "workspace/drawing.h"
#include "workspace/files.h"

namespace contutor::kontutor {

namespace {

namespace fs = std::filesystem;
using Complex = std::complex<double>;

std::optional<Complex> point_of(const Term& val) {
  double x = 0, y = 0;
  if (!ao::match_p(val, x, y)) return std::nullopt;
  return Complex(x, y);
}

std::optional<Complex> point_in(const PictureFacts& picture, const std::string& name) {
  // The name alone does not decide: the value must be a p with two arguments, so an object of that
  // name with another kind of value yields no point.
  const fact::obj* o = picture.obj.find_named(name, [](const fact::obj& x) { return x.val.is(at::p, 2); });
  if (!o) return std::nullopt;
  return point_of(o->val);
}

// The names that a definition refers to, n(Name) anywhere in it.
constexpr int kMaxDepth = 64;
void names_in(const Term& t, std::vector<std::string>& out, int depth = 0) {
  if (depth > kMaxDepth) return;
  std::string name;
  if (so::match_n(t, name)) {
    out.push_back(name);
    return;
  }
  if (!t.is_compound() && !t.is_list()) return;
  for (const Term& x : t.items()) names_in(x, out, depth + 1);
}

// The task figure's construction while the student's drawing is shown: the
// one parked in the task figure's exchange file, read once for each version
// of the file.
struct ParkedTask {
  fs::path file;
  fs::file_time_type time{};
  std::uintmax_t size = 0;
  std::optional<PictureFacts> picture;
  std::uint64_t generation = 0;  // counts the files read
};

// Null while the task figure is itself the one in the window, or when its file is absent or cannot
// be queried. The result points into a static, so a later call may overwrite it.
const ParkedTask* task_picture() {
  static ParkedTask held;
  const auto* dw = facts().session.draw_window.get();
  if (dw && dw->win == winname::task_figure) return nullptr;
  const fs::path file = exchange_file(winname::task_figure);
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return nullptr;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return nullptr;
  const auto size = fs::file_size(file, ec);
  if (ec) return nullptr;
  // A changed path, time or size causes a new read and a higher generation, which is how
  // placed_now learns of it. A read that gave no picture is tried again on the next call.
  if (!held.picture || held.file != file || held.time != time || held.size != size) {
    held = ParkedTask{file, time, size, parked_picture(file), held.generation + 1};
  }
  return held.picture ? &held : nullptr;
}

// The drawing's facts put aside while the task figure is built in their place.
class PictureSwap {
 public:
  // Only a reference is kept, so the other picture must outlive this object. The destructor
  // repeats the same swap, which also restores the drawing when an exception leaves the scope.
  explicit PictureSwap(PictureFacts& other) : other_(other) { std::swap(facts().picture, other_); }
  ~PictureSwap() { std::swap(facts().picture, other_); }
  PictureSwap(const PictureSwap&) = delete;
  PictureSwap& operator=(const PictureSwap&) = delete;

 private:
  PictureFacts& other_;
};

// Raises quickmodus for one scope; the earlier state is remembered so that a mode already on stays
// on afterwards.
class QuickMode {
 public:
  QuickMode() : was_(facts().session.quickmodus.on()) { facts().session.quickmodus.raise(); }
  ~QuickMode() {
    if (!was_) facts().session.quickmodus.clear();
  }
  QuickMode(const QuickMode&) = delete;
  QuickMode& operator=(const QuickMode&) = delete;

 private:
  bool was_;
};

struct Placed {
  std::map<std::string, TaskPlace> places;
};

// The task figure built on the drawing as the header says.
Placed build_placed(const PictureFacts& task) {
  Placed out;
  auto& drawing = facts().picture;
  const fact::obj* unit = drawing.obj.find([](const fact::obj& o) { return o.def.is(at::norm, 3); });
  std::string na, nb;
  if (!unit || !so::match_n(unit->def[0], na) || !so::match_n(unit->def[1], nb)) return out;
  const auto sa = point_in(drawing, na), sb = point_in(drawing, nb);
  auto ta = point_in(task, na), tb = point_in(task, nb);
  if (!sa || !sb || !ta || !tb) return out;
  const bool mirrored = task_mirrored();
  auto side = [mirrored](Complex z) { return mirrored ? std::conj(z) : z; };
  const Complex span = side(*tb) - side(*ta);
  // Both lengths end up as divisors, span here and scale in to_task. Written as "not greater", the
  // tests also turn away NaN.
  if (!(std::abs(span) > 1e-9) || !(std::abs(*sb - *sa) > 1e-9)) return out;
  // Example: task A at 0 and B at 4, drawn at 100 and 300, give scale 50 and shift 100, so the
  // task point 1+2i lands at 150+100i, or at 150-100i when mirrored.
  const Complex scale = (*sb - *sa) / span, shift = *sa - scale * side(*ta);
  auto to_drawing = [&](Complex z) { return scale * side(z) + shift; };
  auto to_task = [&](Complex w) { return side((w - shift) / scale); };

  // The drawn points the task figure's free points take.
  std::map<std::string, Complex> drawn;
  // Must run before the swap below: drawing is a reference to the global picture and would name
  // the scratch one afterwards.
  for (const auto& o : task.obj)
    if (o.def == so::punkt() || o.def.is(at::punktauf, 1))
      if (const auto at = point_in(drawing, o.name)) drawn[o.name] = *at;

  std::map<std::string, std::vector<std::string>> from;
  std::map<std::string, Complex> built;
  {
    PictureFacts scratch;
    scratch.streckfaktor = task.streckfaktor;
    const HeldMessages quiet;
    const QuickMode quick;
    const PictureSwap swapped(scratch);
    // Objects are replayed in stored order, each added before the next is computed, so that later
    // definitions can build on it. One without a value is skipped and leaves no entry in from.
    for (const auto& o : task.obj) {
      std::vector<std::string> names;
      names_in(o.def, names);
      std::vector<std::string> free;
      for (const std::string& n : names)
        if (const auto it = from.find(n); it != from.end()) free.insert(free.end(), it->second.begin(), it->second.end());
      std::optional<Term> val;
      const auto mine = drawn.find(o.name);
      Term fig;
      if (o.def == so::punkt()) {
        free.push_back(o.name);
        // The replay works in the task's own coordinates, so a drawn place is first carried back
        // by to_task; the results go through to_drawing at the end.
        val = mine != drawn.end() ? ao::p(to_task(mine->second).real(), to_task(mine->second).imag()) : o.val;
      } else if (so::match_punktauf(o.def, fig)) {
        free.push_back(o.name);
        std::string fn;
        const fact::obj* fo = so::match_n(fig, fn) ? find_obj(fn) : nullptr;
        const Term fv = fo ? fo->val : transform(fig).value_or(Term());
        const Term base =
            mine != drawn.end() ? ao::p(to_task(mine->second).real(), to_task(mine->second).imag()) : o.val;
        // A place on an object is not taken as it stands: it goes through getPointOnFig with the
        // value of the rebuilt figure, which may have moved with the drawn points.
        if (fv.is_compound()) val = getPointOnFig(base, fv);
      } else if (o.def == so::zahl() || o.def == so::gerade() || o.def == so::halbgerade() || o.def == so::kreis()) {
        // These keep the task's value and do not add their own name to free, so they never keep a
        // dependent point from being fixed.
        val = o.val;
      } else {
        val = transform(o.def);
      }
      if (!val) continue;
      // Parents often share free points: {A, B} and {A, C} arrive as A, B, A, C and leave as A, B,
      // C.
      std::sort(free.begin(), free.end());
      free.erase(std::unique(free.begin(), free.end()), free.end());
      facts().picture.obj.add({o.name, o.def, *val});
      from[o.name] = std::move(free);
      if (const auto at = point_of(*val)) built[o.name] = *at;
    }
  }
  for (const auto& [name, at] : built) {
    TaskPlace place;
    const Complex w = to_drawing(at);
    place.x = w.real();
    place.y = w.imag();
    place.built_from = from[name];
    // A point built from A, B and D with D not drawn is not fixed. An empty list counts as fixed,
    // since nothing undrawn enters the place.
    place.fixed = std::all_of(place.built_from.begin(), place.built_from.end(),
                              [&](const std::string& n) { return drawn.count(n) > 0; });
    out.places[name] = std::move(place);
  }
  return out;
}

struct PlacedCache {
  std::uint64_t task = 0;
  std::uint64_t drawing = 0, givens = 0;
  bool mirrored = false;
  bool valid = false;
  Placed placed;
};

const Placed& placed_now() {
  static PlacedCache cache;
  static const Placed none;
  const ParkedTask* parked = task_picture();
  if (!parked) return none;
  const std::uint64_t task = parked->generation;
  const std::uint64_t drawing = facts().picture.obj.stamp(), givens = facts().picture.aufg.stamp();
  const bool mirrored = task_mirrored();
  // An empty result is cached like any other, so a drawing without a unit is not rebuilt at each
  // call. The mirror state belongs to the key because build_placed conjugates by it.
  if (!cache.valid || cache.task != task || cache.drawing != drawing || cache.givens != givens ||
      cache.mirrored != mirrored) {
    cache.placed = build_placed(*parked->picture);
    cache.task = task;
    cache.drawing = drawing;
    cache.givens = givens;
    cache.mirrored = mirrored;
    cache.valid = true;
  }
  return cache.placed;
}

// The sought points OPEN built one after another on KNOWN (the newest first):
// each by its method, the methods that add degrees within BUDGET.
constexpr std::size_t kMaxOpen = 24;
// True as soon as one order of building works. With budget 2, a point of one degree leaves 1 for
// the rest, and each recursion has one open point fewer, so the search ends. More than kMaxOpen
// points are not searched but accepted.
bool complete(std::vector<Term> known, std::vector<Term> open, int budget) {
  if (open.size() > kMaxOpen) return true;
  // A point that a method builds without freedom stays buildable as more
  // points become known: those come first, in any order.
  for (bool progress = true; progress && !open.empty();) {
    progress = false;
    for (std::size_t i = 0; i < open.size(); ++i) {
      const auto m = methode({open[i]}, known);
      if (!m || m->degrees != 0) continue;
      known.insert(known.begin(), open[i]);
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      progress = true;
      // The erase shifts the indices and the longer known list may open new methods, so the scan
      // restarts from the first point.
      break;
    }
  }
  if (open.empty()) return true;
  for (std::size_t i = 0; i < open.size(); ++i) {
    const auto m = methode({open[i]}, known);
    if (!m || m->degrees <= 0 || m->degrees > budget) continue;
    // Copies, because a failed branch must leave known and open unchanged for the next candidate.
    std::vector<Term> k = known, o = open;
    k.insert(k.begin(), open[i]);
    o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));
    if (complete(std::move(k), std::move(o), budget - m->degrees)) return true;
  }
  return false;
}

}  // namespace

std::optional<TaskPlace> task_place_on_drawing(const Term& point) {
  std::string name;
  if (!so::match_n(point, name)) return std::nullopt;
  const Placed& placed = placed_now();
  const auto it = placed.places.find(name);
  if (it == placed.places.end()) return std::nullopt;
  return it->second;
}

bool completable_from(const Term& point, const std::vector<Term>& present, const std::vector<Term>& sought,
                      int degrees, int limit) {
  // Turns the list round for complete, newest first: present A, B, C with the point D becomes D,
  // C, B, A.
  std::vector<Term> known(present.rbegin(), present.rend());
  known.insert(known.begin(), point);
  std::vector<Term> open;
  for (const Term& s : sought)
    if (s != point && std::find(present.begin(), present.end(), s) == present.end()) open.push_back(s);
  // The expert's method choice records the loci it chooses: the judgement
  // keeps the loci section as it was.
  const LocusFacts loci = locus_facts();
  bool done = true;
  try {
    // The budget is what the step leaves over: limit 3 with degrees 1 allows 2 more.
    done = complete(std::move(known), std::move(open), limit - degrees);
  } catch (const Abandoned&) {
    done = true;  // not asked to the end: nothing tells against the point
  }
  locus_facts() = loci;
  return done;
}

}  // namespace contutor::kontutor
