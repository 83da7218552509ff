#include "korvo/dxf/outline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "korvo/desktop/cores.h"
#include "korvo/desktop/text.h"
#include "korvo/dxf/record.h"

namespace dxf {
namespace {

struct Piece {
  std::string_view type, text;
};

// Lengthens a text to the end of one that comes after it.
void extendOver(std::string_view& text, std::string_view later) { text = {text.data(), later.data() + later.size()}; }

std::string_view nameIn(std::string_view recordText) {
  GroupScanner scanner(recordText);
  while (const auto group = scanner.next())
    if (group->code == Code::Name) return kdutTrim(group->value);
  return {};
}

bool isHandleCode(int code) { return code == Code::Handle || code == Code::DimStyleHandle; }

// A record's groups up to the type of the next record, scanned ahead of the outliner.
struct Cut {
  std::size_t start, next, afterNext;  // of the record, and of the next one's type group and what follows it
  std::string_view nextType;
  Handle highestHandle;
};
using Cuts = std::vector<Cut>;

// A line "0" whose next line starts with a letter can only be the code of a record's type, in a text that is sound
// there. None when no such line starts at or after `from`.
std::size_t typeGroupFrom(std::string_view text, std::size_t from) {
  const auto isCode0 = [](std::string_view line) {
    line = kdutTrim(line);
    return line == "0";
  };
  for (std::size_t line = text.find('\n', from); line != std::string_view::npos; line = text.find('\n', line + 1)) {
    const std::size_t start = line + 1, end = text.find('\n', start);
    if (end == std::string_view::npos || end + 1 >= text.size()) break;
    if (isCode0(text.substr(start, end - start)) && std::isalpha(static_cast<unsigned char>(text[end + 1])))
      return start;
  }
  return std::string_view::npos;
}

// The cuts of the records that start from `from` on, the last one reaching to or past `to`.
Cuts cutsBetween(std::string_view text, std::size_t from, std::size_t to) {
  Cuts cuts;
  GroupScanner scanner(text, from);
  auto type = scanner.next();
  while (type && type->code == Code::Type) {
    Cut cut{.start = scanner.groupStart(), .highestHandle = 0};
    while ((type = scanner.next()) && type->code != Code::Type)
      if (isHandleCode(type->code)) cut.highestHandle = std::max(cut.highestHandle, parseHandle(type->value));
    if (!type) break;
    cut.next = scanner.groupStart();
    cut.afterNext = scanner.position();
    cut.nextType = type->value;
    cuts.push_back(cut);
    if (cut.next >= to) break;
  }
  return cuts;
}

// Pieces of the text are scanned at once, each from a place where a record seems to start. A piece counts only where
// the one before it, scanned from a place that is known to be sound, ends exactly where it starts; the outliner scans
// the rest by itself.
std::vector<Cuts> cutsOf(std::string_view text, unsigned threads) {
  constexpr std::size_t kLeastPiece = 1 << 18;
  const std::size_t pieces = std::min<std::size_t>(4 * kdutThreadsFor(threads), text.size() / kLeastPiece);
  if (pieces < 2 || kdutThreadsFor(threads) == 1) return {};
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < pieces; ++i) {
    const std::size_t start = typeGroupFrom(text, std::max(starts.back() + 1, text.size() * i / pieces));
    if (start == std::string_view::npos) break;
    starts.push_back(start);
  }
  starts.push_back(text.size());
  std::vector<Cuts> cuts(starts.size() - 1);
  kdutInPieces(
      cuts.size(), threads,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) cuts[i] = cutsBetween(text, starts[i], starts[i + 1]);
      },
      1);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i].empty() || cuts[i].back().next != starts[i + 1] || cuts[i + 1].empty() ||
        cuts[i + 1].front().start != starts[i + 1]) {
      cuts.resize(i + 1);
      break;
    }
  }
  return cuts;
}

class Outliner {
 public:
  Outliner(std::string_view text, std::vector<Cuts> cuts) : text_(text), scanner_(text), cuts_(std::move(cuts)) {}

  KdResult<Outline> run() {
    next_ = scanner_.next();
    if (!next_ || next_->code != Code::Type || next_->value != "SECTION") return KdFailure{"这不是 DXF 图形文件。"};
    while (next_ && next_->value != "EOF") {
      const Piece piece = nextPiece();
      if (!next_) break;
      if (!add(piece)) return damagedAt(piece.text.data() - text_.data());
    }
    if (next_ && !section_) return std::move(outline_);
    if (next_ || scanner_.atEnd()) return KdFailure{"图形文件不完整，可能已被截断。"};
    return damagedAt(scanner_.groupStart());
  }

 private:
  KdFailure damagedAt(std::size_t offset) const {
    return {fmt::format("图形文件在第 {} 行损坏。", std::ranges::count(text_.substr(0, offset), '\n') + 1)};
  }

  Piece nextPiece() {
    const std::string_view type = next_->value;
    const std::size_t start = scanner_.groupStart();
    if (const Cut* cut = cutAt(start)) {
      if (section_) outline_.highestHandle = std::max(outline_.highestHandle, cut->highestHandle);
      next_ = Group{Code::Type, cut->nextType};
      scanner_.resume(cut->next, cut->afterNext);
      return {type, text_.substr(start, cut->next - start)};
    }
    while ((next_ = scanner_.next()) && next_->code != Code::Type)
      if (section_ && isHandleCode(next_->code))
        outline_.highestHandle = std::max(outline_.highestHandle, parseHandle(next_->value));
    return {type, text_.substr(start, scanner_.groupStart() - start)};
  }

  // The records are asked for in the order of the text.
  const Cut* cutAt(std::size_t start) {
    for (; piece_ < cuts_.size(); ++piece_, cut_ = 0) {
      const Cuts& cuts = cuts_[piece_];
      while (cut_ < cuts.size() && cuts[cut_].start < start) ++cut_;
      if (cut_ < cuts.size()) return cuts[cut_].start == start ? &cuts[cut_] : nullptr;
    }
    return nullptr;
  }

  // False when the record cannot stand there.
  bool add(const Piece& piece) {
    if (piece.type.empty() || (piece.type == "SECTION") == section_.has_value()) return false;
    if (piece.type == "SECTION") {
      beginSection(piece.text);
    } else if (piece.type == "ENDSEC") {
      section_.reset();
    } else {
      return addToSection(piece);
    }
    return true;
  }

  void beginSection(std::string_view text) {
    constexpr std::string_view kKnown[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
    section_ = nameIn(text);
    previousType_ = {};
    if (section_ == "HEADER") outline_.header = splitGroups(text);
    if (!std::ranges::count(kKnown, section_)) outline_.otherSections.push_back(text);
  }

  bool addToSection(const Piece& piece) {
    if (section_ == "HEADER") return false;
    if (section_ == "TABLES") return addToTables(piece);
    if (section_ == "BLOCKS") return addToBlocks(piece);
    if (section_ == "ENTITIES") return addEntity(piece, outline_.entities);
    if (section_ == "CLASSES") {
      outline_.classes.push_back(piece.text);
    } else if (section_ == "OBJECTS") {
      outline_.objects.push_back(piece.text);
    } else {
      extendOver(outline_.otherSections.back(), piece.text);
    }
    return true;
  }

  bool addToTables(const Piece& piece) {
    constexpr std::size_t kMostTables = 100;  // the format has nine
    if (piece.type == "TABLE") {
      if (outline_.tables.size() == kMostTables) return false;
      outline_.tables.push_back({.name = nameIn(piece.text), .head = piece.text});
    } else if (piece.type != "ENDTAB") {
      if (outline_.tables.empty() || outline_.tables.back().name != piece.type) return false;
      outline_.tables.back().records.push_back(piece.text);
    }
    return true;
  }

  bool addToBlocks(const Piece& piece) {
    const bool inBlock = !outline_.blocks.empty() && outline_.blocks.back().end.empty();
    if ((piece.type == "BLOCK") == inBlock) return false;
    if (piece.type == "BLOCK") {
      outline_.blocks.push_back({.begin = piece.text});
      previousType_ = {};
    } else if (piece.type == "ENDBLK") {
      outline_.blocks.back().end = piece.text;
    } else {
      return addEntity(piece, outline_.blocks.back().entities);
    }
    return true;
  }

  bool addEntity(const Piece& piece, RecordTexts& entities) {
    if (piece.type == "BLOCK" || piece.type == "ENDBLK") return false;
    if (!isFollower(piece.type)) {
      entities.push_back(piece.text);
      previousType_ = piece.type;
      return true;
    }
    const bool fits =
        previousType_ == "POLYLINE" ? piece.type != "ATTRIB" : previousType_ == "INSERT" && piece.type != "VERTEX";
    if (fits) extendOver(entities.back(), piece.text);
    if (piece.type != "SEQEND") return fits;
    // An end mark too many does no harm.
    previousType_ = {};
    return true;
  }

  std::string_view text_;
  GroupScanner scanner_;
  std::optional<Group> next_;  // the type of the next record
  std::optional<std::string_view> section_;
  std::string_view previousType_;  // of the entity that followers would belong to
  Outline outline_;
  std::vector<Cuts> cuts_;
  std::size_t piece_ = 0, cut_ = 0;  // the next cut to look at
};

}  // namespace

KdResult<Outline> outlineOf(std::string_view text, unsigned threads) {
  return Outliner(text, cutsOf(text, threads)).run();
}

void copyAllButEntities(Outline& outline, std::string_view text, std::string& rest) {
  std::vector<std::string_view> entities(outline.entities.begin(), outline.entities.end());
  for (const Outline::Block& block : outline.blocks)
    entities.insert(entities.end(), block.entities.begin(), block.entities.end());
  std::ranges::sort(entities, {}, [](std::string_view entity) { return entity.data(); });

  // The stretches between entities, each where it started and where it starts now.
  struct Stretch {
    const char* from;
    std::size_t to;
  };
  std::vector<Stretch> stretches;
  rest.clear();
  const auto copy = [&](const char* from, const char* end) {
    if (from == end) return;
    stretches.push_back({from, rest.size()});
    rest.append(from, end);
  };
  const char* done = text.data();
  for (const std::string_view entity : entities) {
    copy(done, entity.data());
    done = entity.data() + entity.size();
  }
  copy(done, text.data() + text.size());

  const auto move = [&](std::string_view& view) {
    const auto after = std::ranges::upper_bound(stretches, view.data(), std::less{}, &Stretch::from);
    if (view.empty() || after == stretches.begin()) {
      view = {};
      return;
    }
    const Stretch& stretch = *std::prev(after);
    view = {rest.data() + stretch.to + (view.data() - stretch.from), view.size()};
  };
  for (Group& group : outline.header) move(group.value);
  for (std::string_view& view : outline.classes) move(view);
  for (Outline::Table& table : outline.tables) {
    move(table.name);
    move(table.head);
    for (std::string_view& view : table.records) move(view);
  }
  for (Outline::Block& block : outline.blocks) {
    move(block.begin);
    move(block.end);
  }
  for (std::string_view& view : outline.objects) move(view);
  for (std::string_view& view : outline.otherSections) move(view);
}

}  // namespace dxf
