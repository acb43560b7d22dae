#pragma once
// The templates of the things the soldier rides.
namespace zivad::vehicles {

inline constexpr const char* RUBBER_BOAT_TEMPLATE = "Vehicles/rubber_boat";
// How long the boat's jump clip keeps it in the air.
inline constexpr float BOAT_JUMP_DURATION = 1.4f;
inline constexpr const char* TRANSPORT_JET_TEMPLATE = "Vehicles/transport_jet";
inline constexpr const char* RUBBER_BOAT_SKELETON = "Skeletons/rubber_boat";
inline constexpr const char* TRANSPORT_JET_SKELETON = "Skeletons/transport_jet";

}  // namespace zivad::vehicles

namespace zivad {

// "Vehicles/rubber_boat" and "Vehicles/transport_jet".
void RegisterVehicleTemplates();

}  // namespace zivad
