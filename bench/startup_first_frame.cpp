// Start-up as a user waits for it: from starting the app's process to its window's first frame.
//
//   bench-startup-first-frame RUNS APP [ARG...]
//
// Starts APP RUNS times with VORNALIX_EXIT_AT_FIRST_FRAME set; the app reports the moment of its
// first frame on the monotonic clock and quits. The time runs from just before the fork, so it
// holds everything: loading the libraries, Qt's start, opening the window. Prints the median, the
// minimum and the maximum in milliseconds; each run on standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One run: the milliseconds to the first frame, or a negative number when the app said nothing.
double runOnce(char** command)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const long long started = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("VORNALIX_EXIT_AT_FIRST_FRAME", "1", 1);
        execv(command[0], command);
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string key = "first_frame_ns=";
    const size_t at = said.rfind(key);
    if (at == std::string::npos)
        return -1;
    const long long frame = std::atoll(said.c_str() + at + key.size());
    return double(frame - started) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench-startup-first-frame RUNS APP [ARG...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = runOnce(argv + 2);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: the app reported no first frame\n", i + 1);
            return 1;
        }
        std::fprintf(stderr, "   run %d: %.1f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %.1f\n", times[times.size() / 2], times.front(), times.back());
    return 0;
}
