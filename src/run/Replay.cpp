/*
 * Turns a recorded game into bytes and back, for files and for memory. Serialize writes the
 * header, the upgrade lists, the frames packed into runs, the hashes and a closing checksum
 * through Writer; Parse takes the same fields in the same order through Reader, so a change to one
 * side needs its match on the other and a thought for older versions. Reader remembers its first
 * fault and then yields only zeros and empty strings, which lets Parse read straight on and decide
 * at the end. The caller's Replay is replaced only when everything was accepted.
 */
#include "run/Replay.h"

#include <bit>
#include <fstream>
#include <sstream>

#include "platform/Debug.h"

namespace {

// There is no terminating zero, so strings made from it must be given the length 4.
constexpr char kMagic[4] = {'C', 'V', 'R', 'P'};

// Appends numbers with the lowest byte first, whatever the byte order of the machine. A number is
// cut to the width of its field, so callers must pass values that fit: 70000 through U16 would be
// stored as 4464.
class Writer {
  public:
    void U8(uint32_t v) { bytes_.push_back(static_cast<char>(v & 0xff)); }
    void U16(uint32_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
    void U64(uint64_t v) { Le(v, 8); }
    // The bit pattern is stored, not a rounded text, so a float comes back exactly as it was.
    void F32(float v) { Le(std::bit_cast<uint32_t>(v), 4); }
    void Bytes(const std::string& s) { bytes_ += s; }
    std::string& Out() { return bytes_; }

  private:
    void Le(uint64_t v, int n) {
        // For example, 0x1234 in two bytes is written as 34 12.
        for (int i = 0; i < n; ++i) U8(static_cast<uint32_t>(v >> (8 * i)));
    }
    std::string bytes_;
};

// Reads fields in order; the first fault stops it and names the field.
class Reader {
  public:
    // Only a reference is kept, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Ok() const { return fault_.empty(); }
    const std::string& Fault() const { return fault_; }
    // Cannot wrap below zero: each read compares its size with this before it moves at_.
    size_t Left() const { return bytes_.size() - at_; }

    uint64_t Le(int n, const char* field) {
        // After a fault nothing more is consumed, and callers get 0 until they look at Ok().
        if (!Ok()) return 0;
        if (Left() < static_cast<size_t>(n)) {
            Fail(field, "the file ends early");
            return 0;
        }
        // Each byte passes through unsigned char, because a signed char such as 0xff would widen
        // to all ones and spoil the higher bytes.
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        return v;
    }
    // An unsigned number within [lo, hi].
    uint64_t Range(int n, uint64_t lo, uint64_t hi, const char* field) {
        // A value out of range is still returned, with the fault set, so the caller must check
        // Ok() before relying on it.
        uint64_t v = Le(n, field);
        if (Ok() && (v < lo || v > hi))
            Fail(field, std::to_string(v) + " is not within " + std::to_string(lo) + " .. " +
                            std::to_string(hi));
        return v;
    }
    int32_t I32(const char* field) {
        return static_cast<int32_t>(static_cast<uint32_t>(Le(4, field)));
    }
    // A finite float within [lo, hi].
    float F32(float lo, float hi, const char* field) {
        float v = std::bit_cast<float>(static_cast<uint32_t>(Le(4, field)));
        // Written as a negated test so that NaN fails as well: every comparison with NaN is false.
        if (Ok() && !(v >= lo && v <= hi)) Fail(field, "out of range");
        return v;
    }
    std::string Bytes(size_t n, const char* field) {
        if (!Ok()) return {};
        if (Left() < n) {
            Fail(field, "the file ends early");
            return {};
        }
        std::string s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    void Fail(const std::string& field, const std::string& why) {
        // Later faults are mostly consequences of the first, so the first one is kept.
        if (Ok()) fault_ = field + ": " + why;
    }

  private:
    const std::string& bytes_;
    size_t at_ = 0;
    std::string fault_;
};

// A frame takes 4+2+2+4+4+1+1+4+4 = 26 bytes, in the order in which ReadFrame takes them.
void WriteFrame(Writer& w, const ReplayFrame& f) {
    w.F32(f.frameTime);
    w.U16(static_cast<uint32_t>(f.width));
    w.U16(static_cast<uint32_t>(f.height));
    w.F32(f.input.position.x);
    w.F32(f.input.position.y);
    // One bit for each flag: a frame with the pointer held and just down, on which the game
    // resumed, gives 1 + 2 + 32 = 35.
    w.U8((f.input.held ? 1u : 0u) | (f.input.down ? 2u : 0u) | (f.input.up ? 4u : 0u) |
         (f.input.touchActive ? 8u : 0u) | (f.life == ReplayFrame::kPaused ? 16u : 0u) |
         (f.life == ReplayFrame::kResumed ? 32u : 0u));
    w.U8(static_cast<uint32_t>(f.input.touchPhase));
    w.U32(f.input.keysHeld);
    w.U32(f.input.keysDown);
}

// One bit per key: 5 keys would give 31. The case of 32 or more stands apart because shifting a
// 32-bit number by its full width is undefined.
constexpr uint32_t kKeyMask = static_cast<size_t>(KeyCode::Count) >= 32
                                  ? 0xffffffffu
                                  : (1u << static_cast<size_t>(KeyCode::Count)) - 1u;

ReplayFrame ReadFrame(Reader& r) {
    ReplayFrame f;
    f.frameTime = r.F32(0.0f, 1.0f, "frames.frameTime");
    f.width = static_cast<int32_t>(r.Range(2, 16, 16384, "frames.width"));
    f.height = static_cast<int32_t>(r.Range(2, 16, 16384, "frames.height"));
    f.input.position.x = r.F32(-1e6f, 1e6f, "frames.x");
    f.input.position.y = r.F32(-1e6f, 1e6f, "frames.y");
    const uint32_t flags = static_cast<uint32_t>(r.Range(1, 0, 63, "frames.flags"));
    // The two bits share the one field `life`, which can hold only one of them, so 16 + 32 = 48 is
    // refused.
    if (r.Ok() && (flags & 48u) == 48u) r.Fail("frames.flags", "paused and resumed at once");
    f.input.held = flags & 1u;
    f.input.down = flags & 2u;
    f.input.up = flags & 4u;
    f.input.touchActive = flags & 8u;
    f.life = flags & 16u   ? ReplayFrame::kPaused
             : flags & 32u ? ReplayFrame::kResumed
                           : ReplayFrame::kNone;
    f.input.touchPhase = static_cast<TouchPhase>(
        r.Range(1, 0, static_cast<uint64_t>(TouchPhase::Canceled), "frames.touchPhase"));
    f.input.keysHeld = static_cast<uint32_t>(r.Range(4, 0, kKeyMask, "frames.keysHeld"));
    f.input.keysDown = static_cast<uint32_t>(r.Range(4, 0, kKeyMask, "frames.keysDown"));
    return f;
}

std::vector<int32_t> ReadUpgrades(Reader& r, const char* countField, const char* field) {
    // The count is a single byte, so even a refused one makes at most 255 entries, and the loop
    // then fills them with zeros.
    std::vector<int32_t> v(r.Range(1, 0, 16, countField));
    for (int32_t& x : v) {
        x = r.I32(field);
        if (r.Ok() && x < 0) r.Fail(field, "must be >= 0");
    }
    return v;
}

}  // namespace

// The hash so far comes in as `h`, so data can be hashed in pieces: passing the first result on
// gives the same value as hashing both pieces together. Zero bytes leave `h` as it is. The product
// wraps at 64 bits, as the hash intends.
uint64_t Fnv1a64(const void* data, size_t size, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Floats are compared by their bits, so 0.0 and -0.0 differ and a NaN equals itself. Serialize
// merges frames by this test, and so merges only those that are written with the same bytes.
bool ReplayFrame::operator==(const ReplayFrame& o) const {
    const Input::Frame &a = input, &b = o.input;
    return std::bit_cast<uint32_t>(frameTime) == std::bit_cast<uint32_t>(o.frameTime) &&
           width == o.width && height == o.height &&
           std::bit_cast<uint32_t>(a.position.x) == std::bit_cast<uint32_t>(b.position.x) &&
           std::bit_cast<uint32_t>(a.position.y) == std::bit_cast<uint32_t>(b.position.y) &&
           a.held == b.held && a.down == b.down && a.up == b.up && a.touchActive == b.touchActive &&
           a.touchPhase == b.touchPhase && a.keysHeld == b.keysHeld && a.keysDown == b.keysDown &&
           life == o.life;
}

std::string Replay::Serialize() const {
    Writer w;
    w.Bytes(std::string(kMagic, 4));
    w.U16(kVersion);
    // The length has one byte, so gameVersion may have at most 255 characters.
    w.U8(static_cast<uint32_t>(gameVersion.size()));
    w.Bytes(gameVersion);
    w.U16(static_cast<uint32_t>(level));
    w.U8(static_cast<uint32_t>(difficulty));
    w.U8(static_cast<uint32_t>(gameType));
    w.U32(seed);
    w.U64(levelHash);
    w.U16(static_cast<uint32_t>(width));
    w.U16(static_cast<uint32_t>(height));
    w.U8(touch ? 1u : 0u);
    w.I32(exp);
    // Both lists are a count byte followed by the values. Parse accepts up to 16 entries in each,
    // none negative.
    for (const auto* upg : {&turretUpg, &gasUpg}) {
        w.U8(static_cast<uint32_t>(upg->size()));
        for (int32_t x : *upg) w.I32(x);
    }
    // Equal frames in a row are written once: most of a game is the pointer lying still.
    std::vector<std::pair<uint32_t, size_t>> runs;
    // Each run holds its length and the index of its first frame: frames A A B A become (2,0),
    // (1,2), (1,3). A frame is compared only with the run before it, so order is kept.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!runs.empty() && frames[runs.back().second] == frames[i])
            ++runs.back().first;
        else
            runs.push_back({1, i});
    }
    w.U32(static_cast<uint32_t>(runs.size()));
    for (auto [count, first] : runs) {
        w.U32(count);
        WriteFrame(w, frames[first]);
    }
    w.U32(static_cast<uint32_t>(hashes.size()));
    for (uint64_t h : hashes) w.U64(h);
    w.U64(finalHash);
    // A damaged file is refused even where the damage would still parse.
    w.U64(Fnv1a64(w.Out().data(), w.Out().size()));
    // Out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Out());
}

bool Replay::Save(const std::string& path) const {
    const std::string bytes = Serialize();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so it must come before the test. A failed open or
    // write also leaves the stream failed, and this one test catches them all.
    out.close();
    if (!out) {
        Debug::Log("replay " + path + ": cannot be written");
        return false;
    }
    return true;
}

bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "replay " + path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

bool Replay::Parse(const std::string& bytes, const std::string& name, Replay& out,
                   std::string& error) {
    // Filled instead of `out`, which stays untouched if any field is refused.
    Replay r;
    Reader in(bytes);
    // The read comes first and Ok() after it, so a file shorter than four bytes keeps its own
    // message.
    if (in.Bytes(4, "magic") != std::string(kMagic, 4) && in.Ok())
        in.Fail("magic", "not a replay file");
    const uint64_t version = in.Le(2, "version");
    if (in.Ok() && (version < 1 || version > kVersion))
        in.Fail("version", std::to_string(version) + " is not a version this game reads (1 .. " +
                               std::to_string(kVersion) + ")");
    // 14 is magic 4, version 2 and checksum 8. The sum covers everything before the last 8 bytes
    // and is tested ahead of the other fields, so damage is reported as damage and not as some odd
    // field value.
    if (in.Ok() && bytes.size() >= 14) {
        const std::string body = bytes.substr(0, bytes.size() - 8);
        uint64_t sum = 0;
        for (int i = 0; i < 8; ++i)
            sum |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[body.size() + i]))
                   << (8 * i);
        if (sum != Fnv1a64(body.data(), body.size())) in.Fail("checksum", "the file is damaged");
    }
    r.gameVersion = in.Bytes(in.Le(1, "gameVersion"), "gameVersion");
    r.level = static_cast<int32_t>(in.Range(2, 1, 9999, "level"));
    r.difficulty = static_cast<int32_t>(in.Range(1, 0, 2, "difficulty"));
    r.gameType = static_cast<int32_t>(in.Range(1, 0, 2, "gameType"));
    r.seed = static_cast<uint32_t>(in.Le(4, "seed"));
    r.levelHash = in.Le(8, "levelHash");
    r.width = static_cast<int32_t>(in.Range(2, 16, 16384, "width"));
    r.height = static_cast<int32_t>(in.Range(2, 16, 16384, "height"));
    // Files of version 1 have no such byte; for them `touch` keeps its default and reading goes on
    // at exp.
    if (version >= 2) r.touch = in.Range(1, 0, 1, "options") == 1;
    r.exp = in.I32("exp");
    if (in.Ok() && r.exp < 0) in.Fail("exp", "must be >= 0");
    r.turretUpg = ReadUpgrades(in, "turretUpg", "turretUpg[]");
    r.gasUpg = ReadUpgrades(in, "gasUpg", "gasUpg[]");
    // Each run takes 26 bytes, so a count the file cannot hold is refused before anything is
    // made for it.
    const uint64_t runs = in.Le(4, "runs");
    if (in.Ok() && runs > in.Left() / 26)
        in.Fail("runs", std::to_string(runs) + " announced, but the file ends early");
    for (uint64_t i = 0; i < runs && in.Ok(); ++i) {
        const uint64_t count = in.Range(4, 1, kMaxFrames, "runs[].count");
        const ReplayFrame f = ReadFrame(in);
        // Tested before the insert, because a few bytes can announce a huge run; the frames in
        // memory never exceed kMaxFrames.
        if (in.Ok() && r.frames.size() + count > static_cast<size_t>(kMaxFrames))
            in.Fail("runs", "more than " + std::to_string(kMaxFrames) + " frames");
        if (in.Ok()) r.frames.insert(r.frames.end(), count, f);
    }
    // Whole intervals only: if kHashEvery were 60, 150 frames would need 2 hashes.
    const uint64_t expected = r.frames.size() / kHashEvery;
    const uint64_t hashes = in.Le(4, "hashes");
    if (in.Ok() && hashes != expected)
        in.Fail("hashes", std::to_string(hashes) + " for " + std::to_string(r.frames.size()) +
                              " frames (must be " + std::to_string(expected) + ")");
    for (uint64_t i = 0; i < hashes && in.Ok(); ++i) r.hashes.push_back(in.Le(8, "hashes[]"));
    r.finalHash = in.Le(8, "finalHash");
    // Already compared above; read here only to step over it, so that anything left is surplus.
    in.Le(8, "checksum");
    if (in.Ok() && in.Left() != 0)
        in.Fail("checksum", std::to_string(in.Left()) + " bytes after the end");
    if (!in.Ok()) {
        error = "replay " + name + ": " + in.Fault();
        return false;
    }
    out = std::move(r);
    return true;
}
