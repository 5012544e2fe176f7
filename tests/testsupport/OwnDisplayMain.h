#pragma once

// The main of a test binary that runs its tests on an X display of its own, in the isolated
// environment, with a QApplication; prepare (optional) does to the application what the
// program does when it starts.

#include "IsolatedEnvironment.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>

namespace qmtest {

inline int RunTestsOnOwnDisplay(int argc, char** argv, const char* screen, bool withWindowManager,
                                const std::function<void(QApplication&)>& prepare = {})
{
    IsolatedEnvironment::InstallGlobal();
    // Before the test flags are taken out of argv.
    StartTestDisplay(argc, argv, screen, withWindowManager);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (prepare)
        prepare(app);
    return RUN_ALL_TESTS();
}

} // namespace qmtest
