#pragma once
// One goal of a stage's quest set: it listens on the event bus from Init()
// and says whether it is met. Its text comes from the description table by
// its key, most with the requirement written into it as {0}.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace zivad {

class BaseQuest : public Component {
public:
    std::string keyDescription;
    std::string description;
    bool isCompleted = false;

    // Reads the description of keyDescription (empty when the table lacks
    // it); the kinds then reset their counters and start listening.
    virtual void Init();
    virtual void SetComplete(bool completed);
    // The description with the requirement as {0}, for the kinds with one.
    virtual std::string GetDescription() const;
    // "{0}/{1}" for the counting kinds; empty for the others.
    virtual std::string GetCurrentProgress() const;
    virtual bool IsCompleted() const;

    // "{0}" (and "{1}") replaced by the arguments; other text kept.
    static std::string Format(std::string_view format, std::string_view arg0, std::string_view arg1 = {});
    // A requirement as the player reads it: 50, 12.5 (no trailing zeros).
    static std::string NumberText(float value);

protected:
    // True the first time only: a second Init resets the counters but must
    // not make the listeners count twice.
    bool StartListening();

private:
    bool isListening_ = false;
};

}  // namespace zivad
