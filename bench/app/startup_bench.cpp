// Time from process start to the first frame of the loading screen: the program is started with
// --frames 1 and timed until it exits, headless and with SDL's offscreen video driver (real GL, no
// display). --frames 0 (start-up and shut-down, no frame) is printed beside it for comparison.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double RunProgram(const std::vector<std::string>& args, const char* videoDriver) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The program's own log lines would bury the figures.
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        std::string program = FT_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Startup(benchmark::State& state, bool headless, int frames) {
    const std::string data = (std::filesystem::temp_directory_path() / "ft_startup_bench").string();
    std::vector<std::string> args{"--frames", std::to_string(frames), "--data-dir", data, "--seed", "1"};
    if (headless) args.push_back("--headless");
    for (auto _ : state) state.SetIterationTime(RunProgram(args, headless ? "dummy" : "offscreen"));
}

}  // namespace

BENCHMARK_CAPTURE(Startup, headless_first_frame, true, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(Startup, headless_no_frame, true, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(Startup, offscreen_first_frame, false, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(Startup, offscreen_no_frame, false, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
