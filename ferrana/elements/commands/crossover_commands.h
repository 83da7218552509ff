// The commands that place, move and delete crossovers, on whichever route the designer points at.
#pragma once

void AddSingleCrossover();
void AddCrossCrossover();
void AddShortenCrossover();
void MoveCrossover();
void DelCrossover();

// How a crossover from or to a main line meets its stop or turn-back line.
void IntersectByCurve();
void IntersectByTurnout();
