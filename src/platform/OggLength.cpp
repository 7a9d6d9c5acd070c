#include "platform/OggLength.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// An Ogg page header: "OggS", version, flags, granule position (8 bytes), serial, sequence,
// checksum, segment count, then the segment table.
constexpr size_t kPageHeader = 27;
// A page is at most its header, 255 segments of 255 bytes and their table.
constexpr size_t kMaxPage = kPageHeader + 255 + 255 * 255;

uint64_t ReadLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool IsPage(const unsigned char* p, size_t left) {
    return left >= kPageHeader && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool OggVorbisLength(const std::string& path, double& seconds) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    // The first page holds the identification header alone: packet type 1, "vorbis",
    // version (4), channels (1), sample rate (4).
    unsigned char head[kPageHeader + 255 + 30];
    const size_t got = std::fread(head, 1, sizeof head, f.get());
    if (!IsPage(head, got)) return false;
    if (ReadLe(head + 6, 8) != 0) return false;  // the headers' page is at granule 0
    const size_t segments = head[26];
    const unsigned char* id = head + kPageHeader + segments;
    if (kPageHeader + segments + 16 > got || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
        return false;
    const uint64_t rate = ReadLe(id + 12, 4);
    if (rate == 0) return false;
    const uint32_t serial = static_cast<uint32_t>(ReadLe(head + 14, 4));

    // The last page of the stream carries the count of samples in it so far: the whole.
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    if (size < static_cast<long>(kPageHeader)) return false;
    const long from = size > static_cast<long>(kMaxPage) ? size - static_cast<long>(kMaxPage) : 0;
    std::vector<unsigned char> tail(static_cast<size_t>(size - from));
    if (std::fseek(f.get(), from, SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, tail.size(), f.get()) != tail.size())
        return false;
    for (size_t i = tail.size() - kPageHeader + 1; i-- > 0;) {
        const unsigned char* p = tail.data() + i;
        if (!IsPage(p, tail.size() - i)) continue;
        const bool last = (p[5] & 4) != 0;
        const uint64_t granule = ReadLe(p + 6, 8);
        // A page where no packet ends has no granule (all ones); one of a chained stream
        // belongs to another serial. Either way the file is one the decoder should measure.
        if (!last || granule == ~uint64_t{0} || ReadLe(p + 14, 4) != serial) return false;
        seconds = static_cast<double>(granule) / static_cast<double>(rate);
        return true;
    }
    return false;
}
