/*
 * Decides whether the student's figure turns like the task figure or is its mirror image, and
 * mirrors the expert's data to match. student_side judges by the points and drawn_loci_side by the
 * recorded loci; both only read. MirroredTask changes the shared point places and loci for its
 * lifetime, counting itself in active_flips, from which task_mirrored answers. Restoring relies on
 * each flip undoing itself when applied twice.
 */
#include "contutor/kside.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "contutor/kontutor.h"
#include "kernel/transf.h"

namespace contutor::kontutor {

namespace {

struct Pos {
  double x = 0, y = 0;
};

std::optional<Pos> drawn_at(const Term& point) {
  std::string name;
  if (!so::match_n(point, name)) return std::nullopt;
  const auto v = obj_value(name, at::p);
  Pos p;
  if (!v || !ao::match_p(*v, p.x, p.y)) return std::nullopt;
  return p;
}

std::optional<Pos> task_at(const Term& point) {
  const fact::punkt2* f =
      prover::configuration_facts().punkt2.find([&](const fact::punkt2& x) { return x.point == point; });
  Pos p;
  if (!f || !ao::match_p(f->coord, p.x, p.y)) return std::nullopt;
  return p;
}

// The doubled signed area of the triangle ABC over the square of its longest
// side: how far it is from a line, whatever the figure's size.
double turn(Pos a, Pos b, Pos c) {
  // The sign gives the turning direction. Example: (0,0), (1,0), (0,1) has doubled area 1 and
  // longest side squared 2, so 0.5; ten times larger it is 100 over 200, again 0.5.
  const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  const double longest = std::max({std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - a.x, c.y - a.y),
                                    std::hypot(c.x - b.x, c.y - b.y)});
  return longest > 0 ? area / (longest * longest) : 0;
}

// Three points turn clearly one way or the other beyond this.
constexpr double kFlat = 1e-3;

constexpr int kMaxDepth = 128;

Term other_side_at(const Term& t, int depth) {
  if (depth > kMaxDepth || !t.is_compound() || t.arity() == 0) return t;
  Term a, b, c;
  if (so::match_hg(t, a, b)) {
    Term inner;
    // Removing an existing neg instead of wrapping it again makes a second call return the
    // original term: w becomes neg(w), then w. Stacked negs would no longer equal the recorded
    // locus.
    return so::hg(other_side_at(a, depth + 1), so::match_neg(b, inner) ? inner : so::neg(b));
  }
  if (so::match_paral(t, a, b, c)) return so::paral(b, a, c);
  if (so::match_fasskr(t, a, b, c)) return so::fasskr(b, a, c);
  std::vector<Term> args;
  args.reserve(t.arity());
  for (const Term& x : t.items()) args.push_back(other_side_at(x, depth + 1));
  return Term::compound(t.functor(), std::move(args));
}

bool has_side_at(const Term& t, int depth) {
  if (depth > kMaxDepth || !t.is_compound()) return false;
  if (t.is(at::hg, 2) || t.is(at::paral, 3) || t.is(at::fasskr, 3)) return true;
  return std::any_of(t.items().begin(), t.items().end(), [&](const Term& x) { return has_side_at(x, depth + 1); });
}

void flip_places() {
  auto& table = prover::configuration_facts().punkt2;
  // Rows are copied out first because the table is emptied and refilled in the same order. A place
  // (3, 2) becomes (3, -2), and a second flip brings it back.
  std::vector<fact::punkt2> rows(table.begin(), table.end());
  table.clear();
  for (auto& r : rows) {
    double x = 0, y = 0;
    if (ao::match_p(r.coord, x, y)) r.coord = ao::p(x, -y);
    table.add(std::move(r));
  }
}

void flip_loci() {
  auto& f = locus_facts();
  std::vector<fact::locus> loci(f.locus.begin(), f.locus.end());
  std::vector<fact::ort_kompl> proposals(f.ort_kompl.begin(), f.ort_kompl.end());
  f.locus.clear();
  f.ort_kompl.clear();
  for (auto& l : loci) f.locus.add({l.point, other_side(l.locus_)});
  for (auto& o : proposals) f.ort_kompl.add({other_side(o.locus_), o.names});
}

}  // namespace

Side student_side(const std::vector<Term>& points) {
  std::vector<std::pair<Pos, Pos>> both;  // the student's place and the task figure's
  for (const Term& p : points) {
    const auto mine = drawn_at(p), theirs = task_at(p);
    if (mine && theirs) both.emplace_back(*mine, *theirs);
  }
  // The first two points apart in both figures, then the first third point
  // off their line in both.
  for (std::size_t i = 0; i < both.size(); ++i)
    for (std::size_t j = i + 1; j < both.size(); ++j) {
      const auto& [a, ta] = both[i];
      const auto& [b, tb] = both[j];
      // A pair that nearly coincides in either figure gives no direction to measure a turn
      // against.
      if (std::hypot(b.x - a.x, b.y - a.y) <= 1e-3 || std::hypot(tb.x - ta.x, tb.y - ta.y) <= 1e-3) continue;
      for (std::size_t k = j + 1; k < both.size(); ++k) {
        const double mine = turn(a, b, both[k].first), theirs = turn(ta, tb, both[k].second);
        // Only the signs are compared: 0.4 against -0.4 means mirrored. A third point too flat in
        // either figure is passed over for the next one.
        if (std::fabs(mine) > kFlat && std::fabs(theirs) > kFlat) return (mine > 0) == (theirs > 0) ? Side::same : Side::mirrored;
      }
      return Side::unknown;
    }
  return Side::unknown;
}

Side drawn_loci_side(const std::string& except) {
  for (const auto& o : facts().picture.obj) {
    if (o.name == except) continue;
    const Term locus = decterm(o.def);
    if (!has_side(locus) || !katort(locus)) continue;
    const bool same = locus_recorded(locus), mirrored = locus_recorded(other_side(locus));
    // A locus recorded on both sides or on neither decides nothing, and the search goes on.
    if (same != mirrored) return same ? Side::same : Side::mirrored;
  }
  return Side::unknown;
}

Term other_side(const Term& t) { return other_side_at(t, 0); }

bool has_side(const Term& t) { return has_side_at(t, 0); }

namespace {
// Nested objects cancel in pairs: with two active the data has been flipped twice and the count is
// even, so parity tells the current state.
int active_flips = 0;
}  // namespace

bool task_mirrored() { return active_flips % 2 == 1; }

MirroredTask::MirroredTask(bool active) : active_(active) {
  if (!active_) return;
  ++active_flips;
  flip_places();
  flip_loci();
}

// The flip covers whatever the tables hold by now, so loci recorded during the lifetime also
// change sides here.
MirroredTask::~MirroredTask() {
  if (!active_) return;
  --active_flips;
  flip_places();
  flip_loci();
}

}  // namespace contutor::kontutor
