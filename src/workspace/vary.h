// Variation and replay: the recomputation of the whole figure after one base
// object changed (a drag, a key on a varied number, a step of a locus run),
// the trace points of loci, and the program replay that rebuilds the
// construction object by object on base objects the user places anew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/facts.h"
#include "common/term.h"
#include "platform/events.h"

// The module's private fact kinds (in their own namespace: other modules keep
// private kinds of the same names).
namespace vf {
using fact::N;
using fact::One;
using std::string;
using strings = std::vector<std::string>;
// The click tasks a replay still awaits for the current base object.
struct tasklist { TARVEK_KIND(tasklist, One, ty::slist()) strings tasks; TARVEK_FIELDS(tasks) };
// The base object whose clicks are awaited.
struct name { TARVEK_KIND(name, One, ty::str()) string n; TARVEK_FIELDS(n) };
// Some object of the last pass had no computable value: later ones are not drawn.
TARVEK_FLAG(stop_ausgabe)
// The object being dragged.
struct varpoint { TARVEK_KIND(varpoint, One, ty::str()) string name; TARVEK_FIELDS(name) };
// The first click of a two-click base object.
struct hpoint { TARVEK_KIND(hpoint, One, ty::aobj()) Term point; TARVEK_FIELDS(point) };
// The drag state: Kind "" / "p" / "g" / "h" / "k", the picked name, the last
// mouse position, the drag offset (mouse minus base point, for g, h, k) and
// the state 0 (pressed, nothing picked) or 1 (dragging). Only the first fact
// is ever read.
struct vary_status {
  TARVEK_KIND(vary_status, N, ty::str(), ty::str(), ty::i16(), ty::i16(), ty::i32(), ty::i32(), ty::i16())
  string kind_, name;
  std::int16_t last_x = 0, last_y = 0;
  std::int32_t off_x = 0, off_y = 0;
  std::int16_t state = 0;
  TARVEK_FIELDS(kind_, name, last_x, last_y, off_x, off_y, state)
};
// The names of the objects whose replay steps have not run yet.
struct objectlist { TARVEK_KIND(objectlist, One, ty::slist()) strings names; TARVEK_FIELDS(names) };
}  // namespace vf

// The module's working facts, never saved. reset_handler clears them all.
struct VaryWorkFacts {
  FactTable<vf::tasklist> tasklist;
  FactTable<vf::name> name;
  FactTable<vf::stop_ausgabe> stop_ausgabe;
  FactTable<vf::varpoint> varpoint;
  FactTable<vf::hpoint> hpoint;
  FactTable<vf::vary_status> vary_status;
  template <class F> void each(F&& f) { f(tasklist); f(name); f(stop_ausgabe); f(varpoint); f(hpoint); f(vary_status); }
  void clear() { each([](auto& t) { t.clear(); }); }
};
struct VaryStepFacts {
  FactTable<vf::objectlist> objectlist;
  void clear() { objectlist.clear(); }
};
VaryWorkFacts& vary_work();
VaryStepFacts& vary_steps();

// ---- Recomputation -----------------------------------------------------------

// Recomputes and redraws the whole figure after a variation. KIND "p" puts the
// point VNAME at (X, Y) rounded (a point on a figure onto its figure); "g",
// "h", "k" move the free line, ray or circle VNAME so that its base point is
// the rounded (X, Y) minus the drag offset of the first vary_status; "z" adds
// D to the free number VNAME. Every object is then recomputed in construction
// order and drawn, unless an earlier one had no value (stop_ausgabe); an
// object whose arguments kept their values in the pass keeps its own, which
// it would get again (set_plain_recomputation). A
// coordinate beyond the 32-bit range throws std::range_error, with the table
// left in construction order.
void vary3(std::string_view kind, const std::string& vname, double x, double y, double d);
// Every object worked out again from its definition, with nothing varied,
// under the scale now in force (after a unit of length was made or loaded,
// whose scale the objects in front of it did not have).
void recompute_under_scale();
// The same when the construction holds a unit of length (a replay's or a
// loaded picture's values in front of it may have another scale).
void recompute_if_unit();
// On: every pass works out every object's definition anew, also where the
// pass before leaves nothing for it to change (the reference of the tests and
// the benchmarks); off (the program's way): an object whose arguments kept
// their values keeps its own.
void set_plain_recomputation(bool on);
// How many objects the last pass left with the values they had.
std::size_t kept_by_last_pass();
// Whether the last pass left every object at its place from start to end
// (replacing values there, where the usual pass takes each object out and
// appends it again: see vary.cpp).
bool last_pass_in_place();
// Draws one object unless stop_ausgabe holds (then succeeds without drawing).
bool ausgabe3(const std::string& name, const Term& def, const Term& val);
// X, Y differ from OLDX, OLDY in at least one coordinate.
bool needs_redraw(int x, int y, int old_x, int old_y);
// The free kinds punkt, gerade, halbgerade, kreis, zahl.
bool basicobj(const Term& def);
// The nearest whole number, halves away from zero; beyond the 32-bit range
// std::range_error.
std::int32_t round_i32(double v);
// A name that reads as a whole number, as the pseudo names of trace points do.
bool is_numeral_name(std::string_view name);
// The current value of a figure term: for n(Name) the first object named Name,
// else the first object defined as F, else its computed value.
std::optional<Term> fig_value(const Term& f);

// ---- Trace points of loci ----------------------------------------------------

// While locuspoint holds, puts a trace point obj(PseudoName, punkt, p(X, Y))
// in front of the table for every visible constructed point (unless the last
// pass met an object without a value). Called by vary3 before each pass.
void setlocuspoint();
// The visible constructed points, in table order.
std::vector<std::string> is_locuspoint();
// A free point with a numeral name that quick drawing leaves out of a pass.
bool is_locus(const std::string& name, const Term& def);

// ---- Program replay ----------------------------------------------------------

// Runs the next step of the replay; false when the run ended without closing
// segments (see the step driver).
bool nextobj();
// Removes every free point whose name reads as a whole number (the trace
// points of loci); done before every step and before a replay starts.
void remove_trace_points();
// The step of the object NAME.
bool runobj(const std::string& name);
// Puts the replay's click handler on the window of the current drawing
// context / gives that window its own handler back (clearing the working facts).
bool set_handler();
bool reset_handler();
// The click handler of a waiting replay (in its own namespace beside the
// picking dialogue's handlers).
namespace replay {
bool keyboard_handler(Win w, const Event& e);
}
// One click task: "punkt", "punktauf", "firstpoint", "gerade", "halbgerade", "kreis".
bool exetask(const std::string& task, const Term& click);
// Draws over the mark of a first click in light grey.
bool del_point(const Term& p);
// Stores one replayed object at the end of the table, with a program line when
// no step makes it yet (an object of a macro call has the call's step).
void assertobj3(const std::string& name, const Term& def, const Term& val);
// The closing segments of a demonstrated plan.
void drawsegments();
// The construction holds a segment between the points A and B.
bool unzul_str(const Term& a, const Term& b);
// True while a replay waits for clicks with its handler on the window.
bool replay_waiting();

// ---- Orientation of point triples --------------------------------------------

// The centre's name of a circle kr(n(M), R) or k(n(M), X).
std::optional<std::string> circle_mp(const Term& def);
// A partner point that the definition DEF ties to the centre CENTRE.
std::optional<std::string> pairtotripel(const Term& def, const std::string& centre);
// The new value of DEF lies strictly on the other side of the line from
// CENTRE to PARTNER than the recorded point NAME.
bool contra_tripel(const Term& def, const std::string& name, const std::string& centre, const std::string& partner);
