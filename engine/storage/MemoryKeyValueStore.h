#pragma once
// Settings kept in memory only, for tests and for runs that must leave no file
// behind. It keeps what the last Flush would have written, so a test can stand
// in for "the process died here" by reopening from FlushedValues().
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace zivad {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    MemoryKeyValueStore() = default;
    explicit MemoryKeyValueStore(Values initial) : values_(initial), flushed_(std::move(initial)) {}

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    const std::string* Find(std::string_view key) const override;
    Status Set(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    Status Flush() override;
    size_t Size() const override { return values_.size(); }

    const Values& FlushedValues() const { return flushed_; }
    int FlushCount() const { return flushCount_; }

private:
    Values values_;
    Values flushed_;
    int flushCount_ = 0;
};

}  // namespace zivad
