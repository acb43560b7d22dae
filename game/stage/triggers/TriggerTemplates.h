#pragma once
// The trigger points a map's enemy layout places by position:
// "Objects/trigger_point_bomber" (a sensor column the soldier walks
// through) and "Objects/trigger_point_helicopter" (the same, with the two
// walls that hold the fight on screen until its helicopters are down).
namespace zivad {

inline constexpr const char* TRIGGER_POINT_BOMBER = "Objects/trigger_point_bomber";
inline constexpr const char* TRIGGER_POINT_HELICOPTER = "Objects/trigger_point_helicopter";

// Column of the sensor, and where the helicopter's walls stand from the
// point: one unit behind the soldier and a view's width ahead of it.
inline constexpr float TRIGGER_COLUMN_HEIGHT = 40.f;
inline constexpr float HELICOPTER_WALL_BEHIND = 1.f;
inline constexpr float HELICOPTER_WALL_AHEAD = 13.f;

void RegisterTriggerTemplates();

}  // namespace zivad
