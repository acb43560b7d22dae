#pragma once
// Small sound files made on the spot, and an engine whose content root is a
// temp folder holding them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "support/TempDir.h"

namespace zivad::test {

// 16-bit PCM; a quiet tone so a real device has something to play.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050, int channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * channels * 2;
    std::vector<char> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(char(v & 0xff));
        bytes.push_back(char(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < frames * channels; ++i) u16(uint16_t(int16_t((i / 20) % 2 ? 800 : -800)));
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A content root with Resources/Sounds and Resources/Music of known lengths.
struct AudioContent {
    TempDir dir{"zivad-audio"};
    AudioContent() {
        auto sounds = dir.path() / "Resources" / "Sounds";
        auto music = dir.path() / "Resources" / "Music";
        WriteWav(sounds / "shot.wav", 0.25);
        WriteWav(sounds / "boom.wav", 1.0);
        WriteWav(sounds / "click.wav", 0.05);
        WriteWav(sounds / "hum.wav", 0.5);
        WriteWav(sounds / "beep.wav", 0.1, 44100, 2);
        WriteWav(music / "menu.wav", 2.0);
        WriteWav(music / "boss.wav", 3.0);
        const char broken[] = "RIFF\x10\0\0\0WAVEjunk";  // a header that ends before any chunk
        std::ofstream(sounds / "broken.wav", std::ios::binary).write(broken, sizeof broken - 1);
    }
    std::string root() const { return dir.str(); }
};

inline EngineConfig HeadlessAt(const std::string& assetsRoot) {
    EngineConfig config;
    config.headless = true;
    config.assetsDir = assetsRoot;
    return config;
}

}  // namespace zivad::test
