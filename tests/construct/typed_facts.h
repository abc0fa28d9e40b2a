// Helpers of the typed-command tests: a clean fact store, a vocabulary whose
// typed words are the internal words, the shipped language files, and a
// working folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/tools.h"

inline void ty_reset_facts() {
  clear_all_facts();
}

inline void ty_con(const std::string& key, const std::string& word) {
  facts().language.rule.add(fact::rule{"con", key, word, "", "", ""});
}

// Every construction word typed as its internal word, and "&" for the intersection.
inline void ty_plain_vocabulary() {
  for (const char* k : {"zahl", "punkt", "gerade", "halbgerade", "kreis", "punktauf", "krmp", "anfp", "l", "w2", "w",
                        "g", "h", "k", "kr", "ortho", "par", "hg", "pt", "norm", "s", "poly", "mp", "ps", "paral",
                        "ms", "thales", "fasskr"})
    ty_con(k, k);
  ty_con("schnp", "&");
}

inline void ty_shipped_language(const std::string& folder = "LANGUS") {
  FileResult r = consult_section(facts().language, std::filesystem::path(TARVEK_DATA) / folder / "TARVEK.MES");
  ASSERT_TRUE(r.ok()) << "error " << r.error << " in line " << r.line;
}

inline std::vector<std::string> ty_tokens(const std::string& text) {
  auto t = tokl(text);
  return t ? *t : std::vector<std::string>{"<tokl failed>"};
}

// A fresh working folder, removed again at the end of the test; the current
// folder, which the commands may move into it, is given back first.
class TyFolder {
 public:
  TyFolder() {
    std::error_code ec;
    cwd_ = std::filesystem::current_path(ec);
    path_ = std::filesystem::temp_directory_path() /
            ("tarvek_ty_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    facts().window.workpath.set({path_.string()});
  }
  ~TyFolder() {
    std::error_code ec;
    if (!cwd_.empty()) std::filesystem::current_path(cwd_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, cwd_;
};
