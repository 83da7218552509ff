// How a workbook file spells cell addresses, texts and sheet names; private to this folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvo/spreadsheet/sheet.h"

namespace spreadsheet {

// "B3" or "B3:D4".
std::string formatRange(const KdCellRange& range);
// None for anything but a range on the sheet.
std::optional<KdCellRange> parseRange(std::string_view text);

// What a file can hold of the text: characters that XML forbids become U+FFFD, and it ends at a cell's capacity.
std::string encodeText(std::string_view text);
std::string decodeText(std::string_view stored);

// The nearest text that is allowed as a sheet's name and ends in `suffix`.
std::string validSheetName(std::string_view wanted, std::string_view suffix);

}  // namespace spreadsheet
