// The name of a layer, a linetype or a style, as an entity gives it. A drawing holds hundreds of thousands of entities
// but only a few names, so each distinct text is kept once, for the rest of the program, and a KdDbName is a pointer
// to it: a word in each entity, copied and compared as a pointer.
//
// A name reads like the std::string that it stands for: it is kept as written, and compares exactly, letter case
// included, as that string would. Tables ignore case in their look-ups, as they do for any string.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class KdDbName {
 public:
  KdDbName() = default;
  KdDbName(std::string_view text) : text_(intern(text)) {}
  KdDbName(const std::string& text) : KdDbName(std::string_view(text)) {}
  KdDbName(const char* text) : KdDbName(std::string_view(text)) {}

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }
  operator std::string_view() const { return *text_; }
  bool empty() const { return text_->empty(); }
  std::size_t size() const { return text_->size(); }
  void clear() { text_ = kEmpty; }

  // Two names are equal when their texts are, which holds exactly when they are the same kept text.
  friend bool operator==(const KdDbName&, const KdDbName&) = default;
  friend std::strong_ordering operator<=>(const KdDbName& a, const KdDbName& b) {
    return a.text_ == b.text_ ? std::strong_ordering::equal : *a.text_ <=> *b.text_;
  }

  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&(!std::same_as<Text, KdDbName>)friend bool operator==(
      const KdDbName& name, const Text& text) {
    return std::string_view(*name.text_) == std::string_view(text);
  }
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&
      (!std::same_as<Text, KdDbName>)friend std::strong_ordering
      operator<=>(const KdDbName& name, const Text& text) {
    return std::string_view(*name.text_) <=> std::string_view(text);
  }

  friend std::ostream& operator<<(std::ostream& out, const KdDbName& name) { return out << *name.text_; }

 private:
  static const std::string* const kEmpty;  // which is never destroyed, for names outlive the statics
  // The kept copy of this text. Safe on any number of threads at once.
  static const std::string* intern(std::string_view text);

  const std::string* text_ = kEmpty;
};
