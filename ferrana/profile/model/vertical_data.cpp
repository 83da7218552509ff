/*
 * Answers questions about places along a profile by passing them on to the route, its chainage or
 * the own line. What this code adds is the conversion between metres and sheet X, and the choice
 * of the line that is asked.
 */
#include "ferrana/profile/model/vertical_data.h"

#include "ferrana/profile/model/formats.h"

namespace {

// At 1:5000 the factor is 0.2, so 1000 metres are 200 on the sheet. For metres it is 1, which
// spares the callers a case of their own.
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

double CVerticalData::GetSheetXByStake(MarkedStake stake, Abscissa unit, const CVerticalConfig& config,
                                       Side side) const {
  return ChainageOf(side).DistanceAtStake(stake.stake, stake.afterChain) * UnitsPerMetre(unit, config);
}

std::optional<double> CVerticalData::MetresAtStation(const CPlatform& station) const {
  return route.DistanceAtRightStake(station.stake, station.stakeMark != 0, OwnSide());
}

std::optional<double> CVerticalData::GetRailElevBySheetX(double sheetX) const {
  return OwnLine().RailElevationAt(sheetX);
}

std::optional<double> CVerticalData::GetDesignElevBySheetX(double sheetX, const CVerticalConfig& config) const {
  // The straight grades are looked up in metres, while the rail elevation above comes from the
  // polyline, which is already in sheet coordinates.
  return OwnLine().DesignElevationAt(sheetX / config.HorizontalFactor());
}

double CVerticalData::DesignLength() const { return route.Line(OwnSide()).centreLine.length(); }
