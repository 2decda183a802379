// The main of every benchmark program that does not bring its own: runs the benchmarks as
// BENCHMARK_MAIN does, but ends with exit status 1 when one of them could not measure (it reported an
// error), so that `make bench` stops instead of printing figures nobody measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Passes every report on to the reporter that shows it and notes whether a run ended in an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(benchmark::BenchmarkReporter& shown) : m_shown(shown) {}
    bool ReportContext(const Context& context) override { return m_shown.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                m_failed = true;
        }
        m_shown.ReportRuns(runs);
    }
    void Finalize() override { m_shown.Finalize(); }
    bool failed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter& m_shown;
    bool m_failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> shown(benchmark::CreateDefaultDisplayReporter());
    ErrorNotingReporter reporter(*shown);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed()) {
        std::fprintf(stderr, "a benchmark could not measure what it claims: failing\n");
        return 1;
    }
    return 0;
}
