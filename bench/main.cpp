// The benchmarks, then the speed-up of the program over the plain reference rendering for
// every pair of runs that differ only in "reference" and "program" in their names.
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

void registerNumberFieldBenchmarks();
void registerEvaluationBenchmarks();
void registerIntegrationBenchmarks();

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the table is often kept in a file.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median of them stands for the benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred || run.report_big_o || run.report_rms) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            if (times_.find(name) == times_.end()) order_.push_back(name);
            times_[name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %14s %14s %8s\n", "program against reference", "reference", "program", "ratio");
        for (const std::string& name : order_) {
            const double time = times_[name];
            const auto at = name.find("/reference");
            if (at == std::string::npos) continue;
            std::string program = name;
            program.replace(at, 10, "/program");
            const auto found = times_.find(program);
            if (found == times_.end()) continue;
            std::string shown = name;
            shown.erase(at, 10);
            std::printf("%-52s %14.1f %14.1f %7.1fx\n", shown.c_str(), time, found->second, time / found->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    registerNumberFieldBenchmarks();
    registerEvaluationBenchmarks();
    registerIntegrationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
