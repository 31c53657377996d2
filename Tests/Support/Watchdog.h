#pragma once

// Every test gets a time limit (60 s unless it asks for more): a test still running after it prints
// its name and where the main thread stands, and ends the program with a failure. Without it a hang
// costs the runner's whole limit and names nothing.
//
//   TEST(Export, AMillionRows) { OstrelTest::SetTestTimeLimit(180); ... }
namespace OstrelTest {

constexpr unsigned kDefaultTestTimeLimit = 60;  // seconds

// Gives the running test nSeconds from now instead of what remains of its limit.
void SetTestTimeLimit(unsigned nSeconds);

// Installs the listener that arms the watchdog at each test's start; called once by main.
void InstallWatchdog();

}  // namespace OstrelTest
