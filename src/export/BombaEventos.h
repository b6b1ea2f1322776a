#pragma once

#include <functional>

// The one pump of window events for long loops (export, banner): callers may ask for it
// as often as they like, it runs the hook at most every few milliseconds, so the window
// stays responsive and the cancel button works without a pump per row.
namespace BombaEventos {

inline constexpr int kIntervaloMs = 5;

// The hook that processes pending events; without one, the application's event loop
// (when there is an application object).
void Fijar(std::function<void()> hook);
// Pumps when the interval has passed since the last pump, or always when asked.
void ProcessEvents(bool siempre = false);

} // namespace BombaEventos
