// The contact contract: what is delivered, to whom, in which order, and what
// handlers may do while it is delivered.
#include <algorithm>

#include "PhysicsFixture.h"

namespace zivad::test {
namespace {

using ContactTest = PhysicsTest;

// For tests where the order of the lines is not the point. It works on a copy, so the caller's log
// keeps its order.
ContactLogLines Sorted(ContactLogLines l) {
    std::sort(l.begin(), l.end());
    return l;
}

// One trigger flag on either side is enough to turn the whole contact into a trigger contact, for
// both parties. Every combination goes through the full life of a contact: enter, stay, exit, then
// silence.
TEST_F(ContactTest, KindFollowsTheTriggerFlags) {
    struct Case {
        bool aTrigger, bTrigger;
        const char* kind;
    };
    const Case cases[] = {{false, false, "Collision"},
                          {true, false, "Trigger"},
                          {false, true, "Trigger"},
                          {true, true, "Trigger"}};
    for (const Case& c : cases) {
        GameObject* a = Make("a", {0, 0});
        // Two solids meet only if one of their bodies is dynamic, so the first case needs this.
        // Without gravity the body stays where it is put.
        Body(a, RigidbodyType2D::Dynamic)->SetGravityScale(0);
        Box(a, {1, 1}, c.aTrigger);
        Logged(a);
        // Boxes of width 1 placed 0.9 apart overlap by 0.1.
        GameObject* b = Make("b", {0.9f, 0});
        Box(b, {1, 1}, c.bTrigger);
        Logged(b);
        std::string k = c.kind;
        Step();
        EXPECT_EQ(Take(), (ContactLogLines{"a:" + k + "Enter:b", "b:" + k + "Enter:a"})) << k;
        Step();
        EXPECT_EQ(Take(), (ContactLogLines{"a:" + k + "Stay:b", "b:" + k + "Stay:a"})) << k;
        a->transform().SetPosition({-10, 0});
        Step();
        EXPECT_EQ(Take(), (ContactLogLines{"a:" + k + "Exit:b", "b:" + k + "Exit:a"})) << k;
        // An exit is delivered once; a pair that is apart must produce nothing more.
        Step();
        EXPECT_TRUE(Take().empty());
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        Step();
        // Throws away what the destroys logged, so the next case starts with an empty log.
        Take();
    }
}

// The collider sits on a child and the body on its parent, and both objects get the callbacks. The
// soldier has two logs, so its line is expected twice; the pickup has no log and adds none.
TEST_F(ContactTest, ContactsReachEveryComponentOfTheColliderAndBodyObjects) {
    GameObject* soldier = Make("soldier", {0, 0});
    Body(soldier, RigidbodyType2D::Kinematic);
    Logged(soldier);
    Logged(soldier)->SetEnabled(false);  // disabled components hear contacts too
    GameObject* sensor = Make("sensor", {0, 0}, &soldier->transform());
    Circle(sensor, 1, true);
    Logged(sensor);
    GameObject* pickup = Make("pickup", {0.5f, 0});
    Box(pickup, {0.5f, 0.5f}, true);
    Step();
    // Sorted, because this test is about who is told and not in which order.
    EXPECT_EQ(Sorted(Take()), (ContactLogLines{"sensor:TriggerEnter:pickup", "soldier:TriggerEnter:pickup",
                                               "soldier:TriggerEnter:pickup"}));
}

// The collider handed to a callback belongs to a child. Tag and layer are those of the child
// itself, while the body and the root lead to the enemy, which is where game code finds the
// "Enemy" tag.
TEST_F(ContactTest, TheOtherColliderTellsItsObjectTagLayerBodyAndRoot) {
    GameObject* enemy = Make("enemy", {0, 0});
    enemy->SetTag("Enemy");
    auto* rb = Body(enemy, RigidbodyType2D::Kinematic);
    GameObject* hitbox = Make("hitbox", {0, 0}, &enemy->transform());
    hitbox->SetLayer(8);
    Box(hitbox, {1, 1}, true);
    GameObject* bullet = Make("bullet", {0, 0});
    Circle(bullet, 0.1f, true);
    auto* seen = Logged(bullet);
    // Set by the handler. The expectations live inside it, so without this flag the test would
    // pass if the handler never ran.
    bool checked = false;
    seen->then = [&](const std::string& hook, Collider2D& other) {
        // The hook runs for other callbacks too; just the enter is examined.
        if (hook != "TriggerEnter") return;
        checked = true;
        EXPECT_EQ(other.gameObject(), hitbox);
        EXPECT_EQ(other.tag(), "Untagged");
        EXPECT_EQ(other.layer(), 8);
        EXPECT_EQ(other.attachedRigidbody(), rb);
        EXPECT_EQ(other.rootObject(), enemy);
        EXPECT_TRUE(other.rootObject()->CompareTag("Enemy"));
    };
    Step();
    EXPECT_TRUE(checked);
}

// Each side gets its own Collision2D, told from its point of view: collider is the other party and
// otherCollider is the receiver's own. Normals and relative velocity therefore have opposite signs
// in the two logs.
TEST_F(ContactTest, CollisionCarriesBothSidesPointsNormalsAndApproachSpeed) {
    GameObject* ground = Ground();
    Logged(ground);
    GameObject* ball = Make("ball", {0, 2});
    auto* rb = Body(ball, RigidbodyType2D::Dynamic);
    auto* circle = Circle(ball, 0.5f);
    auto* ballLog = Logged(ball);
    auto* groundLog = ground->GetComponent<ContactLog>();
    // Bounds the wait for the landing, so a ball that never lands fails the test instead of
    // hanging it.
    int guard = 0;
    while (Count(log, "ball:CollisionEnter:ground") == 0 && ++guard < 200) Step();
    ASSERT_LT(guard, 200);
    // A reference to the log's last collision, so it shows newer contents after further steps. All
    // checks on the enter must come before the ball is moved away.
    const Collision2D& c = ballLog->last;
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(c.otherCollider, circle);
    // The ground has no Rigidbody2D, and this is reported as null.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, rb);
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.transform, &ground->transform());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4);  // from the ground towards the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05);
    EXPECT_GT(c.relativeVelocity.y, 3);  // ground (still) minus ball (falling)
    // The same contact as the ground heard it, with the roles swapped and the signs reversed.
    const Collision2D& g = groundLog->last;
    EXPECT_EQ(g.collider, circle);
    EXPECT_EQ(g.rigidbody, rb);
    EXPECT_EQ(g.gameObject, ball);
    EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-4);
    EXPECT_LT(g.relativeVelocity.y, -3);
    // Lifts the ball clear of the ground, which ends the contact at the next step.
    ball->transform().SetPosition({0, 10});
    Step();
    EXPECT_EQ(ballLog->last.contactCount, 0);  // an exit has no points
    EXPECT_EQ(Count(Take(), "ball:CollisionExit:ground"), 1);
}

// All exits of a step come first, then all enters, then all stays. Within each group the pairs
// follow the creation order of the colliders, and within a pair the collider created first, here
// t, hears first.
TEST_F(ContactTest, OrderIsExitsThenEntersThenStaysByColliderCreation) {
    GameObject* t = Make("t", {0, 0});
    Circle(t, 1, true);
    Logged(t);
    GameObject* a = Make("a", {0.5f, 0});
    Box(a, {0.2f, 0.2f});
    Logged(a);
    GameObject* b = Make("b", {-0.5f, 0});
    Box(b, {0.2f, 0.2f});
    Logged(b);
    GameObject* c = Make("c", {0, 0.5f});
    Box(c, {0.2f, 0.2f});
    Logged(c);
    // Starts far away, so that it can enter in the same step in which b leaves.
    GameObject* d = Make("d", {10, 0});
    Box(d, {0.2f, 0.2f});
    Logged(d);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"t:TriggerEnter:a", "a:TriggerEnter:t", "t:TriggerEnter:b",
                                       "b:TriggerEnter:t", "t:TriggerEnter:c", "c:TriggerEnter:t"}));
    // One step now holds all three groups: b exits, d enters, a and c stay. The enter of d comes
    // before the stay of a, although a was created earlier, so the group counts for more than the
    // creation order.
    b->transform().SetPosition({10, 5});
    d->transform().SetPosition({0, -0.5f});
    Step();
    EXPECT_EQ(Take(),
              (ContactLogLines{"t:TriggerExit:b", "b:TriggerExit:t", "t:TriggerEnter:d", "d:TriggerEnter:t",
                               "t:TriggerStay:a", "a:TriggerStay:t", "t:TriggerStay:c", "c:TriggerStay:t"}));
}

// S (a trigger) overlaps X and Y; on its first enter (with X) S's handler
// does something. The lines of that step and of the next one are compared.
struct MutationCase {
    const char* name;
    // Runs inside S's handler, in the middle of the delivery.
    std::function<void(GameObject* s, GameObject* x, PhysicsTest& t)> act;
    // Everything logged in the step in which act ran, including what comes at the end of its
    // frame.
    ContactLogLines sameStep;
    // An empty list means that no contact is left.
    ContactLogLines nextStep;
};

// Found by GoogleTest through its name and signature. It makes failure messages show the case's
// name instead of the raw bytes of the struct.
void PrintTo(const MutationCase& c, std::ostream* os) {
    *os << c.name;
}

// Has the helpers of PhysicsTest and receives one MutationCase for each run.
class ContactMutationTest : public PhysicsTest, public testing::WithParamInterface<MutationCase> {};

// The scene is built so that X's pair is delivered before Y's. When act runs, S has heard of X,
// but X has not heard of S and Y's pair is still waiting, so each case shows what happens to
// contacts already in the queue.
TEST_P(ContactMutationTest, HandlersMayChangeAnythingWhileContactsAreDelivered) {
    const MutationCase& c = GetParam();
    GameObject* s = Make("S", {0, 0});
    Circle(s, 1, true);
    auto* sLog = Logged(s);
    GameObject* x = Make("X", {0.5f, 0});
    // Without gravity X and Y stay in place, so any contact that changes does so because of act. X
    // spans 0.25 to 0.75 and Y the mirror of that, so they do not touch each other.
    Body(x, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Box(x, {0.5f, 0.5f});
    Logged(x);
    GameObject* y = Make("Y", {-0.5f, 0});
    Body(y, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Box(y, {0.5f, 0.5f});
    Logged(y);
    bool done = false;
    sLog->then = [&](const std::string& hook, Collider2D& other) {
        // Acts once, on the first enter with X; without done, a case that causes a second enter
        // would act again.
        if (done || hook != "TriggerEnter" || other.gameObject() != x) return;
        done = true;
        c.act(s, x, *this);
    };
    Step();
    EXPECT_EQ(Take(), c.sameStep);
    Step();
    EXPECT_EQ(Take(), c.nextStep);
}

// What an undisturbed first step delivers. Cases that expect it show that a change made in a
// handler does not disturb contacts already waiting.
const ContactLogLines ALL_ENTER = {"S:TriggerEnter:X", "X:TriggerEnter:S", "S:TriggerEnter:Y",
                                   "Y:TriggerEnter:S"};
const ContactLogLines ALL_STAY = {"S:TriggerStay:X", "X:TriggerStay:S", "S:TriggerStay:Y", "Y:TriggerStay:S"};
// X leaves before its own enter was delivered and so hears nothing. S was told of the enter and
// therefore gets a matching exit, after the contacts that were still waiting.
const ContactLogLines X_GONE = {"S:TriggerEnter:X", "S:TriggerEnter:Y", "Y:TriggerEnter:S",
                                "S:TriggerExit:X"};
const ContactLogLines Y_STAYS = {"S:TriggerStay:Y", "Y:TriggerStay:S"};
// For changes that the simulation notices at the next step: the exit comes then, both sides hear
// it, and it precedes Y's stay.
const ContactLogLines X_LEFT = {"S:TriggerExit:X", "X:TriggerExit:S", "S:TriggerStay:Y", "Y:TriggerStay:S"};

INSTANTIATE_TEST_SUITE_P(
    Contact, ContactMutationTest,
    testing::Values(
        MutationCase{"nothing", [](GameObject*, GameObject*, PhysicsTest&) {}, ALL_ENTER, ALL_STAY},
        MutationCase{"deactivate other",
                     [](GameObject*, GameObject* x, PhysicsTest&) { x->SetActive(false); }, X_GONE, Y_STAYS},
        MutationCase{"destroy other",
                     [](GameObject*, GameObject* x, PhysicsTest&) { GameObject::Destroy(x); }, X_GONE,
                     Y_STAYS},
        MutationCase{"disable other's collider",
                     [](GameObject*, GameObject* x, PhysicsTest&) {
                         // Takes the collider out at once, so the result equals that of
                         // deactivating the whole object.
                         x->GetComponent<BoxCollider2D>()->SetEnabled(false);
                     },
                     X_GONE, Y_STAYS},
        MutationCase{"move other away",
                     [](GameObject*, GameObject* x, PhysicsTest&) {
                         // Moving X does not cancel the enters of the current step; the pair is
                         // found to be apart one step later.
                         x->transform().SetPosition({100, 0});
                     },
                     ALL_ENTER, X_LEFT},
        MutationCase{"re-layer other to an ignored layer",
                     [](GameObject*, GameObject* x, PhysicsTest&) {
                         // S is given no layer of its own, so the pair rests on S being on layer
                         // 0. X moves to layer 9, and the pair ends at the next step like one that
                         // drifted apart.
                         Physics2D::IgnoreLayerCollision(0, 9);
                         x->SetLayer(9);
                     },
                     ALL_ENTER, X_LEFT},
        MutationCase{"make other static",
                     [](GameObject*, GameObject* x, PhysicsTest&) {
                         // X's body changes type while its contact is being delivered. The contact
                         // must go on as a stay, with no exit and no second enter.
                         x->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                     },
                     ALL_ENTER, ALL_STAY},
        MutationCase{"make other kinematic",
                     [](GameObject*, GameObject* x, PhysicsTest&) {
                         x->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
                     },
                     ALL_ENTER, ALL_STAY},
        MutationCase{
            "turn own collider solid",
            [](GameObject* s, GameObject*, PhysicsTest&) {
                // The kind of a contact cannot change halfway: the step in progress still delivers
                // trigger enters, then the trigger contacts end and collisions begin. All exits
                // come before the first enter.
                s->GetComponent<CircleCollider2D>()->SetTrigger(false);
            },
            ALL_ENTER,
            {"S:TriggerExit:X", "X:TriggerExit:S", "S:TriggerExit:Y", "Y:TriggerExit:S", "S:CollisionEnter:X",
             "X:CollisionEnter:S", "S:CollisionEnter:Y", "Y:CollisionEnter:S"}},
        // A bullet that switches itself off on its first hit: nobody hears of
        // it again, and X, whose enter had not been delivered yet, hears nothing.
        MutationCase{"deactivate self",
                     [](GameObject* s, GameObject*, PhysicsTest&) { s->SetActive(false); },
                     {"S:TriggerEnter:X"},
                     {}},
        // Destroyed at the end of the frame: S hears nothing more, the others
        // get their enter and then, at the end of the frame, their exit.
        MutationCase{"destroy self",
                     [](GameObject* s, GameObject*, PhysicsTest&) { GameObject::Destroy(s); },
                     {"S:TriggerEnter:X", "X:TriggerEnter:S", "Y:TriggerEnter:S", "X:TriggerExit:S",
                      "Y:TriggerExit:S"},
                     {}},
        MutationCase{"destroy own collider",
                     [](GameObject* s, GameObject*, PhysicsTest&) {
                         // Just the collider goes and S itself lives on, yet S stops hearing of
                         // contacts at once, as if the whole object were destroyed.
                         GameObject::Destroy(s->GetComponent<CircleCollider2D>());
                     },
                     {"S:TriggerEnter:X", "X:TriggerEnter:S", "Y:TriggerEnter:S", "X:TriggerExit:S",
                      "Y:TriggerExit:S"},
                     {}}),
    [](const testing::TestParamInfo<MutationCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterized
        // tests, so spaces, apostrophes and hyphens are replaced.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A (a trigger) and B (a dynamic box) overlap; one of them leaves the
// simulation. Only the other one hears the exit; coming back is an enter.
TEST_F(ContactTest, LeavingTheSimulationSendsExitToTheOtherPartyOnly) {
    // Makes A or B below a holder, so that a case can switch off the parent and can build the
    // object again in the same place. Both are 1 by 1 and 0.5 apart. B has a dynamic body without
    // gravity and so stays put.
    auto build = [this](bool isA, GameObject* holder) {
        GameObject* o = Make(isA ? "A" : "B", isA ? Vec2{0, 0} : Vec2{0.5f, 0}, &holder->transform());
        if (!isA) Body(o, RigidbodyType2D::Dynamic)->SetGravityScale(0);
        Box(o, {1, 1}, isA);
        Logged(o);
        return o;
    };
    struct Case {
        const char* name;
        std::function<void(GameObject* leaver)> leave;
        // Also gets the holder and the side, because after "destroy object" the leaver no longer
        // exists and a new one has to be built.
        std::function<void(GameObject* leaver, GameObject* holder, bool isA)> comeBack;
        bool exitAtOnce;  // false: at the end of the frame, when destroys happen
    };
    const Case cases[] = {
        {"disable collider", [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* o, GameObject*, bool) { o->GetComponent<Collider2D>()->SetEnabled(true); }, true},
        {"deactivate object", [](GameObject* o) { o->SetActive(false); },
         [](GameObject* o, GameObject*, bool) { o->SetActive(true); }, true},
        {"deactivate parent", [](GameObject* o) { o->transform().parent()->gameObject()->SetActive(false); },
         [](GameObject*, GameObject* holder, bool) { holder->SetActive(true); }, true},
        {"destroy object", [](GameObject* o) { GameObject::Destroy(o); },
         [&](GameObject*, GameObject* holder, bool isA) { build(isA, holder); }, false},
        {"destroy collider", [](GameObject* o) { GameObject::Destroy(o->GetComponent<Collider2D>()); },
         [](GameObject* o, GameObject*, bool isA) { o->AddComponent<BoxCollider2D>()->SetTrigger(isA); },
         false},
    };
    for (const Case& c : cases) {
        // Each way of leaving is tried by the trigger and by the solid, because the exit must
        // reach whichever one stays.
        for (bool leaverIsA : {true, false}) {
            GameObject* holderA = Make("holderA", {0, 0});
            GameObject* holderB = Make("holderB", {0, 0});
            GameObject* a = build(true, holderA);
            GameObject* b = build(false, holderB);
            // The first step brings the enters and the second the stays; both are dropped, so what
            // follows comes from leaving alone.
            Step(2);
            Take();
            std::string exitLine = leaverIsA ? "B:TriggerExit:A" : "A:TriggerExit:B";
            std::string what = std::string(c.name) + (leaverIsA ? " A" : " B");
            GameObject* leaver = leaverIsA ? a : b;
            c.leave(leaver);
            // A destroy takes effect at the end of the frame of the next step;
            // until then the other party still hears the doomed collider.
            ContactLogLines atOnce = Take();
            // Collected apart from atOnce, to tell an exit sent from within the call from one sent
            // during the step.
            Step();
            ContactLogLines later = Take();
            // A destroyed party is still in the simulation during the next step, so the other one
            // hears a stay and then, at the end of that frame, the exit. The leaver has no line in
            // either list.
            ContactLogLines expectedLater{std::string(leaverIsA ? "B:TriggerStay:A" : "A:TriggerStay:B"),
                                          exitLine};
            EXPECT_EQ(c.exitAtOnce ? atOnce : later, c.exitAtOnce ? ContactLogLines{exitLine} : expectedLater)
                << what;
            // The other half must be empty, or an exit could be delivered twice or at the wrong
            // time without being noticed.
            EXPECT_TRUE((c.exitAtOnce ? later : atOnce).empty()) << what;
            Step();
            EXPECT_TRUE(Take().empty()) << what;
            c.comeBack(leaver, leaverIsA ? holderA : holderB, leaverIsA);
            Step();
            // Coming back counts as a new contact, so both sides hear an enter. Sorted, because a
            // rebuilt collider is newer than the other one and the creation order may have
            // changed.
            EXPECT_EQ(Sorted(Take()), (ContactLogLines{"A:TriggerEnter:B", "B:TriggerEnter:A"})) << what;
            GameObject::Destroy(holderA);
            GameObject::Destroy(holderB);
            Step();
            Take();
        }
    }
}

// Layers are part of what makes a pair. Neither object moves here, so the contact begins and ends
// through layer changes alone.
TEST_F(ContactTest, LayerChangeThatEndsThePairSendsExitAndChangingBackEnter) {
    Physics2D::IgnoreLayerCollision(3, 4);
    GameObject* a = Make("a", {0, 0});
    a->SetLayer(3);
    Box(a, {1, 1}, true);
    Logged(a);
    GameObject* b = Make("b", {0.5f, 0});
    Box(b, {1, 1}, true);
    Logged(b);
    Step();
    Take();
    // Layer 4 ignores layer 3. Both colliders stay in the simulation, so both hear the exit,
    // unlike when one of them leaves.
    b->SetLayer(4);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"a:TriggerExit:b", "b:TriggerExit:a"}));
    Step();
    EXPECT_TRUE(Take().empty());
    b->SetLayer(5);  // still allowed with 3
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"a:TriggerEnter:b", "b:TriggerEnter:a"}));
    a->SetLayer(6);  // a layer change that keeps the pair is a stay
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"a:TriggerStay:b", "b:TriggerStay:a"}));
}

// Switching the body's simulation off ends the contact for both sides, and at the next step. This
// differs from disabling a collider, where the other party alone is told, and at once.
TEST_F(ContactTest, SwitchingSimulationOffEndsContactsForBothAndOnStartsThem) {
    GameObject* zone = Make("zone", {0, 0});
    Box(zone, {2, 2}, true);
    Logged(zone);
    GameObject* unit = Make("unit", {0, 0});
    auto* rb = Body(unit, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    Box(unit, {1, 1});
    Logged(unit);
    Step();
    Take();
    rb->SetSimulated(false);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"zone:TriggerExit:unit", "unit:TriggerExit:zone"}));
    rb->SetSimulated(true);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"zone:TriggerEnter:unit", "unit:TriggerEnter:zone"}));
}

// Each change may force the engine to make a new shape or body behind the component. Game code
// must not notice: the next step has to deliver one stay to each side, with no exit or enter in
// between.
TEST_F(ContactTest, RebuildingShapesOrBodiesKeepsContactsGoing) {
    struct Case {
        const char* name;
        std::function<void(GameObject* platform, GameObject* crate)> change;
    };
    const Case cases[] = {
        {"resize",
         [](GameObject*, GameObject* c) {
             // The box grows about its centre, so its lower edge sinks by another 0.1 and the two
             // keep overlapping.
             c->GetComponent<BoxCollider2D>()->SetSize({1.2f, 1.2f});
         }},
        {"friction", [](GameObject*, GameObject* c) { c->GetComponent<BoxCollider2D>()->SetFriction(0.9f); }},
        {"layer", [](GameObject*, GameObject* c) { c->SetLayer(7); }},
        {"platform kinematic to static",
         [](GameObject* p, GameObject*) {
             p->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
         }},
        {"crate gets a trigger too",
         [](GameObject*, GameObject* c) { c->AddComponent<CircleCollider2D>()->SetTrigger(true); }},
        {"crate's body re-added",
         [](GameObject*, GameObject* c) {
             // Off and on again between two steps: by the time contacts are compared the body is
             // back, so nothing has ended.
             c->GetComponent<Rigidbody2D>()->SetEnabled(false);
             c->GetComponent<Rigidbody2D>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        GameObject* platform = Make("platform", {0, -0.5f});
        Body(platform, RigidbodyType2D::Kinematic);
        Box(platform, {10, 1});
        Logged(platform);
        // The crate's lower edge is at 0.49 - 0.5 = -0.01 and the platform's top is at 0, so they
        // touch from the first step.
        GameObject* crate = Make("crate", {0, 0.49f});
        Body(crate, RigidbodyType2D::Dynamic);
        Box(crate, {1, 1});
        Logged(crate);
        Step(3);
        Take();
        c.change(platform, crate);
        Step();
        ContactLogLines lines = Take();
        EXPECT_EQ(Count(lines, "crate:CollisionStay:platform"), 1) << c.name;
        EXPECT_EQ(Count(lines, "platform:CollisionStay:crate"), 1) << c.name;
        // Searches for collision lines only, because the case that adds a trigger circle rightly
        // brings trigger enters of its own.
        for (const auto& l : lines) {
            EXPECT_EQ(l.find("CollisionExit"), std::string::npos) << c.name << ": " << l;
            EXPECT_EQ(l.find("CollisionEnter"), std::string::npos) << c.name << ": " << l;
        }
        GameObject::Destroy(platform);
        GameObject::Destroy(crate);
        Step();
        Take();
    }
}

// The changes run on one object in the order listed and each starts from the state left by the one
// before, so they cannot be reordered freely.
TEST_F(ContactTest, TriggerOfAKinematicBodyKeepsItsContactsWhateverTheBodyBecomes) {
    // A kinematic body's triggers ride a stand-in body; adding a solid part,
    // removing it and switching the body type move them between Box2D bodies.
    Ground();
    GameObject* unit = Make("unit", {0, 0.5f});
    auto* rb = Body(unit, RigidbodyType2D::Kinematic);
    Circle(unit, 1, true);
    Logged(unit);
    Step();
    ASSERT_EQ(Take(), ContactLogLines{"unit:TriggerEnter:ground"});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Filled by the first change and used by the later ones, which capture it by reference. It
    // must not be used after the change that destroys it.
    BoxCollider2D* solid = nullptr;
    const Change changes[] = {
        {"solid part added",
         [&] {
             // Small and at the centre of the unit, half a unit up, so it stays clear of the
             // ground and adds no collision lines.
             solid = Box(unit, {0.2f, 0.2f});
         }},
        {"solid part disabled", [&] { solid->SetEnabled(false); }},
        {"solid part back", [&] { solid->SetEnabled(true); }},
        {"made dynamic", [&] { rb->SetBodyType(RigidbodyType2D::Dynamic); }},
        {"made static", [&] { rb->SetBodyType(RigidbodyType2D::Static); }},
        {"solid part destroyed", [&] { GameObject::Destroy(solid); }},
        {"made kinematic", [&] { rb->SetBodyType(RigidbodyType2D::Kinematic); }},
        {"moved by velocity",
         [&] {
             rb->SetVelocity({0.5f, 0});
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        Step();
        // Compares the whole log: an extra exit and enter pair, or a stay sent twice, fails as
        // well.
        EXPECT_EQ(Take(), ContactLogLines{"unit:TriggerStay:ground"}) << c.name;
    }
    // Shows that the last change really moved the unit, so its stay was heard by a moving trigger.
    EXPECT_GT(unit->transform().position().x, 0.f);
}

// Triggers moved without forces meet every kind of body.
struct MoverKind {
    const char* name;
    // Takes the log to write to, because movers are created without the fixture's helpers.
    std::function<GameObject*(PhysicsTest& t, ContactLogLines* log)>
        make;         // returns the object with the trigger
    bool byVelocity;  // moved by velocity rather than by the transform
};
struct TargetKind {
    const char* name;
    std::function<void(GameObject* o)> make;
};

// The two numbers are indices into Movers() and Targets().
class MovingTriggerTest : public PhysicsTest, public testing::WithParamInterface<std::tuple<int, int>> {};

// A trigger circle that logs its contacts, on a body of the given type or on none.
auto TriggerMover(std::optional<RigidbodyType2D> body) {
    // Captures body by value, because the returned function is called after TriggerMover has
    // returned.
    return [body](PhysicsTest&, ContactLogLines* log) {
        GameObject* m = GameObject::Create("mover");
        // No value means no Rigidbody2D at all, which is not the same as a static one.
        if (body) m->AddComponent<Rigidbody2D>(*body);
        m->AddComponent<CircleCollider2D>()->SetTrigger(true);
        m->AddComponent<ContactLog>(log);
        return m;
    };
}

// Covers the ways a trigger can move without forces. The last entry repeats the kinematic one with
// a solid part added, which may change how the engine holds the trigger.
std::vector<MoverKind> Movers() {
    return {
        {"bodiless trigger",
         TriggerMover(std::nullopt),
         false},
        {"kinematic trigger by transform",
         TriggerMover(RigidbodyType2D::Kinematic),
         false},
        {"kinematic trigger by velocity",
         TriggerMover(RigidbodyType2D::Kinematic),
         true},
        {"static-body trigger by transform",
         TriggerMover(RigidbodyType2D::Static),
         false},
        {"trigger on a kinematic body that also has a solid part",
         [](PhysicsTest&, ContactLogLines* log) {
             GameObject* m = GameObject::Create("mover");
             m->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
             auto* solid = m->AddComponent<BoxCollider2D>();
             solid->SetSize({0.2f, 0.2f});
             // Raised by 5, so that each contact in the log comes from the trigger circle and not
             // from the box.
             solid->SetOffset({0, 5});  // out of the way
             m->AddComponent<CircleCollider2D>()->SetTrigger(true);
             m->AddComponent<ContactLog>(log);
             return m;
         },
         true},
    };
}

// Covers the body types, with solid and trigger shapes, colliders without a body, and an edge.
// Dynamic ones get no gravity, because the test also checks that the target stays at x = 0.
std::vector<TargetKind> Targets() {
    return {
        {"static ground", [](GameObject* o) { o->AddComponent<BoxCollider2D>(); }},
        {"static body",
         [](GameObject* o) {
             o->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
             o->AddComponent<BoxCollider2D>();
         }},
        {"kinematic solid",
         [](GameObject* o) {
             o->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
             o->AddComponent<BoxCollider2D>();
         }},
        {"kinematic trigger",
         [](GameObject* o) {
             o->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
             o->AddComponent<BoxCollider2D>()->SetTrigger(true);
         }},
        {"bodiless trigger", [](GameObject* o) { o->AddComponent<BoxCollider2D>()->SetTrigger(true); }},
        {"dynamic solid",
         [](GameObject* o) {
             o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
             o->AddComponent<BoxCollider2D>();
         }},
        {"dynamic trigger",
         [](GameObject* o) {
             o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
             o->AddComponent<BoxCollider2D>()->SetTrigger(true);
         }},
        {"edge",
         [](GameObject* o) {
             (void)o->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, 1}});
         }},
    };
}

TEST_P(MovingTriggerTest, MeetsEveryKindOfBody) {
    // Copied, because Movers() returns a temporary list that is gone after this line.
    const MoverKind mover = Movers()[std::get<0>(GetParam())];
    const TargetKind target = Targets()[std::get<1>(GetParam())];
    GameObject* t = GameObject::Create("target");
    target.make(t);
    Logged(t);
    GameObject* m = mover.make(*this, &log);
    m->transform().SetPosition({-3, 0});
    // Moves the mover to x = to in steps of 0.5. From -3 to 0 this is 3 / 0.5 = 6 steps.
    auto travel = [&](float to) {
        // Null for the mover without a body, so it is used only when byVelocity is set.
        auto* rb = m->GetComponent<Rigidbody2D>();
        float from = m->transform().position().x;
        // Rounded, because after a velocity move the position may be off by a hair, and cutting
        // 5.9999 down to 5 would lose a step.
        int steps = static_cast<int>(std::lround(std::fabs(to - from) / 0.5f));
        for (int i = 1; i <= steps; ++i) {
            // The speed is 0.5 divided by the fixed step, so both ways of moving cover 0.5 in each
            // step.
            if (mover.byVelocity)
                rb->SetVelocity({(to > from ? 0.5f : -0.5f) / Time::fixedDeltaTime(), 0});
            else
                m->transform().SetPosition({from + (to > from ? 0.5f : -0.5f) * i, 0});
            Step();
        }
        // Stops the body before the extra steps, or it would drift past the goal.
        if (mover.byVelocity) rb->SetVelocity({});
        Step(2);  // a velocity move is seen a step later, as in Box2D
    };
    travel(0);
    ContactLogLines in = Take();
    // Exactly one enter for each side on the whole way in: a contact that broke off and began
    // again would count twice.
    EXPECT_EQ(Count(in, "mover:TriggerEnter:target"), 1);
    EXPECT_EQ(Count(in, "target:TriggerEnter:mover"), 1);
    // Matters most for the dynamic targets, which a solid mover would have shoved aside.
    EXPECT_NEAR(t->transform().position().x, 0, 1e-4) << "the target was not pushed";
    // Carries on in the same direction, so the mover leaves on the far side of the target.
    travel(3);
    ContactLogLines out = Take();
    EXPECT_EQ(Count(out, "mover:TriggerExit:target"), 1);
    EXPECT_EQ(Count(out, "target:TriggerExit:mover"), 1);
}

// Runs each mover against each target, 5 * 8 = 40 tests. The ranges come from the lengths of the
// lists, so an entry added to either list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Contact, MovingTriggerTest,
                         testing::Combine(testing::Range(0, static_cast<int>(Movers().size())),
                                          testing::Range(0, static_cast<int>(Targets().size()))),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Joins both names, so that a failing pair can be read from the name
                             // of the test.
                             std::string n = std::string(Movers()[std::get<0>(info.param)].name) + "_vs_" +
                                             Targets()[std::get<1>(info.param)].name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// a is kinematic and overlaps b, which has no body, and c, which is kinematic too. With no dynamic
// body in a pair, solid parts pass through each other and report nothing. Triggers differ: they do
// meet such bodies, as the moving trigger test shows.
TEST_F(ContactTest, SolidPartsOfBodiesThatAreNotDynamicDoNotMeet) {
    GameObject* a = Make("a", {0, 0});
    Body(a, RigidbodyType2D::Kinematic);
    Box(a, {1, 1});
    Logged(a);
    GameObject* b = Make("b", {0.5f, 0});
    Box(b, {1, 1});
    Logged(b);
    // Has no log of its own; a contact with it would appear in a's log.
    GameObject* c = Make("c", {-0.5f, 0});
    Body(c, RigidbodyType2D::Kinematic);
    Box(c, {1, 1});
    Step(2);
    EXPECT_TRUE(Take().empty());
}

// The trigger circle overlaps the box of its own object and the circle of a child, but all of them
// belong to one body and so form no pairs.
TEST_F(ContactTest, PartsOfOneBodyNeverMeet) {
    GameObject* unit = Make("unit", {0, 0});
    Body(unit, RigidbodyType2D::Kinematic);
    Box(unit, {1, 1});
    Circle(unit, 1, true);
    Logged(unit);
    GameObject* part = Make("part", {0, 0}, &unit->transform());
    Circle(part, 0.5f, true);
    Logged(part);
    GameObject* prop = Make("prop", {5, 0});  // two body-less colliders of one object
    Box(prop, {1, 1});
    Circle(prop, 1, true);
    Logged(prop);
    // The second step would reveal a contact that is noticed a step late.
    Step(2);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace zivad::test
