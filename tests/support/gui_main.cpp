#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app.h"
#include "platform/testhooks.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform_setup();  // as the program sets itself up
  ::testing::InitGoogleTest(&argc, argv);
  // A modal dialog that no test answers fails the test instead of hanging it.
  test_SetUnansweredReporter([](const std::string& title) { ADD_FAILURE() << "unanswered modal dialog: " << title; });
  return RUN_ALL_TESTS();
}
