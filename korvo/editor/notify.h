#pragma once

#include <algorithm>
#include <vector>

// Calls a member of every listener. Listeners may come and go meanwhile; one that has gone is not called.
template <class Listener, class Member, class... Args>
void kdedNotify(const std::vector<Listener*>& listeners, Member member, Args&&... arguments) {
  for (Listener* listener : std::vector(listeners))
    if (std::ranges::count(listeners, listener) > 0) (listener->*member)(arguments...);
}
