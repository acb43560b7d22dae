/*
 * Hands out enemies by template name, from the pool when it gives one and otherwise as a new
 * instance.
 */
#include "game/stage/StageEnemies.h"

#include <map>

#include "engine/resources/Resources.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyTemplates.h"

namespace zivad {
namespace {

std::map<std::string, Ref<BaseEnemy>>& Samples() {
    static std::map<std::string, Ref<BaseEnemy>> samples;
    return samples;
}

}  // namespace

BaseEnemy* TakeEnemy(const std::string& templateName) {
    if (templateName.empty()) return nullptr;
    Ref<BaseEnemy>& sample = Samples()[templateName];
    // A sample that is gone or about to be destroyed is not asked for its pool; the fresh copy
    // made below then becomes the new sample.
    if (BaseEnemy* known = sample.Get(); known && !known->isPendingDestroy())
        if (BaseEnemy* pooled = known->GetFromPool()) return pooled;
    GameObject* made = Prefabs::Instantiate(templateName);
    BaseEnemy* enemy = made ? made->GetComponent<BaseEnemy>() : nullptr;
    if (!enemy) {
        // An object without a BaseEnemy must not stay behind in the scene.
        if (made) GameObject::Destroy(made);
        return nullptr;
    }
    if (enemy->prefabName.empty()) enemy->prefabName = templateName;
    sample = enemy;
    return enemy;
}

std::string EnemyTemplateOf(int id) {
    return EnemyTemplateName(id);
}

}  // namespace zivad
