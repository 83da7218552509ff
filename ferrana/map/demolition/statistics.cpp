#include "ferrana/map/demolition/statistics.h"

#include "ferrana/cadutil/entities.h"
#include "ferrana/map/demolition/area_labels.h"

namespace {

// The text of a building at the edge of the outer zone may stand well beyond it.
constexpr double kTextReachFactor = 2;
constexpr TextAlign kLabelAlign{KdTextHorzMode::Middle, KdTextVertMode::Middle};

std::vector<std::unique_ptr<KdDbEntity>> CloneEntities(std::span<const BuildingOutline> outlines) {
  std::vector<std::unique_ptr<KdDbEntity>> copies;
  for (const BuildingOutline& outline : outlines)
    if (const KdDbPtr<const KdDbEntity> entity{outline.id}) copies.push_back(entity->clone());
  return copies;
}

void AppendEntitiesOnLayer(std::span<const BuildingOutline> outlines, std::span<const AreaLabel> labels,
                           const DemolitionZone& zone) {
  KdDbDatabase& database = *kddbWorkingDatabase();
  const std::string layer = EnsureLayer(database, Text(zone.layer), zone.color);
  for (auto& copy : CloneEntities(outlines)) {
    copy->layer = layer;
    AppendToModelSpace(database, std::move(copy));
  }
  const Pen pen = Pen().On(layer);
  for (const AreaLabel& label : labels)
    pen.WithColor(label.color).Text(label.text, label.middle, {.height = label.height, .align = kLabelAlign});
}

}  // namespace

void RunAreaStatistics(std::span<const KdDbObjectId> buildingEntities, std::span<const KdGeCurve> routeCurves,
                       const DemolitionReach& reach, const std::function<void(int percent)>& showProgress) {
  Buildings buildings = ReadBuildings(buildingEntities);
  showProgress(10);
  const auto nearTexts = CollectTextsNearRoutes(buildings.texts, routeCurves, kTextReachFactor * reach.environmental);
  showProgress(20);
  auto environmental = CollectCurvesNearRoutes(buildings.outlines, routeCurves, reach.environmental);
  showProgress(30);
  const auto engineering = CollectCurvesNearRoutes(environmental, routeCurves, reach.engineering);
  showProgress(40);

  TextPool texts(nearTexts);
  const auto engineeringLabels = LabelBuildingAreas(engineering, texts);
  showProgress(50);
  const auto environmentalLabels = LabelBuildingAreas(environmental, texts);
  showProgress(60);

  AppendEntitiesOnLayer(engineering, engineeringLabels, kEngineeringZone);
  showProgress(80);
  AppendEntitiesOnLayer(environmental, environmentalLabels, kEnvironmentalZone);
  showProgress(100);
}

KdDbObjectIdArray SelectStatistics() {
  KdDbObjectIdArray ids = SelectLayerEntities(Text(kEngineeringZone.layer));
  std::ranges::copy(SelectLayerEntities(Text(kEnvironmentalZone.layer)), std::back_inserter(ids));
  return ids;
}

double SumAreaTexts(const DemolitionZone& zone) {
  double sum = 0;
  for (const KdDbObjectId id : SelectLayerEntities(Text(zone.layer)))
    if (const KdDbPtr<const KdDbText> label{id}) sum += FloorAreaOfLabel(label->text);
  return sum;
}
