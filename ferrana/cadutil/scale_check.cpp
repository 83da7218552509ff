#include "ferrana/cadutil/scale_check.h"

#include "korvo/desktop/text.h"

namespace {

// Far beyond any real scale, and far below those at which sheet coordinates overflow.
constexpr double kMaxRatio = 1e9;

}  // namespace

bool IsUsableScale(std::string_view scale) {
  const std::size_t colon = scale.find(':');
  if (colon == std::string_view::npos) return true;
  const double paper = kdutLeadingReal(scale.substr(0, colon)), ground = kdutLeadingReal(scale.substr(colon + 1));
  return paper > 0 && ground > 0 && ground / paper <= kMaxRatio && paper / ground <= kMaxRatio;
}
