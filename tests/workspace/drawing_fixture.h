// A drawing window with its measuring strip and the settings the renderer
// reads, for the tests of recomputation, replay, files and printing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/facts.h"
#include "figure.h"
#include "kernel/drawmod.h"
#include "kernel/transf.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "workspace/vary.h"
#include "prover/tables.h"
#include "workspace/tables.h"

namespace ws2 {

using testfig::kBlue;
using testfig::kGrey;
using testfig::kRed;
using testfig::kWhite;

// Empties the prover, file and variation tables, sets the mode tarvek and a stretch factor of 26,
// and then opens the drawing windows, which thus find their settings in place. The static members
// only pass on to testfig, so that derived tests can call them unqualified.
class Figure : public ::testing::Test, public testfig::DrawingWindows {
 public:
  void SetUp() override {
    auto& f = facts();
    testfig::drawing_settings(1);
    prover::configuration_facts().clear();
    file_facts().clear();
    vary_work().clear();
    vary_steps().clear();
    f.config.sys.set({"tarvek"});
    f.picture.streckfaktor.add({26.0});
    open();
    // Comes after open, so that a test starts without tones left by the opening or by an earlier
    // test.
    test_ClearTones();
  }
  void TearDown() override {
    // The windows close while the modal hooks are still set; the hooks go last.
    close();
    test_ClearModalHooks();
  }
  static void pt(const std::string& name, double x, double y) { testfig::pt(name, x, y); }
  static void put(const std::string& name, const Term& def) { testfig::put(name, def); }
  static const fact::obj* obj(const std::string& name) { return testfig::obj(name); }
  static Term val(const std::string& name) { return testfig::val(name); }
  static std::vector<std::string> names() { return testfig::names(); }
};

}  // namespace ws2
