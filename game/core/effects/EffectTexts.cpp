// The three burst texts differ only in their word, colour and pool.
#include "engine/render/TextEngine.h"
#include "game/core/PoolingController.h"
#include "game/core/effects/EffectTextBANG.h"
#include "game/core/effects/EffectTextCRIT.h"
#include "game/core/effects/EffectTextWHAM.h"

namespace zivad {
namespace {

// Sets the look of each burst from its Awake; T supplies the word through T::TEXT. points is a
// font size: CRIT's 5 becomes 0.6 world units.
template <typename T>
void Dress(T& effect, Color color, float points) {
    TextMesh* mesh = effect.text();
    mesh->SetText(T::TEXT);
    mesh->font = FONT_BOLD;
    mesh->color = color;
    mesh->size = points * BaseEffect::WORLD_SIZE_PER_POINT;
    // Higher than the 200 TextDamage uses, so a burst sorts over the damage numbers.
    mesh->SetSortingOrder(210);
    effect.lifetime = 0.7f;
    effect.riseSpeed = 0.8f;
    effect.popScale = 1.6f;
}

// Common body of the StoreSelf methods. It returns false without a PoolingController, and
// BaseEffect::Deactive then destroys the object.
template <typename T>
bool StoreInPool(T* effect) {
    PoolingController* pools = PoolingController::Current();
    if (!pools) return false;
    // A stored effect leaves the parent it was shown under, so it does not go when that parent is
    // destroyed.
    if (Transform* group = pools->groupText()) effect->transform().SetParent(group, true);
    pools->Pool<T>().Store(effect);
    return true;
}

}  // namespace

void EffectTextCRIT::Awake() { Dress(*this, Color(1.f, 0.85f, 0.1f), 5.f); }
bool EffectTextCRIT::StoreSelf() { return StoreInPool(this); }

void EffectTextBANG::Awake() { Dress(*this, Color(1.f, 0.5f, 0.1f), 7.f); }
bool EffectTextBANG::StoreSelf() { return StoreInPool(this); }

void EffectTextWHAM::Awake() { Dress(*this, Color(0.95f, 0.95f, 1.f), 6.f); }
bool EffectTextWHAM::StoreSelf() { return StoreInPool(this); }

}  // namespace zivad
