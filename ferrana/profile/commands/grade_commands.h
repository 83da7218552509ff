// The commands that change the grade line of the current profile. Each redraws the sheet after every change.
#pragma once

void AddVerticalNode();
void InsertVerticalNode();
void DelVerticalNode();
void MoveVerticalNode();
void MoveSlopeLine();
