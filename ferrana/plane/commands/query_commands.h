// The commands that tell or mark chainages, positions and directions, and those that switch a route's annotations.
#pragma once

void GetStakeByPos();
void DimStakeByPos();
void GetPosByStake();
void DimPosByStake();
void LineDirect();

void RouteDirect();
void RouteGrid();
void RoutePolyline();
