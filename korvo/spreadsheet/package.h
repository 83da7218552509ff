// A workbook file is a zip archive of parts, most of them XML; private to this folder.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "korvo/desktop/result.h"

namespace spreadsheet {

using Parts = std::map<std::string, std::string>;  // the bytes by name, which has no leading "/"

// Refuses an archive that unpacks to more than a template could need, whatever sizes it claims.
KdResult<Parts> readPackage(const std::filesystem::path& path);
KdResult<> writePackage(const std::filesystem::path& path, const Parts& parts);

// An empty document when the part is missing or no XML. Entities are not expanded.
pugi::xml_document parsePart(const Parts& parts, const std::string& name);
std::string printPart(const pugi::xml_document& document);

}  // namespace spreadsheet
