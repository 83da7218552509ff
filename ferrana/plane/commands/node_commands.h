// The commands that lay out the points of a line.
#pragma once

void AddPlaneNode();
void AddPlaneFork();
void InsertPlaneNode();
void InsertPlaneFork();
void DelPlaneNode();
void MovePlaneNode();
