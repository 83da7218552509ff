// Bringing a survey plan into the drawing as a background, and dragging entities into place.
#pragma once

void InsertBG();
void Testdrag();
