#pragma once
// A component that writes every hook it receives to a shared log, so tests can
// compare the order of calls with what the engine promises.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace zivad::test {

using Log = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Log* log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

    void Note(const std::string& what) { log_->push_back(id_ + "." + what); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& l : *log_) n += (l == id_ + "." + what);
        return n;
    }

private:
    Log* log_;
    std::string id_;
};

// Only the entries that mention one hook, for focused comparisons.
inline Log Only(const Log& log, const std::string& hook) {
    Log out;
    for (auto& l : log)
        if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0) out.push_back(l);
    return out;
}

inline void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
}

}  // namespace zivad::test
