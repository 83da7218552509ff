// What whoever ships Ferrana sets when building it, in the CMake cache. Each may be empty.
#pragma once

#include <string_view>

extern const std::string_view kProductTitle, kHostBuild, kLegalNotice, kWebAddress, kFeedbackAddress, kManualFile;
