#pragma once

#include <cstddef>
#include <cstdint>

namespace td::game {

// FNV-1a over the bytes of plain values: the battle's state checksums are built with it.
class StateHash {
public:
    template <class T>
    void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            h_ ^= bytes[i];
            h_ *= 1099511628211ull;
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace td::game
