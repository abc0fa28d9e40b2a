// Helpers of the kernel tests: a clean fact store and language facts.
#pragma once

#include <string>
#include <vector>

#include "common/facts.h"

inline void k1_reset_facts() {
  clear_all_facts();
}

inline void k1_con(const std::string& key, const std::string& word, const std::string& title = "") {
  facts().language.rule.add(fact::rule{"con", key, word, title, "", ""});
}

inline void k1_mess(const std::string& kind, int nr, std::vector<std::string> placeholders, const std::string& text) {
  facts().language.mess.add(fact::mess{kind, nr, std::move(placeholders), text});
}
