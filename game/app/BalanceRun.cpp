/*
 * Plays a grid of bot matches in child processes and reports on them. RunBalance lists the
 * matches, keeps up to the allowed number running, and polls for children that end. Each ended
 * child's output is parsed into its entry in the list, and its directory is deleted. Once all
 * matches are accounted for, the list moves into a BalanceReport, which writes the tables and then
 * the plots. It all happens on one thread, so the list and the running set need no locks.
 */
#include "game/app/BalanceRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "game/app/BalanceReport.h"
#include "game/app/Options.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// The frame time soak runs use, so a balance match plays as a soak match of the same seed.
constexpr const char* kFixedDt = "0.0166667";
// A match that has not ended after this much wall time is stopped and counted as no result.
constexpr double kMatchWallSeconds = 900.0;

// Ties a child to its match by index into the match list, which keeps its size while children run.
struct Running {
    pid_t pid = 0;
    size_t match = 0;
    fs::path dir;
    std::chrono::steady_clock::time_point started;
};

// Starts one match with its output going to dir/out; 0 when it cannot be started.
pid_t Start(const std::string& exe, const std::string& content, const BalanceMatch& m, const fs::path& dir) {
    const std::string out = (dir / "out").string();
    // These strings own the characters argv points at, so the list must not change once the
    // pointers are taken.
    std::vector<std::string> args = {exe,       "--content-dir", content, "--data-dir",        dir.string(),
                                     "--headless", "--autoplay",  "--scene", "1",                "--mode",
                                     std::to_string(m.mode), "--level", std::to_string(m.level), "--seed",
                                     std::to_string(m.seed), "--fixed-dt", kFixedDt};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The order matters: stdout is opened on the file first, then stderr is made a duplicate of
    // it, so both streams land in the same file.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns an error number, not -1. Zero can stand for failure because no child has
    // that pid.
    return failed ? 0 : pid;
}

// A file that cannot be opened gives an empty string, which ReadResultLine treats as no result.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

int RunBalance(const Options& o, const std::string& exe, const std::string& content) {
    std::vector<BalanceMatch> matches;
    // Both ranges include their ends: modes 1 to 2, levels 1 to 3 and 5 seeds make 2 * 3 * 5 = 30
    // matches.
    for (int mode = o.balanceModes.first; mode <= o.balanceModes.second; ++mode) {
        for (int level = o.balanceLevels.first; level <= o.balanceLevels.second; ++level) {
            for (int seed = 1; seed <= o.balanceSeeds; ++seed) matches.push_back({.mode = mode, .level = level, .seed = seed});
        }
    }
    const fs::path out = o.balanceOut;
    const fs::path work = out / "matches";
    std::error_code ec;
    // This creates the output directory as well, which the report files need later.
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot make %s: %s\n", work.c_str(), ec.message().c_str());
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, and zero jobs would leave the
    // loop below waiting forever.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t jobs = o.balanceJobs > 0 ? static_cast<size_t>(o.balanceJobs) : cores;
    const std::string program = o.balanceExe.empty() ? exe : o.balanceExe;
    std::printf("BALANCE: %zu matches, %zu at a time\n", matches.size(), jobs);
    std::fflush(stdout);

    const auto began = std::chrono::steady_clock::now();
    std::vector<Running> running;
    size_t next = 0;
    size_t done = 0;
    // A match is done when its child has been reaped or could not be started, so the loop ends
    // even if nothing starts.
    while (done < matches.size()) {
        while (running.size() < jobs && next < matches.size()) {
            const BalanceMatch& m = matches[next];
            Running r;
            r.match = next++;
            r.dir = work / ("mode" + std::to_string(m.mode) + "-level" + std::to_string(m.level) + "-seed" + std::to_string(m.seed));
            fs::create_directories(r.dir, ec);
            r.pid = Start(program, content, m, r.dir);
            r.started = std::chrono::steady_clock::now();
            if (r.pid == 0) {
                std::fprintf(stderr, "error: cannot start %s\n", program.c_str());
                // The match keeps its default "no result" and the next one is tried in the same
                // slot.
                ++done;
                continue;
            }
            running.push_back(std::move(r));
        }
        int status = 0;
        // Does not block: 0 means no child has ended yet, and -1 that there is none to wait for.
        // Both lead to the timeout check and a short sleep.
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended <= 0) {
            const auto now = std::chrono::steady_clock::now();
            for (const Running& r : running) {
                // The killed match stays in the running set until waitpid collects it on a later
                // pass. Until then its pid cannot be reused, so repeating the kill cannot hit
                // another process.
                if (std::chrono::duration<double>(now - r.started).count() > kMatchWallSeconds) kill(r.pid, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        for (size_t i = 0; i < running.size(); ++i) {
            if (running[i].pid != ended) continue;
            // A crash, a kill or a nonzero exit code leaves "no result", even if a RESULT line was
            // printed.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ReadResultLine(ReadAll(running[i].dir / "out"), matches[running[i].match]);
            // Must come after the output has been read, since the file lies in this directory.
            fs::remove_all(running[i].dir, ec);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ++done;
            break;
        }
    }
    // Removes the directory only if it is empty, so anything left inside keeps it in place.
    fs::remove(work, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const BalanceReport report(std::move(matches));
    std::string error;
    if (!report.WriteTables(out.string(), error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    std::printf("BALANCE: played in %.1f s; %s/balance.csv and %s/balance.md written\n", seconds, out.c_str(), out.c_str());
    if (report.DrawPlots(out.string(), error)) {
        std::printf("BALANCE: plots %s/winrate.png and %s/cleartime.png drawn\n", out.c_str(), out.c_str());
    } else {
        // Missing plots do not fail the run: the tables are already written, so the exit code
        // stays 0.
        std::printf("BALANCE: no plots: %s\n", error.c_str());
    }
    return 0;
}
