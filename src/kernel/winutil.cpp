/*
 * Turns registered names into window handles, acts on those windows and reads drawing settings
 * from the fact tables. The operations on a named window go through w_handle_of and do nothing, or
 * give false, when the name is not registered. Four of the readers keep recent answers in a
 * TableMemo of their own; the table's stamp is part of what must match, so a changed table makes
 * old answers miss without any clearing.
 */
#include "kernel/winutil.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "kernel/language.h"
#include "kernel/winnames.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace {

// Answers looked up in a small table of windows or settings, kept for the
// table's state: every change of a table, a move from it too, gives it a new
// stamp.
template <class V>
class TableMemo {
 public:
  template <class T, class F>
  V get(const FactTable<T>& table, std::string_view key, F look_up) {
    for (const Entry& e : entries_)
      if (e.used && e.stamp == table.stamp() && e.key == key) return e.value;
    // The four slots are filled in turn: the fifth miss overwrites slot 0, however recently that
    // answer was used.
    Entry& e = entries_[next_++ % entries_.size()];
    e = Entry{true, table.stamp(), std::string(key), look_up()};
    return e.value;
  }

 private:
  struct Entry {
    bool used = false;
    std::uint64_t stamp = 0;
    std::string key;
    V value{};
  };
  std::array<Entry, 4> entries_;
  std::size_t next_ = 0;
};

}  // namespace

std::optional<Win> w_handle_of(std::string_view name) {
  static TableMemo<std::optional<Win>> memo;
  const auto& table = facts().window.w_handle;
  return memo.get(table, name, [&]() -> std::optional<Win> {
    const fact::w_handle* h = table.find([&](const fact::w_handle& f) { return f.name == name; });
    if (!h) return std::nullopt;
    return h->win;
  });
}

bool taskwin_update() {
  auto w = w_handle_of(winname::task);
  if (!w) return false;
  win_Update(*w);
  return true;
}

void delWin(std::string_view name) {
  auto w = w_handle_of(name);
  if (!w) return;
  Win win = *w;
  win_Destroy(win);
  // Matching the handle as well as the name keeps the registration of another window that goes by
  // the same name.
  facts().window.w_handle.remove_all([&](const fact::w_handle& f) { return f.name == name && f.win == win; });
}

void clearWin(std::string_view name) {
  auto w = w_handle_of(name);
  if (!w) return;
  auto colour = wincol_of(name);
  if (!colour) return;
  win_Clear(*w, *colour);
}

bool setWinTitle(std::string_view name, std::string_view key) {
  auto w = w_handle_of(name);
  if (!w) return false;
  win_SetText(*w, transl(key));
  return true;
}

bool captureMouse(std::string_view name) {
  // Released before the lookup, so a name that is not registered still ends the capture in force.
  win_ReleaseMouse();
  auto w = w_handle_of(name);
  if (!w) return false;
  win_CaptureMouse(*w);
  return true;
}

void window_rearrang() {
  for (const fact::w_rect& r : facts().window.w_rect.all()) {
    try {
      if (win_IsValid(r.win)) win_Move(r.win, r.rect);
    } catch (const std::exception&) {
      // a window that is gone is skipped; the others are still moved
    }
  }
}

bool checkb_off(std::string_view name) {
  static TableMemo<bool> memo;
  const auto& table = facts().config.checkbstate;
  return memo.get(table, name, [&] {
    return table.any([&](const fact::checkbstate& f) { return f.name == name && f.state == 0; });
  });
}

int magnitudes() {
  static TableMemo<int> memo;
  const auto& table = facts().config.radiobutton;
  return memo.get(table, "magnitudes", [&] {
    const fact::radiobutton* r = table.find([](const fact::radiobutton& f) { return f.group == "magnitudes"; });
    return r ? r->choice : 1;
  });
}

std::optional<int> wincol_of(std::string_view win) {
  const fact::wincol* c = facts().config.wincol.find([&](const fact::wincol& f) { return f.win == win; });
  if (!c) return std::nullopt;
  return c->colour;
}

std::optional<int> textcol_of(std::string_view win) {
  static TableMemo<std::optional<int>> memo;
  const auto& table = facts().config.textcol;
  return memo.get(table, win, [&]() -> std::optional<int> {
    const fact::textcol* c = table.find([&](const fact::textcol& f) { return f.win == win; });
    if (!c) return std::nullopt;
    return c->colour;
  });
}

std::optional<std::string> draw_context() {
  const fact::draw_window* d = facts().session.draw_window.get();
  if (!d) return std::nullopt;
  return d->win;
}

std::optional<int> round_coord(double x) {
  // Far beyond any window; the painter's fixed-point coordinates end well before int does.
  constexpr double limit = 1e7;
  // The test must come before the cast: converting NaN or a value outside int's range is
  // undefined. Within the limit 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(x) || std::fabs(x) > limit) return std::nullopt;
  return static_cast<int>(std::round(x));  // halves away from zero
}
