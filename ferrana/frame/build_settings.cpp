#include "ferrana/frame/build_settings.h"

const std::string_view kProductTitle = FERRANA_PRODUCT_TITLE;
const std::string_view kHostBuild = FERRANA_HOST_BUILD;
const std::string_view kLegalNotice = FERRANA_LEGAL_NOTICE;
const std::string_view kWebAddress = FERRANA_WEB_ADDRESS;
const std::string_view kFeedbackAddress = FERRANA_FEEDBACK_ADDRESS;
const std::string_view kManualFile = FERRANA_MANUAL_FILE;
