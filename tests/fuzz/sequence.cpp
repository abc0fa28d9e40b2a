// links: app qt
// Arbitrary bytes as a learning-sequence file beside the shipped course's
// tasks, opened in the construction tutor through the sequence button's own
// path: read whole, its scores looked up, the sequence window opened and
// drawn, then closed.
#include <cstddef>
#include <cstdint>

#include "program.h"
#include "kernel/winnames.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqwin.h"

FUZZ_PROGRAM_IN_MODE(1084)  // the construction tutor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tasks::set_lsqfile(program->write(program->root / "TASKS", "FUZZ.LSK", data, size));
  tasks::loadLsqTask();
  if (Win w = FuzzProgram::window(winname::sequence)) win_SendEvent(w, ev::update());
  tasks::closelsqwin();
  return 0;
}
