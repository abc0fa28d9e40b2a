// The evaluator: the value (aobj) of an object definition (sobj), with the
// lookups of its arguments, the scale factor and the angle of two vectors.
//
// transform computes and stores nothing except a number object that quick mode
// creates on the fly and the scale factor set by norm; storing and drawing the
// constructed object is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

// The value of a definition, or none (after the messages its rules show).
std::optional<Term> transform(const Term& def);

// A caller that knows where the objects a definition names stand in the object
// table (the recomputation of a figure) says so for one evaluation: while a
// KnownArguments lives and the table is unchanged, a lookup of the very term
// ARG (an n(Name) inside the definition, by its address) reads the object at
// PLACE, which must be the only object of that name, instead of looking the
// name up. The values are those the lookup would find.
struct KnownArgument {
  const Term* arg = nullptr;
  std::size_t place = 0;
};
class KnownArguments {
 public:
  KnownArguments(const KnownArgument* begin, const KnownArgument* end);
  ~KnownArguments();
  KnownArguments(const KnownArguments&) = delete;
  KnownArguments& operator=(const KnownArguments&) = delete;
  // The known argument that is the term T itself, if any.
  static const KnownArgument* find(const Term& t);

 private:
  const KnownArgument *begin_, *end_;
  std::uint64_t stamp_;
  const KnownArguments* outer_;
};

// Argument lookups: a name n(Name) gives the stored value of the first object
// of that name whose value passes the lookup's test; any other term is
// evaluated with transform (its value is not checked here).
std::optional<Term> findnumber(const Term& t);
std::optional<Term> findpoint(const Term& t);
std::optional<Term> findline(const Term& t);
std::optional<Term> findhalfline(const Term& t);
std::optional<Term> findcircle(const Term& t);
std::optional<Term> findfig(const Term& t);
// A named free point's value; otherwise message 8007, the ending click sent to
// the drawing window, and nil.
std::optional<Term> findbasepoint(const Term& t);
// x1, y1, x2, y2, ... of the listed points.
std::optional<std::vector<double>> transfpoly(const std::vector<Term>& points);

// Window units per unit of length: the first streckfaktor fact, 26.0 when
// there is none (or when the stored factor is not a positive number).
double get_streckf();
bool is_fig(const Term& val);
bool nullvektor(double dx, double dy);
// The unsigned angle between two direction vectors v(..) in degrees.
std::optional<double> vektorwinkel(const Term& v1, const Term& v2);

namespace transf {
// The program's pi, used by every angle conversion of the evaluator.
inline constexpr double pi = 3.1415926536;
// The arccosine in radians with its snaps (|c| < 0.001 is a right angle).
std::optional<double> acos(double c);
double radiant(double degrees);  // degrees to radians
double grad(double radians);     // radians to degrees
}  // namespace transf

// The first object named NAME, in table order, for which TEST holds (every
// object of that name when TEST is empty), through the table's name index.
const fact::obj* find_obj(const std::string& name, const std::function<bool(const fact::obj&)>& test = {});
// The value of the first object named NAME whose value is of kind F (p, g, h,
// k, r, polya).
std::optional<Term> obj_value(const std::string& name, Atom f);
