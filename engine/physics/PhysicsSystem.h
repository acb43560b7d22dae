#pragma once
// The 2D physics world, as an engine system. Whoever builds the engine adds
// it once, before creating physics objects:
//
//     engine.AddSystem(std::make_unique<PhysicsSystem>());
//
// Each fixed step it pushes transform writes to the bodies, steps Box2D,
// writes moved bodies back to their transforms, then delivers the contacts
// of that step. Physics2D:: reaches the world in use. The contact contract is
// written down in engine/physics/README.md.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace zivad {

class PhysicsDebugSink;
class ShapeBuilder;

class PhysicsSystem final : public EngineSystem {
public:
    struct Settings {
        Vec2 gravity{0.f, -9.81f};
        int velocityIterations = 8;
        int positionIterations = 3;
    };

    PhysicsSystem();
    explicit PhysicsSystem(Settings settings);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world in use, or nullptr.
    static PhysicsSystem* Current() { return current_; }

    void FixedStep(float dt) override;
    void OnLayerChanged(GameObject& object) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const;

    int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask,
                      QueryOptions options);
    int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                   uint32_t layerMask, QueryOptions options);
    int OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask, QueryOptions options);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                         QueryOptions options);
    int RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                   uint32_t layerMask, QueryOptions options);

    void SyncTransforms();
    void DebugDraw(PhysicsDebugSink& sink);

    struct Stats {
        int bodies = 0;  // Box2D bodies, stand-ins included
        int fixtures = 0;
        int contacts = 0;       // Box2D contacts (broad-phase pairs)
        int touchingPairs = 0;  // collider pairs in contact after the last step
    };
    Stats GetStats() const;

    // Reports a refused input or an unusable shape (standard error).
    static void Error(const std::string& message);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactFilter;
    struct ContactData;
    struct PairRecord;
    struct Event;
    struct QueryCallbacks;

    // Registration, from the components' OnEnable/OnDisable.
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool deliver);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void MarkDirty(Collider2D* c);
    void MarkLayoutDirty(Rigidbody2D* rb);
    void RebuildBody(Rigidbody2D* rb);
    void UpdateLayout(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void ApplyBodySettings(Rigidbody2D* rb);

    // Bringing Box2D up to date.
    void Flush();
    Rigidbody2D* FindBodyFor(const Collider2D* c) const;
    void Attach(Collider2D* c, Rigidbody2D* rb);
    void Detach(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void DestroyOwnBody(Collider2D* c);
    void BuildFixtures(Collider2D* c);
    void DestroyBodies(Rigidbody2D* rb);
    void SyncBodyPose(Rigidbody2D* rb, uint64_t version);
    void SyncAll();
    void PrepareBodies(float dt);
    void FinishBodies();
    void WriteBack(Rigidbody2D* rb);

    // Contacts.
    void Gather();
    void EndPairsOf(Collider2D* c, bool deliver);
    void Deliver();
    void DeliverOne(const Event& e);
    const PairRecord* FindPair(const Collider2D* a, const Collider2D* b) const;

    bool QueryReady(const char* what);

    static inline PhysicsSystem* current_ = nullptr;

    Settings settings_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactFilter> filter_;
    std::unique_ptr<ShapeBuilder> builder_;
    std::array<uint32_t, 32> collideMask_{};
    uint32_t nextColliderId_ = 1;

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    // Objects that carry a live Rigidbody2D, sorted by address, for finding a
    // collider's body without scanning components.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> bodyByObject_;
    std::vector<Collider2D*> dirty_;
    std::vector<Rigidbody2D*> layoutDirty_;
    std::vector<Rigidbody2D*> written_;
    std::vector<std::pair<int, Rigidbody2D*>> deepWritten_;
    std::vector<Transform*> walk_;

    std::vector<PairRecord> pairs_, nextPairs_;
    std::vector<ContactData> contacts_, nextContacts_;
    std::vector<int32_t> enterList_, stayList_;
    std::vector<Event> events_;
    bool delivering_ = false;
    bool stepping_ = false;
    bool flushing_ = false;
};

}  // namespace zivad
