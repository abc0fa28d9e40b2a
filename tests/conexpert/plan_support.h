// Developed plans given as data for the tests of the plan listing, the task
// frame, the plan dialog and the demonstration.
#pragma once

#include <string>

#include "conexpert/kplanshow.h"

namespace plantest {

inline Term N(const std::string& s) { return so::n(s); }
inline fact::obj O(const std::string& name, const Term& def) { return {name, def, so::nil()}; }

// The triangle ABC from its sides: the unit step on A and B with the length
// AB, then C on the circle about A with the radius RB and the circle about B
// with the radius RA.
inline contutor::Developed triangle(const Term& ab, const Term& rb, const Term& ra) {
  return {O("A", so::punkt()),
          O("B", so::punkt()),
          O("1", so::norm(N("A"), N("B"), ab)),
          O("d", so::kr(N("A"), rb)),
          O("e", so::kr(N("B"), ra)),
          O("C", so::schnp(N("d"), N("e")))};
}

}  // namespace plantest
