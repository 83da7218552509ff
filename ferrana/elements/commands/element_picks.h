// How the element commands find what they work on: the route of the plane-line panel, or an element that the designer
// points at.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ferrana/frame/command_guard.h"
#include "ferrana/model/data_server.h"
#include "korvo/editor/input.h"

// A whole plan command: runs `edit` on the panel's route, open for write, unless the panel has no route or no line.
void EditChosenRoute(const std::function<void(CPlaneRoute&)>& edit);

template <class Element>
struct PickedElement {
  // With what was drawn for it.
  void Delete() const {
    element->EraseEntities();
    list.erase(element);
  }

  CPlaneRoute& route;
  std::vector<Element>& list;
  typename std::vector<Element>::iterator element;
  KdGePoint3d point;  // where the designer pointed
};

// A whole plan command: asks for an entity, and runs `edit` on the element that owns it, in one of these lists of any
// route. Prints `missMessage` when there is none.
template <class Element>
void EditPickedElement(std::string_view prompt, std::initializer_list<std::vector<Element> CPlaneRoute::*> lists,
                       const auto& edit, std::string_view missMessage = {}) {
  if (!BeginPlanCommand()) return;
  const auto pick = kdedEntSel(prompt);
  if (!pick) return;
  const CPlaneDataSvr plane(OpenMode::Write);
  if (!plane) return;

  for (const auto& route : plane->routes) {
    for (const auto member : lists) {
      auto& list = (*route).*member;
      const auto owner = std::ranges::find_if(list, [&](const Element& each) { return each.OwnsEntity(pick->id); });
      if (owner != list.end()) return edit(PickedElement<Element>{*route, list, owner, pick->point});
    }
  }
  if (!missMessage.empty()) kdedPrompt(missMessage);
}
