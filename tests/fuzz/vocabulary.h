// The construction words of the command language, for the fuzz targets that read typed text.
#pragma once

#include "common/facts.h"

// Every construction word as its own key, and "&" for the intersection.
inline void fuzz_vocabulary() {
  for (const char* k : {"punkt", "gerade", "halbgerade", "kreis", "zahl", "punktauf", "krmp", "anfp", "l", "w2", "w",
                        "g", "h", "k", "kr", "ortho", "par", "hg", "pt", "norm", "s", "poly", "mp", "ps", "paral", "ms",
                        "thales", "fasskr"})
    facts().language.rule.add(fact::rule{"con", k, k, "", "", ""});
  facts().language.rule.add(fact::rule{"con", "schnp", "&", "", "", ""});
}
