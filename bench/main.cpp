// The benchmarks, then a table of ratios for every benchmark run on more than one side:
// "reference" (the plain rendering), "program" (the program's text engine, fx, or its
// field writer and reader) and "plan" (the compiled plan), the sides named in the run's
// name. The ratios are taken within the one run.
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
    }

private:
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
