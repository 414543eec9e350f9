// The fault matrix's cases: every file of the demo content set, in groups of files
// that play the same part, each removed, cut to half its length, overwritten with as
// many pseudo-random bytes, replaced by a folder, a FIFO or a link to /dev/zero, or
// made ten times as long (its bytes ten times over); and the scenes cut at the chunk
// boundaries of their first kilobytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

enum class Fault { Removed, Truncated, Randomised, Folder, Fifo, DevZeroLink, TenTimes };

// Every fault, in the order the tests are named.
const std::vector<Fault>& AllFaults();

// Whether the program, finding the fault in place of a file it reads, must say so
// on standard error with the file's full path: a file that is not a regular file.
bool FaultIsReported(Fault fault);

const char* FaultName(Fault fault);

// The groups, in the order the tests are named.
const std::vector<std::string>& GroupNames();

// The group of a content file (its path relative to the data folder, '/'-separated),
// or nothing for a file no group takes.
std::optional<std::string> GroupOf(const std::string& relativePath);

// The files CI runs with `fault`: a few of each group, chosen for the loaders they
// reach; for a stand-in (a folder, a FIFO, a link, a longer file) one file per kind
// of reading (scene, JPEG, TGA, BMP, settings, counter, module at start and at the
// track change).
bool InQuickSet(const std::string& relativePath, Fault fault);

// The run counter: not generated with the content set but written by every run, so
// the matrix puts one in each case folder and treats it like a content file.
inline constexpr const char* kRunCounterFile = "srnd.rnd";

// Every file under `data`, relative and sorted, with the run counter added; the log
// a run may have left there is not content.
std::vector<std::string> ContentFiles(const std::filesystem::path& data);

// The offsets, below `within`, at which a chunk of the 3D Studio file `bytes` starts
// or ends (0, the empty file, included), following the chunks that hold sub-chunks.
std::vector<size_t> ChunkBoundaries(const std::string& bytes, size_t within);

// Applies `fault` to `file` (which exists). The random bytes depend only on the file's
// name, so every run of the matrix sees the same ones.
void ApplyFault(const std::filesystem::path& file, const std::string& relativePath, Fault fault);

}  // namespace reliability
