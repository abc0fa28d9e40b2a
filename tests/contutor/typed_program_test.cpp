// The program window in the construction tutor: a task of the sample course
// solved by typed steps while the window is closed and opened again between
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "box_log.h"
#include "kernel/message.h"
#include "sample_tutor_task.h"
#include "tasks/tables.h"

namespace {

using Strings = std::vector<std::string>;

// The circumcircle of the triangle ABC with AB = 6, AC = 5.5 and BC = 5, taken
// from its learning sequence in the construction tutor; every box is closed
// with OK and its text kept.
class TutorProgram : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(take(4, "CIRCUMC"));
    log_boxes(boxes);
  }
  Strings boxes;
};

// The window filled again from the steps shows the radius 5.5 with the
// decimal comma, after the window is closed and opened and after a wrong step
// is undone; the steps typed then are judged, not refused as an edit.
TEST_F(TutorProgram, TypedStepsAfterTheWindowIsFilledAgainAreJudged) {
  using so::kr, so::s, so::z;
  const Term A = so::n("A"), B = so::n("B"), C = so::n("C");
  command(163);  // the program window
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  type_line("k1 = circle_r(A,5.5)");
  ASSERT_TRUE(obj("k1"));
  command(163);
  command(163);
  const std::string shown = "A = point\nB = point\ne = unit(A,B,6)\nk1 = circle_r(A, 5,5)\n";
  ASSERT_EQ(program_text(), shown);
  boxes.clear();
  type_line("k2 = circle_r(B,4)");  // wrong: undone
  EXPECT_FALSE(obj("k2"));
  EXPECT_EQ(program_text(), shown);
  type_line("k2 = circle_r(B,5)");
  type_line("C = k1 & k2");
  EXPECT_TRUE(obj("C"));
  EXPECT_EQ(boxes, (Strings{box(8034, {kr(B, z(4.0)), s(C, B)}), box(8020, {so::strl({"C"}), kr(B, z(5.0))}),
                            box(8032, {C, kr(A, z(5.5)), kr(B, z(5.0))})}));
}

// A refused line is ended and stays marked: the next line typed goes on a
// line of its own and is judged, not joined to it nor refused as an edit.
TEST_F(TutorProgram, ALineTypedAfterARefusedLineIsJudged) {
  command(163);
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  boxes.clear();
  type_line("B = point");  // the name is taken
  EXPECT_EQ(boxes, (Strings{box(1104, {so::n("B")})}));
  boxes.clear();
  type_line("k1 = circle_r(A,5.5)");
  EXPECT_TRUE(obj("k1")) << testing::PrintToString(boxes) << program_text();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box(1205, {})), 0);
}

}  // namespace
