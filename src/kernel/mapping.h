// Moving, turning and zooming the figure. There is no view transform: every
// stored value of the object table is rewritten by a mapping term
// (ao::tr translation, ao::str dilation, ao::rot rotation in degrees).
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/term.h"

// Degrees to radians, with pi as 3.1415927.
double radiant(double degrees);
std::optional<Term> mapp(const Term& map, const Term& point);
std::optional<Term> mapv(const Term& map, const Term& vector);
// A radius given as r(R).
std::optional<Term> mapr(const Term& map, const Term& radius);
std::optional<std::vector<double>> mappliste2(const Term& map, const std::vector<double>& coords);
// A point, line, ray, circle or polygon value; none for every other kind.
std::optional<Term> mapobj(const Term& map, const Term& val);
// One record obj(Name, Def, Val): numbers unchanged, everything else mapped.
std::optional<Term> mapobject(const Term& map, const Term& record);
// The object table as records obj(Name, Def, Val), in table order.
std::vector<Term> isobj();
std::optional<std::vector<Term>> mapobjlist(const Term& map, const std::vector<Term>& records);
// Maps every object of the table in place, keeping names, definitions and
// order. When some value cannot be mapped it fails and changes nothing.
bool mapfigure(const Term& map);

// The view commands of the drawing keys. Each maps the figure and redraws the
// drawing context; a command that cannot map changes nothing (not even the
// scale factor) and fails.
bool rechts();    // 20 units right
bool links();     // 20 units left
bool oben();      // 16 units up
bool unten();     // 16 units down
bool pgup();      // turn 15 degrees, clockwise on the screen
bool pgdn();      // turn 15 degrees back
bool ctrlpgup();  // enlarge by 1.5
bool ctrlpgdn();  // shrink to 0.6667
// Shifts the figure for printing, without clearing or redrawing.
bool translation(int dx, int dy);
// Maps the figure by MAP and redraws it.
bool map1(const Term& map);
// The centre of turning and zooming of a drawing window.
std::optional<std::pair<int, int>> midpoint(std::string_view win_name);
// The current scale factor (26 when there is none); removes the fact.
double altstrf();
