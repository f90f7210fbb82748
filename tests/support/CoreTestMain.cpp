// Test main of the tests without windows: the C locale, so that number
// formats do not depend on the machine.

#include <clocale>

#include <gtest/gtest.h>

#include "support/TestProgram.h"

namespace vellumo {

void UnloadTestForms(Program&) {}

}  // namespace vellumo

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
