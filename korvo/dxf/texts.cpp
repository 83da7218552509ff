// Single-line texts, attributes and multiline texts.
#include "korvo/dxf/encoding.h"
#include "korvo/dxf/entity_kinds.h"

namespace dxf {
namespace {

// Code 11 has two names because it is the alignment point of a single-line text but the direction
// of a multiline one. The vertical mode has a code of its own in attributes.
constexpr int kText = 1, kTextChunk = 3, kStyle = 7, kPosition = 10, kAlignment = 11, kDirection = 11, kHeight = 40,
              kRotation = 50, kTextVertical = 73, kAttributeVertical = 74;
constexpr int kInvisibleAttribute = 1;

// Serves both ways: with a FieldReader it fills the text, with a FieldWriter it writes it. The
// codes therefore cannot drift apart between reading and writing.
void fileLooks(auto& file, auto& text) {
  file.real(kHeight, text.height);
  file.text(kText, text.text);
  file.angle(kRotation, text.rotation);
  file.real(41, text.widthFactor, 1);
  file.choice(72, text.horizontalMode, KdTextHorzMode::Left, KdTextHorzMode::Fit);
}

// Kept out of fileLooks because the code differs by kind, and on writing it belongs to a later
// subclass.
void fileVerticalMode(auto& file, int code, auto& text) {
  file.choice(code, text.verticalMode, KdTextVertMode::Baseline, KdTextVertMode::Top);
}

void fileLayout(auto& file, auto& text) {
  file.point(kPosition, text.location);
  file.real(kHeight, text.height);
  file.real(41, text.width);
  file.choice(71, text.attachment, KdTextAttachment::TopLeft, KdTextAttachment::BottomRight);
}

// Only a left, baseline text is placed by its position alone. Any other mode makes the alignment
// point count.
bool isAligned(const KdDbText& text) {
  return text.horizontalMode != KdTextHorzMode::Left || text.verticalMode != KdTextVertMode::Baseline;
}

void readStyle(FieldReader& file, KdDbName& style) {
  file.text(kStyle, style);
  if (style.empty()) style = kStandardStyle;
}

void writeStyle(FieldWriter& file, std::string_view style) {
  file.text(kStyle, style.empty() ? kStandardStyle : style);
}

// The modes have to be read before isAligned can be asked.
void readText(FieldReader& file, int verticalCode, KdDbText& text) {
  file.point(kPosition, text.position);
  fileLooks(file, text);
  readStyle(file, text.style);
  fileVerticalMode(file, verticalCode, text);
  // A fallback for a file without an alignment point: a centered text at (5, 2) is then aligned at
  // (5, 2) and not at the origin. A point in the file replaces it on the next line.
  if (isAligned(text)) text.alignmentPoint = text.position;
  file.point(kAlignment, text.alignmentPoint);
}

void writeText(FieldWriter& file, const KdDbText& text) {
  file.subclass("AcDbText");
  file.point(kPosition, text.position);
  fileLooks(file, text);
  writeStyle(file, text.style);
  // The point in the kept record must not come back when the next line writes none.
  file.supersedePoint(kAlignment);
  if (isAligned(text) || text.alignmentPoint != KdGePoint3d{}) file.point(kAlignment, text.alignmentPoint);
}

// A value holds 250 bytes. It ends neither inside a character nor on the caret of an escape.
std::size_t chunkLength(std::string_view value) {
  // Longer values are cut by stepping back from here. If bytes 249 to 251 are one character, byte
  // 250 continues it, so the chunk ends after 249 bytes and the character opens the next one.
  std::size_t length = 250;
  if (value.size() <= length) return value.size();
  // In UTF-8 every byte of a character after its first has the bits 10 at the top.
  const auto continuesCharacter = [](char c) { return (c & 0xC0) == 0x80; };
  while (continuesCharacter(value[length]) || value[length - 1] == '^') --length;
  return length;
}

// A paragraph text breaks its lines at "\P"; other programs show a line feed in it as it is. A backslash starts a pair
// whatever follows it, so "\\P" is a backslash and a P.
constexpr char kFormatCode = '\\', kParagraphCode = 'P';

std::string withParagraphCodes(std::string_view contents) {
  std::string value;
  value.reserve(contents.size());
  for (std::size_t i = 0; i < contents.size(); ++i) {
    // A pair is copied whole, and i moves past its second character so that this is not taken for
    // the start of another pair. A lone backslash at the end is copied as it is.
    if (contents[i] == kFormatCode && i + 1 < contents.size())
      value += contents.substr(i++, 2);
    else if (contents[i] == '\n')
      value += {kFormatCode, kParagraphCode};
    else
      value += contents[i];
  }
  return value;
}

// Undoes withParagraphCodes: "a\Pb" becomes two lines. The increment in the second test steps onto
// the pair's second character, so any other pair is copied from i - 1.
std::string withLineFeeds(std::string_view value) {
  std::string contents;
  contents.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != kFormatCode || i + 1 == value.size())
      contents += value[i];
    else if (value[++i] == kParagraphCode)
      contents += '\n';
    else
      contents += value.substr(i - 1, 2);
  }
  return contents;
}

}  // namespace

void readFields(FieldReader& file, const Record&, KdDbText& text) { readText(file, kTextVertical, text); }

void draftFields(Draft& draft, const Record&, const KdDbText& text) {
  writeText(draft.specific, text);
  // The DXF format gives a text this subclass marker twice, with the vertical mode after the
  // second.
  draft.specific.subclass("AcDbText");
  fileVerticalMode(draft.specific, kTextVertical, text);
}

void readFields(FieldReader& file, const Record& record, KdDbAttribute& attribute) {
  readText(file, kAttributeVertical, attribute.text);
  file.text(Code::Name, attribute.tag);
  // The flag can only hide the attribute. Without it, the visibility read elsewhere stands.
  if (record.integer(Code::Flags) & kInvisibleAttribute) attribute.text.visible = false;
}

void draftFields(Draft& draft, const Record& kept, const KdDbAttribute& attribute) {
  FieldWriter& file = draft.specific;
  writeText(file, attribute.text);
  file.subclass("AcDbAttribute");
  file.text(Code::Name, attribute.tag);
  // Changes the one bit and keeps the others of the record: 8 becomes 9 when the attribute is
  // hidden.
  file.integer(Code::Flags, withFlag(kept.integer(Code::Flags), kInvisibleAttribute, !attribute.text.visible));
  fileVerticalMode(file, kAttributeVertical, attribute.text);
  // The version and the multiline flag announce an embedded text, which is not carried over.
  for (const int code : {71, 280}) file.supersede(code);
}

// The chunks are gathered before the final piece, wherever that stands in the record. They are
// joined before decoding, so an escape that was cut at the end of a chunk is whole again.
void readFields(FieldReader& file, const Record&, KdDbMText& text) {
  fileLayout(file, text);
  readStyle(file, text.style);
  std::string value;
  for (const int code : {kTextChunk, kText})
    for (const Group& group : file.groups())
      if (group.code == code) value += group.value;
  text.contents = withLineFeeds(unescapeText(value));

  // A direction in the file wins over the angle, whichever comes first: (0, 1) gives a quarter
  // turn. It stays zero when the file has none.
  KdGePoint3d direction;
  file.planPoint(kDirection, direction);
  file.angle(kRotation, text.rotation);
  if (direction != KdGePoint3d{}) text.rotation = (direction - KdGePoint3d{}).angleOnPlane();
}

void draftFields(Draft& draft, const Record&, const KdDbMText& text) {
  FieldWriter& file = draft.specific;
  file.subclass("AcDbMText");
  fileLayout(file, text);
  // The reverse of the order used in reading: paragraph codes first, then the escapes of the file.
  const std::string value = escapeText(withParagraphCodes(text.contents));
  std::string_view rest = value;
  // 600 plain bytes become two chunks of 250 and a final piece of 100. Up to 250 bytes, even none,
  // go into the final piece alone.
  for (std::size_t length; (length = chunkLength(rest)) < rest.size(); rest.remove_prefix(length))
    file.raw({kTextChunk, rest.substr(0, length)});
  file.raw({kText, rest});
  writeStyle(file, text.style);
  file.angle(kRotation, text.rotation);
  // A kept direction would override the rotation just written when the file is read again.
  file.supersedePoint(kDirection);
  // Also the size that the text was measured to have.
  for (const int code : {kTextChunk, 42, 43}) file.supersede(code);
}

}  // namespace dxf
