/*
 * Expects ANSI code page 1252, which the string conversion tests assume.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(Smoke, RunsUnderWine)
{
    EXPECT_EQ(1252u, GetACP());
}
