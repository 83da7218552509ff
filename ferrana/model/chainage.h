// Chainage along one line: its start chainage plus the distance along its centre line, except that at each broken chain
// the count jumps from the chain's chainage before to its chainage after.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ferrana/model/alignment.h"
#include "ferrana/model/plane_line.h"
#include "korvo/geometry/curve.h"

// A chainage, with the mark that tells its two places apart where a chain makes it occur twice.
struct MarkedStake {
  double stake;
  bool afterChain;
};

// A snapshot of a line and its chains, which it sorts once. The members of CPlaneRoute make one for every lookup; code
// that looks up many chainages keeps one, from CPlaneRoute::ChainageOf, for as long as the line does not change.
class LineChainage {
 public:
  // Chainages of points are rounded to this, and whatever lies within half of it from a chain is not past the chain.
  static constexpr double kResolution = 1e-4;

  // A part of the line on which the count runs without a jump.
  struct Stretch {
    double from, to;  // distances
    double firstStake;
    double jump;  // by which the count has just changed: after minus before
  };

  // The chains may come in any order. One of them can be left out, by its address.
  LineChainage(const CPlaneLine& line, const std::vector<CBrokenChain>& chains, const CBrokenChain* without = nullptr);
  static LineChainage OfChains(const CPlaneLine& line, std::span<const CBrokenChain* const> chains);

  const KdGeCurve& CentreLine() const { return centreLine_; }
  // The line with its true transitions, for whatever lies beside it.
  const Alignment& Shape() const { return alignment_; }

  // Between chainages and distances along the centre line, also beyond its ends.
  double StakeAtDistance(double distance) const;
  double ExactStakeAtDistance(double distance) const;  // not rounded
  MarkedStake MarkedStakeAtDistance(double distance) const;
  // A chainage that a chain skips is counted as if the chain were not there.
  double DistanceAtStake(double stake, bool afterChain) const;

  // None for a point off the line, and for a chainage beyond its ends. A point within Alignment::kOnLine of the line
  // has the chainage of its foot.
  std::optional<double> StakeAt(const KdGePoint3d& point) const;
  std::optional<KdGePoint3d> PointAt(double stake, bool afterChain) const;
  std::optional<double> DistanceOnLine(double stake, bool afterChain) const;
  std::optional<double> EndStake() const;

  // Both follow the end tangents beyond the line's ends; any point has a foot. None for a line without length.
  std::optional<KdGePoint3d> ExtendedPointAt(double stake, bool afterChain) const;
  std::optional<MarkedStake> Project(const KdGePoint3d& point) const;

  // A whole hundred of the chainage, and where the count passes it.
  struct Hundred {
    // SSK3 at a whole kilometre, else the digit of the hundreds.
    std::string Label(const std::string& prefix) const;

    double distance;
    int hundreds;  // the chainage, divided by 100
  };

  // In their order along the line.
  std::vector<Stretch> Stretches() const;
  // Those from one distance to another, both included; beyond the ends of the line the count goes on in plain metres.
  // A chainage that a long chain repeats has a hundred at both of its places, except where the chain jumps back to it.
  // At a short chain stands the hundred that the count jumps to, or else the one that it jumps from. None on a line
  // without length.
  std::vector<Hundred> WholeHundreds(double from, double to) const;
  // Where one of the chains takes effect. None when that is off the line.
  std::optional<KdGePoint3d> PointOfChain(const CBrokenChain& chain) const;

  // Chains are told apart by their chainage before, so a new one cannot lie where that chainage occurs for the second
  // time, nor can it jump over the next chain.
  bool CanBreakAt(double distance, double stakeAfter) const;
  // After those of the same chainage before.
  void AddChain(const CBrokenChain& chain);

 private:
  struct Break {
    double before, after;
    double distance = 0;  // ascending
    double offset = 0;    // chainage minus distance, from here to the next break
  };

  void TakeChains(std::span<const CBrokenChain* const> chains);

  void LocateBreaksFrom(std::size_t first);
  std::size_t BreaksPassedAt(double distance) const;
  double OffsetAfter(std::size_t breaksPassed) const;

  KdGeCurve centreLine_;
  Alignment alignment_;
  double startStake_;
  std::vector<Break> breaks_;  // sorted by `before`
};

// Where the perpendicular to `line` through one of its points meets `other`; of several places, the nearest. The
// perpendicular is square to the line as designed, also in a transition. None for a point that is not on `line`.
std::optional<KdGePoint3d> GetFootOnOtherLine(const KdGePoint3d& point, const Alignment& line, const KdGeCurve& other);
// The same square to a given tangent.
std::optional<KdGePoint3d> GetFootSquareTo(const AlignmentFrame& frame, const KdGeCurve& other);
