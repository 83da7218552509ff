#include "korvo/dxf/outline.h"

#include <fmt/format.h>

#include <algorithm>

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

class Outliner {
 public:
  explicit Outliner(std::string_view text) : text_(text), scanner_(text) {}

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
    while ((next_ = scanner_.next()) && next_->code != Code::Type)
      if (section_ && (next_->code == Code::Handle || next_->code == Code::DimStyleHandle))
        outline_.highestHandle = std::max(outline_.highestHandle, parseHandle(next_->value));
    return {type, text_.substr(start, scanner_.groupStart() - start)};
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
};

}  // namespace

KdResult<Outline> outlineOf(std::string_view text) { return Outliner(text).run(); }

}  // namespace dxf
