// The configuration builder: the prover's picture of the figure.
//
// konfig turns the construction objects into the configuration facts (every
// point with its position, the incidences of points with lines, rays,
// segments and circles, the point rows sorted along their lines, the joined
// pairs). Its steps follow it: the points of the construction objects, the
// generation of point rows and joined pairs from the incidences, and the
// merging and ordering of the rows; konfig runs them in order, and they are
// declared one by one for their tests.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/term.h"

namespace fact {
struct obj;
}

namespace prover {

// Rebuilds the section configuration_facts from the object table; fails, and
// changes nothing, when the table is empty.
bool konfig();

// Structural equality of two terms.
bool equal(const Term& a, const Term& b);
// A comes before B along a line: both are names of point objects, and A has
// the smaller x, or the same x and the smaller y.
bool vor(const Term& a, const Term& b);
// A and B have positions (punkt2) at one place: two names of one point,
// never joined, never two corners of a triangle, never two points of a row.
bool one_place(const Term& a, const Term& b);
// The position vor reads: the value of the first point object of that name.
std::optional<std::pair<double, double>> place_of(const Term& p);
// vor on two positions (false when either is missing). Coordinates that
// differ by no more than cfgindex::kPlace count as equal.
bool before(const std::optional<std::pair<double, double>>& a, const std::optional<std::pair<double, double>>& b);

// ---- The steps of konfig ----------------------------------------------------------------
// Records punkt2(P, p(X, Y)) unless P has a position already.
void assertpunkt(const Term& p, double x, double y);
// The term under which an object is entered in the incidences: the name of a
// free line, ray or circle, the definition of any other named object, the
// term itself otherwise.
Term bestobj(const Term& x);
// The row [P, A, B] of a further point P on g(A, B) or h(A, B) of two names.
bool konfig2(const Term& p, const Term& o);
// The vertex list of a segment, triangle or polygon definition.
std::optional<std::vector<Term>> polygon(const Term& def);
// The start point of a ray term, or of the ray object of a name.
std::optional<Term> bestanfpkt(const Term& x);
// The name of the first object whose value is the start point of ray value V.
std::optional<Term> anfpkt(const Term& v);

// Where the point of an object defined as pt(H, L) lies: on the ray H, or
// behind its start (L is negative), on the ray's line but not on the ray.
// Read off the positions of the point and of the ray, else off the sign of a
// number L; unknown when neither tells, and for every other definition.
enum class RaySide { on, behind, unknown };
RaySide side_on_ray(const fact::obj& o);
// The distance of such a point behind the start from the start: -L.
Term distance_behind(const Term& l);

// The points incident with one object become a row (three or more) or a joined pair (two).
void genpunktreihe();
// Circles never form rows or pairs: a name whose object is a circle, or a
// circle definition (k, kr, thales, fasskr).
bool istkreis(const Term& o);
// Nor do triangles and polygons of three or more vertices: a triangle or
// polygon term, or a name whose object is one.
bool ist_vieleck(const Term& o);
bool str_in_punktr(const Term& a, const Term& b);

// Passes over the rows: first every point is renamed by its place name
// (cfgindex::place_name), then merge each with the first row that shares two
// different points with it, and order every row along its line; a further
// pass follows while two rows still share two points (a row merged late can
// share two with one taken before it), so no line has two rows.
void reduzpunktreihe();
// The points of LIST once each, in their order along the row's line: from
// left to right, from top to bottom where they differ in x by no more than
// cfgindex::kPlace; points that this cannot tell apart keep the order of
// insertion, last element first.
std::vector<Term> ordnepktr(const std::vector<Term>& list);
// The sides of a closed vertex list become joined pairs.
void einsortpoly(const std::vector<Term>& vertices);

// The number that the difference of two angle terms comes to, when the
// terms cancel down to a number.
std::optional<double> number_difference(const Term& w1, const Term& w2);

}  // namespace prover
