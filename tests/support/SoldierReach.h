#pragma once
// What a stage may ask of the soldier's legs. The soldier tests hold the real
// soldier to these numbers; the map tests hold every stage to them, so a map
// never has a step he cannot get up or a pit he cannot climb out of.
namespace zivad::test {

// The highest step, and the deepest pit wall, he gets up with one jump from
// a standstill against it.
inline constexpr float SOLDIER_STEP = 1.2f;
// The widest gap he clears with a running jump, rim to rim.
inline constexpr float SOLDIER_GAP = 2.5f;

}  // namespace zivad::test
