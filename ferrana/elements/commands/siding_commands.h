// The commands that lay, lengthen and delete stop lines and turn-back lines.
#pragma once

// Beside the right line of the panel's route.
void AddStopLine();
void AddTurnLine();
// With the crossovers that join it.
void DelAssistLine();
// Drags the end that is nearer to the pick.
void ExtentAssistLine();
