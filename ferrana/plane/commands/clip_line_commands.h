// The commands that edit a clip line, the straight between two inner points of a line.
#pragma once

void AddClipLine();
void DelClipLine();
void MoveClipLine();
void RotateClipLine();
