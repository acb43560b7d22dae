/*
 * Works out how long a sound lasts from its header, without decoding it. ReadAudioFileInfo checks
 * the file, picks a reader by the first four bytes and hands it the open stream. The WAVE reader
 * walks the chunks and divides the data size by the byte rate; the Ogg reader takes the sample
 * rate from the first page and the final sample position from the end of the file. Numbers are put
 * together byte by byte as little-endian, so the host's byte order does not matter. Failures come
 * back as errors that start with the file name.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace zivad {

namespace {

// The top byte is widened before the shift; as a plain int, a value of 128 or more would run into
// the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t U64(const unsigned char* p) {
    return U32(p) | (uint64_t(U32(p + 4)) << 32);
}

Result<AudioFileInfo> ReadWav(std::ifstream& in, uint64_t fileSize, const std::string& name) {
    auto bad = [&](const std::string& why) { return MakeError(name + ": " + why); };
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header + 8, "WAVE", 4) != 0)
        return bad("not a WAVE file");
    bool haveFormat = false;
    AudioFileInfo info;
    uint32_t byteRate = 0;
    uint64_t pos = 12;
    // Room for a whole chunk header also means body never exceeds fileSize, so the subtraction for
    // the data chunk cannot wrap below zero.
    while (pos + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        uint64_t size = U32(chunk + 4);
        uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return bad("format chunk too short");
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return bad("format chunk cut short");
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            if (info.channels == 0 || info.sampleRate <= 0 || byteRate == 0)
                return bad("format chunk holds zeros");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return bad("data before the format chunk");
            // Streams written on the fly leave the size open; trust the file.
            uint64_t available = fileSize - body;
            // A 352800-byte body at 176400 bytes per second lasts 2 seconds. An open size such as
            // 0xFFFFFFFF is cut to what the file really holds.
            info.lengthSeconds = double(std::min(size, available)) / byteRate;
            return info;
        }
        // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return bad(haveFormat ? "no data chunk" : "no format chunk");
}

Result<AudioFileInfo> ReadOgg(std::ifstream& in, uint64_t fileSize, const std::string& name) {
    auto bad = [&](const std::string& why) { return MakeError(name + ": " + why); };
    // First page: its first packet is the Vorbis identification header.
    unsigned char page[27];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(page), 27)) return bad("Ogg page cut short");
    int segments = page[26];
    // Byte 26 counts the entries of the segment table, one byte each; the first packet starts
    // right after it.
    in.seekg(27 + segments);
    unsigned char id[16];
    if (!in.read(reinterpret_cast<char*>(id), 16) || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
        return bad("not an Ogg Vorbis file");
    AudioFileInfo info;
    info.channels = id[11];
    info.sampleRate = static_cast<int>(U32(id + 12));
    if (info.channels == 0 || info.sampleRate <= 0) return bad("Vorbis header holds zeros");
    // The last page's granule position is the stream's length in samples.
    uint64_t tail = std::min<uint64_t>(fileSize, 65536);
    std::vector<unsigned char> buffer(tail);
    in.seekg(static_cast<std::streamoff>(fileSize - tail));
    if (!in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(tail)))
        return bad("cannot read the end of the file");
    // Walks backwards so the last page is met first. Starting 27 bytes, one page header, before
    // the end keeps the granule read inside the buffer. The reads above prove the file has at
    // least 43 bytes, so the start is not negative.
    for (int64_t i = static_cast<int64_t>(tail) - 27; i >= 0; --i) {
        if (std::memcmp(&buffer[i], "OggS", 4) != 0) continue;
        uint64_t granule = U64(&buffer[i + 6]);
        if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
        // 132300 samples at 44100 Hz give 3 seconds.
        info.lengthSeconds = double(granule) / info.sampleRate;
        return info;
    }
    return bad("no Ogg page with a position at the end");
}

}  // namespace

Result<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return MakeError(name + ": no such file");
    uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return MakeError(name + ": " + ec.message());
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[4];
    if (!in || !in.read(reinterpret_cast<char*>(magic), 4)) return MakeError(name + ": cannot read");
    // ReadWav reads on from the current position, so the four magic bytes must be given back
    // first.
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWav(in, size, name);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, size, name);
    return MakeError(name + ": neither WAVE nor Ogg");
}

}  // namespace zivad
