// The commands for the current profile as a whole: its refresh, its panel, its settings and its bands.
#pragma once

void RefreshVerticalLine();
void ShowVerticalLineBar();
// Zooms to the point that is selected in the panel.
void FindVerticalNode();
void VerticalLineCfg();
void VerticaItemMng();
