#include "CrashHandler.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace OstrelTest {
namespace {

constexpr DWORD kThreadNameException = 0x406D1388;
constexpr UINT kCrashExitCode = 0xC0DE;  // low byte 0xDE: survives Wine's exit status

void PrintFrame(const char* pszMarker, int index, DWORD64 pc)
{
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(pc), &module)) {
        GetModuleFileNameA(module, name, sizeof name);
    }
    char const* base = strrchr(name, '\\');
    std::fprintf(stderr, "%s   #%02d %s+0x%llx\n", pszMarker, index, base ? base + 1 : name,
                 static_cast<unsigned long long>(pc - reinterpret_cast<DWORD64>(module)));
}

// Only reads GoogleTest's record of the running test. Under the test runner the log is brief and
// names no passing test, so a report says which test was running.
void PrintRunningTest()
{
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
        std::fprintf(stderr, "OSTREL-CRASH in %s.%s\n", test->test_suite_name(), test->name());
}

// An exception that left a thread, or a thread object destroyed while its thread runs (a failed
// assertion returning between a thread's start and its join).
[[noreturn]] void OnTerminate()
{
    std::fprintf(stderr, "OSTREL-CRASH std::terminate (thread %lu)\n", GetCurrentThreadId());
    PrintRunningTest();
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    std::abort();
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info)
{
    DWORD code = info->ExceptionRecord->ExceptionCode;
    if (code == kThreadNameException)
        return EXCEPTION_CONTINUE_EXECUTION;
    std::fprintf(stderr, "OSTREL-CRASH unhandled exception 0x%08lx at %p (thread %lu)\n", code,
                 info->ExceptionRecord->ExceptionAddress, GetCurrentThreadId());
    PrintRunningTest();
    PrintBacktrace(*info->ContextRecord, "OSTREL-CRASH");
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void PrintBacktrace(CONTEXT context, const char* pszMarker)
{
#ifdef _WIN64
    for (int i = 0; i < 32 && context.Rip; ++i) {
        PrintFrame(pszMarker, i, context.Rip);
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (!function) {
            // A leaf function: the return address is on top of the stack.
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                         &establisher, nullptr);
    }
#else
    PrintFrame(pszMarker, 0, context.Eip);
#endif
}

void InstallCrashHandler()
{
    // Room for the filter to run after a stack overflow.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(&OnUnhandledException);
    std::set_terminate(&OnTerminate);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

}  // namespace OstrelTest
