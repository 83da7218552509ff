/*
 * Opens the elevation dialog modally if BeginPlanCommand allows it.
 */
#include "ferrana/profile/pickup/pickup_command.h"

#include "ferrana/frame/command_guard.h"
#include "ferrana/profile/pickup/pickup_elev_dlg.h"

void PickupElev() {
  if (BeginPlanCommand()) CPickupElevDlg().doModal();
}
