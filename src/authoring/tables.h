// The tutorial authoring's tables: the help window's settings (helpwin_facts)
// and the page the tutorial editor has open (textfile_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// helpwin_facts
struct helpcolor { TARVEK_KIND(helpcolor, One, ty::str(), ty::str(), ty::str()) string r, g, b; TARVEK_FIELDS(r, g, b) };
struct helpposition {
  TARVEK_KIND(helpposition, One, ty::str(), ty::str(), ty::str(), ty::str(), ty::str(), ty::str())
  string a, b, c, d, e, f;
  TARVEK_FIELDS(a, b, c, d, e, f)
};
// textfile_facts
struct textfile { TARVEK_KIND(textfile, One, ty::str()) string file; TARVEK_FIELDS(file) };
}  // namespace fact

struct HelpwinFacts {
  static constexpr std::string_view name = "helpwin_facts";
  static constexpr bool saved = true;
  FactTable<fact::helpcolor> helpcolor;
  FactTable<fact::helpposition> helpposition;
  TARVEK_SECTION(helpcolor, helpposition)
};

struct TextfileFacts {
  static constexpr std::string_view name = "textfile_facts";
  static constexpr bool saved = false;
  FactTable<fact::textfile> textfile;
  TARVEK_SECTION(textfile)
};

namespace authoring {
inline HelpwinFacts& helpwin_facts() { return layer_section<HelpwinFacts>(); }
inline TextfileFacts& textfile_facts() { return layer_section<TextfileFacts>(); }
}  // namespace authoring
