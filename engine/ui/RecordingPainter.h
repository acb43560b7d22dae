#pragma once
// A painter that draws nothing and writes down every call, so tests can read
// what the UI drew. Text is measured by a fixed-width rule: every code point
// advances glyphAdvance × pixel size, a line is lineHeight × pixel size tall.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace zivad {

struct PaintCommand {
    enum class Kind { FillRect, FillRoundedRect, Image, Text, PushClip, PopClip };
    Kind kind = Kind::FillRect;
    Rect rect;
    Color color;
    float radius = 0.f;
    std::string picture;
    UiUv uv;
    UiFill fill;
    std::string font;
    float pixelSize = 0.f;
    std::string text;
    UiAlign align = UiAlign::TopLeft;
    bool clipped = false;  // a clip rect was in force
    Rect clip;             // the one in force (intersection of the stack)
};

class RecordingPainter : public UiPainter {
public:
    float glyphAdvance = 0.5f;
    float lineHeight = 1.f;
    // Begin() forgets the previous frame's commands.
    bool clearOnBegin = true;

    void Begin(Vec2 screenSize) override;
    void End() override;
    void FillRect(const Rect& rect, Color color) override;
    void FillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DrawImage(const std::string& picture, const Rect& rect, Color tint, const UiUv& uv,
                   const UiFill& fill) override;
    Vec2 ImageSize(const std::string& picture) override;
    void DrawText(const std::string& font, float pixelSize, std::string_view utf8, const Rect& rect,
                  Color color, UiAlign align) override;
    Vec2 MeasureText(const std::string& font, float pixelSize, std::string_view utf8) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    void SetImageSize(const std::string& picture, Vec2 size) { imageSizes_[picture] = size; }

    const std::vector<PaintCommand>& commands() const { return commands_; }
    std::vector<const PaintCommand*> OfKind(PaintCommand::Kind kind) const;
    // Every drawn text piece, in drawing order.
    std::vector<std::string> Texts() const;
    // First text command whose text is exactly this, or nullptr.
    const PaintCommand* FindText(std::string_view text) const;
    // First image command of this picture, or nullptr.
    const PaintCommand* FindImage(std::string_view picture) const;
    // Index of the first command whose text or picture is this; -1 if none.
    int IndexOf(std::string_view textOrPicture) const;
    void Clear() { commands_.clear(); }

    int clipDepth() const { return static_cast<int>(clipStack_.size()); }
    // Pops without a push, and pushes still open at End().
    int clipErrors() const { return clipErrors_; }
    int frames() const { return frames_; }
    // MeasureText calls so far (not cleared by Begin or Clear).
    int measureCount() const { return measureCount_; }
    Vec2 screenSize() const { return screen_; }

    static int CodePointCount(std::string_view utf8);

private:
    PaintCommand& Add(PaintCommand::Kind kind, const Rect& rect, Color color);

    std::vector<PaintCommand> commands_;
    std::vector<Rect> clipStack_;
    std::map<std::string, Vec2, std::less<>> imageSizes_;
    int clipErrors_ = 0;
    int frames_ = 0;
    int measureCount_ = 0;
    Vec2 screen_;
};

}  // namespace zivad
