// Writing the stake table of a 50 km line, from reading the template to the flushed file.
#include <benchmark/benchmark.h>
#include <fmt/printf.h>
#include <unistd.h>

#include "ferrana/cadutil/files.h"
#include "ferrana/reports/workbook/templates.h"

namespace {

void WriteStakeWorkbook(benchmark::State& state) {
  ReportTable table{"桩号坐标表", {"里程", "X", "Y", "点类型"}, ReportColumns(4)};
  for (int i = 0; i < 3000; ++i) {
    table.columns[0].push_back(fmt::sprintf("K%d+%07.3f", i / 60, i % 60 * 16.667));
    table.columns[1].push_back(fmt::sprintf("%.4f", 3456789.012 + i * 9.8765));
    table.columns[2].push_back(fmt::sprintf("%.4f", 39512345.678 + i * 13.4321));
    table.columns[3].push_back(i % 6 == 0 ? "直缓点" : "");
  }
  const auto target = std::filesystem::temp_directory_path() / fmt::sprintf("stakes-%d.xlsx", getpid());
  for (auto _ : state) {
    const auto written =
        WriteReport(kStakePosTemplate, GetPluginFolder() / "excel", {&table, 1}, state.range(), target);
    if (!written) state.SkipWithError(written.why().c_str());
  }
  std::filesystem::remove(target);
}
BENCHMARK(WriteStakeWorkbook)->ArgName("rowsPerPage")->Arg(1)->Arg(27)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
