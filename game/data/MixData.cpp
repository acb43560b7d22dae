#include "game/data/MixData.h"

#include "game/data/JsonRead.h"

namespace zivad {

namespace {

// Read in order first so that two spellings of one key are an error, not a silent loss.
template <typename K, typename V>
Result<std::map<K, V>> LoadDictionary(const std::string& resourcePath) {
    auto read = LoadJsonAs<OrderedMap<K, V>>(resourcePath);
    if (!read) return Error{read.error()};
    std::map<K, V> out;
    for (const auto& [key, value] : *read) out.emplace(key, value);
    return out;
}

}  // namespace

Result<std::map<std::string, std::string>> LoadQuestDescriptions(const std::string& resourcePath) {
    return LoadDictionary<std::string, std::string>(resourcePath);
}

Result<std::map<int, std::string>> LoadRankNames(const std::string& resourcePath) {
    return LoadDictionary<int32_t, std::string>(resourcePath);
}

Result<std::map<int, int>> LoadGunValueGem(const std::string& resourcePath) {
    return LoadDictionary<int32_t, int32_t>(resourcePath);
}

Result<std::map<std::string, int>> LoadCampaignStageLevelData(const std::string& resourcePath) {
    return LoadDictionary<std::string, int32_t>(resourcePath);
}

}  // namespace zivad
