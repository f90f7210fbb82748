// Test main of the tests with windows: the C locale (number formats must not
// depend on the machine), Qt headless unless the runner chose a platform, one
// QApplication for all.

#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>

#include "forms/FormLoading.h"
#include "support/TestProgram.h"

namespace vellumo {

void UnloadTestForms(Program& program) { UnloadAllForms(program); }

}  // namespace vellumo

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // QApplication may set the locale from the environment; undo that.
    std::setlocale(LC_ALL, "C");
    return RUN_ALL_TESTS();
}
