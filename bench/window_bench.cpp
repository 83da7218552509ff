// Opening a long list, importing into one, and playing a long script.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <QEventLoop>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <sstream>

#include "bench/sample_process.h"
#include "ferrana/elements/list/cmn_list_dlg.h"
#include "ferrana/elements/list/element_kinds.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/model/plan_elements.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/model/profile_elements.h"
#include "korvo/app/application.h"
#include "korvo/app/script/player.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/input.h"
#include "korvo/ui/dialog.h"
#include "tests/support/files.h"

namespace {

// Runs `command` as the first line of a script, in each iteration.
void PlayCommand(benchmark::State& state, std::function<void()> command, std::vector<std::string> lines) {
  KdApplication application({.headless = true});
  application.start();
  kdedCommandStack().addCommand({"bench", "RUN", "RUN", 0, std::move(command)});
  lines.insert(lines.begin(), "RUN");
  for (auto _ : state) {
    std::ostringstream out;
    QEventLoop loop;
    const KdScriptPlayer player(application, lines, out, {.finished = [&loop] { loop.quit(); }});
    loop.exec();
    if (player.failure()) state.SkipWithError(player.failure()->why.c_str());
  }
  kdedCommandStack().removeGroup("bench");
}

// From the command to the painted dialog, and closing it again.
void OpenListOf10000Rows(benchmark::State& state) {
  constexpr int kColumns = 12;
  std::vector<KdUiTexts> rows;
  for (int row = 0; row < 10000; ++row) rows.emplace_back(kColumns, fmt::format("右DK{}+{:.3f}", row, row / 11.0));
  const auto open = [&rows] {
    CKfUiDialog dialog(1, "逐桩坐标表");
    const auto list = dialog.form().list(2);
    list.setColumns(KdUiTexts(kColumns, "里程"));
    list.setRows(rows);
    list.selectRow(0);
    dialog.doModal();
  };
  PlayCommand(state, open, {"@esc"});
}
BENCHMARK(OpenListOf10000Rows)->Unit(benchmark::kMillisecond);

// The kind with the most numbers, unsorted, so that sorting and formatting count too.
void OpenListEditorOf10000Pipes(benchmark::State& state) {
  constexpr int kCount = 10000, kStride = 7919;
  std::vector<CParallelEPipe> pipes(kCount);
  const auto open = [&pipes] {
    for (int i = 0; i < kCount; ++i) {
      CParallelEPipe& pipe = pipes[i];
      pipe.stake = i * kStride % kCount * 3.1;
      pipe.endStake = pipe.stake + 50;
      pipe.startDepth = pipe.startElevation = pipe.endDepth = pipe.endElevation = pipe.height = pipe.offset = i / 77.0;
    }
    RunCmnListDlg(pipes, ElementKind::ParallelPipe);
  };
  PlayCommand(state, open, {"@esc"});
}
BENCHMARK(OpenListEditorOf10000Pipes)->Unit(benchmark::kMillisecond);

// One page further down the open list editor, painted at once; from the end it starts again at the top.
void ScrollListEditorOf10000Pipes(benchmark::State& state) {
  KdApplication application({.headless = true});
  application.start();
  std::vector<CParallelEPipe> pipes(10000);
  for (std::size_t i = 0; i < pipes.size(); ++i) pipes[i].stake = i * 3.1;
  CPlaneRoute route;
  const CCmnListDlg dialog("", *GetElementTypeInfo(ElementKind::ParallelPipe), pipes, route);
  dialog.widget()->show();
  auto& view = *dialog.widget()->findChild<QTableView*>();
  QScrollBar& bar = *view.verticalScrollBar();
  if (!view.isVisible()) state.SkipWithError("the list is not shown");
  QImage page(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    bar.setValue(bar.value() < bar.maximum() ? bar.value() + bar.pageStep() : 0);
    view.viewport()->render(&page);
  }
  state.counters["rows"] = view.model()->rowCount();
  state.counters["rowsPerPage"] = bar.pageStep();
}
BENCHMARK(ScrollListEditorOf10000Pipes)->Unit(benchmark::kMicrosecond);

// A station file as the editor exports it, its chainages out of order so that sorting counts too. They spread over
// the first 12 km, the length of the sample line.
std::string StationFile(int count) {
  constexpr int kStride = 7919;
  constexpr double kSpread = 12000;
  std::string text =
      "Type,PLATFORM,Ver,1,DateTime,2026-12-29 16:00:00,Name,车站,Note, \r\n"
      "中心里程,里程段标识,车站名称,站台形式,车站长度,左站台宽度,右站台宽度\r\n";
  for (int i = 0; i < count; ++i)
    text += fmt::format("{:.4f},0,{}号站,岛式,186.0000,5.5000,5.5000\r\n",
                        static_cast<double>(static_cast<long long>(i) * kStride % count) * kSpread / count, i);
  return kdutFromUtf8(text, "GB18030");
}

// From the import button to the refilled list, into an empty list of stations.
void ImportStationsIntoListEditor(benchmark::State& state) {
  const ScratchFolder folder;
  const auto file = folder / "stations.csv";
  WriteWholeFile(file, StationFile(static_cast<int>(state.range(0))));
  std::vector<CPlatform> stations;
  const auto open = [&stations] {
    stations.clear();
    RunCmnListDlg(stations, ElementKind::Platform);
  };
  PlayCommand(state, open, {"@click 导入", "@file " + file.string(), "@click 确定", "@esc"});
  state.counters["rows"] = static_cast<double>(stations.size());
}
BENCHMARK(ImportStationsIntoListEditor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same as a user does it in the sample's plan, in place of its stations: the manager, the import, OK and the
// redraw of the stations, to the picture after it. The time of a whole process, which starts in 0.2 s.
void ImportStationsIntoPlan(benchmark::State& state) {
  SampleProcesses processes(state);
  const auto& folder = processes.folder;
  WriteWholeFile(folder / "stations.csv", StationFile(static_cast<int>(state.range(0))));
  WriteWholeFile(folder / "import.scr", "PlatformMng\n@click 导入\n@file " + (folder / "stations.csv").string() +
                                            "\n@click 确定\n@click 是\n@click 确定\n@screenshot " +
                                            (folder / "stations.png").string());
  for (auto _ : state)
    processes.Run({processes.korvo, folder / "sample/一号线.dxf", "--headless", "--script", folder / "import.scr"});
}
BENCHMARK(ImportStationsIntoPlan)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

void Play1000TypedPoints(benchmark::State& state) {
  const auto ask = [] {
    while (kdedGetPoint("\n下一点:")) continue;
  };
  PlayCommand(state, ask, std::vector<std::string>(1000, "39512345.678,3456789.012"));
}
BENCHMARK(Play1000TypedPoints)->Unit(benchmark::kMillisecond);

}  // namespace
