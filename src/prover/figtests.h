// The prover's tests of the figure, read from the configuration facts that
// konfig built: betweenness on point rows, joined and collinear points, the
// turning sense of point triples, directions, right angles, triangles, the
// ray that splits an angle, and alternate and corresponding angles.
//
// Incidence, collinearity and betweenness come from the facts str and
// punktreihe alone; only the orientation, direction and right-angle tests read
// the coordinates of punkt2. Points are compared as terms, but two names of
// one place are never two points of a row (the rows know the place by one
// name), never joined and never two corners of a triangle.
//
// A form with wanted points delivers its solutions to a callback, one after
// another in a fixed order, repeats kept; the callback returns true to stop,
// and the form then returns true (false when its solutions ran out).
#pragma once

#include <vector>

#include "common/term.h"
#include "prover/each.h"

namespace prover {

using Pt = const Term&;

// ---- Betweenness: B lies between A and C on one point row -------------------
// Each form walks the rows in table order, first for the order A, B, C, then
// again for C, B, A; in a row its candidates come as the three-point sub-lists
// of the row, in the order of their positions.
bool zw(Pt a, Pt b, Pt c);                            // verdict
bool zw_each(Pt a, Pt b, Pt c, Each<> on);            // once per row and order that holds them
int zw_count(Pt a, Pt b, Pt c);
bool zw_first(Pt b, Pt c, Each<Pt> a);                // every A with B between A and C
bool zw_middle(Pt a, Pt c, Each<Pt> b);               // every B between A and C
bool zw_third(Pt a, Pt b, Each<Pt> c);                // every C with B between A and C

// ---- Incidence and collinearity ------------------------------------------------
// A congruence whose two sides name the same object; for two triangles,
// with the same corners in the same order.
bool ident(const Term& statement);
// Every point of POINTS is an end of one str fact, or lies on one point row.
bool kol(const std::vector<Term>& points);
// The segments s(A, B) of every joined pair, in the order of gen_str1.
std::vector<Term> strmenge();
// A and B are joined: a str fact in either order, or two different points of one row.
bool ist_str(Pt a, Pt b);
// The four points turn consistently, in this order or in the reverse order.
bool vierecktupel(Pt a, Pt b, Pt c, Pt d);
// One point row holds A, B and C, or two of them are the same point: two
// names of one place count as one point (cfgindex::place_name).
bool kollinear(Pt a, Pt b, Pt c);
// A, B and C lie on one line on the figure's coordinates (neither turning
// sense of ltripel holds), or one of them has no position.
bool on_one_line(Pt a, Pt b, Pt c);
// A, B, C and D are four different points, no three of them on one line on
// the figure's coordinates.
bool four_corners(Pt a, Pt b, Pt c, Pt d);
// The lines X and Y pass through one named point and are not one line.
bool intersect(const Term& x, const Term& y);

// ---- Orientation -----------------------------------------------------------------
// A, B, C turn counter-clockwise on the screen: their doubled signed area,
// from the punkt2 coordinates, is below -0.1.
bool ltripel(Pt a, Pt b, Pt c);
bool ltripel_third(Pt a, Pt b, Each<Pt> c);
bool ltripel_second(Pt a, Pt c, Each<Pt> b);
bool ltripel_first(Pt b, Pt c, Each<Pt> a);
bool ltripel_all(Each<Pt, Pt, Pt> abc);
// The doubled signed area itself, grouped as ltripel computes it.
double doubled_area(double xa, double ya, double xb, double yb, double xc, double yc);
// (A, B, C) and (D, E, F) turn the same way.
bool gls_tripel(Pt a, Pt b, Pt c, Pt d, Pt e, Pt f);
bool gls_tripel_cf(Pt a, Pt b, Pt d, Pt e, Each<Pt, Pt> cf);
bool gls_tripel_f(Pt a, Pt b, Pt c, Pt d, Pt e, Each<Pt> f);

// ---- Direction, right angle, triangle ----------------------------------------------
// The rays h(A, B) and h(C, D) point the same way.
bool glger(const Term& ray1, const Term& ray2);
bool vorzbed(double dx1, double dy1, double dx2, double dy2);
// The angle w(A, S, B) is a right angle.
bool rechterwi(const Term& angle);
// A and B stand farther apart than cfgindex::kDecide, or one has no position.
bool apart(Pt a, Pt b);
// STATEMENT names no angle, line, ray or triangle whose shape the figure
// cannot tell: no leg, line or side between two points that stand no farther
// apart than cfgindex::kDecide, and no leg or side shorter than
// cfgindex::kShape times the longest of its angle or triangle. Lengths of a
// hair are lengths like others.
bool decidable(const Term& statement);
// A, B, C form a triangle of the figure: joined pair by pair, at three
// places, on no common row.
// The test form succeeds once for each combination of the ways the pairs are joined.
bool dreieck(Pt a, Pt b, Pt c);
bool dreieck_each(Pt a, Pt b, Pt c, Each<> on);
bool dreieck_third(Pt a, Pt b, Each<Pt> c);

// ---- Angle decomposition: the ray S-X lies between the arms S-Y and S-Z ------------
bool wizerl(Pt s, Pt x, Pt y, Pt s2, Pt z);
bool wizerl_z(Pt s, Pt x, Pt y, Pt s2, Each<Pt> z);
bool wizerl_x(Pt s, Pt y, Pt s2, Pt z, Each<Pt> x);

// ---- Alternate (wwpaar) and corresponding (stwpaar) angles w(A, S, B), w(C, T, D) ---
bool wwpaar(Pt a, Pt s, Pt b, Pt c, Pt t, Pt d);
bool wwpaar_bd(Pt a, Pt s, Pt c, Pt t, Each<Pt, Pt> bd);
bool wwpaar_d(Pt a, Pt s, Pt b, Pt c, Pt t, Each<Pt> d);
bool stwpaar(Pt a, Pt s, Pt b, Pt c, Pt t, Pt d);
bool stwpaar_bd(Pt a, Pt s, Pt c, Pt t, Each<Pt, Pt> bd);
bool stwpaar_d(Pt a, Pt s, Pt b, Pt c, Pt t, Each<Pt> d);

}  // namespace prover
