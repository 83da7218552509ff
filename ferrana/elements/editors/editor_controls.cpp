/*
 * Converts numbers between the form that records hold and the form that the editors' fields show.
 */
#include "ferrana/elements/editors/editor_controls.h"

#include <cmath>

#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/text.h"

KdUiBinding<int> WholeMark(double& mark) {
  // A mark of 12.7 reads as 12. One beyond the range of int, or NaN, reads as 0, because casting
  // it would be undefined.
  return {[&mark] { return std::abs(mark) <= std::numeric_limits<int>::max() ? static_cast<int>(mark) : 0; },
          [&mark](int typed) { mark = typed; }};
}

std::string ComputedLengthText(double metres) {
  constexpr int kDecimals = 6;
  return kdutFormatReal(RoundToDecimals(kDecimals, metres));
}
