#pragma once
namespace zivad {
class Engine;
// "EngineDemo": every widget, shapes, particles, a walking and aiming
// skeleton, world text, a scrolling background and a sound on click.
void RegisterEngineDemo(Engine& engine);
}  // namespace zivad
