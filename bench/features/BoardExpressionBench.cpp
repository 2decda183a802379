// Ten functions of x plotted at 400 samples each, as a coordinate system draws its curves: the whiteboard's
// own expressions evaluated, beside muParser evaluating the same texts in the same run.
#include "bench/AlternatingRounds.h"
#include "features/teachtool/board/expression/CTTExpression.h"

#include <muParser.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Both ends are sampled, so the step is 20 / 399, about 0.05.
constexpr int kSamples = 400;
constexpr float kFrom = -10;
constexpr float kTo = 10;

// The same function as each side writes it.
const char* const kFunctions[][2] = {
    {"x^2+x-2", "x^2+x-2"},         {"sin(x)*cos(x)", "sin(x)*cos(x)"},
    {"sqrt(x^2+1)", "sqrt(x^2+1)"}, {"x^3-2*x+1", "x^3-2*x+1"},
    {"exp(x/4)", "exp(x/4)"},       {"abs(x)-1", "abs(x)-1"},
    {"ln(x^2+1)", "ln(x^2+1)"},     {"tan(x/2)", "tan(x/2)"},
    {"1/(x^2+1)", "1/(x^2+1)"},     {"cos(2*x)+sin(3*x)", "cos(2*x)+sin(3*x)"},
};
constexpr int kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];

// Dividing by kSamples - 1 makes i = 0 give -10 and i = 399 give 10. The count is even, so x = 0
// itself falls between samples 199 and 200.
float SampleAt(int i) {
    return kFrom + (kTo - kFrom) * static_cast<float>(i) / (kSamples - 1);
}

void BM_PlotTenFunctions(benchmark::State& state) {
    std::vector<CTTExpression*> ours;
    for (const auto& function : kFunctions) {
        CTTExpression* expression = CTTExpression::create();
        if (!expression->Parse(function[0])) {
            state.SkipWithError("an expression did not parse");
            return;
        }
        // Keeps the expression past the autorelease pool. The loop at the end gives the reference
        // back.
        expression->retain();
        ours.push_back(expression);
    }
    // All ten parsers are bound to this one variable by address, so it must outlive them, and a
    // single write sets x for each.
    double x = 0;
    std::vector<std::unique_ptr<mu::Parser>> theirs;
    for (const auto& function : kFunctions) {
        auto parser = std::make_unique<mu::Parser>();
        parser->DefineVar("x", &x);
        // muParser stores the text here and parses it on the first Eval, so that cost falls in the
        // first round of plotTheirs.
        parser->SetExpr(function[1]);
        theirs.push_back(std::move(parser));
    }
    // The sums give every result a use. Together with DoNotOptimize below, they keep the
    // evaluations from being removed.
    float sum = 0;
    double theirSum = 0;
    auto plotOurs = [&] {
        for (CTTExpression* expression : ours)
            for (int i = 0; i < kSamples; ++i)
                sum += expression->Evaluate(SampleAt(i));
    };
    auto plotTheirs = [&] {
        for (const std::unique_ptr<mu::Parser>& parser : theirs)
            for (int i = 0; i < kSamples; ++i) {
                // The float sample is widened to double, so both sides evaluate at exactly the
                // same x.
                x = SampleAt(i);
                theirSum += parser->Eval();
            }
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, plotOurs, plotTheirs, {bench::RoundClock::ThreadCpu});
    // One round is 400 x 10 = 4,000 samples. The medians are seconds per round, so 0.0002 would
    // report 20 million samples a second.
    const double samples = static_cast<double>(kSamples) * kFunctionCount;
    state.counters["samples_per_s"] = medians.ours > 0 ? samples / medians.ours : 0;
    state.counters["muparser_samples_per_s"] = medians.theirs > 0 ? samples / medians.theirs : 0;
    // A ratio of times, not rates: below 1 means the board's expressions are the faster.
    state.counters["times_muparser"] = medians.theirs > 0 ? medians.ours / medians.theirs : 0;
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(theirSum);
    for (CTTExpression* expression : ours)
        expression->release();
}

}  // namespace

BENCHMARK(BM_PlotTenFunctions)->Iterations(60)->Unit(benchmark::kMicrosecond);
