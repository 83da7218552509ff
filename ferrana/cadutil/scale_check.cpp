#include "ferrana/cadutil/scale_check.h"

#include <cmath>

#include "korvo/desktop/text.h"

bool IsUsableScale(std::string_view scale) {
  const std::size_t colon = scale.find(':');
  if (colon == std::string_view::npos) return true;
  const double paper = kdutLeadingReal(scale.substr(0, colon)), ground = kdutLeadingReal(scale.substr(colon + 1));
  return paper > 0 && ground > 0 && std::isnormal(ground / paper);
}
