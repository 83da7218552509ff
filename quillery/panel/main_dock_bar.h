// The bar that holds the panel. Instead of closing it collapses to a strip, and it remembers the width that the user
// gave it in "Config.ini".
#pragma once

// The first call creates the bar at the left edge; later ones bring it to the right edge.
void ShowCommandPanel();
void DestroyCommandPanel();
