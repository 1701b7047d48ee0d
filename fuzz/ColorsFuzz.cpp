// Colour texts from stylesheets and settings files: conversion to "#RRGGBB"
// and the number helpers around it.
#include "FuzzPlatform.h"

#include "core/Colors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzPlatform();
    const std::string text = FuzzText(data, size);

    const std::string color = ColorImportConvert(text);
    FUZZ_CHECK(color.empty() == text.empty());
    if (!color.empty()) FUZZ_CHECK(color[0] == '#');
    // Only text without a leading "#" must give the full seven characters; for the rest just the
    // "#" is checked.
    if (!text.empty() && text[0] != '#') FUZZ_CHECK(color.size() == 7);

    const int byte = HexPairToByte(text);
    FUZZ_CHECK(byte >= 0 && byte <= 255);
    const int digit = HexDigitValue(text);
    FUZZ_CHECK(digit >= 0 && digit <= 15);

    // Packs up to four bytes, first one highest; empty input leaves 0.
    int number = 0;
    for (size_t i = 0; i < size && i < 4; ++i) number = number << 8 | data[i];
    // Swapping twice restores the low 24 bits and drops the top byte: 0x12345678 gives 0x345678.
    FUZZ_CHECK(SwapRedBlue(SwapRedBlue(number)) == (number & 0xFFFFFF));
    const std::string hex = ColorToHex(number & 0xFFFFFF);
    FUZZ_CHECK(hex.size() == 7 && std::stoi(hex.substr(1), nullptr, 16) == (number & 0xFFFFFF));
    return 0;
}
