#pragma once
// The balance report of many bot matches: one CSV row a match, a Markdown table of win rate
// and median clear time per mode and level, and plots of both drawn by gnuplot.
#include <string>
#include <vector>

// How one match ended, read from its RESULT line.
struct BalanceMatch {
    int mode = 1;
    int level = 1;
    int seed = 1;
    std::string result = "no result";  // won, lost, not playable yet, no result
    int seconds = 0;  // of play
    int kills = 0;
    int health = 0;   // the fighter's, at the end
    int coins = 0;
};

// Reads the match's RESULT line out of its output; the result stays "no result" without one.
void ReadResultLine(const std::string& output, BalanceMatch& match);

class BalanceReport {
public:
    explicit BalanceReport(std::vector<BalanceMatch> matches);

    // dir/balance.csv and dir/balance.md; false with the reason in error.
    bool WriteTables(const std::string& dir, std::string& error) const;
    // dir/winrate.png and dir/cleartime.png through gnuplot; false with the reason in error
    // (gnuplot missing or failing).
    bool DrawPlots(const std::string& dir, std::string& error) const;

private:
    struct Cell {
        int matches = 0;
        int won = 0;
        int lost = 0;
        int unplayable = 0;
        std::vector<int> clearSeconds;
        // Wins among the matches that were played to a win or a loss; negative for none.
        double WinRate() const;
        // Of the won matches; negative for none.
        double MedianClear() const;
    };
    const Cell* Find(int mode, int level) const;

    std::vector<BalanceMatch> matches_;
    std::vector<int> modes_;
    std::vector<int> levels_;
    std::vector<std::vector<Cell>> cells_;  // [mode index][level index]
};
