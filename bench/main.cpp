// The benchmarks, then the speed-up of the program over the plain reference rendering for
// every pair of runs that differ only in "reference" and "program" in their names, and
// the speed-up and CPU time of every thread count over the single loop.
//
// The 10^8-part thread runs take minutes: they run only when --benchmark_filter is given
// and names them, as --benchmark_filter=threads/ does.
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

void registerNumberFieldBenchmarks();
void registerEvaluationBenchmarks();
void registerIntegrationBenchmarks();
void registerThreadBenchmarks();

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
            cpuTimes_[name] = run.GetAdjustedCPUTime();
            const auto peak = run.counters.find("peak_kB");
            if (peak != run.counters.end()) peaks_[name] = peak->second.value;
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
        reportThreads();
    }

private:
    // Every "threads:N" run against its "threads:1" run.
    void reportThreads() {
        bool header = false;
        for (const std::string& name : order_) {
            const auto at = name.find("/threads:");
            if (at == std::string::npos) continue;
            const auto end = name.find('/', at + 1);
            std::string single = name;
            single.replace(at, end == std::string::npos ? std::string::npos : end - at, "/threads:1");
            if (times_.find(single) == times_.end()) continue;
            if (!header) {
                std::printf("\n%-64s %12s %9s %9s %9s\n", "threads against one thread", "wall ms", "speed-up",
                            "cpu ratio", "peak kB");
                header = true;
            }
            std::string shown = name.substr(0, end == std::string::npos ? std::string::npos : end);
            std::printf("%-64s %12.1f %8.2fx %8.2fx %9.0f\n", shown.c_str(), times_[name],
                        times_[single] / times_[name], cpuTimes_[name] / cpuTimes_[single], peaks_[name]);
        }
    }

    std::map<std::string, double> times_, cpuTimes_, peaks_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    registerNumberFieldBenchmarks();
    registerEvaluationBenchmarks();
    registerIntegrationBenchmarks();
    registerThreadBenchmarks();
    bool filtered = false;
    for (int k = 1; k < argc; ++k) filtered = filtered || std::string(argv[k]).rfind("--benchmark_filter", 0) == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    if (filtered)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    else
        benchmark::RunSpecifiedBenchmarks(&reporter, "-parts:100000000/");
    benchmark::Shutdown();
    return 0;
}
