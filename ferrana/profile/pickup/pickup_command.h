// The command that picks a line's ground from a survey in the plan.
#pragma once

void PickupElev();
