/*
 * Turns keys into shown texts and back by searching the menu, lexicon and rule tables in one fixed
 * order of precedence. Normally transl answers from a hash map that texts_by_key builds from the
 * three tables and rebuilds once a table's stamp has changed; with the plain flag set it scans the
 * tables instead. The way back, from text to key, scans on each call. A key or text that is not
 * found comes back unchanged, so the list versions return as many entries as they were given.
 */
#include "kernel/language.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "common/facts.h"
#include "kernel/msgboxes.h"

namespace {

bool plain_lookup = false;

// Together with std::equal_to<>, is_transparent lets find take a string_view without first
// building a std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FirstText = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// The text transl gives for each key that some fact holds, kept while the
// menu, lexicon and rule tables are unchanged: the first menu text of a key,
// else its first lexicon text, else the name of its first proof rule, else
// the title of its first construction rule.
const FirstText& texts_by_key() {
  static FirstText texts;
  static std::uint64_t kept[3] = {0, 0, 0};
  // Needed besides the stamps: kept starts as zeros, so stamps of zero would otherwise pass the
  // still empty map off as current.
  static bool built = false;
  const auto& lang = facts().language;
  const std::uint64_t now[3] = {lang.menu.stamp(), lang.lexicon.stamp(), lang.rule.stamp()};
  if (built && std::equal(now, now + 3, kept)) return texts;
  texts.clear();
  // try_emplace never overwrites, so the order of these loops is the precedence: a key with menu
  // text "A" and lexicon text "B" gives "A".
  for (const auto& m : lang.menu) texts.try_emplace(m.key, m.text);
  for (const auto& l : lang.lexicon) texts.try_emplace(l.key, l.text);
  for (const auto& r : lang.rule)
    if (r.a == "prf") texts.try_emplace(r.b, r.c);
  // A pass of its own, because in a single pass a "con" rule standing before a "prf" rule of the
  // same key would win.
  for (const auto& r : lang.rule)
    if (r.a == "con") texts.try_emplace(r.b, r.d);
  std::copy(now, now + 3, kept);
  built = true;
  return texts;
}

// Must keep the same order as texts_by_key, or the flag would change the answers.
std::string transl_plain(std::string_view key) {
  const auto& lang = facts().language;
  if (auto* f = lang.menu.find([&](const fact::menu& m) { return m.key == key; })) return f->text;
  if (auto* f = lang.lexicon.find([&](const fact::lexicon& l) { return l.key == key; })) return f->text;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "prf" && r.b == key; })) return f->c;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "con" && r.b == key; })) return f->d;
  return std::string(key);
}

}  // namespace

std::string transl(std::string_view key) {
  if (plain_lookup) return transl_plain(key);
  const FirstText& texts = texts_by_key();
  const auto it = texts.find(key);
  return it == texts.end() ? std::string(key) : it->second;
}

void set_plain_text_lookup(bool on) { plain_lookup = on; }

// Where several keys share a text, the first one found is returned, so translating a key and back
// need not give the same key.
std::string transl_key(std::string_view text) {
  const auto& lang = facts().language;
  if (auto* f = lang.menu.find([&](const fact::menu& m) { return m.text == text; })) return f->key;
  if (auto* f = lang.lexicon.find([&](const fact::lexicon& l) { return l.text == text; })) return f->key;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "prf" && r.c == text; })) return f->b;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "con" && r.d == text; })) return f->b;
  return std::string(text);
}

std::vector<std::string> translate(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const auto& k : keys) out.push_back(transl(k));
  return out;
}

std::vector<std::string> translate_keys(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const auto& t : texts) out.push_back(transl_key(t));
  return out;
}

// Reads field c of the "con" rule, whereas transl shows field d. WORD is left untouched on
// failure.
bool construction_word(std::string_view key, std::string& word) {
  auto* f = facts().language.rule.find([&](const fact::rule& r) { return r.a == "con" && r.b == key; });
  if (!f) return false;
  word = f->c;
  return true;
}

std::string fehlt_text(std::string_view kind_word, int nr) {
  char buf[16];
  // to_chars writes no terminating zero, so the digits are appended up to res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, nr);
  std::string out(kind_word);
  out += ' ';
  out.append(buf, res.ptr);
  out += " fehlt oder fehlerhaft";
  return out;
}

void fehlt(std::string_view kind_word, int nr) { ui_note(fehlt_text(kind_word, nr)); }
