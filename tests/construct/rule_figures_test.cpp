// The example figures of the rules: every proof rule, the identity "id" and
// every construction operation has its figure in the program's rules folder;
// the demonstration shows it without a message in both languages and gives
// back what it replaced; and each proof rule's figure shows the rule: its
// premises and its conclusions hold on the figure's coordinates, every
// segment, line and angle they name is drawn, and the magnitudes the rule is
// about are measured.
//
// With TARVEK_WRITE_RULE_FIGURES set to a folder, RuleFigureWriter.WritesTheFigures
// writes the proof rules' figures there from their source, rule_figures.h (the
// folder is data/rules to renew the shipped files).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "program_stage.h"
#include "prooftutor/tables.h"
#include "rule_figures.h"
#include "workspace/tables.h"

namespace {

namespace fs = std::filesystem;
using conops::Strings;
using rulefig::Claim;
using rulefig::Figure;

// ---- measuring a figure ------------------------------------------------------------------

struct Pt {
  double x = 0, y = 0;
};

// The figure as it was loaded: positions, straight objects as drawn, measures.
class Measured {
 public:
  explicit Measured(const PictureFacts& pict) : pict_(pict) {
    unit_ = pict.streckfaktor.get() ? pict.streckfaktor.get()->f : 0;
  }

  std::optional<Pt> pos(const Term& point) const {
    std::string name;
    if (!so::match_n(point, name)) return std::nullopt;
    for (const fact::obj& o : pict_.obj) {
      double x, y;
      if (o.name == name && ao::match_p(o.val, x, y)) return Pt{x, y};
    }
    return std::nullopt;
  }

  // A segment's length and a distance in units of length, an angle in degrees,
  // numbers and the arithmetic over them.
  std::optional<double> value(const Term& t) const {
    double x;
    if (so::match_z(t, x)) return x;
    if (t.is(at::s, 2)) {
      auto a = pos(t[0]), b = pos(t[1]);
      if (!a || !b || unit_ <= 0) return std::nullopt;
      return std::hypot(a->x - b->x, a->y - b->y) / unit_;
    }
    if (t.is(at::w, 3)) {
      auto a = pos(t[0]), s = pos(t[1]), b = pos(t[2]);
      if (!a || !s || !b) return std::nullopt;
      const double ux = a->x - s->x, uy = a->y - s->y, vx = b->x - s->x, vy = b->y - s->y;
      if (std::hypot(ux, uy) == 0 || std::hypot(vx, vy) == 0) return std::nullopt;
      return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / M_PI;
    }
    if (t.is(at::abst, 2) && t[1].is(at::g, 2)) {
      auto p = pos(t[0]), a = pos(t[1][0]), b = pos(t[1][1]);
      if (!p || !a || !b || unit_ <= 0) return std::nullopt;
      const double d = std::hypot(b->x - a->x, b->y - a->y);
      if (d == 0) return std::nullopt;
      return std::fabs((p->x - a->x) * (b->y - a->y) - (p->y - a->y) * (b->x - a->x)) / d / unit_;
    }
    if (t.arity() == 2 && (t.is(at::sum) || t.is(at::dif) || t.is(at::prod) || t.is(at::quot))) {
      auto a = value(t[0]), b = value(t[1]);
      if (!a || !b) return std::nullopt;
      if (t.is(at::sum)) return *a + *b;
      if (t.is(at::dif)) return *a - *b;
      if (t.is(at::prod)) return *a * *b;
      if (*b == 0) return std::nullopt;
      return *a / *b;
    }
    return std::nullopt;
  }

  // Whether the claim holds on the coordinates; a claim of no known kind,
  // or about a point the figure lacks, does not.
  bool holds(const Claim& c) const {
    const Term& st = c.st;
    if (!(c.value == so::nil())) return equal(value(st), value(c.value));
    if (st.is(at::kgr, 2) && st[0].is(at::dr, 3) && st[1].is(at::dr, 3)) {
      if (!triangle(st[0]) || !triangle(st[1])) return false;
      for (int i = 0; i < 3; ++i)
        if (!equal(value(so::s(st[0][i], st[0][(i + 1) % 3])), value(so::s(st[1][i], st[1][(i + 1) % 3]))))
          return false;
      return true;
    }
    if (st.is(at::kgr, 2)) return equal(value(st[0]), value(st[1]));
    if (st.is(at::par_rel, 2) || st.is(at::ortho_rel, 2)) {
      auto u = direction(st[0]), v = direction(st[1]);
      if (!u || !v) return false;
      const double x = st.is(at::par_rel) ? u->x * v->y - u->y * v->x : u->x * v->x + u->y * v->y;
      return std::fabs(x) < 1e-7;
    }
    if (st.is(at::parallelogramm, 4)) {
      std::optional<Pt> p[4];
      for (int i = 0; i < 4; ++i)
        if (!(p[i] = pos(st[i]))) return false;
      const double ex = p[0]->x - p[1]->x + p[2]->x - p[3]->x, ey = p[0]->y - p[1]->y + p[2]->y - p[3]->y;
      return std::hypot(ex, ey) < 1e-6 && triangle(so::dr(st[0], st[1], st[2]));
    }
    if (st.is(at::mp, 2) && st[1].is(at::s, 2)) {
      auto m = pos(st[0]), a = pos(st[1][0]), b = pos(st[1][1]);
      return m && a && b && std::hypot(m->x - (a->x + b->x) / 2, m->y - (a->y + b->y) / 2) < 1e-6;
    }
    if (st.is(Atom::intern("on_one_line"), 3)) {
      auto a = pos(st[0]), b = pos(st[1]), d = pos(st[2]);
      if (!a || !b || !d) return false;
      const double len = std::hypot(d->x - a->x, d->y - a->y);
      return len > 1 && std::fabs((b->x - a->x) * (d->y - a->y) - (b->y - a->y) * (d->x - a->x)) / len < 1e-6;
    }
    if (st.is(Atom::intern("longer"), 2)) {
      auto a = value(st[0]), b = value(st[1]);
      return a && b && *a > *b * 1.001;
    }
    return false;
  }

  // Whether the drawn figure shows the piece of line from P to Q: a visible
  // segment, polygon side, line or ray that holds both points.
  bool drawn(const Term& p, const Term& q) const {
    auto a = pos(p), b = pos(q);
    if (!a || !b) return false;
    for (const fact::obj& o : pict_.obj) {
      if (pict_.hidden.any([&](const fact::hidden& h) { return h.name == o.name; })) continue;
      std::vector<double> c;
      double x, y, dx, dy;
      if ((o.def.is(at::s, 2) || o.def.is(at::poly)) && ao::match_polya(o.val, c) && c.size() >= 4) {
        const std::size_t n = c.size() / 2;
        const std::size_t sides = o.def.is(at::poly) ? n : n - 1;
        for (std::size_t i = 0; i < sides; ++i) {
          const Pt u{c[2 * i], c[2 * i + 1]}, v{c[2 * ((i + 1) % n)], c[2 * ((i + 1) % n) + 1]};
          if (on_piece(*a, u, v, 0, 1) && on_piece(*b, u, v, 0, 1)) return true;
        }
      } else if (ao::match_g(o.val, x, y, dx, dy)) {
        const Pt u{x, y}, v{x + dx, y + dy};
        if (on_piece(*a, u, v, -1e18, 1e18) && on_piece(*b, u, v, -1e18, 1e18)) return true;
      } else if (ao::match_h(o.val, x, y, dx, dy)) {
        const Pt u{x, y}, v{x + dx, y + dy};
        if (on_piece(*a, u, v, 0, 1e18) && on_piece(*b, u, v, 0, 1e18)) return true;
      }
    }
    return false;
  }

  // Whether the figure shows a measure of the segment or angle M.
  bool measures(const Term& m) const {
    for (const fact::obj& o : pict_.obj) {
      if (pict_.hidden.any([&](const fact::hidden& h) { return h.name == o.name; })) continue;
      if (m.is(at::s, 2) && o.def.is(at::l, 2) &&
          ((o.def[0] == m[0] && o.def[1] == m[1]) || (o.def[0] == m[1] && o.def[1] == m[0])))
        return true;
      if (m.is(at::w, 3) && o.def.is(at::w, 3) && o.def[1] == m[1] &&
          ((o.def[0] == m[0] && o.def[2] == m[2]) || (o.def[0] == m[2] && o.def[2] == m[0])))
        return true;
    }
    return false;
  }

  // The pieces of line a statement names that the figure must draw, as
  // pairs of points: segments, lines, the legs of angles, the sides of
  // triangles and parallelograms.
  static void pieces(const Term& t, std::vector<std::pair<Term, Term>>& out) {
    if (t.is(at::s, 2) || t.is(at::g, 2)) {
      out.push_back({t[0], t[1]});
      return;
    }
    if (t.is(at::w, 3)) {
      out.push_back({t[1], t[0]});
      out.push_back({t[1], t[2]});
      return;
    }
    if (t.is(at::dr, 3) || t.is(at::parallelogramm, 4)) {
      for (std::size_t i = 0; i < t.arity(); ++i) out.push_back({t[i], t[(i + 1) % t.arity()]});
      return;
    }
    if (t.is(Atom::intern("on_one_line"), 3)) {
      out.push_back({t[0], t[2]});
      return;
    }
    if (t.is(at::mp, 2) || t.is(at::abst, 2)) {
      out.push_back({t[0], t[0]});
      pieces(t[1], out);
      return;
    }
    if (t.is_compound())
      for (std::size_t i = 0; i < t.arity(); ++i) pieces(t[i], out);
  }

 private:
  static bool equal(std::optional<double> a, std::optional<double> b) {
    return a && b && std::fabs(*a - *b) <= 1e-6 * std::max(1.0, std::fabs(*a) + std::fabs(*b));
  }
  bool triangle(const Term& t) const {
    auto a = pos(t[0]), b = pos(t[1]), c = pos(t[2]);
    return a && b && c && std::fabs((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x)) > 100;
  }
  std::optional<Pt> direction(const Term& g) const {
    if (!g.is(at::g, 2)) return std::nullopt;
    auto a = pos(g[0]), b = pos(g[1]);
    if (!a || !b) return std::nullopt;
    const double d = std::hypot(b->x - a->x, b->y - a->y);
    if (d < 1) return std::nullopt;
    return Pt{(b->x - a->x) / d, (b->y - a->y) / d};
  }
  // P lies on the line U + t (V - U) with T from T0 to T1, within half a pixel.
  static bool on_piece(Pt p, Pt u, Pt v, double t0, double t1) {
    const double dx = v.x - u.x, dy = v.y - u.y, len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    const double t = ((p.x - u.x) * dx + (p.y - u.y) * dy) / len2;
    const double eps = 0.5 / std::sqrt(len2);
    if (t < t0 - eps || t > t1 + eps) return false;
    return std::fabs((p.x - u.x) * dy - (p.y - u.y) * dx) / std::sqrt(len2) <= 0.5;
  }

  const PictureFacts& pict_;
  double unit_ = 0;
};

std::string text_of(const Claim& c) {
  return c.value == so::nil() ? c.st.debug() : c.st.debug() + " = " + c.value.debug();
}

// What is wrong with FIGURE as the picture PICT shows it: false or
// unmeasurable statements, pieces that are not drawn, measures missing.
std::vector<std::string> faults(const Figure& figure, const PictureFacts& pict) {
  std::vector<std::string> out;
  const Measured m(pict);
  auto check = [&](const char* what, const std::vector<Claim>& claims) {
    for (const Claim& c : claims) {
      if (!m.holds(c)) out.push_back(std::string(what) + " does not hold: " + text_of(c));
      std::vector<std::pair<Term, Term>> pieces;
      Measured::pieces(c.st, pieces);
      Measured::pieces(c.value, pieces);
      for (const auto& [p, q] : pieces)
        if (!(p == q ? m.pos(p).has_value() : m.drawn(p, q)))
          out.push_back(std::string(what) + " names what is not drawn: " + p.debug() + " " + q.debug() + " in " +
                        text_of(c));
    }
  };
  check("premise", figure.premises);
  check("conclusion", figure.conclusions);
  for (const Term& t : figure.measured)
    if (!m.measures(t)) out.push_back("no measure of " + t.debug());
  if (figure.conclusions.empty()) out.push_back("no conclusion");
  return out;
}

// Every constructed object of the picture recomputes to its stored value.
void expect_recomputed(const PictureFacts& pict) {
  PictureFacts saved = facts().picture;
  facts().picture = pict;
  for (const fact::obj& o : pict.obj) {
    if (o.def.arity() == 0 || o.def.is(at::punktauf)) continue;  // free objects
    auto v = transform(o.def);
    ASSERT_TRUE(v) << o.name;
    EXPECT_EQ(term_string(*v), term_string(o.val)) << o.name;
  }
  facts().picture = saved;
}

std::string bytes_of(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rule keys that have a figure: the construction operations of the
// language file, the proof rules and the identity.
Strings operation_keys() {
  LanguageFacts lang;
  EXPECT_TRUE(consult_section(lang, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES").ok());
  Strings keys;
  for (const auto& r : lang.rule)
    if (r.a == "con") keys.push_back(r.b);
  return keys;
}
Strings proof_rule_keys() {
  Strings keys = *conops::maxregeln(".BEW");
  keys.push_back("id");
  return keys;
}
const Figure* figure_of(const std::string& key) {
  for (const Figure& f : rulefig::figures())
    if (f.rule == key) return &f;
  return nullptr;
}

// ---- the table --------------------------------------------------------------------------

TEST(RuleFigureTable, EveryProofRuleFigureShowsItsRule) {
  clear_all_facts();
  Strings keys = proof_rule_keys();
  for (const Figure& f : rulefig::figures())
    EXPECT_NE(std::find(keys.begin(), keys.end(), f.rule), keys.end()) << f.rule << " is no proof rule";
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const Figure* figure = figure_of(key);
    ASSERT_NE(figure, nullptr) << "no statement of the rule in the table";
    const fs::path file = fs::path(TARVEK_DATA) / "rules" / (key + ".PCT");
    PictureFacts pict;
    ASSERT_TRUE(consult_section(pict, file).ok()) << file;
    expect_recomputed(pict);
    EXPECT_EQ(faults(*figure, pict), std::vector<std::string>{});
  }
}

// A figure with a false statement or a missing object is found out.
TEST(RuleFigureTable, AWrongFigureIsFoundOut) {
  clear_all_facts();
  const Figure* figure = figure_of("pgr_skd");
  ASSERT_NE(figure, nullptr);
  PictureFacts pict;
  ASSERT_TRUE(consult_section(pict, fs::path(TARVEK_DATA) / "rules" / "pgr_skd.PCT").ok());
  ASSERT_TRUE(faults(*figure, pict).empty());
  // The corner C moved off the reflection of A: the diagonals no longer halve each other.
  PictureFacts moved = pict;
  auto c = moved.obj.remove_first([](const fact::obj& o) { return o.name == "C"; });
  ASSERT_TRUE(c);
  c->val = ao::p(372, 100);
  moved.obj.add(*c);
  EXPECT_FALSE(faults(*figure, moved).empty());
  // The diagonal BD not drawn.
  PictureFacts without = pict;
  without.obj.remove_all([](const fact::obj& o) { return o.def == so::s(so::n("B"), so::n("D")); });
  EXPECT_FALSE(faults(*figure, without).empty());
  // A measure the rule needs, missing.
  const Figure* sized = figure_of("w_dr");
  ASSERT_NE(sized, nullptr);
  PictureFacts angles;
  ASSERT_TRUE(consult_section(angles, fs::path(TARVEK_DATA) / "rules" / "w_dr.PCT").ok());
  ASSERT_TRUE(faults(*sized, angles).empty());
  angles.obj.remove_all([](const fact::obj& o) { return o.def.is(at::w, 3) && o.def[1] == so::n("C"); });
  EXPECT_FALSE(faults(*sized, angles).empty());
}

// ---- the demonstration ----------------------------------------------------------------------

// The whole program with the shipped texts of one language; the rule
// figures are read from the laid-out program tree.
class RuleDemo : public AppStage, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string texts_from() const override { return GetParam(); }
  void SetUp() override {
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    shell::set_program_folder(fs::path(TARVEK_EXE_DIR));
    // Every box or question is recorded and closed: a demonstration shows none.
    test_SetModalHook([this](Win dlg) {
      std::string all;
      for (const auto& t : test_Texts(dlg)) all += t + " ";
      boxes.push_back(all);
      test_Close(dlg);
    });
  }
  // The user's own picture: one point, saved as MINE.PCT.
  void users_picture() {
    facts().picture.clear();
    facts().picture.streckfaktor.set({26.0});
    facts().picture.obj.add({"X", so::punkt(), ao::p(50, 60)});
    facts().picture.kschr.add({"X = point", "X", {"X"}});
    set_filename((root / "USER" / "MINE.PCT").string());
  }
  const fact::rule* entry(const std::string& key) {
    return facts().language.rule.find([&](const fact::rule& r) { return r.b == key; });
  }
  std::string current_file() {
    const fact::datei* d = file_facts().datei.get();
    return d ? d->file : "<none>";
  }
  // The demonstration of KEY as it shows: its figure, title and note.
  void expect_shown(const std::string& key) {
    ASSERT_NE(facts().session.drule.get(), nullptr);
    EXPECT_EQ(facts().session.drule.get()->rule, key);
    PictureFacts file;
    ASSERT_TRUE(consult_section(file, fs::path(conops::rule_figure_file(key))).ok());
    EXPECT_EQ(facts().picture.obj.all(), file.obj.all());
    EXPECT_EQ(current_file(), (fs::path(TARVEK_EXE_DIR) / "rules" / (key + ".PCT")).lexically_normal().string());
    const fact::rule* e = entry(key);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(win_GetText(window(winname::drawing)), e->c);
    EXPECT_FALSE(e->e.empty());
    Win note = window(winname::notebook);
    ASSERT_TRUE(note);
    EXPECT_EQ(edit_GetText(note), e->e);
  }
  std::vector<std::string> boxes;
};

TEST_P(RuleDemo, EveryRuleDemonstratesItsFigureAndGivesThePictureBack) {
  Strings keys = proof_rule_keys();
  for (const std::string& k : operation_keys()) keys.push_back(k);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // The figure ships: in the sources and in the program tree, the same file.
    const fs::path source = fs::path(TARVEK_DATA) / "rules" / (key + ".PCT");
    ASSERT_TRUE(fs::is_regular_file(source));
    ASSERT_EQ(bytes_of(fs::path(TARVEK_EXE_DIR) / "rules" / (key + ".PCT")), bytes_of(source));
    // From a list of rules: the user's picture waits in DEMOPCT and comes back.
    users_picture();
    ASSERT_TRUE(conops::park_construction());
    EXPECT_TRUE(conops::demorule(key));
    expect_shown(key);
    ASSERT_TRUE(conops::reset_demorul());
    EXPECT_EQ(facts().session.drule.get(), nullptr);
    ASSERT_EQ(facts().picture.obj.size(), 1u);
    EXPECT_EQ(facts().picture.obj[0].name, "X");
    EXPECT_EQ(current_file(), (root / "USER" / "MINE.PCT").string());
    EXPECT_FALSE(window(winname::notebook));
    // From the proof graph: the user's picture comes back all the same.
    proof::proofgraph_facts().knoten.add({1, key, so::nil(), {}, so::nil(), 100, 100});
    EXPECT_TRUE(conops::demorule(key));
    expect_shown(key);
    ASSERT_TRUE(conops::reset_demorul());
    ASSERT_EQ(facts().picture.obj.size(), 1u);
    EXPECT_EQ(facts().picture.obj[0].name, "X");
    EXPECT_EQ(current_file(), (root / "USER" / "MINE.PCT").string());
    proof::proofgraph_facts().knoten.clear();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    boxes.clear();
  }
}

// The windows of the admitted rules in the expert mode: a double click on
// any entry demonstrates its figure.
TEST_P(RuleDemo, EveryEntryOfTheRulesWindowsDemonstratesItsFigure) {
  command(1082);  // the expert mode
  ASSERT_EQ(facts().config.sys.get()->mode, "zivexpert");
  for (const int list : {2031, 2036}) {  // Rules > Allowed proof rules, Allowed construction operations
    SCOPED_TRACE(list);
    command(list);
    Win w = window(winname::demonstration);
    ASSERT_TRUE(w);
    Win lb = win_GetCtlHandle(w, conops::kDemoList);
    const int n = lbox_CountAll(lb);
    EXPECT_GT(n, 10);
    Strings entries;
    for (int i = 0; i < n; ++i) entries.push_back(lbox_GetItem(lb, i));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(entries[i]);
      if (!window(winname::demonstration)) command(list);
      lb = win_GetCtlHandle(window(winname::demonstration), conops::kDemoList);
      ASSERT_EQ(lbox_GetItem(lb, i), entries[i]);
      test_DblClickItem(lb, i);
      ASSERT_NE(facts().session.drule.get(), nullptr);
      const std::string key = facts().session.drule.get()->rule;
      EXPECT_EQ(transl_key(entries[i]), key);
      expect_shown(key);
      EXPECT_EQ(boxes, std::vector<std::string>{});
      boxes.clear();
      ASSERT_TRUE(conops::reset_demorul());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RuleDemo, ::testing::Values("LANGUS", "LANGDE"),
                         [](const auto& info) { return std::string(info.param); });

// ---- the writer ---------------------------------------------------------------------------

// Builds each figure as a teacher draws it, by typed lines and clicks, and
// saves it with the program's picture writer.
class RuleFigureWriter : public AppStage {
 protected:
  void write(const Figure& f, const fs::path& out) {
    SCOPED_TRACE(f.rule);
    // A new picture; the question whether to save the last one first: no.
    if (!facts().picture.obj.empty()) test_PushModalHook([](Win dlg) { test_PressText(dlg, "No"); });
    win_SendEvent(task, ev::menu(168));
    ASSERT_TRUE(facts().picture.obj.empty());
    for (const rulefig::Step& s : f.steps) {
      SCOPED_TRACE(s.line);
      const std::size_t before = facts().picture.obj.size();
      ASSERT_TRUE(run_keyb(s.line));
      if (s.clicks()) click(s.x, s.y);
      ASSERT_EQ(facts().picture.obj.size(), before + 1);
      const fact::obj& made = facts().picture.obj[before];
      if (made.def == so::punkt()) {
        EXPECT_EQ(made.val, ao::p(s.x, s.y));
      }
    }
    // Helper objects are hidden; the names of lines and rays too, as the
    // rules speak of lines by their points.
    auto select = [](const std::vector<std::string>& names) {
      facts().session.selected.clear();
      for (const std::string& n : names) facts().session.selected.add({n});
    };
    select(f.hidden);
    command(1021);
    std::vector<std::string> lines;
    for (const fact::obj& o : facts().picture.obj)
      if ((o.val.is(at::g) || o.val.is(at::h)) &&
          std::find(f.hidden.begin(), f.hidden.end(), o.name) == f.hidden.end())
        lines.push_back(o.name);
    select(lines);
    command(1029);
    const fs::path file = out / (f.rule + ".PCT");
    set_filename(file.string());
    command(1013);  // save
    EXPECT_TRUE(shown.empty());
    PictureFacts written;
    ASSERT_TRUE(consult_section(written, file).ok());
    EXPECT_EQ(faults(f, written), std::vector<std::string>{});
  }
};

TEST_F(RuleFigureWriter, WritesTheFigures) {
  const char* out = std::getenv("TARVEK_WRITE_RULE_FIGURES");
  if (!out || !*out) GTEST_SKIP() << "TARVEK_WRITE_RULE_FIGURES names no folder";
  ASSERT_TRUE(fs::is_directory(out));
  for (const Figure& f : rulefig::figures()) write(f, fs::path(out));
}

}  // namespace
