// Each pair of nearby segments reports every contact that it has within the tolerance, so none slips through between
// two segments. Contacts between which the curves never part are then one meeting, and give one point.
#include "korvo/geometry/intersection.h"

namespace geometry {
namespace {

// In the order in which they are trusted to place a meeting. Beside a tangent point, rounding alone makes crossings
// that are millimetres off; an end near a flat crossing is off by as much.
enum class Kind { Touch, Crossing, End, SharedEnd };

struct Contact {
  KdGePoint3d point;
  double distance;  // along the first curve
  Kind kind;
};

// Whether both follow the same line or circle through a common point.
bool runTogether(const Segment& a, double alongA, const Segment& b, double alongB) {
  constexpr double kAlike = 1e-6;
  const KdGeVector3d u = a.tangentAt(alongA), v = b.tangentAt(alongB);
  return std::abs(u.cross(v).z) <= kAlike &&
         std::abs(a.curvature - b.curvature * u.dot(v)) <= kAlike * std::abs(a.curvature);
}

void forEachContact(const Segment& a, const Segment& b, auto&& report) {
  const double tolerance = toleranceFor(std::max(a.length, b.length));
  const auto check = [&](const std::optional<KdGePoint3d>& point, Kind kind) {
    if (!point) return;
    const Foot onA = a.footOf(*point);
    if (!onA.isWithin(tolerance)) return;
    const Foot onB = b.footOf(*point);
    if (!onB.isWithin(tolerance)) return;
    if (kind == Kind::End && runTogether(a, onA.distance, b, onB.distance)) kind = Kind::SharedEnd;
    // The shorter segment knows the place more precisely.
    report(Contact{a.length <= b.length ? a.pointAt(onA.distance) : b.pointAt(onB.distance), onA.distance, kind});
  };

  const Candidates candidates = candidatesOf(a, b);
  check(candidates.touch, Kind::Touch);
  for (const auto& crossing : candidates.crossings) check(crossing, Kind::Crossing);
  for (const KdGePoint3d& end : {a.start, a.end, b.start, b.end}) check(end, Kind::End);
}

// Walks along `few` and searches the tree of `many`, whose boxes know nothing of its prolonged ends.
void forEachNearPair(const Operand& few, const Operand& many, double reach, auto&& visit) {
  const Link *first = &many.chain.links().front(), *last = &many.chain.links().back();
  for (const Link& plain : few.chain.links()) {
    const Link link = few.extend ? few.chain.extended(plain) : plain;
    many.chain.forEachNear(link, reach, [&](const Link& other) {
      if (!many.extend || (&other != first && &other != last)) visit(link, other);
    });
    if (many.extend) visit(link, many.chain.extended(*first));
    if (many.extend && last != first) visit(link, many.chain.extended(*last));
  }
}

class Intersector {
 public:
  Intersector(const Operand& a, const Operand& b)
      : a_(a), b_(b), reach_(2 * toleranceFor(std::max(a.chain.length(), b.chain.length()))) {}

  std::vector<KdGePoint3d> points() const {
    std::vector<Contact> contacts = sortedContacts();
    joinAcrossSeam(contacts);

    std::vector<KdGePoint3d> points;
    for (auto first = contacts.begin(), last = first; first != contacts.end(); first = ++last) {
      while (last + 1 != contacts.end() && staysOn(last->distance, (last + 1)->distance)) ++last;
      const auto point = placeOf({first, last + 1});
      const auto isSame = [&](const KdGePoint3d& known) { return known.isEqualTo(*point, {reach_}); };
      if (point && std::ranges::none_of(points, isSame)) points.push_back(*point);
    }
    return points;
  }

 private:
  std::vector<Contact> sortedContacts() const {
    std::vector<Contact> contacts;
    const auto collect = [&contacts](const Link& ofA, const Link& ofB) {
      forEachContact(ofA, ofB, [&](const Contact& contact) {
        contacts.push_back({contact.point, ofA.offset + contact.distance, contact.kind});
      });
    };
    if (a_.chain.links().size() <= b_.chain.links().size())
      forEachNearPair(a_, b_, reach_, collect);
    else
      forEachNearPair(b_, a_, reach_, [&](const Link& ofB, const Link& ofA) { collect(ofA, ofB); });
    std::ranges::stable_sort(contacts, {}, &Contact::distance);
    return contacts;
  }

  // Moves the contacts just before the start of a closed curve to the front, if they belong to its first meeting.
  void joinAcrossSeam(std::vector<Contact>& contacts) const {
    if (!a_.chain.isClosed()) return;
    for (size_t moved = 1; moved < contacts.size(); ++moved) {
      const double distance = contacts.back().distance - a_.chain.length();
      if (!staysOn(distance, contacts.front().distance)) return;
      contacts.back().distance = distance;
      std::rotate(contacts.begin(), contacts.end() - 1, contacts.end());
    }
  }

  // Whether the first curve keeps to the second between two contacts that follow each other.
  bool staysOn(double from, double to) const {
    if (to - from <= reach_) return true;
    double middle = (from + to) / 2;
    if (middle < 0 && a_.chain.isClosed()) middle += a_.chain.length();
    return b_.chain.footOf(a_.chain.pointAt(middle), b_.extend).isWithin(reach_);
  }

  // None for a stretch that overlaps.
  std::optional<KdGePoint3d> placeOf(std::span<const Contact> meeting) const {
    const bool isStretch = meeting.back().distance - meeting.front().distance > 2 * reach_;
    if (isStretch && std::ranges::count(meeting, Kind::SharedEnd, &Contact::kind) > 0) return std::nullopt;
    return std::ranges::min(meeting, {}, &Contact::kind).point;
  }

  Operand a_, b_;
  double reach_;
};

}  // namespace

std::vector<KdGePoint3d> intersections(const Operand& a, const Operand& b) { return Intersector(a, b).points(); }

bool meet(const Segment& a, const Segment& b) {
  bool found = false;
  forEachContact(a, b, [&found](const Contact&) { found = true; });
  return found;
}

}  // namespace geometry
