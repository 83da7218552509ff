// The stake table of a 50 km line: from the computed route, through the template, to the flushed file.
#include <benchmark/benchmark.h>
#include <fmt/printf.h>
#include <unistd.h>

#include "bench/long_route.h"
#include "ferrana/cadutil/files.h"
#include "ferrana/reports/tables/plane_tables.h"
#include "ferrana/reports/workbook/templates.h"

namespace {

void WriteStakeWorkbook(benchmark::State& state) {
  CPlaneRoute route = LongRoute(50);
  // Done once before the timed loop, so the route calculation is not measured.
  route.right.Calc();
  // The process id keeps benchmarks that run side by side from writing to the same file.
  const auto target = std::filesystem::temp_directory_path() / fmt::sprintf("stakes-%d.xlsx", getpid());
  for (auto _ : state) {
    const ReportTable table = BuildStakePosTable(route).InColumns();
    const auto written =
        WriteReport(kStakePosTemplate, GetPluginFolder() / "excel", {&table, 1}, state.range(), target);
    if (!written) state.SkipWithError(written.why().c_str());
    state.counters["rows"] = table.columns.front().size();
  }
  // Each iteration writes to the same target, so one removal after the loop is enough.
  std::filesystem::remove(target);
}
// The argument is passed to WriteReport as the rows per page.
BENCHMARK(WriteStakeWorkbook)->ArgName("rowsPerPage")->Arg(1)->Arg(27)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
