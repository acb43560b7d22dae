/*
 * Stands in for a real painter by writing each draw call to a list that can be searched
 * afterwards. Drawing calls go through Add, which stamps the command with the clip in force, and
 * the finders read the list in draw order. Begin and End bracket a frame, and clip calls that do
 * not pair up are counted, not treated as fatal.
 */
#include "engine/ui/RecordingPainter.h"

namespace zivad {

int RecordingPainter::CodePointCount(std::string_view utf8) {
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so "é", stored as C3 A9,
    // counts as one.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void RecordingPainter::Begin(Vec2 screenSize) {
    screen_ = screenSize;
    clipStack_.clear();
    // With clearOnBegin off, commands of successive frames pile up in one list.
    if (clearOnBegin) commands_.clear();
}

void RecordingPainter::End() {
    if (!clipStack_.empty()) ++clipErrors_;  // the frame left a clip open
    clipStack_.clear();
    ++frames_;
}

PaintCommand& RecordingPainter::Add(PaintCommand::Kind kind, const Rect& rect, Color color) {
    PaintCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    if (!clipStack_.empty()) {
        c.clipped = true;
        c.clip = clipStack_.back();
    }
    return c;
}

void RecordingPainter::FillRect(const Rect& rect, Color color) {
    Add(PaintCommand::Kind::FillRect, rect, color);
}

void RecordingPainter::FillRoundedRect(const Rect& rect, float radius, Color color) {
    Add(PaintCommand::Kind::FillRoundedRect, rect, color).radius = radius;
}

void RecordingPainter::DrawImage(const std::string& picture, const Rect& rect, Color tint, const UiUv& uv,
                                 const UiFill& fill) {
    PaintCommand& c = Add(PaintCommand::Kind::Image, rect, tint);
    c.picture = picture;
    c.uv = uv;
    c.fill = fill;
}

Vec2 RecordingPainter::ImageSize(const std::string& picture) {
    auto it = imageSizes_.find(picture);
    return it == imageSizes_.end() ? Vec2{} : it->second;
}

void RecordingPainter::DrawText(const std::string& font, float pixelSize, std::string_view utf8,
                                const Rect& rect, Color color, UiAlign align) {
    PaintCommand& c = Add(PaintCommand::Kind::Text, rect, color);
    c.font = font;
    c.pixelSize = pixelSize;
    c.text = std::string(utf8);
    c.align = align;
}

Vec2 RecordingPainter::MeasureText(const std::string& /*font*/, float pixelSize, std::string_view utf8) {
    ++measureCount_;
    // Every code point has the same width, so sizes do not depend on the font: 3 code points at
    // size 10 with an advance of 0.5 measure 15 wide. Line breaks are not treated specially.
    return {static_cast<float>(CodePointCount(utf8)) * glyphAdvance * pixelSize, lineHeight * pixelSize};
}

void RecordingPainter::PushClip(const Rect& rect) {
    Rect r = clipStack_.empty() ? rect : UiIntersect(clipStack_.back(), rect);
    clipStack_.push_back(r);
    // The command's rect keeps the area asked for, while its clip holds the part left after the
    // enclosing clips.
    Add(PaintCommand::Kind::PushClip, rect, {}).clip = r;
}

void RecordingPainter::PopClip() {
    if (clipStack_.empty()) {
        // An unmatched pop is counted but leaves no command in the list.
        ++clipErrors_;
        return;
    }
    clipStack_.pop_back();
    // Added after the pop, so the command carries the outer clip, or none.
    Add(PaintCommand::Kind::PopClip, {}, {});
}

std::vector<const PaintCommand*> RecordingPainter::OfKind(PaintCommand::Kind kind) const {
    std::vector<const PaintCommand*> out;
    for (auto& c : commands_)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

std::vector<std::string> RecordingPainter::Texts() const {
    std::vector<std::string> out;
    for (auto& c : commands_)
        if (c.kind == PaintCommand::Kind::Text) out.push_back(c.text);
    return out;
}

const PaintCommand* RecordingPainter::FindText(std::string_view text) const {
    for (auto& c : commands_)
        if (c.kind == PaintCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
}

const PaintCommand* RecordingPainter::FindImage(std::string_view picture) const {
    for (auto& c : commands_)
        if (c.kind == PaintCommand::Kind::Image && c.picture == picture) return &c;
    return nullptr;
}

// The index counts commands of all kinds, so comparing two results tells which was drawn first.
int RecordingPainter::IndexOf(std::string_view textOrPicture) const {
    for (size_t i = 0; i < commands_.size(); ++i) {
        const auto& c = commands_[i];
        if ((c.kind == PaintCommand::Kind::Text && c.text == textOrPicture) ||
            (c.kind == PaintCommand::Kind::Image && c.picture == textOrPicture))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace zivad
