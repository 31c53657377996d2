/*
 * Collects benchmarks and figures as each file's static registration objects are constructed
 * during load, then runs them from main in the order they were registered. Each side of a
 * benchmark is timed by Seconds, and Measure keeps the best of several rounds. The ratio of
 * subject to baseline is then compared with the benchmark's goal. Figures are measured once
 * through their own function. The smoke flag is set before anything runs, and figures read it
 * through IsSmokeRun. The exit code counts the goals missed.
 */
#include "Benchmark.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace OstrelBench {

namespace {

// A function-local static, so the vector exists before the first Registration constructor in any
// file runs, whatever order the files initialise in.
std::vector<Benchmark>& Registry()
{
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

bool g_smoke = false;

// The reset runs before the counter is read, so its cost stays outside the time. Ticks are divided
// by the frequency, so 25,000,000 ticks at 10,000,000 a second give 2.5 s.
double Seconds(void (*work)(), void (*reset)())
{
    if (reset)
        reset();
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

struct Result
{
    double baseline;   // seconds
    double subject;
};

// Best of several alternating rounds: the least disturbed measurement of each side.
Result Measure(const Benchmark& benchmark)
{
    constexpr int kRounds = 5;
    Seconds(benchmark.baseline, benchmark.reset);   // warm-up: allocator, threads, caches
    Seconds(benchmark.subject, benchmark.reset);
    // Starts high so that the first round's times replace it.
    double baseline = 1e300, subject = 1e300;
    // The sides alternate within each round, and each keeps its own minimum over the five rounds.
    for (int round = 0; round < kRounds; ++round) {
        baseline = std::min(baseline, Seconds(benchmark.baseline, benchmark.reset));
        subject = std::min(subject, Seconds(benchmark.subject, benchmark.reset));
    }
    return {baseline, subject};
}

}  // namespace

// Copies the benchmark into the registry, so the argument may be a temporary, as each benchmark's
// registration passes one.
Registration::Registration(const Benchmark& benchmark)
{
    Registry().push_back(benchmark);
}

FigureRegistration::FigureRegistration(const Figure& figure)
{
    Figures().push_back(figure);
}

bool IsSmokeRun()
{
    return g_smoke;
}

}  // namespace OstrelBench

// Runs every registered benchmark and figure, or those whose names contain the filter argument. With
// --smoke each side of each benchmark runs once and no goal is judged: a check that each still works.
int main(int argc, char** argv)
{
    // An empty filter matches every name, since strstr finds an empty string in any text.
    const char* filter = "";
    bool smoke = false;
    // Any argument other than --smoke becomes the filter, and the last such argument wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = OstrelBench::g_smoke = true;
        else
            filter = argv[i];
    }
#ifdef _UNICODE
    const char* build = "UTF-16";
#else
    const char* build = "8-bit";
#endif
    int over = 0;
    for (const OstrelBench::Benchmark& benchmark : OstrelBench::Registry()) {
        if (!std::strstr(benchmark.name, filter))
            continue;
        // Runs each side once, with its reset, and judges no ratio.
        if (smoke) {
            OstrelBench::Seconds(benchmark.baseline, benchmark.reset);
            OstrelBench::Seconds(benchmark.subject, benchmark.reset);
            std::printf("%-36s %-6s ran\n", benchmark.name, build);
            std::fflush(stdout);
            continue;
        }
        OstrelBench::Result result = OstrelBench::Measure(benchmark);
        // With 3.0 ms against 2.0 ms the ratio is 1.5, which meets a goal of 1.5 because the test
        // is at most.
        double ratio = result.subject / result.baseline;
        bool met = ratio <= benchmark.goal;
        over += met ? 0 : 1;
        std::printf("%-36s %-6s ratio %6.2f  goal %5.2f  %-4s (%.1f ms against %.1f ms)\n", benchmark.name, build,
                    ratio, benchmark.goal, met ? "ok" : "OVER", result.subject * 1e3, result.baseline * 1e3);
        std::fflush(stdout);
    }
    for (const OstrelBench::Figure& figure : OstrelBench::Figures()) {
        if (!std::strstr(figure.name, filter))
            continue;
        // Measured in the smoke pass as well, so a figure's own function decides how much work it
        // does then.
        const double value = figure.measure();
        if (smoke) {
            std::printf("%-36s %-6s measured\n", figure.name, build);
            std::fflush(stdout);
            continue;
        }
        const bool met = value <= figure.goal;
        over += met ? 0 : 1;
        std::printf("%-36s %-6s %s %8.1f  goal %5.4g  %-4s\n", figure.name, build, figure.unit, value, figure.goal,
                    met ? "ok" : "OVER");
        std::fflush(stdout);
    }
    // The number of goals missed: 0 when every goal is met, and always 0 in the smoke pass.
    return over;
}
