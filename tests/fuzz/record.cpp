// links: app qt
// Arbitrary bytes as a student record file, opened in the construction tutor
// through Student > Show record: read whole, the report built and shown in the
// protocol window, then the window closed.
#include <cstddef>
#include <cstdint>

#include "program.h"
#include "kernel/winnames.h"
#include "shell/folders.h"

FUZZ_PROGRAM_IN_MODE(1084)  // the construction tutor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  program->open_file = program->write(shell::workpath(), "FUZZ.SMK", data, size);
  program->command(2021);
  if (Win w = FuzzProgram::window(winname::writebox)) win_SendEvent(w, ev::closerequest());
  return 0;
}
