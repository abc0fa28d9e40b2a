#include "construct/procedur.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/facts.h"
#include "common/factio.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool same_ignoring_case(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

}  // namespace

std::filesystem::path working_folder() {
  const auto* w = facts().window.workpath.get();
  return w ? std::filesystem::path(w->dir) : std::filesystem::path();
}

std::optional<std::filesystem::path> file_in_folder(const std::filesystem::path& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::path exact = folder / name;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::string want = lower(name);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == want && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

bool loadProcedure(const std::string& name) {
  auto& sec = facts().procedure;
  if (sec.proz8.any([&](const fact::proz8& r) { return same_ignoring_case(r.name, name); })) return true;
  sec.proz8.remove_all([](const fact::proz8&) { return true; });
  // A name holding a folder separator or a dot never names a file of the working folder.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
  std::optional<std::filesystem::path> file = file_in_folder(working_folder(), name + ".PRZ");
  if (!file) return false;
  return consult_section(sec, *file).ok();
}

bool basic_obj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) || def.is(at::kreis, 0) ||
         def.is(at::zahl, 0);
}
