// RGBA colour with float channels 0..1; built from bytes or "#RRGGBB" / "#RRGGBBAA".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Holds a colour as four floats and converts it to and from 8-bit channels. Stored values are not
// clamped, so a product or a direct assignment may leave 0..1; ToByte limits them on the way out,
// which R8 to A8 and Packed rely on.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // nullopt for text that is not a colour.
    static std::optional<Color> FromHex(std::string_view text);

    uint8_t R8() const { return ToByte(r); }
    uint8_t G8() const { return ToByte(g); }
    uint8_t B8() const { return ToByte(b); }
    uint8_t A8() const { return ToByte(a); }
    // 0xRRGGBBAA
    uint32_t Packed() const {
        // Each byte is widened before its shift, since a promoted int could overflow at 24 bits.
        // Opaque red packs to 0xFF0000FF.
        return (uint32_t{R8()} << 24) | (uint32_t{G8()} << 16) | (uint32_t{B8()} << 8) | uint32_t{A8()};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so two colours with equal bytes can still differ.
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& from, const Color& to, float t);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  private:
    static uint8_t ToByte(float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
};

}  // namespace engine
