// The commands that the plane-line panel sends. They take their input from its fields.
#pragma once

void EditPlaneLine();
void FindPlaneNode();
