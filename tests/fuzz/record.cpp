// links: app qt
// Arbitrary bytes as a student record file, opened in the construction tutor
// through Student > Show record: read whole, the report built and shown in the
// protocol window, then the window closed.
#include <cstddef>
#include <cstdint>

#include "program.h"
#include "shell/folders.h"

namespace {
FuzzProgram* program = nullptr;
}

FUZZ_FONTCONFIG_IS_NO_LEAK

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  program = &fuzz_program(argc, argv, 1084);  // the construction tutor
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  program->open_file = program->write(shell::workpath(), "FUZZ.SMK", data, size);
  program->command(2021);
  if (Win w = FuzzProgram::window("writebox")) win_SendEvent(w, ev::closerequest());
  return 0;
}
