#include "ferrana/model/chainage.h"

#include <algorithm>

#include "ferrana/cadutil/geometry.h"

namespace {

// Half a unit is added and the rest cut off, which rounds a negative chainage towards zero.
double RoundStake(double stake) {
  constexpr double kUnitsPerMetre = 1 / LineChainage::kResolution;
  return std::trunc(stake * kUnitsPerMetre + 0.5) / kUnitsPerMetre;
}

}  // namespace

LineChainage::LineChainage(const CPlaneLine& line, const std::vector<CBrokenChain>& chains, const CBrokenChain* without)
    : centreLine_(line.centreLine), alignment_(line), startStake_(line.startStake) {
  std::vector<const CBrokenChain*> kept;
  for (const CBrokenChain& chain : chains)
    if (&chain != without) kept.push_back(&chain);
  TakeChains(kept);
}

LineChainage LineChainage::OfChains(const CPlaneLine& line, std::span<const CBrokenChain* const> chains) {
  LineChainage chainage(line, {});
  chainage.TakeChains(chains);
  return chainage;
}

// Sorted once and located in one pass, so that a line of many chains is as quick to count as its length.
void LineChainage::TakeChains(std::span<const CBrokenChain* const> chains) {
  breaks_.clear();
  breaks_.reserve(chains.size());
  for (const CBrokenChain* chain : chains)
    if (std::isfinite(chain->stakeAfter - chain->stake)) breaks_.push_back({chain->stake, chain->stakeAfter});
  // Chains of one chainage before keep the order they came in, as AddChain would put them.
  std::ranges::stable_sort(breaks_, {}, &Break::before);
  LocateBreaksFrom(0);
}

double LineChainage::StakeAtDistance(double distance) const { return RoundStake(ExactStakeAtDistance(distance)); }

double LineChainage::ExactStakeAtDistance(double distance) const {
  return distance + OffsetAfter(BreaksPassedAt(distance));
}

MarkedStake LineChainage::MarkedStakeAtDistance(double distance) const {
  const double stake = StakeAtDistance(distance);
  const auto miss = [&](bool afterChain) { return std::abs(DistanceAtStake(stake, afterChain) - distance); };
  return {.stake = stake, .afterChain = miss(true) < miss(false)};
}

double LineChainage::DistanceAtStake(double stake, bool afterChain) const {
  if (afterChain) {
    const auto repeats = [&](const Break& chain) { return chain.after <= stake && stake <= chain.before; };
    if (const auto chain = std::ranges::find_if(breaks_, repeats); chain != breaks_.end()) return stake - chain->offset;
  }

  double distance = stake - startStake_;
  for (const Break& chain : breaks_) {
    if (stake <= chain.before) break;
    if (stake >= chain.after) distance += chain.before - chain.after;
  }
  return distance;
}

std::optional<double> LineChainage::StakeAt(const KdGePoint3d& point) const {
  const auto distance = alignment_.DistanceAt(point);
  if (!distance || centreLine_.isEmpty()) return std::nullopt;
  return StakeAtDistance(*distance);
}

std::optional<KdGePoint3d> LineChainage::PointAt(double stake, bool afterChain) const {
  return centreLine_.pointAtDist(DistanceAtStake(stake, afterChain));
}

std::optional<double> LineChainage::DistanceOnLine(double stake, bool afterChain) const {
  const double distance = DistanceAtStake(stake, afterChain);
  if (!centreLine_.pointAtDist(distance)) return std::nullopt;
  return distance;
}

std::optional<double> LineChainage::EndStake() const {
  if (centreLine_.isEmpty()) return std::nullopt;
  return StakeAtDistance(centreLine_.length());
}

std::optional<KdGePoint3d> LineChainage::ExtendedPointAt(double stake, bool afterChain) const {
  if (const auto point = PointAt(stake, afterChain)) return point;

  const double end = DistanceAtStake(stake, afterChain) < 0 ? 0 : centreLine_.length();
  const auto base = centreLine_.pointAtDist(end);
  const auto tangent = centreLine_.firstDerivAtDist(end);
  if (!base || !tangent) return std::nullopt;
  return *base + *tangent * (stake - ExactStakeAtDistance(end));
}

std::optional<MarkedStake> LineChainage::Project(const KdGePoint3d& point) const {
  const auto foot = alignment_.FootOf(point);
  if (!foot) return std::nullopt;
  const double onLine = std::clamp(foot->distance, 0.0, centreLine_.length());
  MarkedStake marked = MarkedStakeAtDistance(onLine);
  const double beyond = foot->distance - onLine;
  if (std::abs(beyond) >= Alignment::kOnLine) marked.stake = ExactStakeAtDistance(onLine) + beyond;
  return marked;
}

std::vector<LineChainage::Stretch> LineChainage::Stretches() const {
  const double length = centreLine_.length();
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i <= breaks_.size(); ++i) {
    const Break* const opening = i > 0 && breaks_[i - 1].distance >= 0 ? &breaks_[i - 1] : nullptr;
    const double from = opening ? opening->distance : 0;
    const double to = i < breaks_.size() ? std::min(breaks_[i].distance, length) : length;
    if (from < to)
      stretches.push_back({from, to, from + OffsetAfter(i), opening ? opening->after - opening->before : 0});
  }
  return stretches;
}

std::string LineChainage::Hundred::Label(const std::string& prefix) const {
  constexpr int kPerKilometre = 10;
  const int digit = hundreds % kPerKilometre;
  return digit == 0 ? prefix + std::to_string(hundreds / kPerKilometre) : std::to_string(digit);
}

std::vector<LineChainage::Hundred> LineChainage::WholeHundreds(double from, double to) const {
  constexpr double kStep = 100, kMargin = kResolution;
  const auto IsWholeHundred = [](double stake) {
    return std::abs(stake - std::round(stake / kStep) * kStep) < kMargin;
  };
  // Metres. What goes beyond is a fault in the data, and gets no hundreds.
  constexpr double kLargestStake = 1e10, kLongest = 1e7;

  std::vector<Stretch> stretches = Stretches();
  if (stretches.empty() || !(to - from <= kLongest)) return {};
  Stretch& first = stretches.front();
  if (from < first.from) {
    first.firstStake -= first.from - from;
    first.from = from;
  }
  stretches.back().to = std::max(stretches.back().to, to);

  std::vector<Hundred> hundreds;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const auto& [start, end, firstStake, jump] = stretches[i];
    if (!(std::abs(firstStake) < kLargestStake && end - start <= kLongest)) break;
    // A stretch's last chainage occurs again behind a long chain; behind a short one it does not, and its place is the
    // next stretch's unless the first chainage there is a whole hundred itself.
    const Stretch* const next = i + 1 < stretches.size() ? &stretches[i + 1] : nullptr;
    const bool withEnd = !next || (next->jump > 0 && !IsWholeHundred(next->firstStake));
    const double lowest = i == 0 || jump > 0 ? firstStake - kMargin : firstStake + kMargin;
    for (auto hundred = static_cast<int>(std::ceil(lowest / kStep));; ++hundred) {
      const double distance = start + (hundred * kStep - firstStake);
      if (withEnd ? distance > end + kMargin : distance > end - kMargin) break;
      if (distance >= from - kMargin && distance <= to + kMargin) hundreds.push_back({distance, hundred});
    }
  }
  return hundreds;
}

std::optional<KdGePoint3d> LineChainage::PointOfChain(const CBrokenChain& chain) const {
  for (const Break& found : std::ranges::equal_range(breaks_, chain.stake, {}, &Break::before))
    if (found.after == chain.stakeAfter) return centreLine_.pointAtDist(found.distance);
  return std::nullopt;
}

bool LineChainage::CanBreakAt(double distance, double stakeAfter) const {
  const std::size_t next = BreaksPassedAt(distance);
  const double stake = StakeAtDistance(distance);
  if (next > 0 && stake < breaks_[next - 1].before) return false;
  return next == breaks_.size() || (stake < breaks_[next].before && stakeAfter <= breaks_[next].before);
}

void LineChainage::AddChain(const CBrokenChain& chain) {
  if (!std::isfinite(chain.stakeAfter - chain.stake)) return;
  const auto place = std::ranges::upper_bound(breaks_, chain.stake, {}, &Break::before);
  const auto added = breaks_.insert(place, {chain.stake, chain.stakeAfter});
  LocateBreaksFrom(static_cast<std::size_t>(added - breaks_.begin()));
}

// A chain takes effect where the count reaches its chainage before; at once, when the last chain has jumped over that.
void LineChainage::LocateBreaksFrom(std::size_t first) {
  for (std::size_t i = first; i < breaks_.size(); ++i) {
    Break& chain = breaks_[i];
    chain.distance = chain.before - OffsetAfter(i);
    if (i > 0) chain.distance = std::max(chain.distance, breaks_[i - 1].distance);
    chain.offset = OffsetAfter(i) + (chain.after - chain.before);
  }
}

std::size_t LineChainage::BreaksPassedAt(double distance) const {
  const auto next = std::ranges::lower_bound(breaks_, distance - kResolution / 2, {}, &Break::distance);
  return static_cast<std::size_t>(next - breaks_.begin());
}

double LineChainage::OffsetAfter(std::size_t breaksPassed) const {
  return breaksPassed == 0 ? startStake_ : breaks_[breaksPassed - 1].offset;
}

std::optional<KdGePoint3d> GetFootOnOtherLine(const KdGePoint3d& point, const Alignment& line, const KdGeCurve& other) {
  const auto distance = line.DistanceAt(point);
  const auto frame = distance ? line.FrameAt(*distance) : std::nullopt;
  return frame ? GetFootSquareTo({point, frame->tangent}, other) : std::nullopt;
}

std::optional<KdGePoint3d> GetFootSquareTo(const AlignmentFrame& frame, const KdGeCurve& other) {
  const KdGePoint3d& point = frame.point;
  const KdGeVector3d across = frame.tangent.left();
  // No crossing lies nearer than the closest point of `other`, and where the lines run side by side the nearest lies
  // hardly farther. A piece of the perpendicular that reaches well past that finds it among few segments; every
  // crossing beyond the piece is farther than any on it.
  if (const auto closest = other.closestPointTo(point)) {
    const double reach = 2 * point.distanceTo(*closest) + 1;
    const KdGeCurve piece = KdGeCurve::line(point - across * reach, point + across * reach);
    if (auto foot = NearestPoint(piece.intersectWith(other), point)) return foot;
  }
  // Long, because the rounding of its two ends turns it.
  constexpr double kPerpendicularLength = 1000;
  const KdGeCurve perpendicular = KdGeCurve::line(point, point + across * kPerpendicularLength);
  return NearestPoint(perpendicular.intersectWith(other, KdGeExtend::This), point);
}
