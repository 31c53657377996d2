#include "AssertionCheck.h"
#include "CrashHandler.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    OstrelTest::InstallCrashHandler();
    testing::InitGoogleTest(&argc, argv);
    OstrelTest::InstallAssertionListener();
    return RUN_ALL_TESTS();
}
