/*
 * Turns a directory path into the prefix the findings sources share, runs each source over one
 * common list and prints that list; the result is 0 only when the list stays empty.
 */
#include "tools/content-check/content_check.h"

#include "tools/content-check/findings_sources.h"

namespace contentcheck {
namespace {

using FindingsSource = void (*)(const CheckedFolder&, Findings&);

// The report's lines come out in this order.
constexpr FindingsSource kSources[] = {CheckModules, CheckPlainFiles, CheckPictures, CheckMainScene, CheckObjectScene};

}  // namespace

int CheckDataDirectory(const std::filesystem::path& dir, std::ostream& report) {
  // A path with an empty last part ends in the separator.
  const CheckedFolder folder{((dir.empty() ? std::filesystem::path(".") : dir) / "").string()};
  Findings findings;
  for (FindingsSource source : kSources) source(folder, findings);
  for (const std::string& finding : findings) report << finding << '\n';
  return findings.empty() ? 0 : 1;
}

}  // namespace contentcheck
