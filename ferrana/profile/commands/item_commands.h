// The managers of the current profile's item lists. OK redraws the sheet; Cancel takes back all that was done.
#pragma once

// It also writes the ground line back to the plan.
void GroundLineMng();
void EPipeMng();
void ParallelEPipeMng();
void StakeDataMng();
void StructMaxMng();
void StructMinMng();
void ConstructionMethodMng();
void ControlPointMng();
void RoadRiverMng();
// Read-only: the passages belong to the plan.
void ContactChannelMng();
