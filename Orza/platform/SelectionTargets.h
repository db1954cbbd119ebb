#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace Orza::SelectionTargets {

/// Whether the owner of the X selection `selection` ("CLIPBOARD" or "PRIMARY") offers text, told by the list of
/// targets it answers on a connection of its own to the display: false when nobody owns the selection or its
/// owner refuses the list, none when no answer came within `wait`, `stopped` said to give up, or the display
/// could not be reached. It waits for the owner, who may never answer: meant for a worker thread.
std::optional<bool> offersText(const char* selection, std::chrono::milliseconds wait,
                               const std::function<bool()>& stopped);

} // namespace Orza::SelectionTargets
