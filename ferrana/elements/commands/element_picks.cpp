/*
 * Keeps the route open just while the edit runs, as its holder lives in the if statement.
 */
#include "ferrana/elements/commands/element_picks.h"

#include "ferrana/plane/panel/current_route.h"

void EditChosenRoute(const std::function<void(CPlaneRoute&)>& edit) {
  if (!BeginPlanCommand()) return;
  if (const CurrentRoute route(OpenMode::Write); route.HasLine()) edit(*route);
}
