// The reader of a help topic file in RTF.
//
// It reads the RTF that the tutorial compile writes (topics separated by
// \page, each with its context "#", title "$" and keyword "K" footnotes,
// paragraphs, bold, italic, underline, jumps {\uldb text}{\v context}, pop-ups
// {\ul text}{\v context}, links into another help file "context@FILE.HLP",
// bitmap references {bmc NAME} in the text, characters as \'hh in Windows-1252)
// and any other RTF the author chooses: other control words and groups are
// skipped with a warning. Braces that do not pair only warn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpc {

struct RtfTopic {
  std::string context, title;  // UTF-8
  std::vector<std::string> keywords;
  std::string body;            // paragraphs in the help file format
};
struct RtfContent {
  std::vector<RtfTopic> topics;
  std::vector<std::string> bitmaps;   // the bare names the topics show, each once (first spelling)
  std::vector<std::string> warnings;  // one a line
};
RtfContent read_rtf(std::string_view bytes);

}  // namespace helpc
