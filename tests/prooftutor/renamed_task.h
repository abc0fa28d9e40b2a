// A sample task whose point C is renamed C1, as the program names a point
// once the letters are used up.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

inline void write_baseang_with_c1(const std::filesystem::path& to) {
  std::ifstream in(std::filesystem::path(TARVEK_DATA) / "tasks" / "BASEANG.BEW");
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  for (const auto& [from, into] : {std::pair<std::string, std::string>{"n(\"C\")", "n(\"C1\")"},
                                   {"kschr(\"C = point\",\"C\",[\"C\"])", "kschr(\"C1 = point\",\"C1\",[\"C1\"])"},
                                   {"obj(\"C\",", "obj(\"C1\","},
                                   {"tpos(\"C\",", "tpos(\"C1\","},
                                   {"polygon(A, B, C)", "polygon(A, B, C1)"}})
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + into.size()))
      s.replace(at, from.size(), into);
  std::ofstream(to) << s;
}
