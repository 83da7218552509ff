// The prompts for points, numbers, angles and texts, and the drag.
#include "korvo/editor/input.h"

#include <array>

#include "korvo/database/database.h"
#include "korvo/desktop/text.h"
#include "korvo/editor/interpreter.h"
#include "korvo/editor/output.h"

namespace {

using Kind = KdEdPrompt::Kind;

// Asks until `read` makes a value of the reply.
template <class T>
KdEdInput<T> askUntilRead(const KdEdPrompt& prompt, std::string_view complaint, auto read) {
  for (;;) {
    const auto reply = kdedInterpreter().ask(prompt);
    // Enter and Esc are not complained about. They go back to the caller as the two different
    // answers they are.
    if (!reply) return kdedNoAnswer<T>(reply);
    if (const std::optional<T> value = read(*reply)) return *value;
    kdedPrintLine(complaint);
  }
}

// All that changes in model space while it lives counts as dragged: it is not snapped to, and is painted over the
// picture of the drawing, which can stay as it is.
class PreviewWatch final : public KdDbDatabaseReactor {
 public:
  // Lives for one call of the drag callback. The constructor starts listening to the working
  // database, and the destructor stops before it tidies both lists.
  PreviewWatch(KdEdDrag& drag, KdDbObjectIdArray& dragged)
      : drag_(drag), dragged_(dragged), database_(kddbWorkingDatabase()) {
    if (database_) database_->addReactor(this);
  }
  ~PreviewWatch() override {
    if (database_) database_->removeReactor(this);
    const auto isErased = [](KdDbObjectId id) { return !id.isValid(); };
    // A callback may erase entities and draw new ones at each cursor point. Ids that are no longer
    // valid are dropped, or the lists would keep them for the whole drag.
    std::erase_if(drag_.unsnapped, isErased);
    std::erase_if(dragged_, isErased);
    // The list may have grown or shrunk since it was last handed to the drag, so it is set again.
    drag_.entities = dragged_;
  }
  void objectChanged(KdDbObjectId id, KdDbObjectId ownerId) override {
    // The insertion succeeds only the first time an id is seen, which keeps duplicates out of the
    // list. An entity owned by something other than model space is left out of snapping but not
    // listed as dragged.
    if (drag_.unsnapped.insert(id).second && ownerId == database_->modelSpace().objectId()) dragged_.push_back(id);
  }

 private:
  KdEdDrag& drag_;
  KdDbObjectIdArray& dragged_;
  KdDbDatabase* database_;
};

}  // namespace

std::optional<KdGePoint3d> kdedParsePoint(std::string_view text) {
  // A Chinese input method gives the wide comma.
  const auto fields = kdutReplaceAll(text, "，", ",");
  // The values start at zero, so "3,4" gives the point 3,4,0.
  std::array<double, 3> values{};
  std::size_t count = 0;
  for (const auto field : std::views::split(fields, ',')) {
    const auto value = kdutParseReal({field.begin(), field.end()});
    // One unreadable field rejects the whole text, and so does a fourth, as in "1,2,3,4".
    if (!value || count == values.size()) return {};
    values[count++] = *value;
  }
  // A single number is not a point, which leaves it free to be read as an angle or a distance.
  if (count < 2) return {};
  return KdGePoint3d{values[0], values[1], values[2]};
}

bool kdedIsKeyword(std::string_view text, std::string_view keyword) {
  text = kdutTrim(text);
  if (text.starts_with('_')) text.remove_prefix(1);
  // Any beginning of the keyword will do: "e", "Ext" and "_extents" all match EXTENTS. A text
  // longer than the keyword does not match, nor does a lone underscore.
  return !text.empty() && kdutEqualNoCase(text, keyword.substr(0, text.size()));
}

KdEdInput<KdGePoint3d> kdedAskPoint(const KdEdPrompt& prompt) {
  return askUntilRead<KdGePoint3d>(prompt, "需要一个点：用鼠标指定，或输入 x,y。",
                                   [](const KdEdReply& reply) { return reply.point; });
}

KdEdInput<KdGePoint3d> kdedGetPoint(std::string_view prompt, std::optional<KdGePoint3d> base) {
  return kdedAskPoint({Kind::Point, prompt, base});
}

KdEdInput<double> kdedGetReal(std::string_view prompt) {
  return askUntilRead<double>({Kind::Number, prompt}, "需要一个数值。",
                              [](const KdEdReply& reply) { return kdutParseReal(reply.text); });
}

KdEdInput<int> kdedGetInt(std::string_view prompt) {
  return askUntilRead<int>({Kind::Number, prompt}, "需要一个整数。",
                           [](const KdEdReply& reply) { return kdutParseInt(reply.text); });
}

KdEdInput<double> kdedGetOrient(std::string_view prompt, std::optional<KdGePoint3d> base) {
  for (;;) {
    const auto reply = kdedInterpreter().ask({Kind::Point, prompt, base});
    if (!reply) return kdedNoAnswer<double>(reply);
    // A typed number wins over a point. 90 gives π/2, and -90 is brought into range as 3π/2.
    if (const auto degrees = kdutParseReal(reply->text)) return kdgeNormalizeAngle(*degrees / 180 * kPi);
    if (reply->point && !base) {
      // Without a base, the first point becomes the base, and the loop goes round once more for
      // the second.
      base = reply->point;
      prompt = "\n指定第二点:";
    } else if (reply->point && !reply->point->inPlan().isEqualTo(base->inPlan())) {
      return (*reply->point - *base).angleOnPlane();
    } else {
      kdedPrintLine("需要一个角度，或两个不同的点。");
    }
  }
}

KdEdInput<std::string> kdedGetString(std::string_view prompt) {
  const auto reply = kdedInterpreter().ask({Kind::Text, prompt});
  return reply ? reply->text : kdedNoAnswer<std::string>(reply);
}

KdEdInput<KdGePoint3d> kdedDragGen(std::span<const KdDbObjectId> entities, std::string_view prompt,
                                   const KdEdDragCallback& callback) {
  // A copy, because the callback may rebuild the caller's list.
  KdDbObjectIdArray dragged(entities.begin(), entities.end());
  KdEdDrag drag{.entities = dragged, .unsnapped = {dragged.begin(), dragged.end()}};
  drag.follow = [&](const KdGePoint3d& cursor) {
    const PreviewWatch watch(drag, dragged);
    // Back to the identity each time, so the callback gives the whole transform from the original
    // position and not a step from the last one.
    drag.shown = {};
    callback(cursor, drag.shown);
  };
  const auto point = kdedAskPoint({.kind = Kind::Point, .text = prompt, .drag = &drag});
  // A typed point comes without a mouse move, so the preview may still stand elsewhere. After
  // Enter or Esc there is no further call.
  if (point) drag.follow(*point);
  return point;
}
