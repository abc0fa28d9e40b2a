// links: tasks
// Arbitrary bytes as a relation typed in the relation dialog, read with the
// decimal comma on and off. The reader must end with a relation or none, never
// crash; a congruence, parallel, perpendicular or parallelogram it gives must
// read back from its own display text as the same relation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/facts.h"
#include "kernel/termtext.h"
#include "tasks/newtask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int comma : {0, 1}) {
    facts().config.checkbstate.clear();
    facts().config.checkbstate.add({"comma", comma});
    auto r = tasks::string_Rel(text);
    if (!r) continue;
    if (r->is(at::kgr, 2) || r->is(at::par_rel, 2) || r->is(at::ortho_rel, 2) || r->is(at::parallelogramm, 4)) {
      auto back = tasks::string_Rel(rel_string(*r));
      if (!back || !(*back == *r)) std::abort();
    }
  }
  return 0;
}
