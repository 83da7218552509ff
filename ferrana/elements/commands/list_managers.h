// The commands that open one list of the panel's route in the common list editor. OK redraws what the list affects, and
// Cancel takes back all that was done in it.
#pragma once

void PlatformMng();
void CrossoverMng();
void StopLineMng();
void TurnLineMng();
void BridgeMng();
void ContactPassageMng();
// The field chains: the shared ones, or those of the panel's line when the settings keep the lines' chains apart.
void OuterBCMng();
// The office chains of the left line's points.
void InterBCMng();
