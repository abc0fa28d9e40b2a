// The fact store: every piece of program state lives in fact tables.
//
// Each fact kind is a small struct in namespace fact with named fields and one
// declaration of its argument types (KIND), from which the fact text files are
// read and written. A FactTable<T> keeps insertion order; a kind declared One
// holds at most one fact. A section is a struct of its tables, listed in
// declaration order by each(). The sections every layer shares are declared
// here and live in the one Facts object; every other section is declared by the
// layer that owns it, in its tables.h, and made by layer_section().
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/schema.h"
#include "common/term.h"

// A window handle of the windowing layer; 0 is no window.
using Win = std::int64_t;

// The single-alternative records inside facts.
struct Pen {
  int width = 1, style = 0, colour = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};
struct Brush {
  int pattern = 0, colour = 0;
  friend bool operator==(const Brush&, const Brush&) = default;
};
struct Rct {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rct&, const Rct&) = default;
};

namespace detail {
// Every change of any fact table takes the next number, so a number names one
// state of one table.
inline std::uint64_t fact_stamp_counter = 0;

// The place keys of the facts of one name, ascending. Most names are held by
// one fact, whose key is kept in place: a look-up by name then reads no
// memory of its own for the keys.
class NameKeys {
 public:
  const std::int64_t* begin() const { return n_ <= 1 ? &one_ : many_.data(); }
  const std::int64_t* end() const { return begin() + n_; }
  bool empty() const { return n_ == 0; }
  std::int64_t front() const { return *begin(); }
  void push_back(std::int64_t k) { insert(end(), k); }
  void insert(const std::int64_t* at, std::int64_t k) {
    if (n_ == 0) {
      one_ = k;
    } else if (n_ == 1) {
      many_ = at == begin() ? std::vector<std::int64_t>{k, one_} : std::vector<std::int64_t>{one_, k};
    } else {
      many_.insert(many_.begin() + (at - many_.data()), k);
    }
    ++n_;
  }
  // Takes the key K out, where it is held.
  void erase(std::int64_t k) {
    if (n_ <= 1) {
      if (n_ == 1 && one_ == k) n_ = 0;
      return;
    }
    auto it = std::find(many_.begin(), many_.end(), k);
    if (it == many_.end()) return;
    many_.erase(it);
    if (--n_ == 1) {
      one_ = many_.front();
      many_ = std::vector<std::int64_t>();
    }
  }

 private:
  std::int64_t one_ = 0;
  std::size_t n_ = 0;
  std::vector<std::int64_t> many_;  // all of them, when more than one
};
}  // namespace detail

// A kind whose facts are looked up by their name field a lot (the object
// table) declares `static constexpr bool name_indexed = true;`; its table then
// keeps an index of the names, in step with every change.
template <class T>
concept NameIndexed = requires {
  requires T::name_indexed;
  { std::declval<const T&>().name } -> std::convertible_to<const std::string&>;
};

template <class T>
class FactTable {
 public:
  using value_type = T;
  static constexpr bool one = T::one;
  static constexpr bool indexed = NameIndexed<T>;

  // Name-indexed kinds: the first fact named NAME, in table order, for which
  // PRED holds; nullptr when none does.
  template <class P>
  const T* find_named(const std::string& name, P&& pred) const
    requires indexed
  {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    for (std::int64_t s : it->second) {
      const T& f = rows_[place_of(s)];
      if (pred(f)) return &f;
    }
    return nullptr;
  }

  FactTable() = default;
  FactTable(const FactTable& o) { copy_from(o); }
  FactTable(FactTable&& o) noexcept { move_from(o); }
  FactTable& operator=(const FactTable& o) {
    if (this != &o) copy_from(o);
    return *this;
  }
  FactTable& operator=(FactTable&& o) noexcept {
    if (this != &o) move_from(o);
    return *this;
  }

  // Change tracking for indexes kept beside a table: stamp() changes with every
  // change; while base_stamp() stays at or below a stamp seen earlier, the
  // facts held then are unchanged and only facts were appended since.
  std::uint64_t stamp() const { return stamp_; }
  std::uint64_t base_stamp() const { return base_stamp_; }

  // Add at the end / in front of the kind. A second fact of a One kind is a
  // program error (std::logic_error); loading reports it as a damaged file.
  void add(T f) {
    check_one();
    if constexpr (indexed) {
      seq_.push_back(++back_seq_);
      by_name_[f.name].push_back(back_seq_);
    }
    rows_.push_back(std::move(f));
    touch(false);
  }
  void add_front(T f) {
    check_one();
    if constexpr (indexed) {
      seq_.insert(seq_.begin(), --front_seq_);
      auto& list = by_name_[f.name];
      list.insert(list.begin(), front_seq_);
    }
    rows_.insert(rows_.begin(), std::move(f));
    touch(true);
  }
  // One kinds: replace the held fact, if any.
  void set(T f) {
    clear();
    add(std::move(f));
    touch(true);
  }
  const T* get() const { return rows_.empty() ? nullptr : &rows_.front(); }

  // Remove the first fact that matches and give it; nothing when none matches.
  template <class P>
  std::optional<T> remove_first(P&& pred) {
    for (auto it = rows_.begin(); it != rows_.end(); ++it)
      if (pred(*it)) {
        if constexpr (indexed) unindex(static_cast<std::size_t>(it - rows_.begin()));
        T f = std::move(*it);
        rows_.erase(it);
        touch(true);
        return f;
      }
    return std::nullopt;
  }
  std::optional<T> remove_first() {
    return remove_first([](const T&) { return true; });
  }
  // Remove every fact that matches; gives how many went.
  template <class P>
  std::size_t remove_all(P&& pred) {
    std::size_t before = rows_.size();
    if constexpr (indexed) {
      std::size_t keep = 0;
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (pred(rows_[i])) {
          drop_name(rows_[i].name, seq_[i]);
          continue;
        }
        if (keep != i) {
          rows_[keep] = std::move(rows_[i]);
          seq_[keep] = seq_[i];
        }
        ++keep;
      }
      rows_.resize(keep);
      seq_.resize(keep);
    } else {
      std::erase_if(rows_, pred);
    }
    if (rows_.size() != before) touch(true);
    return before - rows_.size();
  }
  // Name-indexed kinds: remove every fact named NAME for which PRED holds,
  // found through the index; gives how many went.
  template <class P>
  std::size_t remove_all_named(const std::string& name, P&& pred)
    requires indexed
  {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return 0;
    std::vector<std::size_t> places;  // ascending, as the index keeps them
    for (std::int64_t s : it->second) {
      const std::size_t pos = place_of(s);
      if (pred(std::as_const(rows_[pos]))) places.push_back(pos);
    }
    for (auto p = places.rbegin(); p != places.rend(); ++p) {
      unindex(*p);
      rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*p));
    }
    if (!places.empty()) touch(true);
    return places.size();
  }
  // Name-indexed kinds: takes the fact at place I out of the table and gives it.
  T take(std::size_t i)
    requires indexed
  {
    unindex(i);
    T f = std::move(rows_[i]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
    touch(true);
    return f;
  }
  // Name-indexed kinds: whether some fact is named NAME; whether no two are named alike.
  bool has_named(const std::string& name) const
    requires indexed
  {
    return by_name_.contains(name);
  }
  bool names_unique() const
    requires indexed
  {
    return by_name_.size() == rows_.size();
  }
  // Name-indexed kinds: F takes the place of the first fact named as F is;
  // false, and nothing changes, when there is none.
  bool replace_first_named(T f)
    requires indexed
  {
    auto it = by_name_.find(f.name);
    if (it == by_name_.end() || it->second.empty()) return false;
    rows_[place_of(it->second.front())] = std::move(f);
    touch(true);
    return true;
  }
  // Name-indexed kinds: CHANGE alters the fact at place I where it stands (a
  // new name is indexed anew); the other facts keep their places.
  template <class F>
  void change_at(std::size_t i, F&& change)
    requires indexed
  {
    T& f = rows_[i];
    const std::string before = f.name;
    change(f);
    if (f.name != before) {
      drop_name(before, seq_[i]);
      auto& list = by_name_[f.name];
      list.insert(std::lower_bound(list.begin(), list.end(), seq_[i]), seq_[i]);
    }
    touch(true);
  }
  void clear() {
    rows_.clear();
    seq_.clear();
    by_name_.clear();
    touch(true);
  }

  // The first matching fact (a pointer valid until the table changes).
  template <class P>
  const T* find(P&& pred) const {
    for (const T& f : rows_)
      if (pred(f)) return &f;
    return nullptr;
  }
  template <class P>
  std::vector<T> find_all(P&& pred) const {
    std::vector<T> out;
    for (const T& f : rows_)
      if (pred(f)) out.push_back(f);
    return out;
  }
  template <class P>
  bool any(P&& pred) const {
    return find(pred) != nullptr;
  }

  // Kinds without arguments are flags: on while their fact is held.
  bool on() const { return !rows_.empty(); }
  void raise() {
    if (rows_.empty()) {
      rows_.push_back(T{});
      touch(false);
    }
  }
  void lower() { clear(); }
  // Test and consume a flag in one step.
  bool consume() {
    if (rows_.empty()) return false;
    if constexpr (indexed) unindex(0);
    rows_.erase(rows_.begin());
    touch(true);
    return true;
  }

  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  const T& operator[](std::size_t i) const { return rows_[i]; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  // A copy of all facts, for loops that change the table while they run.
  std::vector<T> all() const { return std::vector<T>(rows_.begin(), rows_.end()); }

 private:
  void check_one() const {
    if (one && !rows_.empty()) throw std::logic_error("second fact of a one-fact kind: " + std::string(T::kind));
  }
  void touch(bool not_append) {
    stamp_ = ++detail::fact_stamp_counter;
    if (not_append) base_stamp_ = stamp_;
  }
  void copy_from(const FactTable& o) {
    rows_ = o.rows_;
    seq_ = o.seq_;
    by_name_ = o.by_name_;
    front_seq_ = o.front_seq_;
    back_seq_ = o.back_seq_;
    touch(true);
  }
  void move_from(FactTable& o) {
    rows_ = std::move(o.rows_);
    seq_ = std::move(o.seq_);
    by_name_ = std::move(o.by_name_);
    front_seq_ = o.front_seq_;
    back_seq_ = o.back_seq_;
    o.rows_.clear();
    o.seq_.clear();
    o.by_name_.clear();
    touch(true);
    o.touch(true);  // the table moved from is another state too
  }
  // The name index: each fact's place key, ascending in table order (facts
  // enter only at the two ends), and the keys of each name in that order.
  void drop_name(const std::string& name, std::int64_t s) {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return;
    it->second.erase(s);
    if (it->second.empty()) by_name_.erase(it);
  }
  // The place of the fact keyed S. Keys are handed out one after another, so
  // while no fact has left from between others, S lies S - front key places in.
  std::size_t place_of(std::int64_t s) const {
    if (!seq_.empty() && s >= seq_.front()) {
      const auto guess = static_cast<std::size_t>(s - seq_.front());
      if (guess < seq_.size() && seq_[guess] == s) return guess;
    }
    return static_cast<std::size_t>(std::lower_bound(seq_.begin(), seq_.end(), s) - seq_.begin());
  }
  void unindex(std::size_t i) {
    drop_name(rows_[i].name, seq_[i]);
    seq_.erase(seq_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Double-ended, so that taking a fact from near the front and adding it at
  // the end, as a redraw does with every label place, costs no shift of the table.
  std::deque<T> rows_;
  std::uint64_t stamp_ = 0, base_stamp_ = 0;
  std::deque<std::int64_t> seq_;
  std::unordered_map<std::string, detail::NameKeys> by_name_;
  std::int64_t front_seq_ = 0, back_seq_ = 0;
};

namespace ty {
inline const ArgType* i32() { return &types::int32(); }
inline const ArgType* i16() { return &types::int16(); }
inline const ArgType* real() { return &types::real(); }
inline const ArgType* str() { return &types::string(); }
inline const ArgType* sym() { return &types::symbol(); }
inline const ArgType* win() { return &types::window(); }
inline const ArgType* sobj() { return &types::sobj(); }
inline const ArgType* aobj() { return &types::aobj(); }
inline const ArgType* sobjlist() { return &types::sobjlist(); }
inline const ArgType* slist() { return &types::slist(); }
inline const ArgType* reallist() { return &types::reallist(); }
inline const ArgType* pen() { return &types::pen(); }
inline const ArgType* brush() { return &types::brush(); }
inline const ArgType* rct() { return &types::rct(); }
inline const ArgType* objektlist() { return &types::objektlist(); }
inline const ArgType* kschrlist() { return &types::kschrlist(); }
inline const ArgType* pacelist() { return &types::pacelist(); }
inline const ArgType* menu() { return &types::menu(); }
}  // namespace ty

// KIND(name, One|N, argument types...) and FIELDS(members...) declare a kind.
#define TARVEK_KIND(name_, count_, ...)                                           \
  static constexpr std::string_view kind = #name_;                                \
  static constexpr bool one = (count_);                                           \
  static std::vector<const ArgType*> arg_types() { return {__VA_ARGS__}; }
#define TARVEK_FIELDS(...)                                          \
  auto fields() { return std::tie(__VA_ARGS__); }                   \
  auto fields() const { return std::tie(__VA_ARGS__); }             \
  bool operator==(const auto& o) const { return fields() == o.fields(); }
#define TARVEK_FLAG(name_)                                          \
  struct name_ {                                                    \
    static constexpr std::string_view kind = #name_;                \
    static constexpr bool one = true;                               \
    static std::vector<const ArgType*> arg_types() { return {}; }   \
    auto fields() { return std::tie(); }                            \
    auto fields() const { return std::tie(); }                      \
    bool operator==(const name_&) const { return true; }            \
  };

// TARVEK_SECTION(tables...) gives a section each(f), which calls f on its
// tables in that order (what save and load walk), clear() and empty().
#define TARVEK_SECTION(...)                                                                      \
  auto tables() { return std::tie(__VA_ARGS__); }                                                \
  auto tables() const { return std::tie(__VA_ARGS__); }                                          \
  template <class F> void each(F&& f) { std::apply([&](auto&... t) { (f(t), ...); }, tables()); } \
  template <class F> void each(F&& f) const {                                                    \
    std::apply([&](const auto&... t) { (f(t), ...); }, tables());                                \
  }                                                                                              \
  void clear() { each([](auto& t) { t.clear(); }); }                                             \
  bool empty() const {                                                                           \
    bool e = true;                                                                               \
    each([&](const auto& t) { e = e && t.empty(); });                                            \
    return e;                                                                                    \
  }

namespace fact {
constexpr bool One = true;
constexpr bool N = false;
using std::string;
using strings = std::vector<std::string>;
using terms = std::vector<Term>;

// window_facts
struct w_handle { TARVEK_KIND(w_handle, N, ty::str(), ty::win()) string name; Win win = 0; TARVEK_FIELDS(name, win) };
struct w_rect { TARVEK_KIND(w_rect, N, ty::str(), ty::win(), ty::rct()) string name; Win win = 0; Rct rect; TARVEK_FIELDS(name, win, rect) };
struct workpath { TARVEK_KIND(workpath, One, ty::str()) string dir; TARVEK_FIELDS(dir) };

// config_facts
struct sys { TARVEK_KIND(sys, One, ty::sym()) string mode; TARVEK_FIELDS(mode) };
struct filetype { TARVEK_KIND(filetype, One, ty::str()) string ext; TARVEK_FIELDS(ext) };
struct lsqfile { TARVEK_KIND(lsqfile, N, ty::str(), ty::str()) string ext, file; TARVEK_FIELDS(ext, file) };
struct point_shape { TARVEK_KIND(point_shape, One, ty::sym()) string shape; TARVEK_FIELDS(shape) };
struct pen_basobj { TARVEK_KIND(pen_basobj, One, ty::pen()) Pen pen; TARVEK_FIELDS(pen) };
struct pen_conobj { TARVEK_KIND(pen_conobj, One, ty::pen()) Pen pen; TARVEK_FIELDS(pen) };
struct brush_sys { TARVEK_KIND(brush_sys, One, ty::brush()) Brush brush; TARVEK_FIELDS(brush) };
struct wordproc { TARVEK_KIND(wordproc, One, ty::str()) string path; TARVEK_FIELDS(path) };
struct wincol { TARVEK_KIND(wincol, N, ty::str(), ty::i32()) string win; int colour = 0; TARVEK_FIELDS(win, colour) };
struct textcol { TARVEK_KIND(textcol, N, ty::str(), ty::i32()) string win; int colour = 0; TARVEK_FIELDS(win, colour) };
struct sm { TARVEK_KIND(sm, N, ty::str(), ty::str()) string a, b; TARVEK_FIELDS(a, b) };
struct checkbstate { TARVEK_KIND(checkbstate, N, ty::str(), ty::i32()) string name; int state = 0; TARVEK_FIELDS(name, state) };
struct lboxedit { TARVEK_KIND(lboxedit, N, ty::str(), ty::str()) string name, value; TARVEK_FIELDS(name, value) };
struct radiobutton { TARVEK_KIND(radiobutton, N, ty::sym(), ty::i16()) string group; std::int16_t choice = 0; TARVEK_FIELDS(group, choice) };

// picture_facts
struct streckfaktor { TARVEK_KIND(streckfaktor, One, ty::real()) double f = 26.0; TARVEK_FIELDS(f) };
struct kschr { TARVEK_KIND(kschr, N, ty::str(), ty::str(), ty::slist()) string line, key; strings names; TARVEK_FIELDS(line, key, names) };
struct obj {
  TARVEK_KIND(obj, N, ty::str(), ty::sobj(), ty::aobj())
  static constexpr bool name_indexed = true;
  string name; Term def, val;
  TARVEK_FIELDS(name, def, val)
};
struct angle {
  TARVEK_KIND(angle, N, ty::str(), ty::i32(), ty::i32(), ty::i32(), ty::i32(), ty::i32(), ty::i32())
  string key; int radius = 0, a = 0, b = 0, c = 0, d = 0, colour = 0;
  TARVEK_FIELDS(key, radius, a, b, c, d, colour)
};
struct pseudoname { TARVEK_KIND(pseudoname, One, ty::i32()) int n = 0; TARVEK_FIELDS(n) };
// Looked up by name for every object of every redraw, as are objpen and selected.
struct hidden { TARVEK_KIND(hidden, N, ty::str()) static constexpr bool name_indexed = true; string name; TARVEK_FIELDS(name) };
struct namehidden { TARVEK_KIND(namehidden, N, ty::str()) static constexpr bool name_indexed = true; string name; TARVEK_FIELDS(name) };
struct objpen {
  TARVEK_KIND(objpen, N, ty::str(), ty::pen())
  static constexpr bool name_indexed = true;
  string name; Pen pen;
  TARVEK_FIELDS(name, pen)
};
struct objbrush {
  TARVEK_KIND(objbrush, N, ty::str(), ty::brush())
  static constexpr bool name_indexed = true;  // a redraw looks up every object's own look
  string name;
  Brush brush;
  TARVEK_FIELDS(name, brush)
};
struct objpntshape { TARVEK_KIND(objpntshape, N, ty::str(), ty::str()) static constexpr bool name_indexed = true; string name, shape; TARVEK_FIELDS(name, shape) };
struct note { TARVEK_KIND(note, One, ty::str()) string text; TARVEK_FIELDS(text) };
struct aufg { TARVEK_KIND(aufg, One, ty::sobjlist(), ty::sobjlist()) terms goals, givens; TARVEK_FIELDS(goals, givens) };
struct taskdegree { TARVEK_KIND(taskdegree, One, ty::i32()) int d = 0; TARVEK_FIELDS(d) };
struct taskframe {
  TARVEK_KIND(taskframe, One, ty::str(), ty::slist(), ty::i32(), ty::i32())
  string a; strings b; int c = 0, d = 0;
  TARVEK_FIELDS(a, b, c, d)
};
struct taskfr {
  TARVEK_KIND(taskfr, One, ty::str(), ty::slist(), ty::slist(), ty::i32(), ty::i32())
  string kind_; strings ops, rules; int n1 = 0, n2 = 0;
  TARVEK_FIELDS(kind_, ops, rules, n1, n2)
};
struct zeile {
  TARVEK_KIND(zeile, N, ty::i32(), ty::str(), ty::sobj(), ty::sobjlist(), ty::sobj(), ty::sobj())
  int level = 0; string rule; Term statement; terms premises; Term aux, value;
  TARVEK_FIELDS(level, rule, statement, premises, aux, value)
};
struct rel { TARVEK_KIND(rel, N, ty::sobj()) Term r; TARVEK_FIELDS(r) };
struct tpos {
  TARVEK_KIND(tpos, N, ty::str(), ty::real(), ty::real(), ty::real(), ty::real())
  static constexpr bool name_indexed = true;  // a redraw looks up every label's place
  string name; double a = 0, b = 0, c = 0, d = 0;
  TARVEK_FIELDS(name, a, b, c, d)
};

// session_facts
TARVEK_FLAG(enter_infomod)
struct selected { TARVEK_KIND(selected, N, ty::str()) static constexpr bool name_indexed = true; string name; TARVEK_FIELDS(name) };
struct draw_window { TARVEK_KIND(draw_window, One, ty::str()) string win; TARVEK_FIELDS(win) };
struct dynmenu { TARVEK_KIND(dynmenu, N, ty::i32(), ty::slist(), ty::menu()) int id = 0; strings keys; Term menu; TARVEK_FIELDS(id, keys, menu) };
struct is_procedure { TARVEK_KIND(is_procedure, N, ty::str(), ty::str(), ty::sobj()) string name, menu_text; Term kind_; TARVEK_FIELDS(name, menu_text, kind_) };
struct is_macro { TARVEK_KIND(is_macro, N, ty::str(), ty::str()) string name, menu_text; TARVEK_FIELDS(name, menu_text) };
struct groesse { TARVEK_KIND(groesse, N, ty::str(), ty::str(), ty::i32(), ty::i32()) string name, text; int x = 0, y = 0; TARVEK_FIELDS(name, text, x, y) };
struct last_op { TARVEK_KIND(last_op, One, ty::i32()) int id = 0; TARVEK_FIELDS(id) };
struct last_actwin { TARVEK_KIND(last_actwin, One, ty::str()) string win; TARVEK_FIELDS(win) };
struct old { TARVEK_KIND(old, One, ty::str()) string text; TARVEK_FIELDS(text) };
struct drule { TARVEK_KIND(drule, One, ty::str()) string rule; TARVEK_FIELDS(rule) };
struct tutmodus { TARVEK_KIND(tutmodus, One, ty::i32()) int m = 0; TARVEK_FIELDS(m) };
TARVEK_FLAG(locuspoint)
struct vardif { TARVEK_KIND(vardif, One, ty::str(), ty::real()) string name; double step = 0; TARVEK_FIELDS(name, step) };
struct locus_data { TARVEK_KIND(locus_data, One, ty::i32(), ty::i32(), ty::i32()) int flag = 0, a = 0, b = 0; TARVEK_FIELDS(flag, a, b) };
TARVEK_FLAG(escape)
TARVEK_FLAG(taskname_on)
struct deactiv_rules { TARVEK_KIND(deactiv_rules, One, ty::slist()) strings rules; TARVEK_FIELDS(rules) };
TARVEK_FLAG(not_clear_screen)
TARVEK_FLAG(quickmodus)
struct hlp_file { TARVEK_KIND(hlp_file, One, ty::str()) string file; TARVEK_FIELDS(file) };
// Raised when the task changed since the prover last looked at it.
TARVEK_FLAG(task_changed)
// The kinds of file of the mode: its drawing window, task, learning sequence and student record.
struct lsqdat {
  TARVEK_KIND(lsqdat, One, ty::str(), ty::str(), ty::str(), ty::str())
  string draw_win, task_ext, lsq_ext, record_ext;
  TARVEK_FIELDS(draw_win, task_ext, lsq_ext, record_ext)
};

// language_facts
struct dialog { TARVEK_KIND(dialog, N, ty::i32(), ty::str(), ty::str()) int nr = 0; string help_file, keyword; TARVEK_FIELDS(nr, help_file, keyword) };
struct menu { TARVEK_KIND(menu, N, ty::str(), ty::str(), ty::str()) string key, text, help_key; TARVEK_FIELDS(key, text, help_key) };
struct lexicon { TARVEK_KIND(lexicon, N, ty::str(), ty::str()) string key, text; TARVEK_FIELDS(key, text) };
struct mess { TARVEK_KIND(mess, N, ty::str(), ty::i32(), ty::slist(), ty::str()) string kind_; int no = 0; strings placeholders; string text; TARVEK_FIELDS(kind_, no, placeholders, text) };
struct rule {
  TARVEK_KIND(rule, N, ty::str(), ty::str(), ty::str(), ty::str(), ty::str(), ty::str())
  string a, b, c, d, e, f;
  TARVEK_FIELDS(a, b, c, d, e, f)
};
}  // namespace fact

// The shared sections.
struct WindowFacts {
  static constexpr std::string_view name = "window_facts";
  static constexpr bool saved = false;
  FactTable<fact::w_handle> w_handle;
  FactTable<fact::w_rect> w_rect;
  FactTable<fact::workpath> workpath;
  TARVEK_SECTION(w_handle, w_rect, workpath)
};

struct ConfigFacts {
  static constexpr std::string_view name = "config_facts";
  static constexpr bool saved = true;
  FactTable<fact::sys> sys;
  FactTable<fact::filetype> filetype;
  FactTable<fact::lsqfile> lsqfile;
  FactTable<fact::point_shape> point_shape;
  FactTable<fact::pen_basobj> pen_basobj;
  FactTable<fact::pen_conobj> pen_conobj;
  FactTable<fact::brush_sys> brush_sys;
  FactTable<fact::wordproc> wordproc;
  FactTable<fact::wincol> wincol;
  FactTable<fact::textcol> textcol;
  FactTable<fact::sm> sm;
  FactTable<fact::checkbstate> checkbstate;
  FactTable<fact::lboxedit> lboxedit;
  FactTable<fact::radiobutton> radiobutton;
  TARVEK_SECTION(sys, filetype, lsqfile, point_shape, pen_basobj, pen_conobj, brush_sys, wordproc, wincol, textcol, sm, checkbstate, lboxedit, radiobutton)
};

struct PictureFacts {
  static constexpr std::string_view name = "picture_facts";
  static constexpr bool saved = true;
  FactTable<fact::streckfaktor> streckfaktor;
  FactTable<fact::kschr> kschr;
  FactTable<fact::obj> obj;
  FactTable<fact::angle> angle;
  FactTable<fact::pseudoname> pseudoname;
  FactTable<fact::hidden> hidden;
  FactTable<fact::namehidden> namehidden;
  FactTable<fact::objpen> objpen;
  FactTable<fact::objbrush> objbrush;
  FactTable<fact::objpntshape> objpntshape;
  FactTable<fact::note> note;
  FactTable<fact::aufg> aufg;
  FactTable<fact::taskdegree> taskdegree;
  FactTable<fact::taskframe> taskframe;
  FactTable<fact::taskfr> taskfr;
  FactTable<fact::zeile> zeile;
  FactTable<fact::rel> rel;
  FactTable<fact::tpos> tpos;
  TARVEK_SECTION(streckfaktor, kschr, obj, angle, pseudoname, hidden, namehidden, objpen, objbrush, objpntshape, note, aufg, taskdegree, taskframe, taskfr, zeile, rel, tpos)
};

struct SessionFacts {
  static constexpr std::string_view name = "session_facts";
  static constexpr bool saved = false;
  FactTable<fact::enter_infomod> enter_infomod;
  FactTable<fact::selected> selected;
  FactTable<fact::draw_window> draw_window;
  FactTable<fact::dynmenu> dynmenu;
  FactTable<fact::is_procedure> is_procedure;
  FactTable<fact::is_macro> is_macro;
  FactTable<fact::groesse> groesse;
  FactTable<fact::last_op> last_op;
  FactTable<fact::last_actwin> last_actwin;
  FactTable<fact::old> old;
  FactTable<fact::drule> drule;
  FactTable<fact::tutmodus> tutmodus;
  FactTable<fact::locuspoint> locuspoint;
  FactTable<fact::vardif> vardif;
  FactTable<fact::locus_data> locus_data;
  FactTable<fact::escape> escape;
  FactTable<fact::taskname_on> taskname_on;
  FactTable<fact::deactiv_rules> deactiv_rules;
  FactTable<fact::not_clear_screen> not_clear_screen;
  FactTable<fact::quickmodus> quickmodus;
  FactTable<fact::hlp_file> hlp_file;
  FactTable<fact::task_changed> task_changed;
  FactTable<fact::lsqdat> lsqdat;
  TARVEK_SECTION(enter_infomod, selected, draw_window, dynmenu, is_procedure, is_macro, groesse, last_op, last_actwin, old, drule, tutmodus, locuspoint, vardif, locus_data, escape, taskname_on, deactiv_rules, not_clear_screen, quickmodus, hlp_file, task_changed, lsqdat)
};

struct LanguageFacts {
  static constexpr std::string_view name = "language_facts";
  static constexpr bool saved = true;
  FactTable<fact::dialog> dialog;
  FactTable<fact::menu> menu;
  FactTable<fact::lexicon> lexicon;
  FactTable<fact::mess> mess;
  FactTable<fact::rule> rule;
  TARVEK_SECTION(dialog, menu, lexicon, mess, rule)
};

// The shared sections, reachable from every subsystem.
struct Facts {
  WindowFacts window;
  ConfigFacts config;
  PictureFacts picture;
  SessionFacts session;
  LanguageFacts language;
  template <class F> void each_section(F&& f) { f(window); f(config); f(picture); f(session); f(language); }
};

// The program's one fact store.
Facts& facts();

namespace detail {
void enrol_section(void (*clear)());
}  // namespace detail

// The one section S of a layer, made on first use; the layer's header gives it
// an accessor (e.g. tasks::lsq_facts()). Each one made is enrolled, so that
// clear_all_facts() reaches it.
template <class S>
S& layer_section() {
  static S section;
  static const bool enrolled = (detail::enrol_section([] { section.clear(); }), true);
  (void)enrolled;
  return section;
}

// Clears every shared section and every layer section.
void clear_all_facts();
