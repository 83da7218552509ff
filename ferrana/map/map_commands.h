// The commands that relate a plan to its surroundings: the buildings beside the line, and its place on the globe.
#pragma once

// Opens the demolition-area statistics.
void SumAreaData();
// Opens the map calibration.
void MapSetting();
// Writes the route of the plane-line panel as a KML file, and has the desktop open it.
void DisplayInMap();
