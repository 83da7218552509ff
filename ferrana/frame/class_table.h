// The classes that Ferrana makes known to Korvo, so that their objects can be read from drawings.
#pragma once

void RegisterClasses();
void DeleteClasses();
