// The object table of the construction (the obj facts of the picture section),
// the one way in for a new object, and the naming of its objects.
//
// Objects stand in construction order: each after the objects it refers to.
// Names the user gives start with a capital letter A-Z for points and a small
// letter a-z for everything else; unnamed objects get the pseudo names "1",
// "2", ... from the counter pseudoname.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

// Appends one obj fact per record obj(Name, Def, Val) of OBJECTS, in order.
void assertObj(const std::vector<Term>& objects);
// Appends one kschr fact per record kschr(Line, Key, Names) of LINES, in order.
void assertProg(const std::vector<Term>& lines);

// ---- a new object ------------------------------------------------------------------
// Every new object of the construction enters through add_object, whoever
// makes it (a click, a typed line, a procedure or macro, a number asked for
// during an evaluation, the replay, the construction help, a plan run).

// A new object: its name, definition and value, and the program step that
// makes it: its line and the names the step records (none given: the
// object's own name). Without a line the object has no step of its own (a
// macro's objects, whose call is one step; a plan that the replay runs next).
struct NewObject {
  std::string name;
  Term def;
  Term val;
  std::optional<std::string> line = std::nullopt;
  std::vector<std::string> names = {};
};
// How a new object enters.
struct ObjectEntry {
  // Drawn at once in the drawing context. Whoever draws it otherwise (the
  // replay, which may hold the drawing back) says false.
  bool draw = true;
  // Its line is appended to the program window (the kernel hook prog_addLine).
  bool program_window = false;
  // The running construction dialogue takes it as an argument (the kernel
  // hook add_list).
  bool picked = false;
  // It stands before every other object (a locus's trace point).
  bool at_front = false;
  // A replayed object: it takes the place of the object of its name and
  // definition, and its line is recorded only when no step makes it yet
  // (none has its name as key or among its names).
  bool replayed = false;
};
// Stores OBJECT in the object table, draws it, records its program step and
// announces it (the dialogue, then the program window), in that order.
void add_object(const NewObject& object, const ObjectEntry& entry = {});
// A program step that is no single new object: a macro call, whose objects
// entered without a step of their own, or a unit of length without a value.
void add_step(const std::string& line, const std::string& key, std::vector<std::string> names,
              bool program_window = false);

// The object a construction step made, by its name and definition.
struct StepObject {
  std::string name;
  Term def;
};
// The construction's last object: the last name of the object table, with
// the definition of the first object of that name; none in an empty table.
std::optional<StepObject> last_object();

// Whether NAME may name a new object of the letter case CASE (so::gross() or
// so::klein()). A refusal is shown (messages 1104, 1110, 1105, 1106) and
// fails. The cancel answer "esc" is always accepted.
bool erlaubt(const Term& letter_case, const std::string& name);

// The letter case of the name of an object defined by DEF: so::gross() for a
// point, so::klein() for everything else.
Term letter_case_of(const Term& def);

// The next pseudo name; advances the counter.
std::string genpsna();
