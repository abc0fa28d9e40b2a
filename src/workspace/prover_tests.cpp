/*
 * Each call_ function asks the registry first and reads the configuration facts itself only while
 * the matching member is empty. The choice is made anew on each call, so installing or clearing a
 * member takes effect at once. The defaults store nothing; they follow the facts as they change.
 */
#include "workspace/prover_tests.h"

#include <algorithm>

#include "common/facts.h"
#include "workspace/vary.h"

ProverTests& prover_tests() {
  static ProverTests t;
  return t;
}

bool call_ltripel(const Term& a, const Term& b, const Term& c) {
  return prover_tests().ltripel ? prover_tests().ltripel(a, b, c) : config_ltripel(a, b, c);
}
std::vector<Term> call_line_ids(const Term& line) {
  return prover_tests().line_ids ? prover_tests().line_ids(line) : config_line_ids(line);
}
std::vector<std::pair<Term, Term>> call_gen_str() {
  return prover_tests().gen_str ? prover_tests().gen_str() : config_gen_str();
}

// False also comes back when a point has no punkt2 fact or its coordinates do not match, so it
// does not prove the opposite turn.
bool config_ltripel(const Term& a, const Term& b, const Term& c) {
  const auto& p2 = facts().configuration.punkt2;
  double xy[3][2];
  const Term* pts[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const auto* f = p2.find([&](const fact::punkt2& p) { return p.point == *pts[i]; });
    if (!f || !ao::match_p(f->coord, xy[i][0], xy[i][1])) return false;
  }
  return signed_area(xy[0][0], xy[0][1], xy[1][0], xy[1][1], xy[2][0], xy[2][1]) < -0.1;
}

// For g(A,B) and a row A, B, C the result is AB, BA, AC, BC, CA, CB. Rows lacking A or B add
// nothing, and a term that is no line gives an empty list.
std::vector<Term> config_line_ids(const Term& line) {
  std::vector<Term> out;
  Term a, b;
  if (!so::match_g(line, a, b)) return out;
  out.push_back(so::g(a, b));
  out.push_back(so::g(b, a));
  for (const auto& row : facts().configuration.punktreihe) {
    const auto& l = row.points;
    auto in = [&](const Term& t) { return std::find(l.begin(), l.end(), t) != l.end(); };
    if (!in(a) || !in(b)) continue;
    for (const Term& c : l)
      for (const Term& d : l) {
        if (c == d || (c == a && d == b) || (c == b && d == a)) continue;
        out.push_back(so::g(c, d));
      }
  }
  return out;
}

// Pairs come in both directions, and one found in both str and a row appears again.
std::vector<std::pair<Term, Term>> config_gen_str() {
  std::vector<std::pair<Term, Term>> out;
  const auto& cf = facts().configuration;
  for (const auto& s : cf.str) out.emplace_back(s.a, s.b);
  for (const auto& s : cf.str) out.emplace_back(s.b, s.a);
  for (const auto& row : cf.punktreihe)
    for (const Term& a : row.points)
      for (const Term& b : row.points)
        if (!(a == b)) out.emplace_back(a, b);
  return out;
}
