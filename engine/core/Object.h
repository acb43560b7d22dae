#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects
// and components. Each carries a shared life token so that weak handles can
// ask "is it still alive?" without touching freed memory.
#include <cstdint>
#include <memory>

namespace zivad {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()), instanceId_(NextInstanceId()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed the object (end of the frame in
    // which Destroy was called).
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    uint64_t InstanceId() const { return instanceId_; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    static uint64_t NextInstanceId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::shared_ptr<LifeToken> token_;
    uint64_t instanceId_;
};

}  // namespace zivad
