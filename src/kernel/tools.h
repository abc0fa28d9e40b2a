// List, set and string helpers used everywhere.
//
// None of them changes its arguments; every list they give is a new value.
// Elements compare with ==: strings byte for byte, reals exactly, terms by
// structure. Enumeration in list order is a plain range-for over the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"

// Membership. on() succeeds when some element equals E; on_count() is the
// number of times the test succeeds when asked again and again.
template <class T>
bool on(const T& e, const std::vector<T>& list) {
  return std::find(list.begin(), list.end(), e) != list.end();
}
template <class T>
std::size_t on_count(const T& e, const std::vector<T>& list) {
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), e));
}
inline bool on(std::string_view e, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), e) != list.end();
}

// The item at the position of the first NAME in NAMES; none when NAME is
// missing or ITEMS is too short.
template <class T>
std::optional<T> coitem(std::string_view name, const std::vector<std::string>& names, const std::vector<T>& items) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  auto pos = static_cast<std::size_t>(it - names.begin());
  if (pos >= items.size()) return std::nullopt;
  return items[pos];
}

template <class T>
std::optional<T> last(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.back();
}

template <class T>
std::vector<T> append(const std::vector<T>& first, const std::vector<T>& second) {
  std::vector<T> out;
  out.reserve(first.size() + second.size());
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

// LIST without every element equal to E.
template <class T>
std::vector<T> remove(const T& e, const std::vector<T>& list) {
  std::vector<T> out;
  for (const T& x : list)
    if (!(x == e)) out.push_back(x);
  return out;
}

// LIST with every element equal to OLD replaced by NEW.
template <class T>
std::vector<T> subst4(const T& old_, const T& new_, const std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (const T& x : list) out.push_back(x == old_ ? new_ : x);
  return out;
}

template <class T>
std::vector<T> reverse(const std::vector<T>& list) {
  return std::vector<T>(list.rbegin(), list.rend());
}

template <class T>
int length(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

// Lists as sets.
template <class T>
bool teilmenge(const std::vector<T>& sub, const std::vector<T>& set) {
  for (const T& x : sub)
    if (!on(x, set)) return false;
  return true;
}
// The elements of A that occur in B, in the order and number of A.
template <class T>
std::vector<T> schnitt(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> out;
  for (const T& x : a)
    if (on(x, b)) out.push_back(x);
  return out;
}
// The elements of A that do not occur in B, in the order and number of A.
template <class T>
std::vector<T> difmenge(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> out;
  for (const T& x : a)
    if (!on(x, b)) out.push_back(x);
  return out;
}
// Repetitions removed, each string kept at its last occurrence: a, b, a gives b, a.
std::vector<std::string> list_set(const std::vector<std::string>& list);
// The distinct strings in ascending byte order, each once.
std::vector<std::string> ordne(const std::vector<std::string>& list);

// Every sublist of LIST, in this order: the empty list; then the first element
// followed by each sublist of the rest; then each non-empty sublist of the
// rest. For a, b, c: [], [a], [a, b], [a, b, c], [a, c], [b], [b, c], [c].
// VISIT returns false to stop early; teilliste gives false when it was stopped.
template <class T>
bool teilliste(const std::vector<T>& list, const std::function<bool(const std::vector<T>&)>& visit) {
  std::vector<T> cur;
  // Each call visits the sublists that extend CUR with elements from FROM on,
  // CUR itself first: that is the order above.
  std::function<bool(std::size_t)> walk = [&](std::size_t from) {
    if (!visit(cur)) return false;
    for (std::size_t i = from; i < list.size(); ++i) {
      cur.push_back(list[i]);
      bool go = walk(i + 1);
      cur.pop_back();
      if (!go) return false;
    }
    return true;
  };
  return walk(0);
}
// The sublists of exactly K elements, in the order in which teilliste gives
// them (lexicographic by position), without walking the others.
template <class T>
bool teilliste_k(const std::vector<T>& list, std::size_t k,
                 const std::function<bool(const std::vector<T>&)>& visit) {
  if (k > list.size()) return true;
  std::vector<std::size_t> pos(k);
  for (std::size_t i = 0; i < k; ++i) pos[i] = i;
  std::vector<T> cur(k);
  for (;;) {
    for (std::size_t i = 0; i < k; ++i) cur[i] = list[pos[i]];
    if (!visit(cur)) return false;
    // Advance the rightmost position that can move, and reset those after it.
    std::size_t i = k;
    while (i > 0 && pos[i - 1] == list.size() - k + (i - 1)) --i;
    if (i == 0) return true;
    ++pos[i - 1];
    for (std::size_t j = i; j < k; ++j) pos[j] = pos[j - 1] + 1;
  }
}
template <class T>
std::vector<std::vector<T>> teilliste_all(const std::vector<T>& list) {
  std::vector<std::vector<T>> out;
  teilliste<T>(list, [&](const std::vector<T>& s) {
    out.push_back(s);
    return true;
  });
  return out;
}

// Texts.
std::string concatlist(const std::vector<std::string>& list);
// ", " between each two neighbours: A, B gives A, ", ", B.
std::vector<std::string> kommata(const std::vector<std::string>& list);
// Each string followed by a line feed.
std::string concatReturn(const std::vector<std::string>& list);
// The tokens of TEXT: names (a letter, then letters, digits and underscores),
// numbers (decimal, 0x hexadecimal, 0o octal, real literals), and every other
// character on its own. Letters are the Unicode letters of the UTF-8 text.
// Fails when anything but blanks follows the last token.
std::optional<std::vector<std::string>> tokl(std::string_view text);
// Whether a code point is a letter for tokl.
bool is_letter(char32_t c);

// The angle of the vector (X, Y) in radians, from 0 up to but excluding 2 pi,
// growing from the positive x axis towards the positive y axis. The zero
// vector gives 0.
double atang(double x, double y);

// The beep of a refused action: 1000 Hz for 100 ms.
void shortbeep();
// Sets the mouse cursor of the first window registered under NAME; fails when
// none is registered.
bool setCursor(std::string_view win_name, int cursor_kind);
