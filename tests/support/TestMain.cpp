// The main of every test program: a failed precondition check stops the test where the fault is
// made instead of logging and going on.
#include <gtest/gtest.h>

#include "engine/core/Precondition.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Precondition::SetFatal(true);
  return RUN_ALL_TESTS();
}
