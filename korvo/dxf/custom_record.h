// A plug-in's object is filed as a standard data record, which other programs carry along: a signature, the class
// name, the number of bytes, and the bytes in hexadecimal.
#pragma once

#include <optional>
#include <string>

#include "korvo/dxf/fields.h"

namespace dxf {

struct CustomData {
  std::string className, bytes;
};

// None for any other record, and for a damaged one.
std::optional<CustomData> readCustomData(const Record& record);
Draft draftCustomData(const CustomData& data);

}  // namespace dxf
