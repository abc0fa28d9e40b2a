// links: app qt
// Arbitrary bytes as a task file, opened through File > Load task in the
// expert mode, once as a construction task and once as a proof task: read
// whole, shown (task figure, givens, configuration of the figure) and then
// given up for a new task.
#include <cstddef>
#include <cstdint>

#include "program.h"
#include "tasks/loadtask.h"

namespace {
FuzzProgram* program = nullptr;
}

FUZZ_FONTCONFIG_IS_NO_LEAK

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  program = &fuzz_program(argc, argv, 1082);  // the expert mode admits both kinds
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* ext : {".KON", ".BEW"}) {
    program->open_file = program->write(program->root / "TASKS", std::string("FUZZ") + ext, data, size);
    facts().config.filetype.set({ext});
    program->command(2012);
    tasks::newtask();
  }
  return 0;
}
