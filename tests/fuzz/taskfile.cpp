// links: app qt
// Arbitrary bytes as a task file, opened through File > Load task in the
// expert mode, once as a construction task and once as a proof task: read
// whole, shown (task figure, givens, configuration of the figure) and then
// given up for a new task.
#include <cstddef>
#include <cstdint>

#include "program.h"
#include "tasks/loadtask.h"

FUZZ_PROGRAM_IN_MODE(1082)  // the expert mode admits both kinds

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* ext : {".KON", ".BEW"}) {
    program->open_file = program->write(program->root / "TASKS", std::string("FUZZ") + ext, data, size);
    facts().config.filetype.set({ext});
    program->command(2012);
    tasks::newtask();
  }
  return 0;
}
