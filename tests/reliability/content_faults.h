// The fault matrix's cases: every file of the demo content set, in groups of files
// that play the same part, each removed, cut to half its length or overwritten with as
// many pseudo-random bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

enum class Fault { Removed, Truncated, Randomised };

const char* FaultName(Fault fault);

// The groups, in the order the tests are named.
const std::vector<std::string>& GroupNames();

// The group of a content file (its path relative to the data folder, '/'-separated),
// or nothing for a file no group takes.
std::optional<std::string> GroupOf(const std::string& relativePath);

// The files CI runs: a few of each group, chosen for the loaders they reach.
bool InQuickSet(const std::string& relativePath);

// The run counter: not generated with the content set but written by every run, so
// the matrix puts one in each case folder and treats it like a content file.
inline constexpr const char* kRunCounterFile = "srnd.rnd";

// Every file under `data`, relative and sorted, with the run counter added; the log
// a run may have left there is not content.
std::vector<std::string> ContentFiles(const std::filesystem::path& data);

// Applies `fault` to `file` (which exists). The random bytes depend only on the file's
// name, so every run of the matrix sees the same ones.
void ApplyFault(const std::filesystem::path& file, const std::string& relativePath, Fault fault);

}  // namespace reliability
