#pragma once
// `alleybrawl balance`: plays a bot match headless for every mode, level and seed asked
// for, each in a child process of the game executable with a data directory of its own,
// --jobs at a time, and writes the balance report (BalanceReport.h) into --out.
#include <string>

struct Options;

// exe and content are the game executable the matches run and its content directory.
int RunBalance(const Options& options, const std::string& exe, const std::string& content);
