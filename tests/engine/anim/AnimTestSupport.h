#pragma once
// Helpers shared by the animation tests: the fixture folder, skeletons made
// from inline JSON, a recorder of animation reports, and the count of heap
// allocations.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"

namespace zivad::test {

inline std::string AnimFixtures() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

inline std::shared_ptr<const SkeletonData> SkeletonFromJson(const std::string& text) {
    auto parsed = SkeletonData::Parse(Json::parse(text), "inline skeleton");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? *parsed : nullptr;
}

// "start:a", "event:a:e1", "complete:a", "end:a", in the order reported.
struct Recorder {
    std::vector<std::string> log;

    void Attach(SkeletonAnimation* anim, const Object* owner = nullptr) {
        anim->onStart.Connect(owner, [this](TrackEntry e) { log.push_back("start:" + Name(e)); });
        anim->onEvent.Connect(owner, [this](TrackEntry e, const AnimationEvent& ev) {
            log.push_back("event:" + Name(e) + ":" + ev.name);
        });
        anim->onComplete.Connect(owner, [this](TrackEntry e) { log.push_back("complete:" + Name(e)); });
        anim->onEnd.Connect(owner, [this](TrackEntry e) { log.push_back("end:" + Name(e)); });
    }
    static std::string Name(const TrackEntry& e) {
        return e.isEmptyAnimation() ? "<empty>" : e.animationName();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

}  // namespace zivad::test
