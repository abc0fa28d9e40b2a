// The shipped language files, read through the fact text reader and checked
// against every text the program asks for (language_registry.h).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/factio.h"
#include "common/facts.h"
#include "language_registry.h"

namespace {

using fact::dialog;
using fact::lexicon;
using fact::menu;
using fact::mess;
using fact::rule;

std::filesystem::path language_file(const std::string& folder) {
  return std::filesystem::path(TARVEK_DATA) / folder / "TARVEK.MES";
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Loaded {
  LanguageFacts facts;
  FileResult result;
  std::string bytes;
};

const Loaded& load(const std::string& folder) {
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(folder);
  if (it == cache.end()) {
    Loaded l;
    l.result = consult_section(l.facts, language_file(folder));
    l.bytes = file_bytes(language_file(folder));
    it = cache.emplace(folder, std::move(l)).first;
  }
  return it->second;
}

const rule* find_rule(const LanguageFacts& f, std::string_view kind, std::string_view key) {
  return f.rule.find([&](const rule& r) { return r.a == kind && r.b == key; });
}

// The placeholders of a numbered text fit N objects as the message services
// fill them: one marker per object, each found in the text as the earlier
// inserts left it.
bool fits(const mess& m, int n) {
  if (static_cast<int>(m.placeholders.size()) != n) return false;
  std::string text = m.text;
  for (std::size_t i = 0; i < m.placeholders.size(); ++i) {
    std::size_t at = text.find(m.placeholders[i]);
    if (m.placeholders[i].empty() || at == std::string::npos) return false;
    text.replace(at, m.placeholders[i].size(), "<object " + std::to_string(i) + ">");
  }
  return true;
}

class LanguageFile : public ::testing::TestWithParam<std::string> {
 protected:
  const LanguageFacts& facts() const { return load(GetParam()).facts; }
};

TEST_P(LanguageFile, ReadsWholeThroughTheFactReader) {
  const Loaded& l = load(GetParam());
  ASSERT_TRUE(l.result.ok()) << "error " << l.result.error << " in line " << l.result.line;
  EXPECT_FALSE(l.facts.menu.empty());
  EXPECT_FALSE(l.facts.mess.empty());
  // Every line ends with CR LF, and no empty line follows the last fact.
  ASSERT_GE(l.bytes.size(), 2u);
  EXPECT_EQ(l.bytes.substr(l.bytes.size() - 2), "\r\n");
  EXPECT_NE(l.bytes.substr(0, 2), "\r\n");
  EXPECT_EQ(l.bytes.find("\r\n\r\n"), std::string::npos);
  for (std::size_t i = l.bytes.find('\n'); i != std::string::npos; i = l.bytes.find('\n', i + 1))
    EXPECT_TRUE(i > 0 && l.bytes[i - 1] == '\r') << "bare line feed at byte " << i;
}

TEST_P(LanguageFile, NumberedTextsFitTheirCallers) {
  for (const langreg::TextUse& use : langreg::texts) {
    const std::string kind(1, use.kind);
    const mess* m = facts().mess.find([&](const mess& x) { return x.kind_ == kind && x.no == use.no; });
    if (!m) {
      ADD_FAILURE() << kind << " " << use.no << " missing (" << use.use << ")";
      continue;
    }
    EXPECT_TRUE(fits(*m, use.objects)) << kind << " " << use.no << " does not fit " << use.objects
                                      << " objects (" << use.use << "): " << m->text;
  }
}

TEST_P(LanguageFile, PlaceholderMarkersCannotBeMistakenForText) {
  // Markers are filled left to right and searched in the text that earlier
  // inserts left; a marker that a display text can hold (the intersection word
  // "&", a name) or one found twice would take the wrong object.
  for (const mess& m : facts().mess) {
    std::set<std::string> seen;
    for (const std::string& p : m.placeholders) {
      EXPECT_TRUE(p.size() == 2 && p[0] == '%' && std::isdigit(static_cast<unsigned char>(p[1])))
          << m.kind_ << " " << m.no << ": marker \"" << p << "\"";
      EXPECT_TRUE(seen.insert(p).second) << m.kind_ << " " << m.no << ": marker twice";
      std::size_t first = m.text.find(p);
      EXPECT_TRUE(first != std::string::npos && m.text.find(p, first + 1) == std::string::npos)
          << m.kind_ << " " << m.no << ": marker " << p << " must stand once in the text";
    }
  }
}

TEST_P(LanguageFile, NothingStandsTwice) {
  std::set<std::pair<std::string, int>> numbers;
  for (const mess& m : facts().mess)
    EXPECT_TRUE(numbers.insert({m.kind_, m.no}).second) << "mess " << m.kind_ << " " << m.no << " twice";
  std::set<std::string> keys;
  for (const menu& m : facts().menu) EXPECT_TRUE(keys.insert(m.key).second) << "menu key " << m.key << " twice";
  for (const lexicon& l : facts().lexicon)
    EXPECT_TRUE(keys.insert(l.key).second) << "lexicon key " << l.key << " twice or also a menu key";
  std::set<std::pair<std::string, std::string>> rules;
  for (const rule& r : facts().rule) EXPECT_TRUE(rules.insert({r.a, r.b}).second) << r.a << " rule " << r.b << " twice";
  std::set<int> dialogs;
  for (const dialog& d : facts().dialog) EXPECT_TRUE(dialogs.insert(d.nr).second) << "dialog " << d.nr << " twice";
}

TEST_P(LanguageFile, TextsTellTheirFactsApart) {
  // The language editor finds the fact to change by its text, and a shown
  // text turns back into its key by the first fact that holds it: two facts
  // with one text would make the second one unreachable.
  std::map<std::string, std::string> shown;  // text -> where it stands
  auto unique = [&](const std::string& text, const std::string& where) {
    auto [it, fresh] = shown.emplace(text, where);
    EXPECT_TRUE(fresh) << "\"" << text << "\" is the text of " << it->second << " and of " << where;
  };
  for (const menu& m : facts().menu) unique(m.text, "menu " + m.key);
  for (const lexicon& l : facts().lexicon) unique(l.text, "lexicon " + l.key);
  for (const rule& r : facts().rule) unique(r.a == "prf" ? r.c : r.d, r.a + " rule " + r.b);
  std::map<std::string, std::string> messages;
  for (const mess& m : facts().mess) {
    auto [it, fresh] = messages.emplace(m.text, m.kind_ + " " + std::to_string(m.no));
    EXPECT_TRUE(fresh) << m.kind_ << " " << m.no << " has the text of " << it->second;
  }
}

TEST_P(LanguageFile, KeysHaveTheirTexts) {
  for (const langreg::KeyUse& use : langreg::keys) {
    const menu* m = facts().menu.find([&](const menu& x) { return x.key == use.key; });
    const lexicon* l = facts().lexicon.find([&](const lexicon& x) { return x.key == use.key; });
    if (use.fact == langreg::Fact::menu) {
      EXPECT_TRUE(m) << use.key << " needs a menu fact for its help keyword";
      if (m) {
        EXPECT_FALSE(m->help_key.empty()) << use.key << " has no help keyword";
      }
    }
    if (!m && !l) {
      ADD_FAILURE() << "key " << use.key << " has no text";
      continue;
    }
    const std::string& text = m ? m->text : l->text;
    EXPECT_FALSE(text.empty()) << use.key;
    if (use.shown == langreg::Shown::plain) {
      EXPECT_EQ(text.find(';'), std::string::npos) << use.key << " is shown whole, so \"" << text << "\" shows its \";\"";
    }
  }
  EXPECT_FALSE(facts().menu.any([](const menu& m) { return m.key == langreg::separator_key; }));
  EXPECT_FALSE(facts().lexicon.any([](const lexicon& l) { return l.key == langreg::separator_key; }));
}

TEST_P(LanguageFile, NoKeyOrTextShadowsTheVocabulary) {
  // Key to text and text to key look in menu and lexicon before the rules.
  std::set<std::string> rule_keys, rule_texts;
  for (const rule& r : facts().rule) {
    rule_keys.insert(r.b);
    rule_texts.insert(r.a == "prf" ? r.c : r.d);
  }
  for (const menu& m : facts().menu) {
    EXPECT_FALSE(rule_keys.count(m.key)) << "menu key " << m.key << " hides a rule";
    EXPECT_FALSE(rule_texts.count(m.text)) << "menu text " << m.text << " hides a rule";
  }
  for (const lexicon& l : facts().lexicon) {
    EXPECT_FALSE(rule_keys.count(l.key)) << "lexicon key " << l.key << " hides a rule";
    EXPECT_FALSE(rule_texts.count(l.text)) << "lexicon text " << l.text << " hides a rule";
  }
}

TEST_P(LanguageFile, ShownTextsHoldNoAcceleratorMark) {
  // Menus take "&" as the mark of the access key, so a menu or list text
  // holding it would lose it on the screen.
  auto clean = [](const std::string& text, const std::string& where) {
    EXPECT_EQ(text.find('&'), std::string::npos) << where << ": " << text;
  };
  for (const menu& m : facts().menu) clean(m.text, "menu " + m.key);
  for (const lexicon& l : facts().lexicon) clean(l.text, "lexicon " + l.key);
  for (const rule& r : facts().rule) clean(r.a == "prf" ? r.c : r.d, r.a + " rule " + r.b);
}

bool is_word(const std::string& w) {
  if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0]))) return false;
  for (char c : w)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST_P(LanguageFile, ConstructionWordsReadBackAsCommands) {
  std::map<std::string, std::set<int>> arities;  // word -> argument counts of the keys that share it
  for (const langreg::ConUse& use : langreg::constructions) {
    const rule* r = find_rule(facts(), "con", use.key);
    if (!r) {
      ADD_FAILURE() << "construction " << use.key << " missing";
      continue;
    }
    EXPECT_FALSE(r->d.empty()) << use.key << " has no menu title";
    EXPECT_FALSE(r->e.empty()) << use.key << " has no explanation";
    EXPECT_FALSE(r->f.empty()) << use.key << " has no help keyword";
    const std::string& word = r->c;
    if (use.key == "schnp") {
      // It stands between its operands with nothing around it, so it must be
      // one character that is no part of a word, number or other token.
      ASSERT_EQ(word.size(), 1u) << "intersection word \"" << word << "\"";
      const char c = word[0];
      EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || std::isspace(static_cast<unsigned char>(c)))
          << word;
      EXPECT_EQ(std::string_view(".,'()=+-*/\"").find(c), std::string_view::npos) << word;
      continue;
    }
    EXPECT_TRUE(is_word(word)) << use.key << ": \"" << word << "\" is not one word";
    // Fixed tokens and number words of the command language.
    EXPECT_NE(word, "sqrt");
    EXPECT_NE(lower(word), "nan");
    EXPECT_NE(lower(word), "inf");
    if (use.args >= 0) {
      // Commands that share a word are told apart by their number of
      // arguments; a free-object word stands alone.
      EXPECT_TRUE(arities[word].insert(use.args).second)
          << "\"" << word << "\" names two constructions with " << use.args << " arguments";
    }
  }
}

TEST_P(LanguageFile, ProofRulesHaveTheirTexts) {
  for (std::string_view key : langreg::proof_rules) {
    const rule* r = find_rule(facts(), "prf", key);
    if (!r) {
      ADD_FAILURE() << "proof rule " << key << " missing";
      continue;
    }
    EXPECT_FALSE(r->c.empty() || r->d.empty() || r->e.empty() || r->f.empty()) << key;
  }
}

TEST_P(LanguageFile, HelpNumbersLeadToAPage) {
  for (const langreg::HelpUse& use : langreg::help_numbers) {
    const dialog* d = facts().dialog.find([&](const dialog& x) { return x.nr == use.nr; });
    ASSERT_TRUE(d) << "help number " << use.nr << " (" << use.use << ")";
    EXPECT_FALSE(d->help_file.empty() || d->keyword.empty()) << use.nr;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::Values("LANGUS", "LANGDE"));

// The languages offer the same texts: what one language lacks shows there as
// a bare key or a missing-text note, and the help keywords are shared, so one
// set of help pages serves both.
TEST(LanguageFiles, OfferTheSameTexts) {
  auto inventory = [](const LanguageFacts& f) {
    std::set<std::string> items;
    for (const dialog& d : f.dialog) items.insert("dialog " + std::to_string(d.nr) + " " + d.help_file + " " + d.keyword);
    for (const menu& m : f.menu) items.insert("menu " + m.key + " help " + m.help_key);
    for (const lexicon& l : f.lexicon) items.insert("lexicon " + l.key);
    for (const mess& m : f.mess) {
      std::string item = "mess " + m.kind_ + " " + std::to_string(m.no);
      for (const std::string& p : m.placeholders) item += " " + p;
      items.insert(item);
    }
    for (const rule& r : f.rule) items.insert(r.a + " rule " + r.b + " help " + r.f);
    return items;
  };
  const auto us = inventory(load("LANGUS").facts);
  const auto de = inventory(load("LANGDE").facts);
  for (const std::string& item : us) EXPECT_TRUE(de.count(item)) << "German lacks: " << item;
  for (const std::string& item : de) EXPECT_TRUE(us.count(item)) << "English lacks: " << item;
}

}  // namespace
