// A worksheet's grid, read from its XML and written back into it; private to this folder.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "korvo/spreadsheet/sheet.h"

namespace spreadsheet {

using SharedStrings = std::vector<std::shared_ptr<const KdSheet::Value>>;

SharedStrings readSharedStrings(pugi::xml_node table);

// None when it is damaged, or holds far more than a template could need.
std::optional<KdSheet> readSheet(pugi::xml_node worksheet, const SharedStrings& strings);

// Replaces the cells, merges and page breaks; column widths, print set-up and the rest stay.
void writeSheet(const KdSheet& sheet, pugi::xml_node worksheet);

}  // namespace spreadsheet
