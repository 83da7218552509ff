#include "ferrana/map/demolition/text_pool.h"

namespace {

std::vector<KdGeExtents> AnchorBoxes(std::span<const BuildingText> texts) {
  std::vector<KdGeExtents> boxes;
  for (const BuildingText& text : texts) boxes.push_back(KdGeExtents::around(text.anchor, 0));
  return boxes;
}

}  // namespace

TextPool::TextPool(std::span<const BuildingText> texts)
    : texts_(texts), anchors_(AnchorBoxes(texts), /*firstNumber=*/0), taken_(texts.size()) {}

std::vector<const BuildingText*> TextPool::Take(const KdGeExtents& box,
                                                const std::function<bool(const BuildingText&)>& wanted) {
  std::vector<std::uint32_t> indexes;
  anchors_.collect(box, indexes);
  std::ranges::sort(indexes, std::greater());

  std::vector<const BuildingText*> found;
  for (const std::uint32_t index : indexes) {
    if (taken_[index] || !wanted(texts_[index])) continue;
    taken_[index] = true;
    found.push_back(&texts_[index]);
  }
  return found;
}
