/*
 * Gives the plan elements what goes beyond their stored fields: names for platform types, a
 * default length, copies that do not share drawn entities, and an offset kept in the record's
 * pairs.
 */
#include "ferrana/model/plan_elements.h"

#include <utility>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/data_server.h"

namespace {

constexpr std::pair<PlatformType, Str> kPlatformNames[] = {
    {PlatformType::Island, Str::IslandPlatform},
    {PlatformType::Side, Str::SidePlatform},
    {PlatformType::DoubleIsland, Str::TwinIslandPlatform},
    {PlatformType::Mixed, Str::MixedPlatform},
    {PlatformType::DoubleIslandMixed, Str::TwinIslandMixedPlatform},
    {PlatformType::Custom, Str::CustomPlatform},
};

// The second key is a stem: the point is stored under OFFSET_POS_X, OFFSET_POS_Y and OFFSET_POS_Z.
// Renaming either key would hide values already in drawings.
constexpr char kOffsetKey[] = "OFFSET", kOffsetPointKey[] = "OFFSET_POS";

void ForgetEntities(CrossoverLeg& leg) { leg.startMarkId = leg.trackId = leg.endMarkId = {}; }

}  // namespace

void CCrossover::CopyFrom(const CCrossover& other) {
  ElementRecord::CopyFrom(other);
  // Cleared after the base copy, which could otherwise bring the ids back and leave two crossovers
  // claiming the same entities.
  ForgetEntities(firstLeg);
  ForgetEntities(secondLeg);
}

std::string GetPlatformTypeName(PlatformType type) {
  for (const auto& [namedType, word] : kPlatformNames)
    if (namedType == type) return Text(word);
  return {};
}

PlatformType GetPlatformTypeIndex(std::string_view name) {
  for (const auto& [type, word] : kPlatformNames)
    if (Text(word) == name) return type;
  // An unknown name gives Island, so a caller cannot tell it from a real match.
  return PlatformType::Island;
}

void CPlatform::SetDefaultLength() {
  // If the settings cannot be opened, the length stays as it was.
  if (const CPlaneConfigSvr config{OpenMode::Read}) length = config->platformLength;
}

void CAssistLine::CopyFrom(const CAssistLine& other) {
  ElementRecord::CopyFrom(other);
  startMarkId = lineId = endMarkId = {};
}

KdGePoint3d COffsetPoint::OffsetPoint() const { return pairs.GetPoint(kOffsetPointKey).value_or(KdGePoint3d{}); }

double COffsetPoint::Offset() const { return pairs.GetDouble(kOffsetKey).value_or(0); }

void COffsetPoint::SetOffset(const KdGePoint3d& offsetPoint, double offset) {
  pairs.SetPoint(kOffsetPointKey, offsetPoint);
  pairs.SetDouble(kOffsetKey, offset);
}
