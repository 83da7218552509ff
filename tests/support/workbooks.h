// Workbooks as an independent reader, openpyxl, sees them.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SheetAsRead {
  std::string name;
  std::map<std::string, std::string> texts;  // by address, "B3"; empty cells are missing
  std::set<std::string> merges;              // "A1:D1"
  std::set<std::string> boxed;               // the cells with a border at the left or the bottom
  std::map<int, double> heights;             // by row
  std::vector<int> pageStarts;               // the first rows of the later printed pages

  std::string operator[](const std::string& address) const { return texts.contains(address) ? texts.at(address) : ""; }
};

// The sheets of all the files, in order. Overlapping merges and formulas fail the test.
std::vector<SheetAsRead> ReadSheets(const std::vector<std::filesystem::path>& files);
