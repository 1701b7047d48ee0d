#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Pictures the picker tests make at run time: a one-colour GIF (Qt reads GIF
// but cannot write it) and a one-colour PNG, of any size.
namespace testimages {

inline void WriteGif(const std::string& path, int width, int height) {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&](int v) {
        out.push_back(uint8_t(v & 0xFF));
        out.push_back(uint8_t(v >> 8));
    };
    word(width);
    word(height);
    out.insert(out.end(), {0x80, 0, 0, 0x20, 0x40, 0x60, 0xF0, 0xE0, 0xD0});   // two colours
    out.push_back(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    out.push_back(0);
    out.push_back(2);   // minimum code size
    // Literal codes only (3 bits: clear 4, end 5), a clear before every two.
    std::vector<int> codes = {4};
    for (int i = 0; i < width * height; ++i) {
        if (i && i % 2 == 0) codes.push_back(4);
        codes.push_back(1);
    }
    codes.push_back(5);
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            data.push_back(uint8_t(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count) data.push_back(uint8_t(bits));
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), long(out.size()));
}

}  // namespace testimages
