// The commands that open the chainage tools.
#pragma once

void StakeAddMng();
void HoleMng();
void PierMng();
void ContourOffset();
