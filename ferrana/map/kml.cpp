#include "ferrana/map/kml.h"

#include <pugixml.hpp>

#include "ferrana/cadutil/files.h"
#include "ferrana/cadutil/number_text.h"
#include "korvo/desktop/files.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kDegreeDecimals = 6;  // a decimetre on the ground
constexpr char kLineWidth[] = "3";  // pixels

bool IsXmlCharacter(char32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c != 0xFFFE && c != 0xFFFF);
}

// No escape lets XML hold the other characters, and a single one makes a viewer refuse the whole file.
std::string XmlText(std::string_view text) {
  std::string result;
  for (const char32_t c : kdutCodePoints(text)) kdutAppendUtf8(result, IsXmlCharacter(c) ? c : U'\uFFFD');
  return result;
}

// On the ground: the altitude is 0.
std::string FormatCoordinates(const LonLat& place) {
  return FormatFixed(place.longitude, kDegreeDecimals) + "," + FormatFixed(place.latitude, kDegreeDecimals) + ",0";
}

void AppendText(pugi::xml_node parent, const char* tag, const std::string& text) {
  parent.append_child(tag).text() = text.c_str();
}

pugi::xml_node AppendPlacemark(pugi::xml_node folder, const std::string& name) {
  const auto placemark = folder.append_child("Placemark");
  AppendText(placemark, "name", name);
  AppendText(placemark, "description", "\n");
  return placemark;
}

void AppendPoint(pugi::xml_node folder, const CMapPoint& point) {
  auto placemark = AppendPlacemark(folder, XmlText(point.name));
  AppendText(placemark.append_child("Point"), "coordinates", FormatCoordinates(point.place));
}

void AppendLine(pugi::xml_node folder, const CMapLine& line) {
  const std::string name = XmlText(line.name);
  auto style = folder.append_child("Style");
  style.append_attribute("id") = name.c_str();
  const auto lineStyle = style.append_child("LineStyle");
  AppendText(lineStyle, "color", line.color);
  AppendText(lineStyle, "width", kLineWidth);

  std::string coordinates = "\n";
  for (const LonLat& vertex : line.vertices) coordinates += FormatCoordinates(vertex) + "\n";
  auto placemark = AppendPlacemark(folder, "#" + name);
  AppendText(placemark, "styleUrl", "#" + name);
  AppendText(placemark.append_child("LineString"), "coordinates", coordinates);
}

pugi::xml_node AppendRootFolder(pugi::xml_document& document) {
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  auto kml = document.append_child("kml");
  kml.append_attribute("xmlns") = "http://www.opengis.net/kml/2.2";
  return kml.append_child("Folder");
}

}  // namespace

std::filesystem::path GetRouteKmlPath() {
  return kdutSpecialFolder(KdFolder::CommonDocuments) / "velmarco" / "temp" / "Route.kml";
}

KdResult<> WriteKml(const std::filesystem::path& path, const MapData& map) {
  pugi::xml_document document;
  auto root = AppendRootFolder(document);
  for (const CMapPoint& point : map.points) AppendPoint(root.append_child("Folder"), point);
  for (const CMapLine& line : map.lines) AppendLine(root.append_child("Folder"), line);

  EnsureDirectory(path);  // if that fails, so does the writing, which tells why
  return kdutReplaceFile(path, [&](std::ostream& file) {
    document.save(file, /*indent=*/"", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
  });
}
