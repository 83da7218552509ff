// The commands that create, edit and delete yard links.
#pragma once

void LinkYardLine();
void ShortLinkYardLine();
void YardCrossover();
void YardShortCrossover();
void EditYardLink();
void RefreshYardLink();
void DelYardLink();
