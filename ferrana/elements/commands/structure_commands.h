// The commands of stations, bridges and field broken chains. A new one is typed into its editor, and goes to the route
// of the plane-line panel.
#pragma once

void AddPlatform();
void DelPlatform();
void MovePlatform();

void AddBridge();
void DelBridge();

void AddBrokenChain();
