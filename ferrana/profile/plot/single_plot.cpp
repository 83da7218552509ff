/*
 * Makes the plot drawing from the working profile and shows it. The command settles the path,
 * CreateFrameCutDrawing passes FillPlotDrawing on to be run on the new drawing, and
 * BuildFrameCutSheet computes the layout and places a frame and two cut windows for each sheet. A
 * failure to build comes back as text, is printed in FillPlotDrawing and goes on as false, on
 * which the command ends without showing a drawing.
 */
#include "ferrana/profile/plot/single_plot.h"

#include "ferrana/cadutil/documents.h"
#include "ferrana/cadutil/drawing_paths.h"
#include "ferrana/cadutil/entities.h"
#include "ferrana/cadutil/files.h"
#include "ferrana/frame/command_guard.h"
#include "ferrana/profile/files/profile_files.h"
#include "ferrana/profile/model/vertical_servers.h"
#include "ferrana/profile/plot/clipping.h"
#include "ferrana/profile/plot/plot_layout.h"
#include "korvo/dxf/drawing_file.h"
#include "korvo/editor/output.h"

namespace fs = std::filesystem;

namespace {

constexpr char kFrameBlock[] = "TQ_frame";

fs::path FrameTemplate(const std::string& format) {
  return GetPluginFolder() / "frame" / (format + std::string(kDrawingExtension));
}

bool FillPlotDrawing(KdDbDatabase& drawing) {
  // A data entry that cannot be added is only reported; whether the drawing counts as made depends
  // on the sheets alone.
  if (!AddDataEntry(GetDataEntryName(DataKind::FrameCut), std::make_unique<CFrameData>(), &drawing))
    PrintDataError("12");
  const auto built = BuildFrameCutSheet(*kddbWorkingDatabase(), drawing);
  if (!built) kdedPrintLine(built.why());
  return static_cast<bool>(built);
}

}  // namespace

void GenVerticalSinglePlot() {
  if (!BeginProfileCommand()) return;
  const auto profile = RequireSavedDrawing();
  // Without a saved drawing the path stays empty, and the command ends below.
  const fs::path path = profile ? GetSingleSheetPath(*profile) : fs::path();
  if (path.empty()) return;
  // The sheets are not rebuilt, so a designer who has changed the grade line since must know that these are older.
  if (DrawingExists(path))
    kdedPrintLine("单张出图已存在，未按当前纵断面重新生成；需要重新出图时请先删除 " + path.string());
  else if (!CreateFrameCutDrawing(path))
    return;
  ShowDrawing(path);
}

bool CreateFrameCutDrawing(const fs::path& path) { return CreateDrawingFile(path, "单张出图", FillPlotDrawing); }

KdResult<> BuildFrameCutSheet(KdDbDatabase& profileDrawing, KdDbDatabase& sheets) {
  const CVerticalDataSvr profile(GetDataKind(&profileDrawing), OpenMode::Read, &profileDrawing);
  const CVerticalConfigSvr config(OpenMode::Read, &profileDrawing);
  if (!profile || !config) return KdFailure{"无法读取纵断面数据！"};
  const auto layout = ComputePlotLayout(*profile, *config);
  if (!layout) return layout.failure();

  const fs::path frame = FrameTemplate(layout->format);
  const KdGeVector3d scale = KdGeVector3d{1, 1, 1} * layout->frameScale;
  for (const auto& [position, header, stretch] : layout->sheets) {
    // A failure at a later sheet leaves the earlier ones in `sheets`, so a caller must not keep
    // that drawing; FillPlotDrawing returns false for this.
    if (!InsertBlockFromDwg(sheets, frame, kFrameBlock, {position, scale}, ExistingBlock::Keep))
      return KdFailure{"无法读取图框模板 " + frame.string()};
    for (const auto& [window, shift] : {header, stretch}) CutWindowToSheet(sheets, window, shift, profileDrawing);
  }
  return {};
}
