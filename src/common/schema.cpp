/*
 * Builds the shared type objects that describe stored terms and checks terms against them. Types
 * form a graph of pointers: list_of and compound keep one ArgType per element or compound address,
 * so asking again gives the same object, and sobj and aobj can refer to themselves. The objects
 * are made on first use. conforms walks a term and its type side by side and picks the alternative
 * of a compound through CompoundType::find.
 */
#include "common/schema.h"

// Gives the first alternative of that name, or nullptr. Arity plays no part, so a name can stand
// for one alternative per compound type. The pointer goes into alts and holds until that vector
// changes.
const Alternative* CompoundType::find(std::string_view alt_name) const {
  for (const auto& a : alts)
    if (a.name() == alt_name) return &a;
  return nullptr;
}

const Alternative* CompoundType::find(Atom a) const {
  for (const auto& alt : alts)
    if (alt.atom == a) return &alt;
  return nullptr;
}

namespace types {
namespace {
using B = ArgType::Base;

const ArgType& list_of(const ArgType& elem) {
  // One list type per element type; the few element types used make this small.
  // Never destroyed, so the types stay valid (and reachable) to the very end.
  static auto& made = *new std::vector<std::pair<const ArgType*, const ArgType*>>;
  // Elements are told apart by address, and the new type keeps that address, so ELEM must live as
  // long as the program; a temporary ArgType must not be passed.
  for (auto& [e, l] : made)
    if (e == &elem) return *l;
  auto* l = new ArgType{B::List, &elem, nullptr};
  made.emplace_back(&elem, l);
  return *l;
}

// C may still be empty here, as only its address is stored: sobj_type and aobj_type ask for their
// own ArgType first and add the alternatives afterwards.
const ArgType& compound(const CompoundType& c) {
  static auto& made = *new std::vector<std::pair<const CompoundType*, const ArgType*>>;
  for (auto& [k, t] : made)
    if (k == &c) return *t;
  auto* t = new ArgType{B::Compound, nullptr, &c};
  made.emplace_back(&c, t);
  return *t;
}

const CompoundType& sobj_type() {
  static CompoundType c{"sobj", {}};  // filled once below: sobj refers to itself
  static bool filled = false;
  if (!filled) {
    // Set before the filling, so a nested call would return c and not add the alternatives twice.
    // The self reference is taken from compound(c), because sobj() would lead back into this
    // function.
    filled = true;
    const ArgType* S = &compound(c);
    const ArgType* SL = &list_of(*S);
    const ArgType* STR = &string();
    const ArgType* R = &real();
    auto add = [&](Atom a, std::vector<const ArgType*> args) { c.alts.push_back({a, std::move(args)}); };
    add(at::nil, {});
    add(at::gross, {});
    add(at::klein, {});
    add(at::locus, {});
    add(at::n, {STR});
    add(at::z, {R});
    add(at::l, {S, S});
    add(at::w, {S, S, S});
    add(at::w2, {S, S});
    add(at::wurzel, {S});
    add(at::punktauf, {S});
    add(at::punkt, {});
    add(at::gerade, {});
    add(at::halbgerade, {});
    add(at::kreis, {});
    add(at::zahl, {});
    add(at::figur, {});
    add(at::anfp, {S});
    add(at::krmp, {S});
    add(at::s, {S, S});
    add(at::dr, {S, S, S});
    add(at::k, {S, S});
    add(at::kr, {S, S});
    add(at::g, {S, S});
    add(at::ortho, {S, S});
    add(at::par, {S, S});
    add(at::h, {S, S});
    add(at::pt, {S, S});
    add(at::hg, {S, S});
    add(at::schnp, {S, S});
    add(at::norm, {S, S, S});
    add(at::poly, {SL});
    add(at::sum, {S, S});
    add(at::dif, {S, S});
    add(at::quot, {S, S});
    add(at::prod, {S, S});
    add(at::neg, {S});
    add(at::sqrt, {S});
    // A list of plain strings, where poly and neuz hold lists of sobj.
    add(at::strl, {&slist()});
    add(at::neuz, {SL});
    add(at::paral, {S, S, S});
    add(at::thales, {S, S});
    add(at::fasskr, {S, S, S});
    add(at::mp, {S, S});
    add(at::ms, {S, S});
    add(at::ps, {S, S});
    add(at::ortho_rel, {S, S});
    add(at::par_rel, {S, S});
    add(at::kgr, {S, S});
    add(at::splw, {S, S});
    add(at::parallelogramm, {S, S, S, S});
    add(at::swpaar, {S, S});
    add(at::wwpaar, {S, S});
    add(at::stwpaar, {S, S});
    add(at::whalb, {S, S});
    add(at::equ, {S, S});
    add(at::abst, {S, S});
    add(at::kon, {STR, S, SL});
    // The positions must agree with so::zeile and so::match_zeile: level, rule, statement,
    // premises, aux, value.
    add(at::zeile, {&int32(), STR, S, SL, S, S});
    add(at::endmarke, {});
    add(at::pr, {R, STR});
  }
  return c;
}

const CompoundType& aobj_type() {
  static CompoundType c{"aobj", {}};
  static bool filled = false;
  if (!filled) {
    filled = true;
    const ArgType* A = &compound(c);
    const ArgType* R = &real();
    auto add = [&](Atom a, std::vector<const ArgType*> args) { c.alts.push_back({a, std::move(args)}); };
    add(at::r, {R});
    add(at::p, {R, R});
    add(at::v, {R, R});
    add(at::s, {A, A});
    add(at::h, {A, A});
    add(at::g, {A, A});
    // The same atom as in sobj, but with a real in second place, so no term with this functor
    // conforms to both types.
    add(at::k, {A, R});
    add(at::strf, {R});
    add(at::polya, {&reallist()});
    add(at::nil, {});
    add(at::tr, {R, R});
    add(at::str, {R, R, R});
    add(at::rot, {R, R, R});
    add(at::ps, {R, R});
    add(at::gs, {R, R, R, R});
    add(at::str_tr, {R, R, R, R, R});
  }
  return c;
}

// Makes a new type on each call and never frees it. The callers keep the result in a static, so
// pen() and its like stay one object and the table in compound does not grow with every call.
const CompoundType& single(Atom a, std::vector<const ArgType*> args) {
  return *new CompoundType{a.name(), {Alternative{a, std::move(args)}}};
}
}  // namespace

const ArgType& int32() { static const ArgType t{B::Int32}; return t; }
const ArgType& int16() { static const ArgType t{B::Int16}; return t; }
const ArgType& real() { static const ArgType t{B::Real}; return t; }
const ArgType& string() { static const ArgType t{B::String}; return t; }
const ArgType& symbol() { static const ArgType t{B::Symbol}; return t; }
const ArgType& window() { static const ArgType t{B::Opaque}; return t; }
const ArgType& sobj() { return compound(sobj_type()); }
const ArgType& aobj() { return compound(aobj_type()); }
const ArgType& sobjlist() { return list_of(sobj()); }
const ArgType& slist() { return list_of(string()); }
const ArgType& reallist() { return list_of(real()); }
const ArgType& pen() {
  static const ArgType& t = compound(single(at::pen, {&int32(), &int32(), &int32()}));
  return t;
}
const ArgType& brush() {
  static const ArgType& t = compound(single(at::brush, {&int32(), &int32()}));
  return t;
}
const ArgType& rct() {
  static const ArgType& t = compound(single(at::rct, {&int32(), &int32(), &int32(), &int32()}));
  return t;
}
const ArgType& objekt() {
  static const ArgType& t = compound(single(at::obj, {&string(), &sobj(), &aobj()}));
  return t;
}
const ArgType& objektlist() { return list_of(objekt()); }
const ArgType& kschr() {
  static const ArgType& t = compound(single(at::kschr, {&string(), &string(), &slist()}));
  return t;
}
const ArgType& kschrlist() { return list_of(kschr()); }
const ArgType& pace() {
  static const ArgType& t = compound(single(at::pace, {&string(), &slist()}));
  return t;
}
const ArgType& pacelist() { return list_of(pace()); }
const ArgType& menu() { static const ArgType t{B::Opaque}; return t; }
}  // namespace types

// The type graph has cycles, but each recursive step goes down into a part of VALUE, so the walk
// ends with the term.
bool conforms(const Term& value, const ArgType& type) {
  using B = ArgType::Base;
  switch (type.base) {
    case B::Int32:
      // Integer terms are 64 bits wide; the declared width is enforced here.
      return value.is_int() && value.as_int() >= INT32_MIN && value.as_int() <= INT32_MAX;
    case B::Int16:
      return value.is_int() && value.as_int() >= INT16_MIN && value.as_int() <= INT16_MAX;
    // Nothing is converted: an integer term 26 does not fit a real slot.
    case B::Real: return value.is_real();
    case B::String:
    case B::Symbol: return value.is_string();
    case B::Opaque: return true;
    case B::List:
      if (!value.is_list()) return false;
      for (const Term& e : value.items())
        if (!conforms(e, *type.elem)) return false;
      return true;
    case B::Compound: {
      if (!value.is_compound()) return false;
      // A default Term is nil without arguments, so it fits sobj and aobj, which declare nil, but
      // not pen.
      const Alternative* alt = type.comp->find(value.functor());
      // The arity must match before the loop, which indexes VALUE by the declared arguments.
      if (!alt || alt->args.size() != value.arity()) return false;
      for (std::size_t i = 0; i < alt->args.size(); ++i)
        if (!conforms(value[i], *alt->args[i])) return false;
      return true;
    }
  }
  return false;
}
