/*
 * Translates between the numbers that records store and the words that users see. A table either
 * lists a code for each word or leaves the codes out, and then a word's index is its code. Lookups
 * from code to word go through IndexOf and those from word to code through CodeOf, and both rely
 * on CodeAt for the pairing.
 */
#include "ferrana/elements/editors/code_words.h"

#include <algorithm>

#include "ferrana/cadutil/strings.h"
#include "ferrana/model/plan_elements.h"

namespace {

// The constraint admits LinePosition values only, so an enumerator of another type does not
// compile.
std::vector<int> Codes(std::same_as<LinePosition> auto... lines) { return {static_cast<int>(lines)...}; }

}  // namespace

int CodeWords::IndexOf(int code) const {
  // The search compares codes, not indexes, so it serves both kinds of table. If two words had one
  // code, the first would win.
  for (int index = 0; index < std::ssize(words); ++index)
    if (CodeAt(index) == code) return index;
  return -1;
}

std::string CodeWords::WordOf(int code) const {
  // The -1 of an unknown code has to be caught before it is used as an index into the words.
  const int index = IndexOf(code);
  return index < 0 ? std::string() : words[index];
}

std::optional<int> CodeWords::CodeOf(std::string_view text) const {
  // The first match counts, so the words of a table must differ from each other for a text to lead
  // back to its code.
  const auto word = std::ranges::find(words, text);
  if (word == words.end()) return {};
  return CodeAt(static_cast<int>(word - words.begin()));
}

// Files hold these texts, so their uneven brackets stay.
const CodeWords kPlatformTypeWords{.words = {
                                       GetPlatformTypeName(PlatformType::Island),
                                       GetPlatformTypeName(PlatformType::Side),
                                       GetPlatformTypeName(PlatformType::DoubleIsland),
                                       GetPlatformTypeName(PlatformType::Mixed),
                                       GetPlatformTypeName(PlatformType::DoubleIslandMixed),
                                       GetPlatformTypeName(PlatformType::Custom),
                                       "岛式+左侧",
                                       "岛式+右侧",
                                       "双岛式+左侧",
                                       "双岛式+右侧",
                                       "单线车站:双侧式（右线）",
                                       "单线车站:单侧式（右线：左侧）",
                                       "单线车站:单侧式（右线：右侧",
                                       "单线车站:双侧式（左线 ）",
                                       "单线车站:单侧式（左线：左侧）",
                                       "单线车站:单侧式（左线：右侧）",
                                   }};

// Without codes the order of the words is fixed by the stored numbers: 缩短渡线 at index 2 is code 2.
// A word put in front of it would change what existing records mean, so new words go at the end.
const CodeWords kCrossoverTypeWords{.words = {"单渡线", "交叉渡线", "缩短渡线"}};
const CodeWords kCrossoverDirectionWords{.words = {"向前左偏", "向前右偏", "向后左偏", "向后右偏"}};
// Each word needs its code at the same index. Choosing 停车线, index 2, gives LinePosition::StopLine
// whatever number that enumerator has.
const CodeWords kCrossoverLineWords{
    .words = {Text(Str::LeftLine), Text(Str::RightLine), "停车线", "折返线"},
    .codes = Codes(LinePosition::Left, LinePosition::Right, LinePosition::StopLine, LinePosition::TurnBackLine)};
const CodeWords kIntersectTypeWords{.words = {"相交成曲线", "相交成道岔"}};

const CodeWords kAssistLineTypeWords{.words = {"停车线", "折返线"},
                                     .codes = Codes(LinePosition::StopLine, LinePosition::TurnBackLine)};
const CodeWords kAssistLineSideWords{.words = {"左侧", "右侧"}};
const CodeWords kAssistLineEndTypeWords{.words = {"道岔", "车挡", "无"}};

const CodeWords kBridgeStyleWords{
    .words = {Text(Str::DeckBridge), Text(Str::HalfThroughBridge), Text(Str::ThroughBridge)}};
const CodeWords kBridgeLinePosWords{
    .words = {Text(Str::LeftLine), Text(Str::RightLine), Text(Str::DoubleLine), Text(Str::TripleLine)}};
const CodeWords kDesignTypeWords{.words = {"既有", Text(Str::Design)}};
const CodeWords kBrokenChainStateWords{.words = {Text(Str::ChainGenerated), Text(Str::ChainEdited),
                                                 Text(Str::ChainDeletedByUser), Text(Str::ChainDeletedAutomatically)}};

const CodeWords kGroundControlTypeWords{.words = {"无", "进站口", "出站口", "桥梁上", "道口上", "隧道上", "控制点"}};
const CodeWords kPipeElevPosWords{.words = {"管底", "管顶", "中心"}};

const std::vector<std::string> kTurnoutNumbers{"6", "7", "9", "12", "18", "7.5"};
