/*
 * Installs the crash handler before GoogleTest reads its arguments, then the assertion listener
 * and the watchdog, and runs every test.
 */
#include "AssertionCheck.h"
#include "CrashHandler.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    OstrelTest::InstallCrashHandler();
    testing::InitGoogleTest(&argc, argv);
    OstrelTest::InstallAssertionListener();
    OstrelTest::InstallWatchdog();
    return RUN_ALL_TESTS();
}
