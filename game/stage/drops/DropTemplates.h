#pragma once
// The pick-up templates, one per kind and named after it ("ItemDropCoin",
// "ItemDropHealth", "ItemDropGun"): body, collider, look. The item-drop
// controller takes them through the stage pools. Each is built switched
// off; its Active switches it on.
namespace zivad {

// Registers every pick-up template; running it again replaces them.
void RegisterDropTemplates();

}  // namespace zivad
