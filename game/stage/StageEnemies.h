#pragma once
// Enemies for the stage by template: the kind's pooled one when it has any,
// else a fresh copy. One live sample per template finds the kind's pool.
#include <string>

namespace zivad {

class BaseEnemy;

// Switched off, ready for Active; nullptr for an unknown template.
BaseEnemy* TakeEnemy(const std::string& templateName);
// The template of an enemy kind or boss id ("" when none is registered).
std::string EnemyTemplateOf(int id);

}  // namespace zivad
