#include "ferrana/frame/build_settings.h"

const std::string_view kWebAddress = FERRANA_WEB_ADDRESS;
