// Crossovers and the stop and turn-back lines that they join depend on each other, so a change of one kind redraws
// both. Where they meet by a curve, the kind that was edited stays and the other follows.
#pragma once

struct CPlaneRoute;

void RedrawAfterCrossoverChange(CPlaneRoute& route);
void RedrawAfterAssistLineChange(CPlaneRoute& route);

// Gives the drawn stop and turn-back lines the end marks that the drawn crossovers call for.
void RedrawAssistLineEnds(CPlaneRoute& route);
