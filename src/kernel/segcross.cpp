#include "kernel/segcross.h"

#include <vector>

#include "kernel/intersec.h"

namespace {

struct Segment {
  Term start, end, line;
  bool zero_length = false;
};

std::optional<Segment> as_segment(const Term& v) {
  if (!v.is(at::polya, 1) || !v[0].is_list() || v[0].items().size() != 4) return std::nullopt;
  auto line = str_ger(v);
  if (!line) return std::nullopt;
  const auto& c = v[0].items();
  Segment s{ao::p(c[0].as_real(), c[1].as_real()), ao::p(c[2].as_real(), c[3].as_real()), *line};
  s.zero_length = c[0].as_real() == c[2].as_real() && c[1].as_real() == c[3].as_real();
  return s;
}

bool on_segment(const Segment& s, const Term& p) { return zwischen(s.start, p, s.end); }

bool is_circle(const Term& v) { return v.is(at::k, 2); }

Term midpoint_of(const Term& a, const Term& b) {
  return ao::p((a[0].as_real() + b[0].as_real()) / 2, (a[1].as_real() + b[1].as_real()) / 2);
}

// A segment against a circle. CIRCLE_FIRST gives the crossing on the other
// side. The crossing left of centre -> chord midpoint (or the reverse) when
// it lies on the segment, else the first crossing on the segment.
std::optional<Term> segment_circle(const Segment& s, const Term& circle, bool circle_first) {
  const std::vector<Term> points = schnittpkte(s.line, circle);
  if (points.size() == 2) {
    const Term m = midpoint_of(points[0], points[1]);
    const Term& centre = circle[0];
    auto p = circle_first ? schnittbed(points, m, centre) : schnittbed(points, centre, m);
    if (p && on_segment(s, *p)) return p;
  }
  for (const Term& p : points)
    if (on_segment(s, p)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<Term> existschnp(const Term& first, const Term& second) {
  auto s1 = as_segment(first);
  auto s2 = as_segment(second);
  if (s1 && s2) {
    auto p = schnittp(s1->line, s2->line);
    if (p && on_segment(*s1, *p) && on_segment(*s2, *p)) return p;
    return std::nullopt;
  }
  // A segment of no length meets no circle (its line has no direction).
  if ((s1 && s1->zero_length && is_circle(second)) || (s2 && s2->zero_length && is_circle(first)))
    return std::nullopt;
  if (s1 && is_circle(second))
    if (auto p = segment_circle(*s1, second, false)) return p;
  if (s2 && is_circle(first))
    if (auto p = segment_circle(*s2, first, true)) return p;
  if (s1) {
    auto p = schnittp(s1->line, second);
    if (p && on_segment(*s1, *p)) return p;
    return std::nullopt;
  }
  if (s2) {
    auto p = schnittp(first, s2->line);
    if (p && on_segment(*s2, *p)) return p;
    return std::nullopt;
  }
  return schnittp(first, second);
}
