/*
 * Finds joined points, matching segment splits, vertical angles and quadrilaterals by walking the
 * configuration's str facts and point rows. Solutions are handed to a callback as they are found,
 * and a true result from it ends the search and becomes the return value. The lookups for a given
 * point first map its name to the figure's name, since facts and rows are compared by plain term
 * equality. Str facts are tried in both directions before the rows, so solution order is fixed by
 * table order.
 */
#include "prover/recognise.h"

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/konfig_build.h"
#include "prover/tables.h"

namespace prover {
namespace {

const FactTable<fact::str>& strs() { return prover::configuration_facts().str; }
const FactTable<fact::punktreihe>& rows() { return prover::configuration_facts().punktreihe; }

// How often ROW lists P: membership counts per occurrence.
int occurrences(const std::vector<Term>& row, const Term& p) {
  int n = 0;
  for (const Term& t : row)
    if (t == p) ++n;
  return n;
}

}  // namespace

bool gen_str_each(Pt given_a, Pt given_b, Each<> on) {
  const Term &a = cfgindex::figure_name(given_a), &b = cfgindex::figure_name(given_b);
  const auto& st = strs();
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == a && st[i].b == b && on()) return true;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == b && st[i].b == a && on()) return true;
  // Without this exit a row holding A once would give 1 * 1 = 1 way and report A as joined to
  // itself.
  if (a == b) return false;
  const auto& table = rows();
  return cfgindex::rows_holding(a, [&](std::uint32_t n) {
    // One way per choice of an occurrence of A and one of B: a row listing A twice and B once
    // calls back twice.
    const int ways = occurrences(table[n].points, a) * occurrences(table[n].points, b);
    for (int k = 0; k < ways; ++k)
      if (on()) return true;
    return false;
  });
}

int gen_str_count(Pt a, Pt b) {
  int n = 0;
  // The callback returns false so that the enumeration runs to its end; returning true would stop
  // the count at 1.
  gen_str_each(a, b, [&] {
    ++n;
    return false;
  });
  return n;
}

bool gen_str_partners(Pt given_a, Each<Pt> b) {
  const Term &a = cfgindex::figure_name(given_a);
  const auto& st = strs();
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == a && b(st[i].b)) return true;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].b == a && b(st[i].a)) return true;
  const auto& table = rows();
  return cfgindex::rows_holding(a, [&](std::uint32_t n) {
    const std::vector<Term>& row = table[n].points;
    const int occ = occurrences(row, a);
    // The whole row is walked once per occurrence of A, so [A, B, A, C] yields B, C, B, C.
    for (int k = 0; k < occ; ++k)
      for (std::size_t i = 0; i < row.size(); ++i)
        if (!(row[i] == a) && b(row[i])) return true;
    return false;
  });
}

bool gen_str_to(Pt given_b, Each<Pt> a) {
  const Term &b = cfgindex::figure_name(given_b);
  const auto& st = strs();
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].b == b && a(st[i].a)) return true;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (st[i].a == b && a(st[i].b)) return true;
  const auto& table = rows();
  return cfgindex::rows_holding(b, [&](std::uint32_t n) {
    const std::vector<Term>& row = table[n].points;
    const int occ = occurrences(row, b);
    // Here the repeats are innermost: for B = P, the row [P, Q, P, R] yields Q, Q, R, R, unlike
    // gen_str_partners.
    for (std::size_t i = 0; i < row.size(); ++i)
      if (!(row[i] == b))
        for (int k = 0; k < occ; ++k)
          if (a(row[i])) return true;
    return false;
  });
}

bool gen_str_all(Each<Pt, Pt> ab) {
  const auto& st = strs();
  for (std::size_t i = 0; i < st.size(); ++i)
    if (ab(st[i].a, st[i].b)) return true;
  for (std::size_t i = 0; i < st.size(); ++i)
    if (ab(st[i].b, st[i].a)) return true;
  const auto& table = rows();
  for (std::size_t n = 0; n < table.size(); ++n) {
    const std::vector<Term>& row = table[n].points;
    // Ordered pairs, so a row of three different points yields six and each pair comes in both
    // directions.
    for (std::size_t i = 0; i < row.size(); ++i)
      for (std::size_t j = 0; j < row.size(); ++j)
        if (!(row[i] == row[j]) && ab(row[i], row[j])) return true;
  }
  return false;
}

bool gen_str1(Each<const Term&> segment) {
  return gen_str_all([&](const Term& a, const Term& b) { return segment(so::s(a, b)); });
}

// Each point found for the first triple, combined with each found for the second.
namespace {
// The second search is started afresh for each point of the first, and a true from OUT unwinds
// both.
template <class F, class G>
bool pairs(F first, G second, Each<Pt, Pt> out) {
  return first([&](const Term& u) { return second([&](const Term& v) { return out(u, v); }); });
}
}  // namespace

bool strzerl_be(Pt a, Pt c, Pt d, Pt f, Each<Pt, Pt> be) {
  // B between A and C, E between D and F.
  auto b1 = [&](Each<Pt> k) { return zw_middle(a, c, k); };
  auto e1 = [&](Each<Pt> k) { return zw_middle(d, f, k); };
  // C between B and A, F between E and D.
  auto b2 = [&](Each<Pt> k) { return zw_first(c, a, k); };
  auto e2 = [&](Each<Pt> k) { return zw_first(f, d, k); };
  // A between C and B, D between F and E.
  auto b3 = [&](Each<Pt> k) { return zw_third(c, a, k); };
  auto e3 = [&](Each<Pt> k) { return zw_third(f, d, k); };
  // Both triples must fit the same case; B in the middle is never combined with E at an end.
  return pairs(b1, e1, be) || pairs(b2, e2, be) || pairs(b3, e3, be);
}

bool strzerl_cf(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf) {
  // B between A and C, E between D and F.
  auto c1 = [&](Each<Pt> k) { return zw_third(a, b, k); };
  auto f1 = [&](Each<Pt> k) { return zw_third(d, e, k); };
  // C between B and A, F between E and D.
  auto c2 = [&](Each<Pt> k) { return zw_middle(b, a, k); };
  auto f2 = [&](Each<Pt> k) { return zw_middle(e, d, k); };
  // A between C and B, D between F and E.
  auto c3 = [&](Each<Pt> k) { return zw_first(a, b, k); };
  auto f3 = [&](Each<Pt> k) { return zw_first(d, e, k); };
  return pairs(c1, f1, cf) || pairs(c2, f2, cf) || pairs(c3, f3, cf);
}

// Expects S between H1 and X and between H2 and Y, and does not check it; otherwise the angles are
// not vertical.
bool swp(Pt h1, Pt h2, Pt x, Pt y, Pt s, Each<const Term&, const Term&> pair) {
  return pair(so::w(h1, s, h2), so::w(x, s, y)) || pair(so::w(h1, s, y), so::w(x, s, h2));
}

bool swpaar_nd(Each<const Term&, const Term&> pair) {
  const auto& table = rows();
  for (std::size_t np = 0; np < table.size(); ++np) {
    const std::vector<Term>& p = table[np].points;
    if (p.empty()) continue;
    for (std::size_t nq = 0; nq < table.size(); ++nq) {
      const std::vector<Term>& q = table[nq].points;
      // The strict order takes two crossing rows once, not again with P and Q swapped, and drops a
      // row paired with itself.
      if (q.empty() || !vor(p[0], q[0])) continue;
      // Rows are sorted along their lines, so 0 < j < k puts p[j] between p[0] and p[k]. Rows [A,
      // S, B, C] and [D, S, E] give two swp calls, with B and then C as the far point.
      for (std::size_t j = 1; j < p.size(); ++j)
        for (std::size_t k = j + 1; k < p.size(); ++k)
          for (std::size_t j2 = 1; j2 < q.size(); ++j2) {
            if (!(q[j2] == p[j])) continue;
            for (std::size_t k2 = j2 + 1; k2 < q.size(); ++k2)
              if (swp(p[0], q[0], p[k], q[k2], p[j], pair)) return true;
          }
    }
  }
  return false;
}

bool viereck(Pt a, Pt b, Pt c, Pt d) {
  // Only the four sides, including the closing one from D to A, must be joined; the diagonals are
  // not asked for.
  return vierecktupel(a, b, c, d) && ist_str(a, b) && ist_str(b, c) && ist_str(c, d) && ist_str(d, a);
}

}  // namespace prover
