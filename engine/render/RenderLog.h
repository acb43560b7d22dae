#pragma once
// Where the drawing side reports content problems (a missing picture or font,
// an unknown sorting layer). They never stop the game; each is said once.
// Tests swap the sink to read what was said.
#include <functional>
#include <string>

namespace zivad {

using RenderWarningSink = std::function<void(const std::string&)>;

void RenderWarning(const std::string& message);
// Returns the sink in force before; an empty sink restores the default
// (standard error).
RenderWarningSink SetRenderWarningSink(RenderWarningSink sink);

}  // namespace zivad
