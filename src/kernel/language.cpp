#include "kernel/language.h"

#include <charconv>

#include "common/facts.h"
#include "kernel/msgboxes.h"

std::string transl(std::string_view key) {
  const auto& lang = facts().language;
  if (auto* f = lang.menu.find([&](const fact::menu& m) { return m.key == key; })) return f->text;
  if (auto* f = lang.lexicon.find([&](const fact::lexicon& l) { return l.key == key; })) return f->text;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "prf" && r.b == key; })) return f->c;
  if (auto* f = lang.rule.find([&](const fact::rule& r) { return r.a == "con" && r.b == key; })) return f->d;
  return std::string(key);
}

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

bool construction_word(std::string_view key, std::string& word) {
  auto* f = facts().language.rule.find([&](const fact::rule& r) { return r.a == "con" && r.b == key; });
  if (!f) return false;
  word = f->c;
  return true;
}

std::string fehlt_text(std::string_view kind_word, int nr) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, nr);
  std::string out(kind_word);
  out += ' ';
  out.append(buf, res.ptr);
  out += " fehlt oder fehlerhaft";
  return out;
}

void fehlt(std::string_view kind_word, int nr) { ui_note(fehlt_text(kind_word, nr)); }
