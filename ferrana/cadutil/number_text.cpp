/*
 * Prints decimals, stakes and angles, and reads scales, paper sizes and separated fields from
 * text. Rounding goes by way of the printed text: RoundToDecimals reads back what FormatFixed
 * prints, and the stake and angle formats split that rounded value with Divide. They split the
 * absolute value and put the sign in front of the whole.
 */
#include "ferrana/cadutil/number_text.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvo/desktop/text.h"
#include "korvo/geometry/point.h"

namespace {

constexpr int kMaxDecimals = 15;

constexpr std::pair<std::string_view, PaperSize> kPaperFormats[] = {
    {"A0", {841, 1189, 10}}, {"A1", {594, 841, 10}}, {"A2", {420, 594, 10}}, {"A3", {297, 420, 5}},
    {"A4", {297, 210, 5}},   {"A5", {148, 210, 10}}, {"A6", {105, 148, 5}},
};

// Whole units stay doubles, so that no value is too large for them.
struct Division {
  double whole, rest;
};

Division Divide(double value, double unit) {
  const double rest = std::fmod(value, unit);
  return {.whole = (value - rest) / unit, .rest = rest};
}

const char* SignOf(double value) { return value < 0 ? "-" : ""; }

}  // namespace

std::string FormatFixed(double value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, std::clamp(decimals, 0, kMaxDecimals));
  // "-0.000" holds nothing but these characters and loses its minus; "-0.001" keeps it because of
  // the 1.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

double RoundToDecimals(int decimals, double value) { return kdutLeadingReal(FormatFixed(value, decimals)); }

std::string FormatStake(double stake, int decimals) {
  const double rounded = RoundToDecimals(decimals, stake);
  const auto [kilometres, metres] = Divide(std::abs(rounded), 1000);
  // The sign is printed apart, because at -500 the kilometres are 0 and could not carry it.
  return fmt::sprintf("%s%.0f+%s", SignOf(rounded), kilometres, FormatFixed(metres, decimals));
}

std::string FormatAngleDms(double angle, int decimals) {
  constexpr double kSecondsPerRadian = 180 * 3600 / kPi;
  // Rounds in seconds, the smallest unit shown: with one decimal, 59.96″ becomes 60.0″ and is then
  // split into 1′0.0″.
  const double rounded = RoundToDecimals(decimals, angle * kSecondsPerRadian);
  const auto [allMinutes, seconds] = Divide(std::abs(rounded), 60);
  const auto [degrees, minutes] = Divide(allMinutes, 60);
  return fmt::sprintf("%s%.0f°%.0f′%s″", SignOf(rounded), degrees, minutes, FormatFixed(seconds, decimals));
}

double ScaleFactorFromString(std::string_view scale) {
  constexpr double kMillimetresPerMetre = 1000;
  const std::size_t colon = scale.find(':');
  if (colon == 0 || colon == std::string_view::npos) return 1;

  const std::string_view paper = scale.substr(0, colon), ground = scale.substr(colon + 1);
  if (kdutLeadingInt(ground) == 0) return kMillimetresPerMetre;
  // 1:500 gives 1000 · 1 / 500 = 2, and 1:2000 gives 0.5.
  const double factor = kMillimetresPerMetre * kdutLeadingReal(paper) / kdutLeadingReal(ground);
  // Zero, infinity and NaN are not normal numbers, so the factor returned is always positive and
  // its inverse never divides by zero.
  return std::isnormal(factor) && factor > 0 ? factor : 1;
}

double InverseScaleFactorFromString(std::string_view scale) { return 1 / ScaleFactorFromString(scale); }

std::optional<PaperSize> GetPaperSize(std::string_view text) {
  for (const auto& [name, size] : kPaperFormats)
    if (text.find(name) != std::string_view::npos) return size;
  return std::nullopt;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view separator) {
  if (text.empty()) return {};
  if (separator.empty()) return {std::string(text)};

  std::vector<std::string> fields;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    fields.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
    // When only white space is left the search gives npos, which the minimum turns into the whole
    // remaining length. Thus "a, b,," split at "," gives "a", "b" and two empty fields.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  }
  fields.emplace_back(text);
  return fields;
}
