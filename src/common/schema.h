// The argument types of everything stored in facts, declared once. The fact
// text reader and writer are driven by these declarations: the same name means
// different alternatives in different places (k of sobj and k of aobj), and
// "26" in a real slot is the real 26.0.
#pragma once

#include <string_view>
#include <vector>

#include "common/term.h"

struct CompoundType;

struct ArgType {
  // Opaque: a value of a section that is never saved (a window handle, a menu term).
  enum class Base : unsigned char { Int32, Int16, Real, String, Symbol, List, Compound, Opaque };
  Base base;
  const ArgType* elem = nullptr;         // List: the element type
  const CompoundType* comp = nullptr;    // Compound: its alternatives
};

struct Alternative {
  Atom atom;
  std::vector<const ArgType*> args;
  std::string_view name() const { return atom.name(); }
};

struct CompoundType {
  std::string_view name;
  std::vector<Alternative> alts;
  const Alternative* find(std::string_view alt_name) const;
  const Alternative* find(Atom a) const;
};

namespace types {
const ArgType& int32();
const ArgType& int16();
const ArgType& real();
const ArgType& string();
const ArgType& symbol();
const ArgType& window();
const ArgType& sobj();
const ArgType& aobj();
const ArgType& sobjlist();
const ArgType& slist();
const ArgType& reallist();
const ArgType& pen();
const ArgType& brush();
const ArgType& rct();
const ArgType& objekt();      // obj(Name, Def, Val)
const ArgType& objektlist();
const ArgType& kschr();       // kschr(Line, Key, Names)
const ArgType& kschrlist();
const ArgType& pace();        // pace(Kind, Codes)
const ArgType& pacelist();
const ArgType& menu();        // res_menu(Id), dyn_menu(Items) or no_menu; never saved
}  // namespace types

// Does VALUE have the shape of TYPE (every alternative and argument as declared)?
bool conforms(const Term& value, const ArgType& type);
