// A stand-in for the construction input's parser in the suites below it: a
// single token reads as the name it spells, anything else does not read.
#pragma once

#include "common/term.h"
#include "kernel/hooks.h"

inline void install_name_parser() {
  kernel_hooks().parse = [](const std::vector<std::string>& tokens) -> std::optional<Term> {
    if (tokens.size() == 1) return so::n(tokens.front());
    return std::nullopt;
  };
}
