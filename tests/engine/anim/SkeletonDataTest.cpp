/*
 * Checks how skeleton files become SkeletonData, both when they are sound and when they are not.
 * One group loads the soldier fixture from disk and reads back its bones, slots, shapes, skins and
 * events. A second group takes a small valid skeleton in memory, breaks one value per case and
 * expects an error that names the source and the exact field. The last test writes faulty files
 * into a temporary folder to see that loading errors name the file. The assets root and the
 * skeleton cache are shared by the whole process, so the root has to be set before anything is
 * loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

// Loads the soldier anew for each test, so no test depends on what another one left in the cache.
class SkeletonFixtureTest : public ::testing::Test {
protected:
    // The root comes first because Load looks the name up beneath it, and the cache is emptied so
    // that nothing read earlier is handed out again. The check is an ASSERT since a fatal failure
    // in SetUp makes the test framework skip the test body, which would otherwise use a null data
    // pointer.
    void SetUp() override {
        Resources::SetAssetsRoot(test::AnimFixtures());
        SkeletonData::ClearCache();
        auto loaded = SkeletonData::Load("Skeletons/soldier");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = *loaded;
    }
    std::shared_ptr<const SkeletonData> data;
};

TEST_F(SkeletonFixtureTest, ReadsBonesSlotsAndDrawOrder) {
    EXPECT_EQ(data->name(), "soldier");
    ASSERT_EQ(data->bones().size(), 9u);
    // An unknown name would give -1, which the cast turns into a huge index, so this relies on the
    // fixture having an "arm".
    const BoneData& arm = data->bones()[static_cast<size_t>(data->FindBone("arm"))];
    EXPECT_EQ(arm.parent, data->FindBone("torso"));
    EXPECT_FLOAT_EQ(arm.position.x, 0.5f);
    EXPECT_FLOAT_EQ(arm.rotation, -90.f);
    EXPECT_FLOAT_EQ(arm.length, 0.5f);
    // A parent of -1 marks a root bone.
    EXPECT_EQ(data->bones()[0].parent, -1);
    // Slots keep the file's order: that is the draw order.
    std::vector<std::string> slots;
    for (const auto& s : data->slots()) slots.push_back(s.name);
    EXPECT_EQ(slots, (std::vector<std::string>{"legL", "legR", "torso", "head", "arm", "gun", "muzzle"}));
    // Index 6 is the muzzle, last in the order checked above. An attachment of -1 means that the
    // slot shows nothing.
    EXPECT_EQ(data->slots()[6].attachment, -1);  // the muzzle flash is hidden at rest
}

TEST_F(SkeletonFixtureTest, TurnsShapesIntoConvexCounterClockwisePolygons) {
    // Looks a shape up in two steps: skin, slot and attachment names become indices, and those
    // three lead to an index into attachments(). The return type is spelled out because a lambda
    // would otherwise return a copy, and the references held below would then depend on that
    // temporary. An ASSERT cannot be used in a function that returns a value, so a failed lookup
    // is reported but does not stop here.
    auto attachmentOf = [&](const char* slot, const char* name,
                            const char* skin = "default") -> const AttachmentData& {
        int a = data->Attachment(data->FindSkin(skin), data->FindSlot(slot), data->FindAttachmentName(name));
        EXPECT_GE(a, 0);
        return data->attachments()[static_cast<size_t>(a)];
    };
    const AttachmentData& sleeve = attachmentOf("arm", "sleeve");
    ASSERT_EQ(sleeve.vertices.size(), 4u);
    // Corners 0 and 2 lie opposite each other, which fixes the rectangle as 0.5 long and 0.12
    // high, starting at the bone and centred across it.
    EXPECT_FLOAT_EQ(sleeve.vertices[0].x, 0.f);
    EXPECT_FLOAT_EQ(sleeve.vertices[0].y, -0.06f);
    EXPECT_FLOAT_EQ(sleeve.vertices[2].x, 0.5f);
    EXPECT_FLOAT_EQ(sleeve.vertices[2].y, 0.06f);
    // A plain shape has no texture coordinates; the picture below has one for each corner.
    EXPECT_EQ(sleeve.uvs.size(), 0u);

    const AttachmentData& head = attachmentOf("head", "head");
    EXPECT_EQ(head.type, AttachmentType::Circle);
    ASSERT_EQ(head.vertices.size(), 12u);
    // The points must lie on the circle around its own centre at (0.15, 0), not around the bone's
    // origin.
    for (const Vec2& v : head.vertices) EXPECT_NEAR((v - Vec2{0.15f, 0.f}).Length(), 0.15f, 1e-5f);

    const AttachmentData& flash = attachmentOf("muzzle", "flash");
    EXPECT_EQ(flash.type, AttachmentType::Picture);
    EXPECT_EQ(flash.picture, "Sprites/Effects/muzzle_flash");
    ASSERT_EQ(flash.uvs.size(), 4u);
    // The corners start at the bottom left while v grows downwards, so corner 0 has v = 1 and the
    // opposite corner, top right, has v = 0.
    EXPECT_EQ(flash.uvs[0], (Vec2{0, 1}));  // bottom-left corner, v downwards
    EXPECT_EQ(flash.uvs[2], (Vec2{1, 0}));

    // Every shape winds counter-clockwise: positive area.
    for (const AttachmentData& a : data->attachments()) {
        // Sums the cross products of neighbouring corners, which gives twice the signed area; the
        // sign is what counts here. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0
        // = 2, and the same corners in reverse give -2. The modulo joins the last corner to the
        // first, without which the outline would stay open.
        float area = 0;
        for (size_t i = 0; i < a.vertices.size(); ++i) {
            const Vec2 p = a.vertices[i], q = a.vertices[(i + 1) % a.vertices.size()];
            area += p.x * q.y - q.x * p.y;
        }
        EXPECT_GT(area, 0.f) << a.name;
    }
    // The figure agrees with the 12 corners of the head circle above.
    EXPECT_EQ(data->slotMaxVertices(data->FindSlot("head")), 12);
}

TEST_F(SkeletonFixtureTest, SkinsFallBackToTheDefaultSkin) {
    const int desert = data->FindSkin("desert");
    const int def = data->FindSkin("default");
    ASSERT_GE(desert, 0);
    EXPECT_EQ(data->defaultSkin(), def);
    const int head = data->FindSlot("head"), gun = data->FindSlot("gun");
    const int headName = data->FindAttachmentName("head"), rifle = data->FindAttachmentName("rifle");
    // The desert skin brings a head of its own, so the two lookups must give different
    // attachments.
    EXPECT_NE(data->Attachment(desert, head, headName), data->Attachment(def, head, headName));
    // For the rifle both lookups give the same index: the default skin's attachment is reused, not
    // copied.
    EXPECT_EQ(data->Attachment(desert, gun, rifle), data->Attachment(def, gun, rifle));
    // The name "head" exists, but not for the gun slot in either skin, so the fallback finds
    // nothing and the answer is -1.
    EXPECT_EQ(data->Attachment(desert, gun, headName), -1);
}

TEST_F(SkeletonFixtureTest, EventKeysMergeTheirPayloadWithTheDeclaredDefaults) {
    const Animation* shoot = data->FindAnimation("shoot");
    // FindAnimation answers an unknown name with null, as the last line of this test shows, so the
    // pointer is checked before it is used.
    ASSERT_NE(shoot, nullptr);
    ASSERT_EQ(shoot->events.size(), 1u);
    EXPECT_EQ(shoot->events[0].name, "shoot");
    EXPECT_EQ(shoot->events[0].intValue, 1);
    EXPECT_FLOAT_EQ(shoot->events[0].floatValue, 0.5f);
    EXPECT_EQ(shoot->events[0].stringValue, "burst");
    const Animation* walk = data->FindAnimation("walk");
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(walk->events[0].intValue, 0);
    EXPECT_EQ(walk->events[1].intValue, 2);
    EXPECT_EQ(data->FindAnimation("fly"), nullptr);
}

TEST_F(SkeletonFixtureTest, CachedLoadsShareOneCopy) {
    auto a = SkeletonData::LoadCached("Skeletons/soldier");
    auto b = SkeletonData::LoadCached("Skeletons/soldier");
    ASSERT_TRUE(a.ok() && b.ok());
    // Compares addresses, not contents: two separate copies with equal values would fail. SetUp
    // has emptied the cache, so the first call has to fill it and the second to find it there.
    EXPECT_EQ(a->get(), b->get());
}

// A minimal valid skeleton; each case below breaks one thing.
Json ValidSkeleton() {
    // Parsed anew on each call, so a case can change its copy without touching the next one.
    return Json::parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
      "slots": [{"name": "arm", "bone": "arm", "attachment": "box"}],
      "skins": {"default": {"arm": {"box": {"type": "rectangle", "width": 1, "height": 1}}}},
      "events": {"hit": {"int": 3}},
      "animations": {
        "swing": {"duration": 1,
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "outBack"}]}},
          "slots": {"arm": {"attachment": [{"time": 0, "name": "box"}, {"time": 0.5, "name": null}]}},
          "events": [{"time": 0.5, "name": "hit"}]}
      }
    })");
}

// One change to the valid skeleton and the error it must cause.
struct BrokenCase {
    const char* what;
    const char* pointer;   // JSON pointer of the value to replace
    // The bare word "remove" is not valid JSON, so it cannot be mistaken for a replacement value.
    const char* value;     // JSON text; "remove" drops the field
    const char* expected;  // field path and message the error must hold
};

// Needs no assets root and no fixture, since the JSON is handed straight to Parse.
class SkeletonValidationTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SkeletonValidationTest, NamesTheSourceAndTheField) {
    const BrokenCase& c = GetParam();
    Json json = ValidSkeleton();
    const Json::json_pointer ptr(c.pointer);
    // Dropping a field goes through its parent, because a value cannot erase itself; the pointer
    // must then end in an object's field name, not an array index. Otherwise the value is assigned
    // through the pointer, which also creates a field that is not there yet. That is how the
    // "rotaton" and "leg" cases add something instead of replacing it.
    if (std::string(c.value) == "remove")
        json[ptr.parent_pointer()].erase(ptr.back());
    else
        json[ptr] = Json::parse(c.value);
    auto result = SkeletonData::Parse(json, "skeleton 'Test/broken'");
    // Has to stop the test here, since the lines below read the error, which a successful result
    // does not have.
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_NE(result.error().find("skeleton 'Test/broken'"), std::string::npos) << result.error();
    // Searches for a part of the message, so an entry may give just its beginning, as "must be
    // within 3" does.
    EXPECT_NE(result.error().find(c.expected), std::string::npos) << c.what << ": " << result.error();
}

// Some values sit right on a limit. Moving the second rotate key to 0 gives it the time of the
// first, so equal times are refused as well as falling ones. Two segments is one below the least a
// circle may have. In the concave polygon the outline turns right at (1, 0.2) and left at the
// other corners, while the flat one has its three points on a single line. The bones in reverse
// order show that a parent must be listed before its child.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonValidationTest,
    ::testing::Values(
        BrokenCase{"no bones", "/bones", "remove", "bones: missing"},
        BrokenCase{"empty bone list", "/bones", "[]", "bones: needs at least one bone"},
        BrokenCase{"misspelt field", "/bones/1/rotaton", "5", "bones[1].rotaton: unknown field"},
        BrokenCase{"parent after child", "/bones", R"([{"name": "arm", "parent": "root"}, {"name": "root"}])",
                   "bones[0].parent: no bone 'root' listed before"},
        BrokenCase{"twice the same bone", "/bones/1/name", R"("root")",
                   "bones[1].name: bone 'root' is listed twice"},
        BrokenCase{"text for a number", "/bones/1/x", R"("one")", "bones[1].x: must be a number"},
        BrokenCase{"slot on unknown bone", "/slots/0/bone", R"("leg")", "slots[0].bone: no bone 'leg'"},
        BrokenCase{"bad colour", "/slots/0/color", R"("ff00zz")",
                   "slots[0].color: 'ff00zz' is not a hex colour"},
        BrokenCase{"slot shows what no skin has", "/slots/0/attachment", R"("ball")",
                   "slots[0].attachment: no skin gives slot 'arm' an attachment 'ball'"},
        BrokenCase{"unknown shape", "/skins/default/arm/box/type", R"("star")",
                   "skins.default.arm.box.type: unknown attachment type 'star'"},
        BrokenCase{"zero width", "/skins/default/arm/box/width", "0",
                   "skins.default.arm.box.width: must be greater than 0"},
        BrokenCase{"concave polygon", "/skins/default/arm/box",
                   R"({"type": "polygon", "vertices": [[0,0],[2,0],[1,0.2],[2,2],[0,2]]})",
                   "skins.default.arm.box.vertices: the polygon is not convex"},
        BrokenCase{"flat polygon", "/skins/default/arm/box",
                   R"({"type": "polygon", "vertices": [[0,0],[1,1],[2,2]]})",
                   "skins.default.arm.box.vertices: the polygon has no area"},
        BrokenCase{"circle with two segments", "/skins/default/arm/box",
                   R"({"type": "circle", "radius": 1, "segments": 2})",
                   "skins.default.arm.box.segments: must be within 3"},
        BrokenCase{"picture without a path", "/skins/default/arm/box",
                   R"({"type": "picture", "width": 1, "height": 1})", "skins.default.arm.box.path: missing"},
        BrokenCase{"skin for unknown slot", "/skins/default/leg", "{}", "skins.default.leg: no slot 'leg'"},
        BrokenCase{"no duration", "/animations/swing/duration", "remove",
                   "animations.swing.duration: missing"},
        BrokenCase{"negative duration", "/animations/swing/duration", "-1",
                   "animations.swing.duration: must not be negative"},
        BrokenCase{"keys out of order", "/animations/swing/bones/arm/rotate/1/time", "0",
                   "animations.swing.bones.arm.rotate[1].time: must be later than the key before it"},
        BrokenCase{"key after the end", "/animations/swing/bones/arm/rotate/1/time", "2",
                   "animations.swing.bones.arm.rotate[1].time: must lie within 0 and the duration"},
        BrokenCase{"rotate key without angle", "/animations/swing/bones/arm/rotate/0/angle", "remove",
                   "animations.swing.bones.arm.rotate[0].angle: missing"},
        BrokenCase{"unknown curve", "/animations/swing/bones/arm/rotate/1/curve", R"("wobbly")",
                   "animations.swing.bones.arm.rotate[1].curve: unknown curve 'wobbly'"},
        BrokenCase{"timeline of unknown bone", "/animations/swing/bones/leg", R"({"rotate": []})",
                   "animations.swing.bones.leg: no bone 'leg'"},
        BrokenCase{"empty key list", "/animations/swing/bones/arm/rotate", "[]",
                   "animations.swing.bones.arm.rotate: needs at least one key"},
        BrokenCase{
            "attachment key of unknown attachment", "/animations/swing/slots/arm/attachment/0/name",
            R"("ball")",
            "animations.swing.slots.arm.attachment[0].name: no skin gives slot 'arm' an attachment 'ball'"},
        BrokenCase{"undeclared event", "/animations/swing/events/0/name", R"("miss")",
                   "animations.swing.events[0].name: no event 'miss' is declared"},
        BrokenCase{"event after the end", "/animations/swing/events/0/time", "1.5",
                   "animations.swing.events[0].time: must lie within 0 and the duration"},
        BrokenCase{"fractional int payload", "/animations/swing/events/0/int", "1.5",
                   "animations.swing.events[0].int: must be a whole number"}));

TEST(SkeletonLoadTest, FileFaultsNameTheFile) {
    test::TempDir dir;
    // Load takes a name without folder or ending: "Skeletons/torn" stands for
    // Resources/Skeletons/torn.json below the root.
    std::filesystem::create_directories(dir.path() / "Resources" / "Skeletons");
    {
        // This file breaks off before its closing bracket and brace, so it fails as JSON. The
        // second one is well formed and fails later, on an unknown field. Each stream is a
        // temporary that closes at the end of its statement, so the text is on disk before Load
        // reads it.
        std::ofstream(dir.path() / "Resources" / "Skeletons" / "torn.json")
            << R"({"bones": [{"name": "root"})";
        std::ofstream(dir.path() / "Resources" / "Skeletons" / "typo.json")
            << R"({"bones": [{"name": "root", "lenght": 2}]})";
    }
    Resources::SetAssetsRoot(dir.str());
    auto torn = SkeletonData::Load("Skeletons/torn");
    ASSERT_FALSE(torn.ok());
    EXPECT_NE(torn.error().find("Skeletons/torn"), std::string::npos) << torn.error();
    EXPECT_NE(torn.error().find("malformed"), std::string::npos) << torn.error();

    auto typo = SkeletonData::Load("Skeletons/typo");
    ASSERT_FALSE(typo.ok());
    // An error in the content must carry both the file and the field path, so that it can be found
    // without a debugger.
    EXPECT_NE(typo.error().find("typo.json"), std::string::npos) << typo.error();
    EXPECT_NE(typo.error().find("bones[0].lenght: unknown field"), std::string::npos) << typo.error();

    // Goes through the cached path, which must report a missing file as an error as well.
    auto missing = SkeletonData::LoadCached("Skeletons/none");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Skeletons/none"), std::string::npos);
}

}  // namespace
}  // namespace zivad
