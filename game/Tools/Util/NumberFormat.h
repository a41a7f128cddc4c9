// Short number texts for prices and rewards (K, M, B), Chinese-unit texts and Roman numerals.
// Every text uses "." as the decimal point whatever the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"

class NumberFormat {
  public:
    static const char* const chineseNumbers[10];
    static const char* const chineseUnits[16];

    // Thousands are rounded, millions and billions cut down toward minus infinity.
    static std::string NumberToDigitBit(float number, int precision);
    // Divides by the given power of ten (3, 6 or 9) without cutting.
    static std::string NumberToDigitBit(float number, int digitBit, int precision);
    static std::string NumberToChineseDigitBit(float number, int precision);
    static std::string GetNumberChineseString(int number);
    static std::string GetNumberLomanString(int number);
    // "F2" / "N2" style or "0.00" style formats; zero and positive numbers get a "+".
    static std::string NumberToStringKeepSign(float number, std::string_view format);

    // Fixed-point text with the given number of decimals, rounded.
    static std::string ToFixed(double value, int precision);
    // "(x, y, z)" with two decimals, as logs show positions.
    static std::string VectorText(engine::Vector3 v);

  private:
    static int DecimalExponent(float number);
    static std::string MagnitudeText(int64_t magnitude);
    static std::string CutDown(float number, float divisor, int precision, const char* suffix);
};
