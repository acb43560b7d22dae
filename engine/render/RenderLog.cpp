/*
 * Passes each warning to one process-wide sink that SetRenderWarningSink swaps, or prints it to
 * standard error while that sink is empty.
 */
#include "engine/render/RenderLog.h"

#include <cstdio>

namespace zivad {

namespace {
RenderWarningSink& Sink() {
    static RenderWarningSink sink;
    return sink;
}
}  // namespace

void RenderWarning(const std::string& message) {
    if (Sink())
        Sink()(message);
    else
        std::fprintf(stderr, "render: %s\n", message.c_str());
}

RenderWarningSink SetRenderWarningSink(RenderWarningSink sink) {
    RenderWarningSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

}  // namespace zivad
