// The words for the records' codes, as the editors' drop-downs, the lists and the CSV files show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CodeWords {
  // Of the code's word; -1 for a code that has none.
  int IndexOf(int code) const;
  int CodeAt(int index) const { return codes.empty() ? index : codes[index]; }
  // Empty for a code that has no word.
  std::string WordOf(int code) const;
  // The text must be the word exactly.
  std::optional<int> CodeOf(std::string_view text) const;

  std::vector<std::string> words;
  std::vector<int> codes;  // one for each word; none when they count from 0
};

extern const CodeWords kPlatformTypeWords;
extern const CodeWords kCrossoverTypeWords, kCrossoverDirectionWords, kCrossoverLineWords, kIntersectTypeWords;
extern const CodeWords kAssistLineTypeWords, kAssistLineSideWords, kAssistLineEndTypeWords;
extern const CodeWords kBridgeStyleWords, kBridgeLinePosWords, kDesignTypeWords, kBrokenChainStateWords;
extern const CodeWords kGroundControlTypeWords, kPipeElevPosWords;

// The usual ones, which crossovers and yard links offer. A record holds the text itself.
extern const std::vector<std::string> kTurnoutNumbers;
