#pragma once
// Heap allocations made so far by this test program (see AllocationCounter.cpp).
#include <cstdint>

namespace zivad::test {
uint64_t AllocationCount();
}  // namespace zivad::test
