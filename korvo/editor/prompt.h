// A question at the command line, as the window shows it, and the user's reply before it is interpreted.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "korvo/editor/input.h"

struct KdEdDrag {
  std::span<const KdDbObjectId> entities;
  KdGeMatrix3d shown;
  std::unordered_set<KdDbObjectId> unsnapped;
  std::function<void(const KdGePoint3d&)> follow;
};

struct KdEdPrompt {
  enum class Kind {
    Number,  // clicks are ignored
    Text,    // so are they here, and blanks belong to the answer
    Point,   // clicks are snapped
    Corner,  // of a box from `base`; not snapped
    Pick,    // with the pick box
  };

  Kind kind = Kind::Number;
  std::string_view text;
  std::optional<KdGePoint3d> base;
  const KdEdDrag* drag = nullptr;

  bool takesClicks() const { return kind != Kind::Number && kind != Kind::Text; }
};

struct KdEdReply {
  std::string text;
  std::optional<KdGePoint3d> point;  // clicked, or what the text reads as
  bool shifted = false;
};

// "x,y" or "x,y,z".
std::optional<KdGePoint3d> kdedParsePoint(std::string_view text);

// Asks until the reply is a point.
KdEdInput<KdGePoint3d> kdedAskPoint(const KdEdPrompt& prompt);

// Enter or Esc as the answer to a question of another type.
template <class T, class Other>
KdEdInput<T> kdedNoAnswer(const KdEdInput<Other>& other) {
  return other.isCancel() ? KdEdInput<T>::cancel() : KdEdInput<T>::enter();
}

// Whether the text is the keyword or a beginning of it, ignoring case and a leading "_".
bool kdedIsKeyword(std::string_view text, std::string_view keyword);
