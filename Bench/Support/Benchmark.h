#pragma once

// A benchmark runs the same amount of work twice: through a plain baseline and through the library's
// subject. Only their ratio, measured in one run of the program, is reported, against a goal.
namespace OstrelBench {

struct Benchmark
{
    const char* name;
    void (*baseline)();
    void (*subject)();
    double goal;              // the subject may take at most this many times the baseline's time
    void (*reset)() = nullptr;   // when set, runs untimed before every timed run of either side
};

// Registers a benchmark at load time; each benchmark's source holds one static Registration.
class Registration
{
public:
    explicit Registration(const Benchmark& benchmark);
};

// A figure that is measured once rather than timed (bytes per row, say), against the most it may be.
struct Figure
{
    const char* name;
    double (*measure)();
    double goal;
    const char* unit;
};

class FigureRegistration
{
public:
    explicit FigureRegistration(const Figure& figure);
};

// Whether the program runs its short smoke pass (--smoke), which checks that each benchmark still works
// and judges nothing: a benchmark whose one run takes seconds may do a fraction of its work then.
bool IsSmokeRun();

}  // namespace OstrelBench
