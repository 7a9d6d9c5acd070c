/*
 * Turns level file text into a LevelData, or into one line naming the first fault and its place.
 * ParseLevelText parses the JSON and runs the Read functions over it in a fixed order, all sharing
 * one Checker that keeps the fault and one LevelData that they fill. The order matters: ways are
 * checked against the grid already read, and waves against the ways already read. LoadLevelFile
 * puts reading from disk in front of this, and WavesOn later ties the loaded waves to the way
 * objects built for the level.
 */
#include "leveldata/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "enemies/EnemyInfo.h"
#include "leveldata/StageTheme.h"
#include "platform/Files.h"
#include "platform/JsonText.h"

using nlohmann::json;

namespace {

// Only the type is set on a scratch EnemyInfo, so the split between air and ground kinds stays in
// GetMainType and is not repeated here.
bool IsAirKind(EnemyInfo::EnemyTypes t) {
    EnemyInfo info;
    info.enemyType = t;
    return info.GetMainType() == EnemyInfo::EnemyMainTypes::Air;
}

std::string Coord(int32_t x, int32_t y) {
    // Built by appending: GCC 12 at -O3 misreads "(" + std::string&& as an overlapping copy.
    std::string s = "(";
    s.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
    return s;
}

// Default stream output, with six significant digits and no trailing zeros: 15.5 shows as "15.5",
// and the health limit of 1000000 as "1e+06". Used for messages only.
std::string Num(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Walks the document, keeping the first fault. Every check returns false once a fault is
// recorded so callers can stop at once.
class Checker {
  public:
    explicit Checker(std::string fileName) : file_(std::move(fileName)) {}

    // Returning false in all cases lets a check end with "return Fail(...)". A second call leaves
    // the first message in place. An empty path leaves out the place and gives just the file name
    // and the reason.
    bool Fail(const std::string& path, const std::string& what) {
        // The file name comes from the folder the level was read from: one printable line
        // whatever it holds.
        if (error_.empty())
            error_ = JsonText::OneLine(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
        return false;
    }
    const std::string& error() const { return error_; }

    bool Object(const json& j, const std::string& path) {
        return j.is_object() || Fail(path.empty() ? "(top level)" : path, "must be an object");
    }

    bool OnlyKeys(const json& obj, const std::string& path,
                  std::initializer_list<const char*> allowed) {
        // Refusing unknown keys turns a misspelt optional field into an error instead of a
        // silently kept default. The JSON object is sorted by key, so of several unknown fields
        // the first in key order is the one reported.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) return Fail(Join(path, it.key()), "unknown field");
        }
        return true;
    }

    // A null result has two meanings: a missing required key, with the fault recorded, or a
    // missing optional one, with none. Callers tell them apart by whether an error is stored. A
    // key holding JSON null counts as present and is left to the caller's type check.
    const json* Field(const json& obj, const std::string& path, const char* key, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(Join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // The limits must fit in 32 bits, since the value is narrowed after the range check. `out` is
    // written only on success.
    bool Int(const json& obj, const std::string& path, const char* key, int64_t lo, int64_t hi,
             int32_t& out, bool required = true) {
        const json* v = Field(obj, path, key, required);
        // No error here means an optional key was left out: the check passes and `out` keeps the
        // default it came with. For a missing required key Field has already recorded the fault,
        // so the same test gives false.
        if (!v) return error_.empty();
        std::string p = Join(path, key);
        // A number written with a decimal point or an exponent is not an integer to the parser, so
        // 5.0 is refused where 5 passes.
        if (!v->is_number_integer()) return Fail(p, "must be an integer");
        // An unsigned value above INT64_MAX would turn negative when read as signed.
        // 18446744073709551615 would become -1 and be reported as too small; held at INT64_MAX, it
        // is reported as too large.
        int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX ? INT64_MAX
                                                                              : v->get<int64_t>();
        if (n < lo) return Fail(p, "must be >= " + std::to_string(lo));
        if (n > hi) return Fail(p, "must be <= " + std::to_string(hi));
        out = static_cast<int32_t>(n);
        return true;
    }

    // lo is exclusive when loOpen is set. The range holds for the float the game stores: a
    // speed of 1e-50 is more than 0 as a double and exactly 0 as a float. `hi` is finite and
    // far below the largest float.
    bool Float(const json& obj, const std::string& path, const char* key, double lo, bool loOpen,
               double hi, float& out, bool required = true) {
        const json* v = Field(obj, path, key, required);
        if (!v) return error_.empty();
        std::string p = Join(path, key);
        if (!v->is_number()) return Fail(p, "must be a number");
        // Checked as the double the file holds, then again as the float it becomes: bounds
        // are far inside the float range, so only a value too small for a float (which
        // becomes 0) passes the first check and not the second.
        const double d = v->get<double>();
        const auto f = static_cast<float>(d);
        for (double x : {d, static_cast<double>(f)}) {
            // The tests are written as "not inside the range", so a value that compares false with
            // everything would fail too. With lo 0, a value of 0 passes when the bound is closed
            // and fails when loOpen is set.
            if (loOpen ? !(x > lo) : !(x >= lo))
                return Fail(p, std::string("must be ") + (loOpen ? "> " : ">= ") + Num(lo));
            if (!(x <= hi)) return Fail(p, "must be <= " + Num(hi));
        }
        out = f;
        return true;
    }

    // The key is treated as optional for every caller; when it is absent, `out` keeps its value
    // and the check passes.
    bool Bool(const json& obj, const std::string& path, const char* key, bool& out) {
        const json* v = Field(obj, path, key, false);
        if (!v) return error_.empty();
        if (!v->is_boolean()) return Fail(Join(path, key), "must be true or false");
        out = v->get<bool>();
        return true;
    }

    // The key is required, so a null result means a fault has been recorded and the caller can
    // just return. Both size limits are inclusive, and the entries themselves are left to the
    // caller.
    const json* List(const json& obj, const std::string& path, const char* key, size_t minSize,
                     size_t maxSize) {
        const json* v = Field(obj, path, key, true);
        if (!v) return nullptr;
        std::string p = Join(path, key);
        // The comma operator records the fault, drops Fail's false and returns the null pointer.
        if (!v->is_array()) return Fail(p, "must be a list"), nullptr;
        if (v->size() < minSize)
            return Fail(p, "must have at least " + std::to_string(minSize) + " entr" +
                               (minSize == 1 ? "y" : "ies")),
                   nullptr;
        if (v->size() > maxSize)
            return Fail(p, "must have at most " + std::to_string(maxSize) + " entries"), nullptr;
        return v;
    }

    // A key the file gave is shown as it stands when it is a plain name, else quoted.
    static std::string Join(const std::string& path, const std::string& key) {
        // An empty key or an overlong one is quoted too, so the place named in a message stays
        // readable whatever the file uses as a key.
        bool plain = !key.empty() && key.size() <= JsonText::kMaxQuoted;
        for (char ch : key)
            plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
        const std::string shown = plain ? key : JsonText::Quote(key);
        return path.empty() ? shown : path + "." + shown;
    }
    // The index counts from 0 in file order, so the third entry of "waves" is "waves[2]".
    static std::string At(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    std::string file_;
    std::string error_;
};

bool ReadTheme(Checker& c, const json& root, LevelData& data) {
    const json* v = c.Field(root, "", "theme", false);
    // A level without a theme keeps the one LevelData starts with. The pointer is also null after
    // a fault, hence the test on the error.
    if (!v) return c.error().empty();
    if (!v->is_string()) return c.Fail("theme", "must be a string");
    const std::string name = v->get<std::string>();
    if (!StageThemes::Find(name))
        return c.Fail("theme", "unknown theme '" + JsonText::Shorten(name) + "'; one of " +
                                   StageThemes::NameList());
    data.theme = name;
    return true;
}

bool ReadGrid(Checker& c, const json& root, LevelData& data) {
    // The limits are wide on purpose of the next check: a grid of eleven rows gets the message
    // with the exact count instead of a general one about list size.
    const json* grid = c.List(root, "", "grid", 0, 1000);
    if (!grid) return false;
    if (grid->size() != static_cast<size_t>(LevelData::kCountY))
        return c.Fail("grid", "must have " + std::to_string(LevelData::kCountY) + " rows, has " +
                                  std::to_string(grid->size()));
    // Rows are turned over while reading: with ten rows, r = 0 fills y = 9 and r = 9 fills y = 0,
    // the bottom row. Messages keep the file's own row number.
    for (size_t r = 0; r < grid->size(); ++r) {
        const json& row = (*grid)[r];
        std::string p = Checker::At("grid", r);
        if (!row.is_string()) return c.Fail(p, "must be a string");
        const std::string& s = row.get_ref<const std::string&>();
        // The length is counted in bytes, so a character outside ASCII counts as more than one.
        // The exact match also keeps x inside the grid row in the loop below.
        if (s.size() != static_cast<size_t>(LevelData::kCountX))
            return c.Fail(p, "must be " + std::to_string(LevelData::kCountX) + " characters, has " +
                                 std::to_string(s.size()));
        // The file shows the field as on screen: its first row is the top one.
        auto y = static_cast<size_t>(LevelData::kCountY - 1) - r;
        for (size_t x = 0; x < s.size(); ++x) {
            ParcelMngr::ParcelStates st;
            switch (s[x]) {
                case '.':
                    st = ParcelMngr::ParcelStates::Empty;
                    break;
                case '#':
                    st = ParcelMngr::ParcelStates::Disable;
                    break;
                case '=':
                    st = ParcelMngr::ParcelStates::Way;
                    break;
                default:
                    return c.Fail(Checker::At(p, x), "unknown parcel '" +
                                                         JsonText::OneLine(std::string(1, s[x])) +
                                                         "' (use '.' free, '#' blocked, '=' road)");
            }
            data.grid[y][x] = st;
        }
    }
    return true;
}

// The reverse of the switch in ReadGrid, so that messages show a parcel with the character the
// file uses for it.
char GridChar(ParcelMngr::ParcelStates s) {
    return s == ParcelMngr::ParcelStates::Disable ? '#'
           : s == ParcelMngr::ParcelStates::Way   ? '='
                                                  : '.';
}

// Needs data.grid filled by ReadGrid. Ground ways and road parcels must match in both directions:
// each parcel on a ground way has to be '=', and each '=' has to lie on a ground way.
bool ReadWays(Checker& c, const json& root, LevelData& data) {
    const json* ways = c.List(root, "", "ways", 1, 16);
    if (!ways) return false;
    // Parcels passed by ground ways, gathered over all ways and compared with the grid at the end.
    // Several ways may share a parcel.
    std::array<std::array<bool, LevelData::kCountX>, LevelData::kCountY> walked{};
    for (size_t w = 0; w < ways->size(); ++w) {
        const json& jw = (*ways)[w];
        std::string p = Checker::At("ways", w);
        if (!c.Object(jw, p) || !c.OnlyKeys(jw, p, {"wayType", "points"})) return false;
        LevelWayData way;
        const json* type = c.Field(jw, p, "wayType", true);
        if (!type) return false;
        // A JSON value that is not a string never equals one, so a number or a list here ends in
        // the same message as an unknown name.
        if (*type == Way::ToString(Way::WayTypes::WayGround))
            way.wayType = Way::WayTypes::WayGround;
        else if (*type == Way::ToString(Way::WayTypes::WayAir))
            way.wayType = Way::WayTypes::WayAir;
        else
            return c.Fail(p + ".wayType", "must be \"WayGround\" or \"WayAir\"");
        bool ground = way.wayType == Way::WayTypes::WayGround;

        const json* pts = c.List(jw, p, "points", 2, 256);
        if (!pts) return false;
        float length = 0.0f;
        for (size_t i = 0; i < pts->size(); ++i) {
            const json& jp = (*pts)[i];
            std::string pp = Checker::At(p + ".points", i);
            if (!jp.is_array() || jp.size() != 2 || !jp[0].is_number() || !jp[1].is_number())
                return c.Fail(pp, "must be a pair of numbers [x, y]");
            double x = jp[0].get<double>();
            double y = jp[1].get<double>();
            if (ground) {
                // Whole numbers are needed because the points serve as grid indices below. As with
                // other integers, 3.0 is refused.
                if (!jp[0].is_number_integer() || !jp[1].is_number_integer())
                    return c.Fail(pp, "a ground way's points must be whole parcel coordinates");
                // The range is tested on the doubles, before any cast to an integer, so a huge
                // coordinate is reported here and never reaches the grid lookup.
                if (x < 0 || x > LevelData::kCountX - 1 || y < 0 || y > LevelData::kCountY - 1)
                    return c.Fail(pp, "point (" + Num(x) + ", " + Num(y) +
                                          ") is off the grid (x 0 to 15, y 0 to 9)");
            } else if (x < -0.5 || x > LevelData::kCountX - 0.5 || y < -0.5 ||
                       y > LevelData::kCountY - 0.5) {
                return c.Fail(pp, "point (" + Num(x) + ", " + Num(y) +
                                      ") is off the grid (x -0.5 to 15.5, y -0.5 to 9.5)");
            }
            Vector2 pt{static_cast<float>(x), static_cast<float>(y)};
            if (!way.points.empty()) {
                Vector2 prev = way.points.back();
                // The distance is taken between the stored floats, so two points that differ in
                // the file but fall together as floats count as a repeat.
                float seg = Vector2::Distance(prev, pt);
                // A segment without length has no direction; walkers would stop on it.
                if (seg <= 1e-5f) return c.Fail(pp, "repeats the point before it");
                length += seg;
                if (ground) {
                    if (prev.x != pt.x && prev.y != pt.y)
                        return c.Fail(
                            pp,
                            "a ground way runs along rows and columns: from " +
                                Coord(static_cast<int32_t>(prev.x), static_cast<int32_t>(prev.y)) +
                                " to " +
                                Coord(static_cast<int32_t>(pt.x), static_cast<int32_t>(pt.y)) +
                                " is diagonal");
                    auto x0 = static_cast<int32_t>(prev.x), y0 = static_cast<int32_t>(prev.y);
                    auto x1 = static_cast<int32_t>(pt.x), y1 = static_cast<int32_t>(pt.y);
                    // The sign of each difference gives the step: from (2, 3) to (5, 3), dx is 1
                    // and dy is 0. Repeated and diagonal points were refused above, so exactly one
                    // of the two is non-zero and the walk below is sure to reach its end.
                    int32_t dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
                    // Both ends are included, and the end test comes after the parcel is handled:
                    // (2, 3) to (5, 3) covers x 2, 3, 4 and 5. A corner is visited by both of its
                    // segments.
                    for (int32_t cx = x0, cy = y0;; cx += dx, cy += dy) {
                        auto st = data.grid[static_cast<size_t>(cy)][static_cast<size_t>(cx)];
                        if (st != ParcelMngr::ParcelStates::Way)
                            return c.Fail(pp, "the ground way crosses parcel " + Coord(cx, cy) +
                                                  ", which is '" + GridChar(st) +
                                                  "' in the grid, not '='");
                        walked[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = true;
                        if (cx == x1 && cy == y1) break;
                    }
                }
            }
            way.points.push_back(pt);
        }
        // The sum over all segments counts, not each one alone. Two different whole-number points
        // are at least 1 apart, so only an air way can fail here, for example one from (0, 0) to
        // (0.5, 0).
        if (length < 1.0f) return c.Fail(p + ".points", "the way must be at least 1 unit long");
        data.ways.push_back(std::move(way));
    }
    // The second direction of the match. It can run only after the last way, because a road parcel
    // one way misses may belong to another. The row in the message is turned back into file order:
    // y = 9 is reported as "grid[0]".
    for (int32_t y = 0; y < LevelData::kCountY; ++y)
        for (int32_t x = 0; x < LevelData::kCountX; ++x)
            if (data.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] ==
                    ParcelMngr::ParcelStates::Way &&
                !walked[static_cast<size_t>(y)][static_cast<size_t>(x)])
                return c.Fail(
                    Checker::At(
                        Checker::At("grid", static_cast<size_t>(LevelData::kCountY - 1 - y)),
                        static_cast<size_t>(x)),
                    "parcel " + Coord(x, y) + " is '=' but no ground way passes it");
    return true;
}

// `way` is the one this attack runs on, already checked by ReadWays; wayIndex is only for the
// message.
bool ReadAttack(Checker& c, const json& ja, const std::string& p, const LevelWayData& way,
                int32_t wayIndex, WaveAttack& a) {
    if (!c.Object(ja, p) || !c.OnlyKeys(ja, p,
                                        {"fAttackWaitTime", "enemyType", "fSpeed", "fHealth",
                                         "fDistanceToNext", "iCount", "fWaitTimeForNextEnemy",
                                         "bEditorGroupVisible", "iKillCoin", "iKillExp"}))
        return false;
    const json* kind = c.Field(ja, p, "enemyType", true);
    if (!kind) return false;
    int32_t k = -1;
    std::string names;
    // One pass both looks for the kind and collects the names for the error message, so it does
    // not stop at a match. k stays -1 for an unknown name or a value that is not a string.
    for (int32_t i = 0; i < EnemyInfo::iEnemyTypeCount; ++i) {
        std::string n = EnemyInfo::ToString(static_cast<EnemyInfo::EnemyTypes>(i));
        if (kind->is_string() && *kind == n) k = i;
        names += (i ? " " : "") + n;
    }
    if (k < 0) return c.Fail(p + ".enemyType", "must be one of " + names);
    a.enemyType = static_cast<EnemyInfo::EnemyTypes>(k);
    bool air = IsAirKind(a.enemyType);
    // Both sides must agree: an air kind needs an air way, and a kind that is not air needs a
    // ground way. Either mismatch is refused.
    if (air != (way.wayType == Way::WayTypes::WayAir))
        return c.Fail(p + ".enemyType",
                      EnemyInfo::ToString(a.enemyType) +
                          (air ? " flies and cannot walk ground way "
                               : " drives on the ground and cannot fly air way ") +
                          std::to_string(wayIndex));
    // The chain stops at the first fault, so its order decides which one is reported. The two
    // waiting times and bEditorGroupVisible are optional and keep their defaults; speed and health
    // must be above 0, while the distance to the next enemy may be 0.
    return c.Float(ja, p, "fAttackWaitTime", 0, false, 600, a.fAttackWaitTime, false) &&
           c.Float(ja, p, "fSpeed", 0, true, 20, a.fSpeed) &&
           c.Float(ja, p, "fHealth", 0, true, 1e6, a.fHealth) &&
           c.Float(ja, p, "fDistanceToNext", 0, false, 100, a.fDistanceToNext) &&
           c.Int(ja, p, "iCount", 1, 1000, a.iCount) &&
           c.Float(ja, p, "fWaitTimeForNextEnemy", 0, false, 600, a.fWaitTimeForNextEnemy, false) &&
           c.Bool(ja, p, "bEditorGroupVisible", a.bEditorGroupVisible) &&
           c.Int(ja, p, "iKillCoin", 0, 100000, a.iKillCoin) &&
           c.Int(ja, p, "iKillExp", 0, 100000, a.iKillExp);
}

// Needs data.ways filled by ReadWays, both for the range of way indices and for the kind of way
// each attack runs on.
bool ReadWaves(Checker& c, const json& root, LevelData& data) {
    const json* waves = c.List(root, "", "waves", 1, 1000);
    if (!waves) return false;
    for (size_t w = 0; w < waves->size(); ++w) {
        const json& jw = (*waves)[w];
        std::string p = Checker::At("waves", w);
        if (!c.Object(jw, p) ||
            !c.OnlyKeys(jw, p, {"fWaitTime", "ways", "bEditorGroupVisible", "bWaveInfoShown"}))
            return false;
        Wave wave;
        if (!c.Float(jw, p, "fWaitTime", 0, false, 600, wave.fWaitTime) ||
            !c.Bool(jw, p, "bEditorGroupVisible", wave.bEditorGroupVisible) ||
            !c.Bool(jw, p, "bWaveInfoShown", wave.bWaveInfoShown))
            return false;
        // An announced wave would never show its arrows and preview.
        if (wave.bWaveInfoShown)
            return c.Fail(p + ".bWaveInfoShown", "must be false (a wave is announced in play)");
        // A way can be used once per wave, so a wave never needs more entries than the level has
        // ways. At least one entry is required.
        const json* wws = c.List(jw, p, "ways", 1, data.ways.size());
        if (!wws) return false;
        // Filled in step with wave.listWaveWays: entry k of both describes the same wave-way.
        // WavesOn relies on this pairing.
        std::vector<int32_t> indices;
        size_t attackCount = 0;
        for (size_t k = 0; k < wws->size(); ++k) {
            const json& jk = (*wws)[k];
            std::string pk = Checker::At(p + ".ways", k);
            if (!c.Object(jk, pk) || !c.OnlyKeys(jk, pk, {"way", "attacks", "bEditorGroupVisible"}))
                return false;
            int32_t wi = 0;
            const json* jwi = c.Field(jk, pk, "way", true);
            if (!jwi) return false;
            int64_t last = static_cast<int64_t>(data.ways.size()) - 1;
            // Fractions are refused first. An unsigned number too large for 64 signed bits turns
            // negative when read and fails the test against 0. With three ways, 0 to 2 pass.
            if (!jwi->is_number_integer() || jwi->get<int64_t>() < 0 || jwi->get<int64_t>() > last)
                return c.Fail(pk + ".way", "must be a way index from 0 to " + std::to_string(last));
            wi = static_cast<int32_t>(jwi->get<int64_t>());
            for (int32_t used : indices)
                if (used == wi)
                    return c.Fail(pk + ".way",
                                  "way " + std::to_string(wi) + " is already used in this wave");
            WaveWay ww;
            if (!c.Bool(jk, pk, "bEditorGroupVisible", ww.bEditorGroupVisible)) return false;
            // A single wave-way may have an empty attack list; the count after the loop demands
            // only that the wave as a whole has at least one attack.
            const json* atts = c.List(jk, pk, "attacks", 0, 1000);
            if (!atts) return false;
            for (size_t a = 0; a < atts->size(); ++a) {
                WaveAttack att;
                // The index was checked above, so looking up the way cannot leave the list.
                if (!ReadAttack(c, (*atts)[a], Checker::At(pk + ".attacks", a),
                                data.ways[static_cast<size_t>(wi)], wi, att))
                    return false;
                ww.listWaveAtack.push_back(att);
            }
            attackCount += ww.listWaveAtack.size();
            indices.push_back(wi);
            wave.listWaveWays.push_back(std::move(ww));
        }
        if (attackCount == 0) return c.Fail(p + ".ways", "the wave has no attack");
        data.waves.push_back(std::move(wave));
        // The wave and its indices are added together, which keeps waves and waveWayIndex the same
        // length.
        data.waveWayIndex.push_back(std::move(indices));
    }
    return true;
}

// Accepts both kinds of slash: "levels/Level_007.json" gives "Level_007.json". A path without a
// slash comes back whole, and one ending in a slash gives an empty name.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Works on a copy, so the loaded level stays as it was and can be used again. builtWays must be in
// the order of the level's ways, because the stored indices refer to that order. The ways are only
// pointed to, so they must outlive the use of the returned waves.
std::vector<Wave> LevelData::WavesOn(const std::vector<Way*>& builtWays) const {
    std::vector<Wave> out = waves;
    for (size_t w = 0; w < out.size(); ++w)
        for (size_t k = 0; k < out[w].listWaveWays.size(); ++k) {
            auto i = static_cast<size_t>(waveWayIndex[w][k]);
            // An index past the end of builtWays leaves the wave-way with a null way.
            out[w].listWaveWays[k].way = i < builtWays.size() ? builtWays[i] : nullptr;
        }
    return out;
}

// Whole coordinates are parcel centres, and the field is centred on the world origin. With 16
// columns, x = 0 lands at -7.5 and x = 15 at 7.5; with 10 rows, y = 0 lands at -4.5.
Vector3 LevelData::ParcelPointToWorld(Vector2 p) {
    return {p.x + 0.5f - kCountX * 0.5f, p.y + 0.5f - kCountY * 0.5f, 0.0f};
}

std::optional<LevelData> ParseLevelText(const std::string& fileName, const std::string& text,
                                        std::string& error) {
    Checker c(fileName);
    json root;
    std::string why;
    // Text that is not valid JSON stops here with the parser's reason, before the Checker has seen
    // anything.
    if (!JsonText::Parse(text, root, why)) {
        error = JsonText::OneLine(fileName) + ": " + why;
        return std::nullopt;
    }
    LevelData data;
    // The order is a dependency, not a matter of taste: ReadWays reads the grid and ReadWaves
    // reads the ways. Since the chain stops at the first false, a fault in the grid hides later
    // ones until it is mended.
    bool ok =
        c.Object(root, "") &&
        c.OnlyKeys(root, "",
                   {"grid", "ways", "waves", "iLevelStartCoin", "iLevelStartLife", "theme"}) &&
        ReadGrid(c, root, data) && ReadWays(c, root, data) && ReadWaves(c, root, data) &&
        c.Int(root, "", "iLevelStartCoin", 0, 1000000, data.iLevelStartCoin) &&
        c.Int(root, "", "iLevelStartLife", 1, 1000, data.iLevelStartLife) &&
        ReadTheme(c, root, data);
    // A level that fails part way is dropped whole; the caller never receives a half-filled one.
    if (!ok) {
        error = c.error();
        return std::nullopt;
    }
    // Clears what an earlier failed call may have left, so after a success the error text is
    // empty.
    error.clear();
    return data;
}

// Messages about the content name only the file, while the one for a file that cannot be read also
// gives the full path, since there the place is what needs checking.
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error) {
    std::string name = BaseName(path);
    std::string text;
    if (!Files::ReadAll(path, text)) {
        error = name + ": cannot open the file (" + path + ")";
        return std::nullopt;
    }
    return ParseLevelText(name, text, error);
}

// Gives the bare file name, with no folder: "Level_007" becomes "Level_007.json".
std::string LevelFileName(const std::string& sceneName) {
    return sceneName + ".json";
}
