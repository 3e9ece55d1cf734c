// The benchmarks, then the speed-up of the program over the plain reference rendering for
// every pair of runs that differ only in "reference" and "program" in their names.
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>

void registerEvaluationBenchmarks();
void registerIntegrationBenchmarks();

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, double> byName(times_.begin(), times_.end());
        std::printf("\n%-52s %14s %14s %8s\n", "program against reference", "reference", "program", "ratio");
        for (const auto& [name, time] : times_) {
            const auto at = name.find("/reference");
            if (at == std::string::npos) continue;
            std::string program = name;
            program.replace(at, 10, "/program");
            const auto found = byName.find(program);
            if (found == byName.end()) continue;
            std::string shown = name;
            shown.erase(at, 10);
            std::printf("%-52s %14.1f %14.1f %7.1fx\n", shown.c_str(), time, found->second, time / found->second);
        }
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    registerEvaluationBenchmarks();
    registerIntegrationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
