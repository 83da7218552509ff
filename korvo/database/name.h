// The name of a layer, a linetype or a style, as an entity gives it. A drawing holds hundreds of thousands of entities
// but only a few names, so each distinct text is kept once, for the rest of the program, and a KdDbName is its number:
// half a word in each entity, copied and compared as a number.
//
// A name reads like the std::string that it stands for: it is kept as written, and compares exactly, letter case
// included, as that string would. Tables ignore case in their look-ups, as they do for any string.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class KdDbName {
 public:
  KdDbName() = default;
  KdDbName(std::string_view text) : text_(intern(text)) {}
  KdDbName(const std::string& text) : KdDbName(std::string_view(text)) {}
  KdDbName(const char* text) : KdDbName(std::string_view(text)) {}

  const std::string& str() const { return text_ ? textOf(text_) : noText(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return !text_; }
  std::size_t size() const { return str().size(); }
  void clear() { text_ = 0; }

  // Two names are equal when their texts are, which holds exactly when they are the same kept text.
  friend bool operator==(const KdDbName&, const KdDbName&) = default;
  friend std::strong_ordering operator<=>(const KdDbName& a, const KdDbName& b) {
    return a.text_ == b.text_ ? std::strong_ordering::equal : a.str() <=> b.str();
  }

  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&(!std::same_as<Text, KdDbName>)friend bool operator==(
      const KdDbName& name, const Text& text) {
    return std::string_view(name.str()) == std::string_view(text);
  }
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&
      (!std::same_as<Text, KdDbName>)friend std::strong_ordering
      operator<=>(const KdDbName& name, const Text& text) {
    return std::string_view(name.str()) <=> std::string_view(text);
  }

  friend std::ostream& operator<<(std::ostream& out, const KdDbName& name) { return out << name.str(); }

 private:
  // The text of the empty name, which is never destroyed, for names outlive the statics.
  static const std::string& noText();
  // The number of the kept copy of this text, 0 for an empty one. Both are safe on any number of threads at once.
  static std::uint32_t intern(std::string_view text);
  static const std::string& textOf(std::uint32_t number);

  std::uint32_t text_ = 0;  // 0 for the empty name
};
