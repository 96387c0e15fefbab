// How much memory the reader takes for hostile input, measured by counting what the whole
// test program allocates through operator new while a measurement runs.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/storage/Amf3Reader.h"

namespace {

bool measuring = false;
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (measuring) {
        liveBytes += malloc_usable_size(p);
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return p;
}

void release(void* p) noexcept {
    if (p && measuring) liveBytes -= std::min(liveBytes, malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The most memory that reading `bytes` as one value holds at once (the read fails).
std::size_t peakWhileReading(const Bytes& bytes) {
    liveBytes = peakBytes = 0;
    measuring = true;
    try {
        platform::Amf3Reader reader(bytes);
        reader.readObject();
    } catch (const platform::Amf3Error&) {
    }
    measuring = false;
    return peakBytes;
}

TEST(Amf3Memory, NestedVectorsClaimingEveryByteLeftCostMemoryInProportionToTheInput) {
    // Each of 60 nested object vectors claims as many elements as there are bytes after it;
    // then come that many nulls, enough for one of the claims only.
    constexpr std::uint32_t kClaim = 1u << 16;
    Bytes bytes;
    for (int level = 0; level < 60; ++level) {
        const std::uint32_t header = kClaim << 1 | 1;  // four-byte U29
        bytes.insert(bytes.end(), {0x10, static_cast<std::uint8_t>(0x80 | header >> 22),
                                   static_cast<std::uint8_t>(0x80 | ((header >> 15) & 0x7F)),
                                   static_cast<std::uint8_t>(0x80 | ((header >> 8) & 0x7F)),
                                   static_cast<std::uint8_t>(header & 0xFF), 0x00, 0x01});
    }
    bytes.insert(bytes.end(), kClaim, 0x01);

    // Every value read holds a few dozen bytes, and a vector may hold twice what it fills.
    EXPECT_LT(peakWhileReading(bytes), 200 * bytes.size());
}

}  // namespace
