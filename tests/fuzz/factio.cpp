// links: common
// Arbitrary bytes as a fact text file of every section that is read from
// files. The reader must end with a result, never crash; and whatever it
// stored must save to text that loads again without error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/factio.h"
#include "authoring/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace {

template <class S>
std::size_t count(const S& s) {
  std::size_t n = 0;
  s.each([&](const auto& t) { n += t.size(); });
  return n;
}

template <class S>
void check(std::string_view bytes) {
  S section;
  consult_section_text(section, bytes);
  S again;
  FileResult r = consult_section_text(again, section_to_text(section));
  if (!r || count(again) != count(section)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check<ConfigFacts>(bytes);
  check<PictureFacts>(bytes);
  check<ProcedureFacts>(bytes);
  check<MacroFacts>(bytes);
  check<StudentrecordFacts>(bytes);
  check<LsqFacts>(bytes);
  check<LanguageFacts>(bytes);
  check<HelpwinFacts>(bytes);
  return 0;
}
