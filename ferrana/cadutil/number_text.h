// Numbers as drawings and tables show them, and the texts from which settings and files are read. A count of decimals
// is clamped to 0..15. A value is rounded first and split afterwards, so 999.9996 m is 1+0.000, never 0+1000.000.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// With that many decimals; what rounds to zero has no minus.
std::string FormatFixed(double value, int decimals);
// The number that FormatFixed prints.
double RoundToDecimals(int decimals, double value);
// Kilometres and unpadded metres: 12+345.679, 1+5.250, -0+500.000.
std::string FormatStake(double stake, int decimals);
// Radians as 12°3′45.6″, with the decimals of the seconds.
std::string FormatAngleDms(double angle, int decimals);

// Of a scale text a:b, 1000 a / b. It is 1 for a text that is no scale or gives no positive, finite factor.
double ScaleFactorFromString(std::string_view scale);
// Turns paper millimetres into drawing metres: 1 at 1:1000, 2 at 1:2000.
double InverseScaleFactorFromString(std::string_view scale);

struct PaperSize {
  int width, height, margin;  // millimetres

  bool operator==(const PaperSize&) const = default;
};
// Of the first of "A0" to "A6" that the text contains.
std::optional<PaperSize> GetPaperSize(std::string_view text);

// An empty text has no fields. Every field but the first loses its leading white space; empty fields count.
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);
