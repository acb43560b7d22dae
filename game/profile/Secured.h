#pragma once
// Numbers held so that a memory scanner searching for the value the player
// sees finds nothing: the bits are kept XOR-ed with a random mask that changes
// on every write. They behave as plain values.
#include <bit>
#include <cstdint>
#include <random>
#include <type_traits>

namespace zivad {

namespace detail {
// Masks only need to differ from run to run, not to be unpredictable.
inline uint64_t NextSecuredMask() {
    thread_local uint64_t state = (static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                  std::random_device{}() ^ 0x9E3779B97F4A7C15ull;
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace detail

template <typename T>
class Secured {
    static_assert(std::is_arithmetic_v<T> && (sizeof(T) == 4 || sizeof(T) == 8));
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

public:
    Secured(T value = T{}) { Set(value); }  // NOLINT: converts like the plain value
    Secured& operator=(T value) {
        Set(value);
        return *this;
    }

    T Get() const { return std::bit_cast<T>(static_cast<Bits>(masked_ ^ mask_)); }
    void Set(T value) {
        mask_ = static_cast<Bits>(detail::NextSecuredMask());
        masked_ = static_cast<Bits>(std::bit_cast<Bits>(value) ^ mask_);
    }
    operator T() const { return Get(); }  // NOLINT

    friend bool operator==(const Secured& a, const Secured& b) { return a.Get() == b.Get(); }

private:
    Bits masked_ = 0;
    Bits mask_ = 0;
};

using SecuredInt = Secured<int32_t>;
using SecuredLong = Secured<int64_t>;
using SecuredFloat = Secured<float>;
using SecuredDouble = Secured<double>;

}  // namespace zivad
