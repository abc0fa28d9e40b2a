// The picking dialogue: it collects the arguments of one construction by
// clicks in the drawing windows and by questions, then builds it.
//
// Two roads start it. A construction command (pointing.h, with the command
// table of commandtable.h) fills it with the kinds its arguments must have:
// each click picks an existing object or makes a new free one. A typed line
// (keyinput.h), parsed once, fills it with the objects the line names but the
// construction lacks: each click or answer makes the object of that name.
//
// There is one dialogue at a time and it owns its whole state. While it waits
// for clicks it holds the event handler of the drawing windows; each accepted
// click goes to exeplan, each finished argument moves it on through nexttask,
// and every way out, built or abandoned, ends in resetall, which gives the
// windows their own handlers back and forgets the state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"
#include "kernel/objtable.h"
#include "platform/events.h"

namespace pick {

// What the dialogue waits for next.
enum class Want {
  point,
  line,
  ray,
  circle,
  point_on,  // a new point on a figure
  figure,
  number,        // asked by a question, not by a click
  capital_name,  // a new name, taken without a click
  small_name,
  second_line,  // the second click of a free line, ray or circle
  second_ray,
  second_circle,
  polygon,  // the polygon loop: once a corner is taken, a point is wanted again
  end,      // the end of a free-object command: its one object is the whole step
  other,    // a parameter kind that nothing supplies
};
// The kind words of the procedure and macro files (and their own words for
// the marks and the second clicks); a word of no kind is Want::other.
Want want_of(std::string_view word);
std::string_view word_of(Want want);
std::vector<Want> wants_of(const std::vector<std::string>& words);

// The road that started the dialogue.
enum class Road { pointing, typed };

// The arguments picked so far by pointing: terms and names, of equal length.
struct Picked {
  std::vector<Term> terms;
  std::vector<std::string> names;
};
// A built-in construction by pointing: its object template and the
// placeholder names that the picks bind, in pick order.
struct Template {
  Term term;
  std::vector<std::string> placeholders;
};
// A typed step waiting to be built: its name and definition (for a point on a
// figure, the figure).
struct TypedStep {
  std::string name;
  Term def;
};
// A typed macro call waiting for its missing arguments.
struct TypedMacro {
  std::vector<Term> args;
  std::vector<std::string> names;
};
// The typed line being carried out and the names its program step records.
struct TypedLine {
  std::string name, line;
  std::vector<std::string> names;
};

struct Dialogue {
  Road road = Road::pointing;
  std::vector<Want> wants;           // what is still to come, the next first
  std::vector<std::string> targets;  // typed: the names the wanted objects get, in the same order
  std::optional<Picked> picked;      // pointing
  std::optional<Template> templ;     // pointing
  std::optional<TypedStep> waiting;  // typed
  std::optional<TypedMacro> macro;   // typed
  std::optional<TypedLine> line;     // typed
  std::optional<Term> first_click;   // of a free line, ray or circle, until the second
  std::vector<std::string> gr, kl;   // names reserved during a command
  std::optional<StepObject> made;    // the object made last: the step's object
  // The handlers of the windows the dialogue holds, to give back. Only the
  // way out (resetall) gives them back: a new start on a held window keeps
  // what that window had before.
  std::map<Win, EventHandler> borrowed;
  // Forgets what was collected; the windows stay held.
  void clear() {
    auto held = std::move(borrowed);
    *this = Dialogue{};
    borrowed = std::move(held);
  }
  bool empty() const {
    return wants.empty() && targets.empty() && !picked && !templ && !waiting && !macro && !line && !first_click &&
           gr.empty() && kl.empty() && !made;
  }
  bool wants_exactly(const std::vector<Want>& l) const { return wants == l; }
  std::optional<Want> next() const {
    if (wants.empty()) return std::nullopt;
    return wants.front();
  }
};
Dialogue& dialogue();

// ---- starting -------------------------------------------------------------------
// A pointing dialogue for WANTS (a built-in construction with its template):
// the handler is taken and the first prompt shown.
bool start_pointing(const std::vector<Want>& wants, const std::optional<Template>& templ = std::nullopt);
// A typed line, parsed: the objects it names that are still to be made (of
// the kinds WANTS, with the names TARGETS), then the step or the macro call
// that waits for them.
struct TypedStart {
  std::vector<Want> wants;
  std::vector<std::string> targets;
  std::optional<TypedStep> waiting;
  std::optional<TypedMacro> macro;
  std::optional<TypedLine> line;
};
bool start_typed(TypedStart start);
// A start, or a command that clears the dialogue, takes it over from one that
// still waits: the step that waited is abandoned, as on a way out without it
// (the skip mark the construction help gave its own step goes with it).
// Both starts call it themselves.
void abandon_waiting();
// The number of the dialogue's run when it holds window W (each start is a
// run of its own), 0 when it does not hold W.
std::uint64_t run_holding(Win w);
// The line end after a typed line that ran, written by the program (the
// caret stays when it already stands on an empty line).
void end_typed_line(Win program_window);

// ---- the event handler and the ways out -------------------------------------------
bool set_handler();
bool menu_handler(Win w, const Event& e);
bool exeplan(Want want, const Term& click);
bool nexttask();
// Drops the head of the wants (and on the typed road of the targets); fails
// when there is none.
bool newtasklist();
// Ends the dialogue, built or abandoned: the windows get their own handlers
// back and the state is forgotten.
void resetall();
// Ends a construction step, on either road: the task counts as changed, the
// dialogue ends with its step built, and the step hook (conhooks.h) judges
// the object the step made; a step that only took existing objects (a free
// object command given an object that is there) hands on the construction's
// last object. The procedures and macros a dialogue calls end without it.
void finish_step();
bool changewin(const std::string& name);

// ---- shared by both roads -----------------------------------------------------------
// Stores a new object that the dialogue makes (add_object, kernel/objtable.h)
// and keeps it as the object of the step.
void add_made(const NewObject& object, const ObjectEntry& entry = {});
// The kept first click and the value that CLICK, the second click SECOND,
// makes with it; none without a first click or when the two cannot make it.
struct TwoClicks {
  Term first, value;
};
std::optional<TwoClicks> second_click_value(Want second, const Term& click);
// The first click of a free line, ray or circle: the point drawn, kept, and
// SECOND wanted in place of the head.
void take_first_click(const Term& click, Want second);
// Paints a temporary point over in the window's background colour.
bool del_point(const Term& point);
// The word of a kind of a parameter or argument: a bare name's text, or the
// word of one of the kind atoms; none for any other term.
std::optional<std::string> conv(const Term& kind);
std::optional<std::vector<std::string>> convert(const std::vector<Term>& terms);

// ---- the road of a construction command (pointing.cpp) --------------------------------
bool pointing_click(Want want, const Term& click);
bool pointing_next();
// The right click that closes a polygon with its corners picked so far.
bool close_polygon();

}  // namespace pick
