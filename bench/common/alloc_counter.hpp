#pragma once
// Counts the process's heap allocations: linking this library replaces every global operator new.
#include <cstdint>

namespace ft {

// Calls of any global operator new since the program started.
uint64_t AllocationCount();
// Calls of any global operator delete with a non-null pointer since the program started.
uint64_t DeallocationCount();

// Allocations made between its construction and the call of allocations().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t allocations() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace ft
