/*
 * Builds the route from fixed formulas, so a given length yields the same line each time, and
 * loads it into a plan. The right line comes first, the left one is derived from it, and stations
 * and chains are then spread over the nominal length. BenchPlan moves the route into the first
 * place of the plane data and updates it once before undo starts, so the history begins with the
 * first call of Update.
 */
#include "bench/long_route.h"

#include "bench/survey.h"
#include "ferrana/frame/class_table.h"
#include "ferrana/model/data_server.h"

namespace {

// A station with what a line has around one: a crossover, a stop line, a contact passage and a bridge.
void AddStation(CPlaneRoute& route, double stake) {
  CPlatform& station = route.platforms.emplace_back();
  station.name = "车站" + std::to_string(route.platforms.size());
  station.stake = stake;

  CCrossover& crossover = route.crossovers.emplace_back();
  crossover.stake = stake - 150;
  // The size already includes the new crossover, so the first is single, the second scissors, and
  // so on in turn.
  crossover.type = route.crossovers.size() % 2 ? CrossoverType::Single : CrossoverType::Scissors;

  CAssistLine& stopLine = route.stopLines.emplace_back();
  stopLine.stake = stake + 100;
  stopLine.endStake = stake + 300;
  stopLine.side = Side::Right;

  route.contacts.emplace_back().stake = stake + 450;

  CBridge& bridge = route.bridges.emplace_back();
  bridge.stake = stake + 500;
  bridge.endStake = stake + 600;
}

}  // namespace

CPlaneRoute LongRoute(int kilometres) {
  // Integer division rounds down: 50 km give 60, 30 and 5, while less than 10 km give no chain at
  // all.
  const int curves = kilometres * 60 / 50, stations = kilometres * 30 / 50, chains = kilometres / 10;
  const double length = kilometres * 1000.0;

  CPlaneRoute route;
  KdGePoint3d at = kSurveyCorner;
  // The two extra nodes are the ends of the line. For 50 km, 61 legs of about 830 m come to 50,610
  // m, which leaves some length for the corners that the curves cut off.
  for (int i = 0; i < curves + 2; ++i) {
    CPlaneNode& node = route.right.nodes.emplace_back();
    node.position = at;
    node.radius = 350 + 50 * (i % 4);
    node.l1 = node.l2 = 60;
    at += KdGeVector3d::polar(0.6 + (i % 2 ? 0.3 : -0.3) + 0.15 * std::sin(i), length / (curves + 1) + 10);
  }
  route.CreateLeftLine({});
  for (std::size_t i = 0; i < route.left.nodes.size(); ++i) {
    route.left.nodes[i].radius = route.right.nodes[i].radius;
    route.left.nodes[i].l1 = route.left.nodes[i].l2 = 60;
  }

  // Half a spacing stays free at both ends: over 50 km the last station lies at about 49,167 m,
  // and its bridge still ends before 50,000 m.
  for (int i = 0; i < stations; ++i) AddStation(route, length * (i + 0.5) / stations);
  for (int i = 0; i < chains; ++i) {
    CBrokenChain& chain = route.fieldChains.emplace_back();
    chain.stake = length * (i + 0.3) / chains;
    chain.stakeAfter = chain.stake + (i % 2 ? 12.5 : -8.25);
  }
  return route;
}

BenchPlan::BenchPlan(CPlaneRoute mainRoute) {
  RegisterClasses();
  EnsurePlaneData();
  {
    // The block closes the data before the history is enabled.
    const CPlaneDataSvr plane(OpenMode::Write);
    *plane->routes[0] = std::move(mainRoute);
    plane->UpdateRoutes();
  }
  database.history().enable();
}

BenchPlan::~BenchPlan() { DeleteClasses(); }

void BenchPlan::Update() {
  CPlaneDataSvr(OpenMode::Write)->routes[0]->UpdateRoute();
  database.history().endStep();
}
