#pragma once
// One pool of the stage: the engine's last-in, first-out pool without a
// factory. The pool never makes objects: when it has none, the caller makes
// one from its template. Objects store themselves when they end; one stored
// twice (two ends in one step) is kept once, and one destroyed while stored
// is passed over.
#include <cstddef>

#include "engine/pool/ObjectPool.h"

namespace zivad {

template <typename T>
class ObjectPooling {
public:
    explicit ObjectPooling(size_t initialBufferSize = 8) : pool_(nullptr, initialBufferSize) {}

    size_t Count() const { return pool_.Count(); }
    // The most recently stored object fit for use, taken out; nullptr when none.
    T* New() { return pool_.Take(); }
    // False, and nothing changes, when it is already stored (or gone).
    bool Store(T* object) { return pool_.Return(object); }
    void Clean() { pool_.Clear(); }

private:
    ObjectPool<T> pool_;
};

}  // namespace zivad
