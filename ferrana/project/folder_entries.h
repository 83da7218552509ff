// Listing a folder.
#pragma once

#include <filesystem>
#include <set>

// By name; as many as could be read.
inline std::set<std::filesystem::path> EntriesOf(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> entries;
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure))
    entries.insert(entry->path());
  return entries;
}
