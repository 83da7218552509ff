// A panel leaves its work to commands, which run in order once its handler has returned.
#pragma once

#include <string>

#include "korvo/editor/documents.h"

inline void SendPanelCommand(const std::string& name) { kdDocManagerPtr()->sendStringToExecute("_" + name + " "); }
