#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace dw {

// A fingerprint of everything one frame draws (each copy's texture, places and
// tint, each fill, each text), so that a frame that would draw exactly what the
// screen already shows can be left undrawn. FNV-1a over the calls' bytes.
class FrameSignature {
public:
    void Reset() { hash_ = kOffset; }
    std::uint64_t value() const { return hash_; }

    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
    }
    // A plain value's bytes (types without padding: rectangles, colours, numbers).
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    void AddText(std::string_view text) {
        Add(text.data(), text.size());
        Add(text.size());
    }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = kOffset;
};

}  // namespace dw
