// Talking to the user at the command line. A prompt blocks the command, not the window.
#pragma once

#include <fmt/printf.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvo/database/object_id.h"
#include "korvo/geometry/matrix.h"

void kdedPrompt(std::string_view text);

template <class... Args>
void kdutPrintf(std::string_view format, const Args&... arguments) {
  kdedPrompt(fmt::sprintf(format, arguments...));
}

// A value, Enter and Esc are three different answers. It is a value when it converts to true.
template <class T>
class KdEdInput : public std::optional<T> {
 public:
  KdEdInput(T value) : std::optional<T>(std::move(value)) {}
  static KdEdInput enter() { return KdEdInput(Empty{false}); }
  static KdEdInput cancel() { return KdEdInput(Empty{true}); }

  bool isCancel() const { return cancelled_; }
  bool isEnter() const { return !this->has_value() && !cancelled_; }

 private:
  struct Empty {
    bool cancelled;
  };
  explicit KdEdInput(Empty empty) : cancelled_(empty.cancelled) {}

  bool cancelled_ = false;
};

// What is typed but cannot be read, or is not finite, is asked for again. A base point gives a rubber band.
KdEdInput<KdGePoint3d> kdedGetPoint(std::string_view prompt, std::optional<KdGePoint3d> base = {});
KdEdInput<double> kdedGetReal(std::string_view prompt);
KdEdInput<int> kdedGetInt(std::string_view prompt);
// Typed in degrees or shown by two points; the answer is in radians from the X axis, in [0, 2π).
KdEdInput<double> kdedGetOrient(std::string_view prompt, std::optional<KdGePoint3d> base = {});
KdEdInput<std::string> kdedGetString(std::string_view prompt);

struct KdEdPick {
  KdDbObjectId id;
  KdGePoint3d point;  // where the user pointed, which is near the entity rather than on it
};

// The nearest entity within the pick box. A pick that hits nothing answers like Enter.
KdEdInput<KdEdPick> kdedEntSel(std::string_view prompt);

// Asks the user for entities, by picks and windows, until Enter.
KdEdInput<KdDbObjectIdArray> kdedSSGet();
// The entities within the pick box at a point, the nearest first.
KdDbObjectIdArray kdedSSGet(const KdGePoint3d& point);

class KdDbEntity;

// Selects from the working database's model space without asking, in drawing order. What is left out passes all.
struct KdEdFilter {
  std::optional<KdGeExtents> crossing;  // the entity is shown, and lies in the window or crosses its border
  std::optional<std::string> layer;
  std::function<bool(const KdDbEntity&)> accepts;
};
KdDbObjectIdArray kdedSSGet(const KdEdFilter& filter);

void kdedXformSS(std::span<const KdDbObjectId> entities, const KdGeMatrix3d& transform);

// Called at each new cursor point. It either changes the dragged entities themselves, or sets `shown`, at first the
// identity, to have them shown transformed.
using KdEdDragCallback = std::function<void(const KdGePoint3d& cursor, KdGeMatrix3d& shown)>;

// Asks for a point while the entities follow the cursor. They, and all that the callback adds, are not snapped to. The
// callback always gets the final point, typed or clicked.
KdEdInput<KdGePoint3d> kdedDragGen(std::span<const KdDbObjectId> entities, std::string_view prompt,
                                   const KdEdDragCallback& callback);

// System variables, by a name that ignores case: "osmode" (the sum of the snaps that are on) and "dblclkedit".
namespace KdSnap {
inline constexpr int End = 1, Intersection = 32, Nearest = 512;
}
std::optional<int> kdedGetVar(std::string_view name);
bool kdedSetVar(std::string_view name, int value);

// The view of the current drawing: the window's width divided by its height, and the part of the plane it shows.
struct KdDbView;
double kdedViewAspect();
void kdedSetCurrentView(const KdDbView& view);
