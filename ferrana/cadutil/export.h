// The end of every export to a file that another program shows.
#pragma once

#include <filesystem>

#include "korvo/desktop/result.h"

// Prints the path and has the desktop open the file, or prints why it was not written.
void FinishExport(const std::filesystem::path& path, const KdResult<>& written);
