// A temporary program tree (EXE, USER) with the fact store emptied, and what
// the shell showed and sounded meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/factio.h"
#include "common/facts.h"
#include "shell/folders.h"
#include "kernel/hooks.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/setup.h"
#include "ui_capture.h"

namespace shell_test {

// Makes missing parent folders and replaces an existing file. Binary mode keeps "\r\n" as written,
// since the tests compare bytes.
inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}
// A missing file reads as an empty string, just like an empty one.
inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTree : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd = std::filesystem::current_path();
    std::random_device rd;
    // A random number keeps the trees of separate tests apart.
    root = std::filesystem::temp_directory_path() / ("tarvek-shell-" + std::to_string(rd()));
    std::filesystem::create_directories(root);
    clear_all_facts();
    shell::reset_commands();
    shell::hooks() = {};
    kernel_hooks().helpMp = {};
    capture.start();
  }
  void TearDown() override {
    capture.stop();
    shell::reset_commands();
    shell::hooks() = {};
    kernel_hooks().helpMp = {};
    // The working folder may lie inside the tree, so it is put back before the tree is removed.
    // The error code keeps a failed removal from throwing.
    std::filesystem::current_path(old_cwd);
    shell::set_program_folder({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    clear_all_facts();
  }
  void make_tree(bool with_user) {
    std::filesystem::create_directories(root / "EXE");
    if (with_user) std::filesystem::create_directories(root / "USER");
    shell::set_program_folder(root / "EXE");
  }
  // The tree made, the working folder settled and recorded as start-up does it.
  void start_folder(bool with_user) {
    make_tree(with_user);
    facts().window.workpath.set({shell::setwkdir()});
  }
  // Lets init_setup() write into the global section while the live settings wait in a scratch
  // store, then swaps them back. The caller's settings are unchanged.
  static std::string defaults_text() {
    Facts scratch;
    std::swap(scratch.config, facts().config);
    shell::init_setup();
    std::string t = section_to_text(facts().config);
    std::swap(scratch.config, facts().config);
    return t;
  }
  // Position just behind the n-th line feed: for "a\r\nb\r\n" and 1 it is 3, for 0 it is 0. The
  // text must have n lines, as a failed search starts again at 0.
  static std::size_t nth_line_end(const std::string& s, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = s.find('\n', pos) + 1;
    return pos;
  }

  std::filesystem::path old_cwd, root;
  UiCapture capture;
  // Short names for the capture's lists, which must therefore be declared before them.
  std::vector<std::pair<std::string, std::string>>& notes = capture.notes;
  std::vector<std::pair<int, int>>& tones = capture.tones;
};

}  // namespace shell_test
