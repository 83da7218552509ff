#include "ferrana/profile/model/vertical_data.h"

#include "ferrana/profile/model/formats.h"

namespace {

double UnitsPerMetre(Abscissa unit, const CVerticalConfig& config) {
  return unit == Abscissa::SheetX ? config.HorizontalFactor() : 1;
}

}  // namespace

void CVerticalData::RegisterClass() { RegisterStoredClass<CVerticalData>("CVERTICALDATA"); }

CVerticalData::CVerticalData(DataKind kind) : kind(kind) {
  if (HasOwnSide(kind)) bands = DefaultBands(OwnSide());
}

ErrorStatus CVerticalData::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }

void CVerticalData::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

double CVerticalData::GetStakeBySheetX(double x, Abscissa unit, const CVerticalConfig& config, Side side) const {
  if (route.Line(side).centreLine.isEmpty()) return 0;
  return ChainageOf(side).StakeAtDistance(x / UnitsPerMetre(unit, config));
}

double CVerticalData::GetSheetXByStake(double stake, Abscissa unit, const CVerticalConfig& config, Side side) const {
  return (stake - route.Line(side).startStake) * UnitsPerMetre(unit, config);
}

std::optional<double> CVerticalData::GetRailElevBySheetX(double sheetX) const {
  return OwnLine().RailElevationAt(sheetX);
}

std::optional<double> CVerticalData::GetDesignElevBySheetX(double sheetX, const CVerticalConfig& config) const {
  return OwnLine().DesignElevationAt(sheetX / config.HorizontalFactor());
}

double CVerticalData::DesignLength() const {
  const double start = route.Line(OwnSide()).startStake;
  return ChainageOf(OwnSide()).EndStake().value_or(start) - start;
}
