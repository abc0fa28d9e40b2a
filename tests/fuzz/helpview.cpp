// links: platform qt
// Arbitrary bytes as a help file, opened in the help window and rendered on
// Qt's offscreen platform: the contents page, the page a keyword of the
// bytes finds, and the pages of the first links, each painted into an image.
// The window shows a help file or says that it is none, never crashes.
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/helpwin.h"
#include "offscreen.h"

namespace {

std::string file;

void render() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) (void)w->grab();
}

}  // namespace

FUZZ_FONTCONFIG_IS_NO_LEAK

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_offscreen_app(argc, argv);
  file = (std::filesystem::temp_directory_path() / ("fuzz-help-" + std::to_string(::getpid()) + ".HLP")).string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  bool shown = vpi_ShowHelp(file);
  if (shown != help_parse(text).has_value()) std::abort();
  render();
  if (shown) {
    auto help = help_parse(text);
    // A keyword made of the last bytes, and the first pages by their IDs.
    (void)vpi_ShowHelpKeyWord(file, text.substr(text.size() > 8 ? text.size() - 8 : 0));
    render();
    for (std::size_t i = 0; i < help->pages.size() && i < 4; ++i) {
      (void)test_HelpFollow(help->pages[i].id);
      render();
    }
  }
  vpi_HelpClose();
  return 0;
}
