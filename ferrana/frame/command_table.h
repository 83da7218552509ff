// Ferrana's commands, by the names that users type.
#pragma once

void RegisterCommands();
void RemoveCommands();
