// The commands that print what the grade line of the current profile says, and change nothing.
#pragma once

void VerticalGetPos();
void VerticalGetElev();
void VerticalCheck();
