// Any bytes give an error, or the records of a plan or a profile. These can be drawn, and what they then write can be
// read. An input is a letter for the kind, the settings and the data.
//
// Folders: korvo/desktop korvo/geometry korvo/database korvo/editor/output.cpp korvo/editor/variables.cpp
// Folders: ferrana/model ferrana/cadutil ferrana/plane/drawing ferrana/profile/model ferrana/profile/drawing
// Folders: tests/ferrana/support/rich_design.cpp tests/ferrana/support/routes.cpp
#include <cstdlib>
#include <limits>
#include <random>

#include "ferrana/model/formats/config_format.h"
#include "ferrana/model/formats/route_formats.h"
#include "ferrana/model/plane_data.h"
#include "ferrana/profile/model/formats.h"
#include "korvo/database/database.h"
#include "tests/ferrana/support/rich_design.h"

// Defined by libFuzzer, which leaves its declaration to the code that calls it.
extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

namespace {

// A `file` for the lists of fields that spoils a few of them. Changing bytes at random would seldom give a number
// that is absurd in a record that is whole.
class FieldSpoiler {
 public:
  explicit FieldSpoiler(unsigned seed) : random_(seed) {}

  // Keeps the version as it is, so the lists of fields go through their current form.
  int Version(int current) { return current; }
  void Int16(auto& value) { SpoilWhole(value); }
  void UInt16(auto& value) { SpoilWhole(value); }
  void Int32(auto& value) { SpoilWhole(value); }
  void Boolean(auto& value) { SpoilWhole(value); }
  void Double(double& value) {
    using Limits = std::numeric_limits<double>;
    if (!Strikes()) return;
    // Some values depend on the old one, such as its negative or ten times it, and stay plausible.
    // The rest are tiny, huge or not finite.
    value = OneOf<double>({0, -value, value * 10, value / 10, value + 50, 1e-3, 1e-9, 1e-300, 1e5, 9e7, -9e7, 1e12,
                           1e300, -1e300, Limits::infinity(), Limits::quiet_NaN()});
  }
  void Point(KdGePoint3d& point) {
    Double(point.x);
    Double(point.y);
  }
  void String(std::string& text) {
    if (Strikes()) text = OneOf<const char*>({"", "0", "-1", "TC", "%s%n", "1:0", "1:1", "1:1e9", "1e300", "\xff"});
  }
  // Ids are left alone.
  void Id(KdDbObjectId&) {}
  void Polyline(KdGeCurve& curve) {
    if (Strikes()) curve = {};
  }

  template <class Item>
  void List(std::vector<Item>& items) {
    // The remainder is below the size, so at least one item goes: ten items become nought to nine.
    // That may empty the list, hence the second check before the last item is doubled.
    if (!items.empty() && Strikes()) items.resize(random_() % items.size());
    if (!items.empty() && Strikes()) items.push_back(Item(items.back()));
    // Runs after the list has changed, so the doubled item can be spoiled apart from its twin.
    for (Item& item : items) FileFields(*this, item);
  }

 private:
  // On average one field in 200 is struck: a record of 600 fields gets about three odd values and
  // is otherwise whole.
  static constexpr unsigned kFieldsPerStrike = 200;

  bool Strikes() { return random_() % kFieldsPerStrike == 0; }
  template <class T>
  T OneOf(std::initializer_list<T> values) {
    return values.begin()[random_() % values.size()];
  }
  template <class T>
  void SpoilWhole(T& value) {
    // The cast wraps to the width of the field: INT32_MAX becomes -1 in 16 bits and INT32_MIN
    // becomes 0. A Boolean turns true for all but 0.
    if (Strikes()) value = static_cast<T>(OneOf({0, 1, 2, 3, 7, 15, -1, 32767, -32768, INT32_MAX, INT32_MIN}));
  }

  // Seeded by the fuzzer, so the same input and seed are spoiled in the same way.
  std::minstd_rand random_;
};

// Plan and Profile offer the same members, through which Read, Spoiled and Try handle either. Draw
// gives both objects away to the drawing, so it can be called once, and `config` and `data` are
// null afterwards.
struct Plan {
  static constexpr char kLetter = 'P';

  void MakeRich() { *data->routes.front() = RichRoute(); }
  void Spoil(FieldSpoiler& spoiler) {
    for (const auto& route : data->routes) FileFields(spoiler, *route);
  }
  void Draw() {
    // The settings go in before the data is updated.
    AddDataEntry("PlaneCfg", std::move(config));
    const KdDbPtr<CPlaneData> plane(AddDataEntry("Plane", std::move(data)), OpenMode::Write);
    plane->UpdateRoutes();
    plane->PurgeYardLinks();
  }

  std::unique_ptr<CPlaneConfig> config = std::make_unique<CPlaneConfig>();
  std::unique_ptr<CPlaneData> data = std::make_unique<CPlaneData>();
};

struct Profile {
  static constexpr char kLetter = 'V';

  void MakeRich() {
    data->route = RichRoute();
    // Both lines are calculated before the profile is filled from the same data.
    data->route.right.Calc();
    data->route.left.Calc();
    FillRichProfile(*data);
  }
  void Spoil(FieldSpoiler& spoiler) { FileFields(spoiler, *data); }
  void Draw() {
    AddDataEntry("VerticalCfg", std::move(config));
    KdDbPtr<CVerticalData>(AddDataEntry("RightVertical", std::move(data)), OpenMode::Write)->Redraw();
  }

  std::unique_ptr<CVerticalConfig> config = std::make_unique<CVerticalConfig>();
  std::unique_ptr<CVerticalData> data = std::make_unique<CVerticalData>(DataKind::RightVertical);
};

// The letter chooses the kind, and empty input matches none. One filer reads both objects in turn,
// so the data starts where the settings ended. Only the result for the data decides.
bool Read(std::string_view input, auto& records) {
  if (!input.starts_with(records.kLetter)) return false;
  KdDbReadFiler filer(input.substr(1), kddbWorkingDatabase());
  records.config->ReadDwgFields(filer);
  return records.data->ReadDwgFields(filer) == ErrorStatus::Ok;
}

template <class Records>
std::string Spoiled(std::string_view input, unsigned seed) {
  Records records;
  // A failed read may have filled some fields already, so the records are made afresh before the
  // rich design goes in.
  if (!Read(input, records)) (records = {}).MakeRich();
  FieldSpoiler spoiler(seed);
  FileFields(spoiler, *records.config);
  records.Spoil(spoiler);
  // The same order that Read expects: letter, settings, data.
  return Records::kLetter + kddbWriteCustomObject(*records.config) + kddbWriteCustomObject(*records.data);
}

template <class Records>
void Try(std::string_view input) {
  KdDbDatabase drawing;
  // Declared after the drawing, so it ends before the drawing does.
  const KdDbWorkingDatabaseScope working(drawing);
  Records records;
  if (!Read(input, records)) return;
  // Taken before Draw, which empties the pointer in `records`. The object lives on in the drawing.
  const KdDbCustomObject& data = *records.data;
  records.Draw();
  drawing.modelSpace().extents();

  const std::string written = kddbWriteCustomObject(data);
  KdDbReadFiler filer(written, &drawing);
  // Reads into fresh records, so nothing left from the first reading can hide a loss. An object
  // still open after drawing counts as a failure too.
  if (Records().data->ReadDwgFields(filer) != ErrorStatus::Ok || drawing.openObjectCount() != 0) std::abort();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  // A third of the seeds change bytes blindly, a third spoil a plan and a third a profile. Input
  // of the other kind cannot be read and is replaced by the rich design, so even an empty corpus
  // soon gets whole records.
  if (seed % 3 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const std::string_view input(data, size);
  // Copies at most maxSize bytes and returns how many. A longer result is cut off, which gives the
  // readers input that ends too early.
  return (seed % 3 == 1 ? Spoiled<Plan>(input, seed) : Spoiled<Profile>(input, seed)).copy(data, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  // The letters differ, so at most one of the two goes beyond Read.
  Try<Plan>({data, size});
  Try<Profile>({data, size});
  return 0;
}
