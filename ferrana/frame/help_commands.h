// The two commands that need no drawing data, and so work in any drawing.
#pragma once

void TQ_About();
void TQ_Help();
