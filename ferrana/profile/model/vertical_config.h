// The "VerticalCfg" entry: the design and drawing settings of a profile.
//
// On the sheet, X is metres along the line times the horizontal factor, and Y is the elevation itself. The vertical
// factor scales only what is measured on paper: texts, marks, bands and margins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ferrana/model/db_object.h"
#include "ferrana/model/limits.h"

enum class GridMode { None = 0, Continuous = 1, Interrupted = 2, Dotted = 3 };
enum class DrawingConvention { Default = 0, Norvale = 1, Ostrand = 2, Pellham = 3 };
enum class GradeEntryMode { ByGrade = 0, ByElevation = 1 };

class CVerticalConfig final : public CTQDbObject {
 public:
  static constexpr std::string_view kClassName = "CVerticalConfig";
  static void RegisterClass();

  std::string_view isA() const override { return kClassName; }
  ErrorStatus ReadDwgFields(KdDbReadFiler& filer) override;
  void WriteDwgFields(KdDbWriteFiler& filer) const override;

  double HorizontalFactor() const;  // 0.2 at 1:5000
  double VerticalFactor() const;    // 0.5 at 1:500
  double GetNodeCircleRadius() const { return VerticalFactor() * nodeSymbolFactor; }

  std::string horizontalScale = "1:5000", verticalScale = "1:1000", sheetSize = "A2";
  GridMode gridMode = GridMode::None;
  double originX = 0, originY = 0;

  // The limits of the design. Grades are per mille.
  double curveCondition = 2;  // a greater change of grade needs a vertical curve
  double minGradeLength = 150, maxGrade = 40;
  int railBeddingHeight = 0;

  // The elevation ruler, in metres.
  double rulerSpacing = 10, rulerMin = 50, rulerMax = 100, rulerToTopBorder = 10;

  // What the labels say.
  bool elevationAtGradePoints = false, elevationAtHundreds = false;
  bool showNodeNumbers = false, stripTrailingZeros = false;
  int groundDecimals = 3, railDecimals = 3, curveDecimals = 4, gradeLengthDecimals = 2, gradeDecimals = 2;

  // Sizes on paper, in millimetres.
  double headerWidth = 35, headerToFrame = 10, headerToBody = 10, bodyToFrame = 15, topMargin = 10;
  double bodyTextHeight = 2.5, headerTextHeight = 4, annotationTextHeight = 2.5, largeAnnotationTextHeight = 5;
  double flagLength = 25, nodeSymbolFactor = 1;
  int coverLength = 210;

  // Edited and filed, but no drawing depends on them.
  DrawingConvention convention = DrawingConvention::Default;
  GradeEntryMode gradeEntryMode = GradeEntryMode::ByGrade;
  bool risingStakes = true;

  // Filed, and otherwise unused.
  double leftMargin = 15, rightMargin = 15, bottomMargin = 10;
  std::array<double, 10> reservedNumbers{};
  std::array<std::int16_t, 9> reservedWholeNumbers{};
  std::array<std::string, 10> reservedTexts;
};

// A number of the settings, by the label under which the settings dialog shows it, or a name of the same kind for one
// that the dialog carries along unchanged. Every one takes the numbers of kConfigNumberRange.
struct ConfigNumber {
  double CVerticalConfig::*field;
  std::string_view label;
};
inline constexpr ValueRange kConfigNumberRange{-kMaxCoordinate, kMaxCoordinate};
const std::vector<ConfigNumber>& ConfigNumbers();
// Of one of its fields.
std::string_view ConfigLabel(double CVerticalConfig::*field);

// A rule between settings that the dialog holds to, beside the range of each number.
struct ConfigRule {
  bool (*holds)(const CVerticalConfig& config);
  std::string_view refusal;                  // what the dialog tells the user
  std::string_view fields;                   // the labels of the settings that it concerns
  void (*restore)(CVerticalConfig& config);  // gives them their defaults
};
const std::vector<ConfigRule>& ConfigRules();

// Gives every setting that the dialog would refuse its default. A line that names them, with the values that they had;
// none when all were sound.
std::optional<std::string> RestoreUnusableSettings(CVerticalConfig& config);
