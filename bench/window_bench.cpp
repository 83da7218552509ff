// Opening a long list, and playing a long script.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <QEventLoop>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <sstream>

#include "ferrana/elements/list/cmn_list_dlg.h"
#include "ferrana/elements/list/element_kinds.h"
#include "ferrana/elements/list/list_editor.h"
#include "ferrana/model/plane_route.h"
#include "ferrana/model/profile_elements.h"
#include "korvo/app/application.h"
#include "korvo/app/script/player.h"
#include "korvo/editor/commands.h"
#include "korvo/editor/input.h"
#include "korvo/ui/dialog.h"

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

void Play1000TypedPoints(benchmark::State& state) {
  const auto ask = [] {
    while (kdedGetPoint("\n下一点:")) continue;
  };
  PlayCommand(state, ask, std::vector<std::string>(1000, "39512345.678,3456789.012"));
}
BENCHMARK(Play1000TypedPoints)->Unit(benchmark::kMillisecond);

}  // namespace
