/*
 * Ties each menu word to the kinds of arguments it wants and to a term with named placeholders,
 * and derives two-point variants of four of these terms. Both functions build their terms from the
 * same placeholder names, so replace can recognise a row by plain equality. If the term of ortho,
 * par, hg or pt changes in the table, replace must change with it, or the variant is no longer
 * found.
 */
#include "construct/commandtable.h"

#include "common/facts.h"

namespace pick {

namespace {
Term U() { return so::n("U"); }
Term V() { return so::n("V"); }
Term S() { return so::n("S"); }
Term D() { return so::n("D"); }
Term W() { return so::n("W"); }
}  // namespace

using Strings = std::vector<std::string>;

const std::vector<CommandRow>& construction_rows() {
  // Built on the first call and kept, so the returned reference stays valid. Each row has as many
  // placeholder names as wanted kinds, in the same order: w pairs three points with U, S, V.
  static const std::vector<CommandRow> rows = [] {
    using K = Want;
    const std::vector<Want> pp{K::point, K::point};
    const Strings uv{"U", "V"};
    return std::vector<CommandRow>{
        {"s", pp, {so::s(U(), V()), uv}},
        {"norm", {K::point, K::point, K::number}, {so::norm(U(), V(), D()), {"U", "V", "D"}}},
        {"g", pp, {so::g(U(), V()), uv}},
        {"ortho", {K::point, K::line}, {so::ortho(U(), V()), uv}},
        {"par", {K::point, K::line}, {so::par(U(), V()), uv}},
        {"h", pp, {so::h(U(), V()), uv}},
        {"hg", {K::ray, K::number}, {so::hg(U(), V()), uv}},
        {"k", pp, {so::k(U(), V()), uv}},
        {"kr", {K::point, K::number}, {so::kr(U(), V()), uv}},
        {"schnp", {K::figure, K::figure}, {so::schnp(U(), V()), uv}},
        {"pt", {K::ray, K::number}, {so::pt(U(), V()), uv}},
        {"anfp", {K::ray}, {so::anfp(U()), {"U"}}},
        {"krmp", {K::circle}, {so::krmp(U()), {"U"}}},
        {"l", pp, {so::l(U(), V()), uv}},
        {"w", {K::point, K::point, K::point}, {so::w(U(), S(), V()), {"U", "S", "V"}}},
        {"w2", {K::ray, K::ray}, {so::w2(U(), V()), uv}},
        {"mp", pp, {so::mp(U(), V()), uv}},
        {"ps", pp, {so::ps(U(), V()), uv}},
        {"paral", {K::point, K::point, K::number}, {so::paral(U(), V(), W()), {"U", "V", "W"}}},
        {"thales", pp, {so::thales(U(), V()), uv}},
        {"fasskr", {K::point, K::point, K::number}, {so::fasskr(U(), V(), W()), {"U", "V", "W"}}},
        {"ms", pp, {so::ms(U(), V()), uv}},
    };
  }();
  return rows;
}

std::optional<Template> replace(const Term& templ, const Strings& placeholders) {
  // Rows with one or three names, such as anfp with U alone, end here.
  if (placeholders != Strings{"U", "V"}) return std::nullopt;
  const Term A = so::n("A"), B = so::n("B");
  if (templ == so::ortho(U(), V())) return Template{so::ortho(U(), so::g(A, B)), {"U", "A", "B"}};
  if (templ == so::par(U(), V())) return Template{so::par(U(), so::g(A, B)), {"U", "A", "B"}};
  // The ray was the first argument, so its points lead: hg(U, V) becomes hg(h(A, B), V) with names
  // A, B, V.
  if (templ == so::hg(U(), V())) return Template{so::hg(so::h(A, B), V()), {"A", "B", "V"}};
  if (templ == so::pt(U(), V())) return Template{so::pt(so::h(A, B), V()), {"A", "B", "V"}};
  return std::nullopt;
}

}  // namespace pick
