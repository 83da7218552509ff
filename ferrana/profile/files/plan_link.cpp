// What a profile exchanges with the other drawings of its route: the plan, and the profile of the other line.
#include <algorithm>
#include <map>

#include "ferrana/cadutil/doc_lock.h"
#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/drawing_paths.h"
#include "ferrana/profile/model/ground_points.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "korvo/editor/documents.h"
#include "korvo/editor/output.h"

namespace fs = std::filesystem;

namespace {

// The drawing at a path: that of its open document, or else the file, read on the side.
class RelatedDrawing {
 public:
  explicit RelatedDrawing(const fs::path& path)
      : document_(FindOpenDocument(path)), sideDatabase_(document_ ? nullptr : ReadSideDatabase(path)) {}

  // Null when it is neither open nor readable.
  KdDbDatabase* Database() const { return document_ ? &document_->database() : sideDatabase_.get(); }
  bool IsOpen() const { return document_ != nullptr; }

 private:
  KdApDocument* document_;
  std::unique_ptr<KdDbDatabase> sideDatabase_;
};

// Not the defaults that a server holds in place of data that it cannot read.
bool HoldsStoredData(const auto& server) { return server && server->database(); }

fs::path FileOf(const KdDbObject& object) {
  const KdApDocument* const document = object.database() ? kdDocManagerPtr()->documentOf(*object.database()) : nullptr;
  return document ? document->path() : fs::path();
}

KdFailure NoPlan(const fs::path& profileFile) {
  const fs::path plan = GetPlanePathFromProfile(profileFile);
  return {plan.empty() ? "无法从纵断面图的文件名确定其平面图" : "无法读取平面图 " + plan.string()};
}

KdResult<CPlaneRoute*> FindRoute(const CPlaneDataSvr& plane, const fs::path& profileFile) {
  if (!HoldsStoredData(plane)) return NoPlan(profileFile);
  const std::string name = GetLineNameFromProfile(profileFile);
  for (const auto& route : plane->routes)
    if (route->name == name) return route.get();
  return KdFailure{"平面图中没有线路“" + name + "”"};
}

// The plan knows no control types, so a point that the profile has already keeps its own.
std::vector<CGroundLine> ToGroundLine(const std::vector<CElevData>& points, const std::vector<CGroundLine>& former) {
  std::map<std::pair<double, int>, GroundControlType> types;
  for (const CGroundLine& point : former) types[{point.stake, point.stakeMark}] = point.controlType;

  std::vector<CGroundLine> ground;
  for (const CElevData& point : points) {
    CGroundLine& added = ground.emplace_back();
    added.stake = point.stake;
    added.stakeMark = point.stakeMark;
    added.elevation = point.elevation;
    if (const auto known = types.find({point.stake, point.stakeMark}); known != types.end())
      added.controlType = known->second;
  }
  return ground;
}

// Points that already say the same are left alone, with the survey data that they were picked from.
void ReplaceGroundPoints(std::vector<CElevData>& points, const std::vector<CGroundLine>& ground) {
  constexpr auto shared = [](auto& point) { return std::tie(point.stake, point.stakeMark, point.elevation); };
  if (std::ranges::equal(points, ground, {}, shared, shared)) return;
  points.clear();
  for (const CGroundLine& point : ground) shared(points.emplace_back()) = shared(point);
}

KdResult<> CopyFromPlan(CVerticalData& profile, const fs::path& file) {
  const RelatedDrawing plan(GetPlanePathFromProfile(file));
  if (!plan.Database()) return NoPlan(file);
  if (const CPlaneConfigSvr config(OpenMode::Read, plan.Database()); HoldsStoredData(config))
    profile.planeConfig.CopyFrom(*config);

  const CPlaneDataSvr plane(OpenMode::Read, plan.Database());
  const auto route = FindRoute(plane, file);
  if (!route) return route.failure();
  profile.route.CopyFrom(**route);
  // The centre lines follow from the points, and every chainage of the sheet from them. Those that the plan has stored
  // may be spoilt by another program or a damaged file, so they are computed anew, as a redraw of the plan does.
  profile.route.right.Calc();
  profile.route.left.Calc();
  if (const auto& points = GroundPointsOf(profile.route, profile.OwnSide()); !points.empty())
    profile.groundPoints = ToGroundLine(points, profile.groundPoints);
  return {};
}

void CopyFromSibling(CVerticalData& profile, const fs::path& file) {
  const Side side = Opposite(profile.OwnSide());
  const RelatedDrawing drawing(side == Side::Right ? LeftToRightProfilePath(file) : RightToLeftProfilePath(file));
  if (!drawing.Database()) return;
  const CVerticalDataSvr sibling(ProfileKind(side), OpenMode::Read, drawing.Database());
  if (HoldsStoredData(sibling)) profile.Line(side).CopyFrom(sibling->Line(side));
}

KdResult<> WriteGround(const CVerticalData& profile, const fs::path& file, KdDbDatabase& plan) {
  TqDocLockWrite lock(plan);
  lock.Lock();
  const CPlaneDataSvr plane(OpenMode::Write, &plan);
  const auto route = FindRoute(plane, file);
  if (!route) return route.failure();
  ReplaceGroundPoints(GroundPointsOf(**route, profile.OwnSide()), profile.groundPoints);
  return {};
}

}  // namespace

bool CVerticalData::UpdateFromPlane() { return UpdateFromPlane(FileOf(*this)); }

bool CVerticalData::UpdateFromPlane(const fs::path& file) {
  if (!HasOwnSide(kind)) return true;
  const auto copied = CopyFromPlan(*this, file);
  if (!copied) kdedPrintLine("未能从平面图更新纵断面：" + copied.why());
  CopyFromSibling(*this, file);
  return static_cast<bool>(copied);
}

void CVerticalData::SaveGroundToPlane() const {
  constexpr char kNotWritten[] = "地面线未能写回平面图：";
  if (!HasOwnSide(kind)) return;
  const fs::path file = FileOf(*this), planFile = GetPlanePathFromProfile(file);
  const RelatedDrawing plan(planFile);

  const auto written = plan.Database() ? WriteGround(*this, file, *plan.Database()) : NoPlan(file);
  if (!written) return kdedPrintLine(kNotWritten + written.why());
  if (plan.IsOpen() || !plan.Database()->isModified()) return;
  if (const auto saved = kdedSaveSideDatabase(*plan.Database(), planFile); !saved)
    kdedReportFailure(kNotWritten + saved.why());
}
