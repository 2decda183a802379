#pragma once

#include <functional>
#include <memory>

namespace os {

// Runs the listener from the main loop once GTK's own handler has returned, so that it may destroy the
// window whose signal asked for it; nothing when alive has expired by then.
void GtkRunLater(std::weak_ptr<const void> alive, std::function<void()> listener);
// Runs tick every ms while alive lasts; the tick may end it. Answers the source id, which the owner
// removes when it goes first.
unsigned int GtkAddTicker(int ms, std::weak_ptr<const void> alive, std::function<void()> tick);

}  // namespace os
