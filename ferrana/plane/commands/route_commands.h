// The commands that work on whole routes and lines, and on the settings of the plan.
#pragma once

void CreatePlaneRoute();
void AddPlaneRoute();
void CopyPlaneLine();
void DelPlaneLine();
void RefreshPlaneLine();
void PlaneLineCfg();
void ShowPlaneLineBar();
