#pragma once
// Put on an object that must outlive its scene: its whole root object is kept
// through every later scene load.
#include "engine/core/GameObject.h"

namespace zivad {

class DontDestroyOnloadObject : public Component {
public:
    void Awake() override { GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace zivad
