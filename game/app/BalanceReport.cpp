/*
 * Turns finished bot matches into a report. ReadResultLine fills one match from a child's output;
 * the BalanceReport constructor then sorts the matches and counts them into a grid of cells, one
 * per mode and level. WriteTables and DrawPlots only read that grid, so they can run in either
 * order, and both expect the target directory to exist already. Rates and medians are worked out
 * from the counts on demand, with a negative value standing for nothing to show.
 */
#include "game/app/BalanceReport.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <tuple>

// POSIX leaves it to the program to declare this; it hands gnuplot our own environment.
extern char** environ;

namespace {
// Rounds to the nearest second before splitting, so a median of 125.5 becomes 126 and prints as
// 02:06.
std::string Clock(double seconds) {
    const int s = static_cast<int>(seconds + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// Stream errors stick, so this one check after closing covers a failed open, a failed write and a
// failed final flush. Closing first matters, because buffered text may only reach the disk then.
bool Written(std::ofstream& out, const std::string& file, std::string& error) {
    out.close();
    if (!out) error = "cannot write " + file;
    return static_cast<bool>(out);
}
}  // namespace

void ReadResultLine(const std::string& output, BalanceMatch& m) {
    // The last marker in the output counts, and only at the start of a line. Without a closing
    // newline the line runs to the end of the text.
    const size_t at = output.rfind("RESULT: ");
    if (at == std::string::npos || (at > 0 && output[at - 1] != '\n')) return;
    const std::string line = output.substr(at, output.find('\n', at) - at);
    if (line.rfind("RESULT: not playable yet", 0) == 0) {
        m.result = "not playable yet";
        return;
    }
    char outcome[8] = {};
    int minutes = 0, seconds = 0, level = 0;
    // The outcome is capped at 7 letters to leave room for the terminator in its 8 bytes. The
    // level is read only to get past it; the match already knows its own.
    const int n = std::sscanf(line.c_str(), "RESULT: %7[a-z], time %d:%d, kills %d, coins %d, level %d, health %d", outcome,
                              &minutes, &seconds, &m.kills, &m.coins, &level, &m.health);
    // Six fields take the line as far as the level, so a line without health is still accepted and
    // health keeps its earlier value.
    if (n < 6 || (std::string(outcome) != "won" && std::string(outcome) != "lost")) return;
    m.result = outcome;
    // A time of 02:05 is stored as 125.
    m.seconds = minutes * 60 + seconds;
}

// Unplayable and unfinished matches stay out of the divisor: 3 won, 1 lost and 2 unplayable give
// 0.75. The check also avoids dividing by zero.
double BalanceReport::Cell::WinRate() const { return won + lost > 0 ? static_cast<double>(won) / (won + lost) : -1.0; }

double BalanceReport::Cell::MedianClear() const {
    if (clearSeconds.empty()) return -1.0;
    // Sorts a copy, since the method is const and the cell keeps its times in match order.
    std::vector<int> s = clearSeconds;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    // An even count averages the middle two: 40, 50, 61 and 90 give 55.5. Dividing by 2.0 keeps
    // the half second.
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
}

BalanceReport::BalanceReport(std::vector<BalanceMatch> matches) : matches_(std::move(matches)) {
    // Matches may arrive in any order; sorting by mode, level and seed fixes the order of the CSV
    // rows.
    std::sort(matches_.begin(), matches_.end(), [](const BalanceMatch& a, const BalanceMatch& b) {
        return std::tie(a.mode, a.level, a.seed) < std::tie(b.mode, b.level, b.seed);
    });
    // The sets drop duplicates and come out ascending, which the binary searches below and the
    // axis range in DrawPlots rely on.
    std::set<int> modes, levels;
    for (const BalanceMatch& m : matches_) {
        modes.insert(m.mode);
        levels.insert(m.level);
    }
    modes_.assign(modes.begin(), modes.end());
    levels_.assign(levels.begin(), levels.end());
    // The grid is full even when some mode and level pairs were not played; those cells keep zero
    // matches.
    cells_.assign(modes_.size(), std::vector<Cell>(levels_.size()));
    for (const BalanceMatch& m : matches_) {
        // The search lands on an exact match, because each mode and level was put into these lists
        // just above.
        const auto mi = std::lower_bound(modes_.begin(), modes_.end(), m.mode) - modes_.begin();
        const auto li = std::lower_bound(levels_.begin(), levels_.end(), m.level) - levels_.begin();
        Cell& c = cells_[static_cast<size_t>(mi)][static_cast<size_t>(li)];
        // Counted whatever the result, so a match with no result shows up only here; WriteTables
        // gets its "other" column from the difference.
        ++c.matches;
        if (m.result == "won") {
            ++c.won;
            c.clearSeconds.push_back(m.seconds);
        } else if (m.result == "lost") {
            ++c.lost;
        } else if (m.result == "not playable yet") {
            ++c.unplayable;
        }
    }
}

// Null when the mode or the level is not in the report at all. A known pair without matches gives
// an empty cell instead. The pointer leads into cells_ and lives as long as the report.
const BalanceReport::Cell* BalanceReport::Find(int mode, int level) const {
    const auto mi = std::find(modes_.begin(), modes_.end(), mode);
    const auto li = std::find(levels_.begin(), levels_.end(), level);
    if (mi == modes_.end() || li == levels_.end()) return nullptr;
    return &cells_[static_cast<size_t>(mi - modes_.begin())][static_cast<size_t>(li - levels_.begin())];
}

bool BalanceReport::WriteTables(const std::string& dir, std::string& error) const {
    const std::string csvFile = dir + "/balance.csv";
    std::ofstream csv(csvFile, std::ios::trunc);
    csv << "mode,level,seed,result,time,kills,health,coins\n";
    for (const BalanceMatch& m : matches_) {
        csv << m.mode << ',' << m.level << ',' << m.seed << ',' << m.result << ',' << m.seconds << ',' << m.kills << ','
            << m.health << ',' << m.coins << '\n';
    }
    if (!Written(csv, csvFile, error)) return false;

    const std::string mdFile = dir + "/balance.md";
    std::ofstream md(mdFile, std::ios::trunc);
    md << "# Balance: the autoplay bot, " << matches_.size() << " matches\n\n"
       << "Win rate counts the matches played to a win or a loss; clear time is the median play time of the wins.\n\n"
       << "| mode | level | matches | won | lost | not playable yet | other | win rate | median clear time |\n"
       << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (size_t mi = 0; mi < modes_.size(); ++mi) {
        for (size_t li = 0; li < levels_.size(); ++li) {
            const Cell& c = cells_[mi][li];
            // Pairs nobody played get no row in the table.
            if (c.matches == 0) continue;
            // The dash stays when no match of the cell reached a win or a loss.
            char rate[16] = "-";
            if (c.WinRate() >= 0.0) std::snprintf(rate, sizeof rate, "%.0f%%", 100.0 * c.WinRate());
            md << "| " << modes_[mi] << " | " << levels_[li] << " | " << c.matches << " | " << c.won << " | " << c.lost << " | "
               << c.unplayable << " | " << c.matches - c.won - c.lost - c.unplayable << " | " << rate << " | "
               << (c.MedianClear() >= 0.0 ? Clock(c.MedianClear()) : std::string("-")) << " |\n";
        }
    }
    return Written(md, mdFile, error);
}

bool BalanceReport::DrawPlots(const std::string& dir, std::string& error) const {
    // One row a level, one column a mode; NaN where a mode has nothing to show.
    const std::string dataFile = dir + "/plots.dat";
    std::ofstream data(dataFile, std::ios::trunc);
    // gnuplot skips lines starting with #, so this heading is for people reading the file.
    data << "# level, then win rate (%) and median clear time (s) of each mode:";
    for (int mode : modes_) data << " " << mode;
    data << "\n";
    for (int level : levels_) {
        data << level;
        for (int mode : modes_) {
            const Cell* c = Find(mode, level);
            const double rate = c ? c->WinRate() : -1.0;
            const double clear = c ? c->MedianClear() : -1.0;
            data << ' ';
            if (rate >= 0.0) data << 100.0 * rate;
            else data << "NaN";
            data << ' ';
            if (clear >= 0.0) data << clear;
            else data << "NaN";
        }
        data << '\n';
    }
    if (!Written(data, dataFile, error)) return false;

    const std::string scriptFile = dir + "/plots.gp";
    std::ofstream gp(scriptFile, std::ios::trunc);
    gp << "set terminal pngcairo size 960,540\nset datafile missing 'NaN'\nset key outside right\nset grid\n"
       << "set xlabel 'level'\nset xtics 1\nset xrange [" << levels_.front() - 0.5 << ":" << levels_.back() + 0.5 << "]\n";
    // Column 1 is the level and each mode takes two more, rate then time. For the second mode (i =
    // 1) that makes column 4 for valueColumn 0 and column 5 for valueColumn 1.
    const auto series = [&](int valueColumn) {
        std::string plot;
        for (size_t i = 0; i < modes_.size(); ++i) {
            plot += (i ? ", " : "") + std::string("'") + dataFile + "' using 1:" + std::to_string(2 + 2 * i + valueColumn) +
                    " with linespoints lw 2 title 'mode " + std::to_string(modes_[i]) + "'";
        }
        return plot;
    };
    gp << "set output '" << dir << "/winrate.png'\nset title 'Bot win rate by level'\nset ylabel 'win rate (%)'\n"
       << "set yrange [0:105]\nplot " << series(0) << "\n"
       << "set output '" << dir << "/cleartime.png'\nset title 'Median clear time of the wins by level'\n"
       << "set ylabel 'clear time (s)'\nset yrange [0:*]\nplot " << series(1) << "\n";
    if (!Written(gp, scriptFile, error)) return false;

    char name[] = "gnuplot";
    // The argument array needs writable characters, so the path is copied into a string that
    // outlives the spawn call.
    std::string scriptArg = scriptFile;
    char* argv[] = {name, scriptArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, name, nullptr, nullptr, argv, environ) != 0) {
        error = "gnuplot is not installed (scripts/install-deps installs gnuplot-nox)";
        return false;
    }
    int status = 0;
    // Waits until gnuplot is done, so the images are complete on return. Death by a signal counts
    // as failure just like a nonzero exit code.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot failed on " + scriptFile;
        return false;
    }
    return true;
}
