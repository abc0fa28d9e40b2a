/*
 * Holds the default settings and answers questions about the settings in memory. The lookups scan
 * the config facts and take the first match, so the order of adding decides between duplicates,
 * and they give nothing when no fact matches. A pen or brush is resolved in two stages: the
 * object's own fact in the picture wins, then a default from the config facts applies.
 */
#include "shell/setup.h"

#include "kernel/winnames.h"

namespace shell {
namespace fs = std::filesystem;

void init_setup() {
  auto& c = facts().config;
  // Without this, older facts would stay ahead of the defaults and the first-match lookups would
  // still return them.
  c.clear();
  c.lboxedit.add({"lang", "US"});  // the language comes first
  c.sys.add({modename::full});
  c.lboxedit.add({"delay", "0"});
  c.lboxedit.add({"decimals", "1"});
  c.radiobutton.add({"magnitudes", 1});
  for (auto [name, state] : {std::pair{"infomode", 0}, {"program_readonly", 0}, {"tutorial_readonly", 0},
                             {"helpfiles_readonly", 1}, {"constrmenu", 1}, {"lower_letters", 1},
                             {"comma", 1}, {"capital_letters", 1}, {"quickmodus", 1}})
    c.checkbstate.add({name, state});
  c.filetype.add({".KON"});
  c.point_shape.add({"square"});
  c.pen_conobj.add({Pen{2, 0, 0xFF0000}});
  c.pen_basobj.add({Pen{2, 0, 0x0000FF}});
  c.brush_sys.add({Brush{1, 0}});
  for (auto [win, colour] : {std::pair{winname::drawing, 0xC0C0C0}, {winname::measure, 0xFFFFFF}, {winname::help_line, 0x00FFFF},
                             {winname::toolbar, 0x808080}, {winname::proof, 0x80FFFF}, {winname::task_figure, 0xFFFF00},
                             {winname::givens, 0xFF0000}, {winname::sequence, 0x80FF00}})
    c.wincol.add({win, colour});
  for (const char* win : {winname::drawing, winname::measure, winname::help_line}) c.textcol.add({win, 0});
}

fs::path settings_file() {
  const auto* wp = facts().window.workpath.get();
  // With no workpath fact the result is the bare relative name, which resolves against the
  // process's current directory.
  return fs::path(wp ? wp->dir : std::string()) / "TARVEK.CFG";
}

void set_quickmodus() {
  auto& c = facts().config;
  if (c.checkbstate.any([](const fact::checkbstate& f) { return f.name == "quickmodus" && f.state == 1; })) {
    // Lowered first, so the raise starts from an unset flag whatever its state was. When the
    // setting is 0 or absent, the flag is not touched at all.
    facts().session.quickmodus.lower();
    facts().session.quickmodus.raise();
  }
}

std::optional<int> checkb(const std::string& name) {
  if (auto* f = facts().config.checkbstate.find([&](const fact::checkbstate& x) { return x.name == name; }))
    return f->state;
  // Nothing means the setting is absent, which differs from a stored 0.
  return std::nullopt;
}
std::optional<std::string> lboxedit(const std::string& name) {
  if (auto* f = facts().config.lboxedit.find([&](const fact::lboxedit& x) { return x.name == name; }))
    return f->value;
  return std::nullopt;
}
std::optional<int> wincol(const std::string& win) {
  if (auto* f = facts().config.wincol.find([&](const fact::wincol& x) { return x.win == win; })) return f->colour;
  return std::nullopt;
}
std::optional<int> textcol(const std::string& win) {
  if (auto* f = facts().config.textcol.find([&](const fact::textcol& x) { return x.win == win; })) return f->colour;
  return std::nullopt;
}
std::optional<std::string> mode() {
  if (auto* f = facts().config.sys.get()) return f->mode;
  return std::nullopt;
}
bool is_mode(const std::string& m) {
  // At start-up loadcfg treats a settings file whose mode fails this test as damaged, so a new
  // mode has to be added here too.
  return m == modename::full || m == modename::expert || m == modename::construction_tutor || m == modename::proof_tutor;
}

namespace {
// The free kinds of definition: punkt, gerade, halbgerade, kreis, zahl.
bool basic_obj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) || def.is(at::kreis, 0) ||
         def.is(at::zahl, 0);
}
}  // namespace

std::optional<Pen> getoldpen(const std::string& name) {
  if (auto* p = facts().picture.objpen.find([&](const fact::objpen& f) { return f.name == name; })) return p->pen;
  const auto& c = facts().config;
  bool free = facts().picture.obj.any([&](const fact::obj& o) {
    // A punktauf definition counts as free here although basic_obj leaves it out.
    return o.name == name && (basic_obj(o.def) || o.def.is(at::punktauf, 1));
  });
  if (free) {
    if (auto* b = c.pen_basobj.get()) return b->pen;
    // A free object never falls through to the pen of constructed ones.
    return std::nullopt;
  }
  // Also reached for a name with no obj fact. With the defaults, such a name gets Pen{2, 0,
  // 0xFF0000}, a free object Pen{2, 0, 0x0000FF}.
  if (auto* k = c.pen_conobj.get()) return k->pen;
  return std::nullopt;
}

std::optional<Brush> getoldbrush(const std::string& name) {
  if (auto* b = facts().picture.objbrush.find([&](const fact::objbrush& f) { return f.name == name; }))
    return b->brush;
  if (auto* s = facts().config.brush_sys.get()) return s->brush;
  return std::nullopt;
}

}  // namespace shell
