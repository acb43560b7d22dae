#pragma once
// The world map's pictures, drawn from plain shapes until painted artwork
// exists: the scenery of each map page with the trail between its stages,
// stars, padlocks, ticks, the focus pointer and the star-box chest. All of
// them are decoration: none takes pointers.
#include <vector>

#include "engine/ui/UiWidget.h"
#include "game/core/GameEnums.h"

namespace zivad {

namespace WorldMapArt {

// Fills a polygon (screen pixels, any winding, even-odd rule) with
// horizontal strips `step` pixels high.
void FillPolygon(UiPainter& painter, const std::vector<Vec2>& points, Color color, float step = 2.f);
// A circle as a fully rounded square.
void FillCircle(UiPainter& painter, Vec2 centre, float radius, Color color);
// The colour the map's stage buttons and trail use.
Color MapAccent(MapType map);

}  // namespace WorldMapArt

// A map page's scenery: sky, ground bands and landmarks.
class MapPicture : public UiWidget {
public:
    MapType map = MapType::Map_1_Desert;

    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;

private:
    void PaintDesert(const UiPaintContext& ctx) const;
    void PaintLab(const UiPaintContext& ctx) const;
    void PaintJungle(const UiPaintContext& ctx) const;
};

// The dotted trail through a page's stages.
class TrailShape : public UiWidget {
public:
    // The stages' centres as fractions of the rect, in stage order.
    std::vector<Vec2> points;

    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

// A five-pointed star filling its rect: lit or an empty slot.
class StarShape : public UiWidget {
public:
    bool lit = true;
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

class PadlockShape : public UiWidget {
public:
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

class TickShape : public UiWidget {
public:
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

// A frame along the rect's edge (the selected difficulty).
class OutlineShape : public UiWidget {
public:
    Color color{1.f, 0.78f, 0.25f, 1.f};
    float thickness = 5.f;  // canvas units
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

// A bouncing arrow pointing down at the stage to play next.
class FocusPointerShape : public UiWidget {
public:
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

enum class ChestLook { Normal, Ready, Opened };

// A star-box chest: shut, glowing and pulsing when it can be opened, or open
// and empty.
class ChestPicture : public UiWidget {
public:
    ChestLook look = ChestLook::Normal;
    void Awake() override { raycastTarget = false; }
    void Paint(const UiPaintContext& ctx) override;
};

}  // namespace zivad
