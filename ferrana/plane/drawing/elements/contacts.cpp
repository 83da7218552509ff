// A contact passage in the plan: a leader to the right of the right line, with its name and its chainage.
#include "ferrana/cadutil/number_text.h"
#include "ferrana/model/data_server.h"
#include "ferrana/plane/drawing/elements/keep_in_place.h"
#include "ferrana/plane/drawing/labels.h"
#include "ferrana/plane/drawing/staked_line.h"

namespace {

constexpr Layer kContactLayer{"联络通道", KdColor::Cyan};

constexpr char kPlaceKey[] = "CONTAC_POS";

void DrawContact(const StakedLine& staked, CContact& contact) {
  const auto& [route, config, side, line, chainage] = staked;
  const double distance = chainage.DistanceAtStake(contact.stake, contact.stakeMark != 0);
  const auto point = line.centreLine.pointAtDist(distance);
  // A chainage that gives no point on the line leaves the contact undrawn, and the place stored
  // under kPlaceKey is not overwritten here.
  if (!point) return;

  contact.pairs.SetPoint(kPlaceKey, *point);
  // The chainage is worked out again from the distance instead of being taken from contact.stake,
  // so the text states what holds at the point that the leader marks.
  const std::string stakeText = line.stakePrefix + FormatStake(chainage.StakeAtDistance(distance), kStakeDecimals);
  DrawLeaderLabel(LabelPens(Pen(contact.drawnIds).On(kContactLayer)), line.centreLine, *point,
                  {.side = side,
                   .length = config.GetEndLabelLength(),
                   .above = {contact.name, config.GetTextHeight()},
                   .below = {stakeText, config.GetDigitHeight()}});
}

}  // namespace

void CPlaneRoute::DrawContacts(ElementDrawMode mode) {
  const CPlaneConfigSvr config(OpenMode::Read);
  if (!config) return;

  const StakedLine staked = StakedLine::Of(*this, *config, Side::Right);
  for (CContact& contact : contacts) {
    // Reconcile comes first because DrawContact finds the point from the stake it leaves. Erasing
    // must precede drawing, since both work on the contact's drawnIds.
    Reconcile(staked, mode, contact.pairs, kPlaceKey, contact.stake, contact.stakeMark);
    contact.EraseEntities();
    DrawContact(staked, contact);
  }
}
