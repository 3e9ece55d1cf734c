// The benchmarks, then a table of ratios for every benchmark run on more than one side:
// "reference" (the plain rendering), "program" (the program's text engine, fx, or its
// field writer and reader) and "plan" (the compiled plan), the sides named in the run's
// name. The ratios are taken within the one run.
//
// Then the speed-up and CPU time of every thread count over the single loop, and what
// as many busy cores cost the machine by themselves. The
// 10^8-part thread runs take minutes: they run only when --benchmark_filter is given and
// names them, as --benchmark_filter=threads/ does.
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
            for (const char* counter : {"peak_kB", "speed_up", "cpu_ratio", "machine_cpu_ratio"}) {
                const auto found = run.counters.find(counter);
                if (found != run.counters.end()) counters_[name][counter] = found->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-62s %11s %11s %11s %9s %9s %9s\n", "times (ns, ms for integrations)", "reference", "program",
                    "plan", "ref/prog", "prog/plan", "ref/plan");
        for (const std::string& name : order_) {
            const auto at = name.find("/program");
            if (at == std::string::npos) continue;
            const double program = times_[name];
            const double reference = side(name, at, "/reference"), plan = side(name, at, "/plan");
            std::string shown = name;
            shown.erase(at, 8);
            std::printf("%-62s %11s %11s %11s %9s %9s %9s\n", shown.c_str(), time(reference).c_str(),
                        time(program).c_str(), time(plan).c_str(), ratio(reference, program).c_str(),
                        ratio(program, plan).c_str(), ratio(reference, plan).c_str());
        }
        reportThreads();
    }

private:
    // Every thread run: the medians of its pairs against one thread.
    void reportThreads() {
        bool header = false;
        for (const std::string& name : order_) {
            if (name.find("/threads:") == std::string::npos) continue;
            std::map<std::string, double>& c = counters_[name];
            if (!header) {
                std::printf("\n%-64s %12s %9s %9s %9s %9s\n", "threads against one thread, medians of pairs",
                            "wall ms", "speed-up", "cpu ratio", "machine", "peak kB");
                header = true;
            }
            const std::string shown = name.substr(0, name.find("/iterations:"));
            std::printf("%-64s %12.1f %8.2fx %8.2fx %8.2fx %9.0f\n", shown.c_str(), times_[name], c["speed_up"],
                        c["cpu_ratio"], c["machine_cpu_ratio"], c["peak_kB"]);
        }
    }

    // The time of the run named like name with side in place of "/program"; 0 if none.
    double side(const std::string& name, std::size_t at, const char* side) {
        std::string other = name;
        other.replace(at, 8, side);
        const auto found = times_.find(other);
        return found == times_.end() ? 0 : found->second;
    }
    static std::string time(double t) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", t);
        return t > 0 ? text : "-";
    }
    static std::string ratio(double slow, double fast) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx", slow / fast);
        return slow > 0 && fast > 0 ? text : "-";
    }

    std::map<std::string, double> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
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
