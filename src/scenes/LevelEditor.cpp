/*
 * Lets a designer draw, check, save and test play a level on one screen. The level, its undo
 * history and the designer's choices live in one static Session, so they outlast the scene when
 * test play replaces it. Changes to the level go through Edit, apart from undo, redo and the later
 * cells of a paint drag. Edit works on a copy, keeps the old level for undo and calls Refresh,
 * which clamps the choices and redraws field and labels from the Session. A method that chooses
 * something it has just added does so after Edit and refreshes again.
 */
#include "scenes/LevelEditor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battlefield/Way.h"
#include "core/LevelName.h"
#include "core/US.h"
#include "enemies/WaveMngr.h"
#include "enemies/WaveMngrHelper.h"
#include "leveldata/StageTheme.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace fs = std::filesystem;
using PS = ParcelMngr::ParcelStates;

namespace {

// A parcel's side in canvas units. The scene builder lays out the cells with it, and DrawField and
// MoveArrows place points with it, so they have to share this one value.
constexpr float kCell = 52.0f;
constexpr int32_t kX = EditorLevel::kX;
constexpr int32_t kY = EditorLevel::kY;
constexpr float kArrowSpeed = 3.0f;  // units per second along a way

std::string N(int32_t n) {
    return std::to_string(n);
}

// Formats with a fixed number of decimals: 1.5 with one decimal gives "1.5", 20 with none gives
// "20". Text too long for the buffer is cut by snprintf, not written past its end.
std::string F(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// The main type comes from a method of EnemyInfo, so a throwaway info is given the kind just to be
// asked.
bool IsAir(EnemyInfo::EnemyTypes t) {
    EnemyInfo info;
    info.enemyType = t;
    return info.GetMainType() == EnemyInfo::EnemyMainTypes::Air;
}

// The kinds a way of this type may carry, in the order of the kinds.
std::vector<EnemyInfo::EnemyTypes> KindsFor(Way::WayTypes type) {
    std::vector<EnemyInfo::EnemyTypes> out;
    for (int32_t k = 0; k < EnemyInfo::iEnemyTypeCount; ++k) {
        auto t = static_cast<EnemyInfo::EnemyTypes>(k);
        // Both sides are booleans: flying kinds go with an air way, the others with a way that is
        // not air. The order of the result matters, since new attacks start with its first entry
        // and StepAttack and FillWaves count positions in it.
        if (IsAir(t) == (type == Way::WayTypes::WayAir)) out.push_back(t);
    }
    return out;
}

// Where level files live: the levels/ folder of a data folder that has one, else the folder.
fs::path LevelFolder(const std::string& dataDir) {
    // With an error code passed in, a missing or unreadable folder answers "no directory" instead
    // of throwing, and the data folder itself is used.
    std::error_code ec;
    fs::path nested = fs::path(dataDir) / "levels";
    return fs::is_directory(nested, ec) ? nested : fs::path(dataDir);
}

fs::path LevelPath(const std::string& dataDir, int32_t number) {
    return LevelFolder(dataDir) / LevelName::File(number);
}

// Written beside the old file and renamed over it, so a failed write never leaves half a
// level behind.
bool WriteAtomically(const fs::path& path, const std::string& text, std::string& why) {
    // The error is not looked at here: if the folder could not be made, opening the file below
    // fails and that is reported.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows can refuse for a file
        // that is still open. Binary mode keeps the line ends just as they are in the text.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The flush pushes buffered text out now, so a full disk shows up while the old file is
        // still untouched.
        if (!out || !(out << text) || !out.flush()) {
            why = "cannot write " + tmp.string();
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        why = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Keeps an air point on the field, whose edges lie half a parcel beyond the centres of the outer
// parcels. On a field 16 parcels wide, x would run from -0.5 to 15.5.
Vector2 Clamp(Vector2 p) {
    return {std::clamp(p.x, -0.5f, kX - 0.5f), std::clamp(p.y, -0.5f, kY - 0.5f)};
}

}  // namespace

LevelEditor::Session& LevelEditor::S() {
    // Made at the first call and kept until the program ends. The scene builder reads the theme
    // from it before the LevelEditor component exists, and an editor scene built again after test
    // play finds the level and its history as they were unless Open has been called.
    static Session session;
    return session;
}

void LevelEditor::Open(int32_t number, const std::string& dataDir) {
    Session& s = S();
    // A blank Session drops the previous level together with its undo history, status and pending
    // replace question, so nothing carries over from one level to the next.
    s = Session{};
    s.bOpen = true;
    s.dataDir = dataDir;
    // Zero or less asks for a new level. iOpenedNumber keeps its default on this path, as no file
    // holds this level yet.
    if (number <= 0) {
        // The first number without a file; with all of them taken, saving asks before it
        // replaces one.
        s.iNumber = 1;
        for (int32_t n = 1; n <= US::iLevelCount; ++n) {
            std::error_code ec;
            if (!fs::exists(LevelPath(dataDir, n), ec)) {
                s.iNumber = n;
                break;
            }
        }
        s.savedText = s.level.ToText();
        return;
    }
    s.iNumber = number;
    std::string error;
    // On failure the level stays blank and iOpenedNumber is not set, so Save does not treat the
    // file as its own.
    std::optional<LevelData> data = LoadLevelFile(LevelPath(dataDir, number).string(), error);
    if (!data) {
        // The broken file stays as it is until the designer chooses to replace it.
        s.status = error;
        return;
    }
    s.level = EditorLevel::FromData(*data);
    // iOpenedNumber and savedText together record what the file holds. Refresh and TestPlay
    // compare both with the present number and level to tell whether something is unsaved.
    s.iOpenedNumber = number;
    s.savedText = s.level.ToText();
    // The first way is chosen, or -1 where there is none, the value ClampChoices also uses for a
    // level without ways.
    s.iWay = s.level.ways.empty() ? -1 : 0;
}

void LevelEditor::Awake() {
    ins = this;
}

void LevelEditor::OnDestroy() {
    // Another editor may already have put itself in ins from its Awake; without the test, the old
    // one would wipe that out on its way.
    if (ins == this) ins = nullptr;
}

void LevelEditor::Start() {
    // Coming back from test play: later level scenes play without the designer again.
    Scenes::SetLevelDesigner(false);
    Refresh();
}

std::string LevelEditor::FileName() const {
    return LevelName::File(S().iNumber);
}

// Empty means that the level passes its check. Save goes ahead on an empty answer alone, and
// Refresh shows any other as the verdict.
std::string LevelEditor::Fault() const {
    std::string error;
    return S().level.Check(FileName(), error) ? std::string() : error;
}

// Makes one change to the level as one undo step. The change gets a copy and may return false to
// call it off; level, history and status then stay as they were. It has to work on the copy it is
// given, not on the Session's level, which is moved to the undo list afterwards. For the same
// reason a pointer into the Session's ways or waves taken before the call must not be used after
// it.
void LevelEditor::Edit(const std::function<bool(EditorLevel&)>& change) {
    Session& s = S();
    EditorLevel next = s.level;
    if (!change(next)) return;
    // Runs on the copy before it becomes the level, so a change to a way and the road cells that
    // follow from it are undone in one step.
    next.SyncRoads();
    s.undo.push_back(std::move(s.level));
    s.level = std::move(next);
    // The redo list holds steps that followed a state the level has just left by another road, so
    // they no longer apply.
    s.redo.clear();
    s.status.clear();
    // The replace question was put for the level as it stood, so a changed level has it asked
    // again.
    s.iReplaceAsked = 0;
    Refresh();
}

// Undo and redo are one move: the level steps back to the last entry of one history and the
// level it leaves goes on the other.
void LevelEditor::StepHistory(std::vector<EditorLevel>& from, std::vector<EditorLevel>& to,
                              const char* status) {
    if (from.empty()) return;
    Session& s = S();
    // The present level goes onto one list before the other list's last entry takes its place.
    // With three undo entries and no redo, one undo leaves two and one.
    to.push_back(std::move(s.level));
    s.level = std::move(from.back());
    from.pop_back();
    s.status = status;
    Refresh();
}

void LevelEditor::Undo() {
    StepHistory(S().undo, S().redo, "Undone");
}

void LevelEditor::Redo() {
    StepHistory(S().redo, S().undo, "Redone");
}

// Writes the level to the file of iNumber. One press is enough for a new file or the one this
// level came from; another existing file is named in the status first and replaced on the second
// press. The early returns leave iOpenedNumber and savedText alone, so the level still counts as
// unsaved.
void LevelEditor::Save() {
    Session& s = S();
    const std::string fault = Fault();
    if (!fault.empty()) {
        s.status = "Not saved: " + fault;
        Refresh();
        return;
    }
    const fs::path path = LevelPath(s.dataDir, s.iNumber);
    std::error_code ec;
    // Say file 3 was opened, the number was stepped to 5, and file 5 exists. The first press
    // stores 5 in iReplaceAsked and stops; the second finds the two equal and goes on. Edit and
    // StepNumber set it back to 0, so either of them in between brings the question back.
    if (s.iNumber != s.iOpenedNumber && fs::exists(path, ec) && s.iReplaceAsked != s.iNumber) {
        s.iReplaceAsked = s.iNumber;
        s.status = FileName() + " exists: save again to replace it";
        Refresh();
        return;
    }
    // Taken once, so that what is written and what is remembered as saved are the same text.
    const std::string text = s.level.ToText();
    std::string why;
    if (!WriteAtomically(path, text, why)) {
        s.status = "Not saved: " + why;
        Debug::Log("LevelEditor : " + why);
        Refresh();
        return;
    }
    s.iOpenedNumber = s.iNumber;
    s.iReplaceAsked = 0;
    s.savedText = text;
    s.status = "Saved " + path.string();
    Refresh();
}

void LevelEditor::TestPlay() {
    Session& s = S();
    // Save returns nothing, so the same test before and after tells whether it worked. A fault, a
    // failed write or an open replace question leaves the second test true and the play does not
    // start. Pressing again answers that question, just as a second save would.
    if (s.level.ToText() != s.savedText || s.iOpenedNumber != s.iNumber) Save();
    if (s.level.ToText() != s.savedText || s.iOpenedNumber != s.iNumber) return;
    if (US::ins) {
        // iLevel counts from zero and files from one: file 7 is stored as 6. This and the designer
        // flag are set before LoadScene, so they are in place when the level's scene comes up.
        US::ins->iLevel = s.iNumber - 1;
        US::ins->SaveSettings();
    }
    Scenes::SetLevelDesigner(true);
    SceneManager::LoadScene(Scenes::LevelSceneName(s.iNumber));
}

// The level is an argument so that this works on Edit's copy as well as on the Session's level;
// the choices come from the Session in both cases. Null means that the chosen wave, or the chosen
// way within it, does not exist. The pointer holds until the wave list or that wave's ways change.
EditorWaveWay* LevelEditor::CurWaveWay(EditorLevel& level) {
    Session& s = S();
    if (s.iWave < 0 || s.iWave >= static_cast<int32_t>(level.waves.size())) return nullptr;
    auto& wws = level.waves[static_cast<size_t>(s.iWave)].ways;
    if (s.iWaveWay < 0 || s.iWaveWay >= static_cast<int32_t>(wws.size())) return nullptr;
    return &wws[static_cast<size_t>(s.iWaveWay)];
}

WaveAttack* LevelEditor::CurAttack(EditorLevel& level) {
    // A missing wave or wave way comes through as null here too, so the attack index is not looked
    // at without a list to index.
    EditorWaveWay* ww = CurWaveWay(level);
    const int32_t a = S().iAttack;
    if (!ww || a < 0 || a >= static_cast<int32_t>(ww->attacks.size())) return nullptr;
    return &ww->attacks[static_cast<size_t>(a)];
}

// Works from the outside in, because the number of ways depends on the chosen wave and the number
// of attacks on the way chosen in it. If the second of two waves is removed, iWave goes from 1 to
// 0, and the inner choices are then measured against the wave that is left.
void LevelEditor::ClampChoices() {
    Session& s = S();
    auto clamp = [](int32_t& v, size_t n) {
        v = n == 0 ? (v < 0 ? v : 0) : std::clamp(v, 0, static_cast<int32_t>(n) - 1);
    };
    const size_t ways = s.level.ways.size();
    if (ways == 0)
        s.iWay = -1;
    else
        clamp(s.iWay, ways);
    clamp(s.iWave, s.level.waves.size());
    EditorWave* wave = s.iWave < static_cast<int32_t>(s.level.waves.size())
                           ? &s.level.waves[static_cast<size_t>(s.iWave)]
                           : nullptr;
    clamp(s.iWaveWay, wave ? wave->ways.size() : 0);
    EditorWaveWay* ww = CurWaveWay(s.level);
    clamp(s.iAttack, ww ? ww->attacks.size() : 0);
}

void LevelEditor::SetTool(Tools tool) {
    S().tool = tool;
    Refresh();
}

void LevelEditor::NewWay(Way::WayTypes type) {
    Edit([type](EditorLevel& l) {
        l.ways.push_back(LevelWayData{type, {}});
        return true;
    });
    // The refresh inside Edit still ran with the old choice. The new way is the last in the list;
    // it is chosen now together with its tool, so the next press on the field gives it its first
    // point.
    Session& s = S();
    s.iWay = static_cast<int32_t>(s.level.ways.size()) - 1;
    s.tool = type == Way::WayTypes::WayAir ? Tools::Air : Tools::Ground;
    Refresh();
}

// Without a chosen way the index is -1, the change is called off and no undo entry is made. iWay
// is left to the clamp in Refresh: deleting the last of three ways chooses the second.
void LevelEditor::DeleteWay() {
    const int32_t w = S().iWay;
    Edit([w](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.ways.size())) return false;
        l.RemoveWay(w);
        return true;
    });
}

// Takes the last point off the chosen way. The way stays in the level even with no points left,
// and a press on an empty way adds no undo entry.
void LevelEditor::BackPoint() {
    const int32_t w = S().iWay;
    Edit([w](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.ways.size())) return false;
        auto& pts = l.ways[static_cast<size_t>(w)].points;
        if (pts.empty()) return false;
        pts.pop_back();
        return true;
    });
}

void LevelEditor::ChooseWay(int32_t step) {
    Session& s = S();
    const auto n = static_cast<int32_t>(s.level.ways.size());
    if (n == 0) return;
    // Adding n keeps the remainder from going negative: with 3 ways, a step back from index 0
    // gives (0 - 1 + 3) % 3 = 2. The tool follows the way's type, as CellAt takes presses just
    // outside the field for the air tool.
    s.iWay = (s.iWay + step + n) % n;
    s.tool = s.level.ways[static_cast<size_t>(s.iWay)].wayType == Way::WayTypes::WayAir
                 ? Tools::Air
                 : Tools::Ground;
    Refresh();
}

void LevelEditor::StepCoin(int32_t step) {
    Edit([step](EditorLevel& l) {
        // Ten coins a press. At either limit the clamped value equals the old one and the change
        // is called off, so pressing on does not fill the undo list.
        int32_t v = std::clamp(l.iLevelStartCoin + step * 10, 0, 1000000);
        if (v == l.iLevelStartCoin) return false;
        l.iLevelStartCoin = v;
        return true;
    });
}

void LevelEditor::StepLife(int32_t step) {
    Edit([step](EditorLevel& l) {
        // One life a press, and at least one is left to start with.
        int32_t v = std::clamp(l.iLevelStartLife + step, 1, 1000);
        if (v == l.iLevelStartLife) return false;
        l.iLevelStartLife = v;
        return true;
    });
}

void LevelEditor::StepNumber(int32_t step) {
    Session& s = S();
    // The number is not part of the level, so it is set without Edit and undo does not bring it
    // back. Stepping it makes the next save write the same level to another file, and a replace
    // question put for the earlier number lapses.
    s.iNumber = std::clamp(s.iNumber + step, 1, US::iLevelCount);
    s.iReplaceAsked = 0;
    s.status.clear();
    Refresh();
}

void LevelEditor::StepTheme(int32_t step) {
    Edit([step](EditorLevel& l) {
        const auto& all = StageThemes::All();
        const auto n = static_cast<int32_t>(all.size());
        // A name that is not in the list counts as the first theme. Steps wrap at both ends: with
        // 5 themes, back from index 0 gives (0 - 1 + 5) % 5 = 4.
        int32_t i = 0;
        for (int32_t k = 0; k < n; ++k)
            if (l.theme == all[static_cast<size_t>(k)].name) i = k;
        l.theme = all[static_cast<size_t>((i + step + n) % n)].name;
        return true;
    });
}

void LevelEditor::ChooseWave(int32_t step) {
    Session& s = S();
    // The clamp in Refresh pulls a step past the last wave back to it, so this chooser stops there
    // where ChooseWay wraps round. The inner choices start again at 0, since the old ones belonged
    // to another wave.
    s.iWave += step;
    s.iWaveWay = s.iAttack = 0;
    Refresh();
}

void LevelEditor::AddWave() {
    Session& s = S();
    // A new wave follows the chosen one and starts on the chosen way with one attack.
    const int32_t at = s.level.waves.empty() ? 0 : s.iWave + 1;
    const int32_t way = std::max(s.iWay, 0);
    Edit([at, way](EditorLevel& l) {
        EditorWave wave;
        // The first wave of a level waits 6 seconds, later ones 4. In a level without ways the
        // wave is added with nothing in it, as an attack needs a way to be put on.
        wave.fWaitTime = l.waves.empty() ? 6.0f : 4.0f;
        if (!l.ways.empty()) {
            EditorWaveWay ww;
            ww.way = std::min(way, static_cast<int32_t>(l.ways.size()) - 1);
            WaveAttack a;
            a.enemyType = KindsFor(l.ways[static_cast<size_t>(ww.way)].wayType).front();
            a.iCount = 5;
            a.fHealth = 20.0f;
            a.fSpeed = 1.2f;
            a.fDistanceToNext = 1.5f;
            a.iKillCoin = 4;
            a.iKillExp = 2;
            ww.attacks.push_back(a);
            wave.ways.push_back(std::move(ww));
        }
        // With three waves and the last one chosen, the position is 3, which is the end of the
        // list and still a valid place to insert.
        l.waves.insert(l.waves.begin() + at, std::move(wave));
        return true;
    });
    s.iWave = at;
    s.iWaveWay = s.iAttack = 0;
    Refresh();
}

// iWave is not changed: the same index now names the wave that followed. If the removed wave was
// the last, the clamp in Refresh steps back by one.
void LevelEditor::RemoveWave() {
    const int32_t w = S().iWave;
    Edit([w](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.waves.size())) return false;
        l.waves.erase(l.waves.begin() + w);
        return true;
    });
}

void LevelEditor::MoveWave(int32_t step) {
    Session& s = S();
    const int32_t w = s.iWave, to = s.iWave + step;
    // Edit returns nothing, so this flag tells whether the swap was made. The choice then goes
    // along with the wave, and repeated presses carry the same wave further.
    bool moved = false;
    Edit([w, to, &moved](EditorLevel& l) {
        const auto n = static_cast<int32_t>(l.waves.size());
        if (w < 0 || w >= n || to < 0 || to >= n) return false;
        std::swap(l.waves[static_cast<size_t>(w)], l.waves[static_cast<size_t>(to)]);
        return moved = true;
    });
    if (moved) {
        s.iWave = to;
        Refresh();
    }
}

void LevelEditor::StepWait(int32_t step) {
    const int32_t w = S().iWave;
    Edit([w, step](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.waves.size())) return false;
        float& t = l.waves[static_cast<size_t>(w)].fWaitTime;
        // Half a second a press and not below 0. At 0 another minus gives the same value, which is
        // called off without an undo entry.
        const float v = std::max(0.0f, t + 0.5f * static_cast<float>(step));
        if (v == t) return false;
        t = v;
        return true;
    });
}

void LevelEditor::ChooseWaveWay(int32_t step) {
    Session& s = S();
    s.iWaveWay += step;
    s.iAttack = 0;
    Refresh();
}

// Puts the way chosen on the field into the chosen wave with one starting attack, using the same
// figures as AddWave, so a change to them belongs in both places.
void LevelEditor::AddWaveWay() {
    Session& s = S();
    const int32_t w = s.iWave, way = s.iWay;
    bool added = false;
    Edit([w, way, &added](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.waves.size())) return false;
        if (way < 0 || way >= static_cast<int32_t>(l.ways.size())) return false;
        auto& wws = l.waves[static_cast<size_t>(w)].ways;
        // A wave uses a way once.
        for (const EditorWaveWay& ww : wws)
            if (ww.way == way) return false;
        EditorWaveWay ww;
        ww.way = way;
        WaveAttack a;
        a.enemyType = KindsFor(l.ways[static_cast<size_t>(way)].wayType).front();
        a.iCount = 5;
        a.fHealth = 20.0f;
        a.fSpeed = 1.2f;
        a.fDistanceToNext = 1.5f;
        a.iKillCoin = 4;
        a.iKillExp = 2;
        ww.attacks.push_back(a);
        wws.push_back(std::move(ww));
        return added = true;
    });
    if (added) {
        // The new entry went to the end of the wave's list, so it is chosen by its place there.
        s.iWaveWay = static_cast<int32_t>(s.level.waves[static_cast<size_t>(w)].ways.size()) - 1;
        s.iAttack = 0;
        Refresh();
    } else if (s.iWave < static_cast<int32_t>(s.level.waves.size()) && way >= 0) {
        // The change was called off, and this tells the designer why. Ways are counted from 0 in
        // the data and from 1 on the screen.
        s.status = "This wave already uses way " + N(way + 1);
        Refresh();
    }
}

// Takes the way out of this one wave. The way itself stays in the level, and other waves that use
// it are not touched.
void LevelEditor::RemoveWaveWay() {
    Session& s = S();
    const int32_t w = s.iWave, k = s.iWaveWay;
    Edit([w, k](EditorLevel& l) {
        if (w < 0 || w >= static_cast<int32_t>(l.waves.size())) return false;
        auto& wws = l.waves[static_cast<size_t>(w)].ways;
        if (k < 0 || k >= static_cast<int32_t>(wws.size())) return false;
        wws.erase(wws.begin() + k);
        return true;
    });
}

void LevelEditor::ChooseAttack(int32_t step) {
    S().iAttack += step;
    Refresh();
}

void LevelEditor::AddAttack() {
    Session& s = S();
    bool added = false;
    Edit([this, &added](EditorLevel& l) {
        EditorWaveWay* ww = CurWaveWay(l);
        if (!ww) return false;
        // A copy of the chosen attack is the quickest start for the next one.
        WaveAttack a;
        // The attack is copied by value before the insert below, which may move the list's
        // contents and leave the pointer dangling. With no attack to copy, the first kind that the
        // way can carry is taken and the other values stay at their defaults.
        if (WaveAttack* cur = CurAttack(l))
            a = *cur;
        else if (ww->way >= 0 && ww->way < static_cast<int32_t>(l.ways.size()))
            a.enemyType = KindsFor(l.ways[static_cast<size_t>(ww->way)].wayType).front();
        a.fWaitTimeForNextEnemy = 0.0f;
        // The new attack goes right behind the chosen one: with the first of three chosen it lands
        // at index 1. In an empty list iAttack + 1 would lie past the end, so the list's size caps
        // it.
        ww->attacks.insert(
            ww->attacks.begin() +
                std::min<size_t>(ww->attacks.size(), static_cast<size_t>(S().iAttack) + 1),
            a);
        return added = true;
    });
    if (added) {
        s.iAttack += 1;
        Refresh();
    }
}

void LevelEditor::RemoveAttack() {
    Edit([this](EditorLevel& l) {
        EditorWaveWay* ww = CurWaveWay(l);
        const int32_t a = S().iAttack;
        if (!ww || a < 0 || a >= static_cast<int32_t>(ww->attacks.size())) return false;
        ww->attacks.erase(ww->attacks.begin() + a);
        return true;
    });
}

// The field is a position in the fields array of BuildLevelEditorScene: 0 is the kind, 6 the
// experience for a kill. The numbers here and the order there must match, and Refresh needs a
// label under the same key to show the value.
void LevelEditor::StepAttack(int32_t field, int32_t step) {
    Edit([this, field, step](EditorLevel& l) {
        WaveAttack* a = CurAttack(l);
        EditorWaveWay* ww = CurWaveWay(l);
        if (!a || !ww) return false;
        const auto s = static_cast<float>(step);
        switch (field) {
            case 0: {
                // A way index that names no way of the level is treated as ground, so there is
                // still a list of kinds to step through.
                const Way::WayTypes type =
                    ww->way >= 0 && ww->way < static_cast<int32_t>(l.ways.size())
                        ? l.ways[static_cast<size_t>(ww->way)].wayType
                        : Way::WayTypes::WayGround;
                const auto kinds = KindsFor(type);
                auto it = std::find(kinds.begin(), kinds.end(), a->enemyType);
                const auto n = static_cast<int32_t>(kinds.size());
                // A kind that this way cannot carry is not in the list and counts as the first
                // entry, so one step is enough to reach a kind that fits.
                const int32_t i = it == kinds.end() ? 0 : static_cast<int32_t>(it - kinds.begin());
                a->enemyType = kinds[static_cast<size_t>((i + step + n) % n)];
                return true;
            }
            case 1:
                a->iCount = std::clamp(a->iCount + step, 1, 1000);
                return true;
            case 2: {
                // The step grows with the health it starts from: 95 goes to 100, then to 125, and
                // 1000 goes to 1250. As the value before the press decides, a minus at 100 gives
                // 75 and not 95.
                const float by = a->fHealth < 100.0f ? 5.0f : a->fHealth < 1000.0f ? 25.0f : 250.0f;
                a->fHealth = std::max(5.0f, a->fHealth + by * s);
                return true;
            }
            case 3:
                // Adding 0.1 again and again would gather rounding error, so the result is brought
                // back to whole tenths, which is also what the label shows. Speed stops at 0.1.
                a->fSpeed = std::max(0.1f, std::round((a->fSpeed + 0.1f * s) * 10.0f) / 10.0f);
                return true;
            case 4:
                // Rounded to tenths like the speed, but spacing may go down to 0.
                a->fDistanceToNext =
                    std::max(0.0f, std::round((a->fDistanceToNext + 0.1f * s) * 10.0f) / 10.0f);
                return true;
            case 5:
                a->iKillCoin = std::max(0, a->iKillCoin + step);
                return true;
            case 6:
                a->iKillExp = std::max(0, a->iKillExp + step);
                return true;
            default:
                return false;
        }
    });
}

// The generator's settings belong to the Session and not to the level, so they change without Edit
// and leave the undo history and the unsaved mark alone.
void LevelEditor::StepBudget(int32_t step) {
    Session& s = S();
    s.iBudget = std::clamp(s.iBudget + step * 100, 100, 100000);
    Refresh();
}

void LevelEditor::StepGenWaves(int32_t step) {
    Session& s = S();
    s.iGenWaves = std::clamp(s.iGenWaves + step, 1, 60);
    Refresh();
}

// Replaces the level's waves with generated ones. It builds the drawn ways as scene objects, runs
// the generator on them, turns its waves into editor waves and stores those in one Edit, so a
// single undo brings the old waves back.
void LevelEditor::FillWaves() {
    Session& s = S();
    // The generator finds its ways as scene objects tagged "Way"; they stand only while it
    // works. Ways too short to walk are left out.
    std::vector<int32_t> used;
    // The list leads from a built way back to its index in the level. If way 1 has a single point
    // and ways 0 and 2 are long enough, it holds 0 and 2, and the second built way is way 2 of the
    // level.
    for (size_t w = 0; w < s.level.ways.size(); ++w)
        if (s.level.ways[w].points.size() >= 2) used.push_back(static_cast<int32_t>(w));
    if (used.empty()) {
        s.status = "Draw a way first: the generator fills waves on the ways";
        Refresh();
        return;
    }
    const EditorLevel& lv = s.level;
    GameObject* root = Instantiate([&lv, &used](Transform* parent) {
        GameObject* r = GameObject::Create("GeneratorWays", parent);
        for (int32_t w : used) {
            GameObject* go = GameObject::Create("Way " + N(w + 1), r->transform);
            go->tag = "Way";
            auto* way = go->AddComponent<Way>();
            way->wayType = lv.ways[static_cast<size_t>(w)].wayType;
            for (const Vector2& p : lv.ways[static_cast<size_t>(w)].points) {
                GameObject* pt = GameObject::Create("Point", go->transform);
                // The drawn points are in parcel coordinates, while the objects that the generator
                // reads stand in the world.
                pt->transform->localPosition = LevelData::ParcelPointToWorld(p);
                way->listPoints.push_back(pt);
            }
        }
        return r;
    });
    std::vector<Way*> built;
    // The parent test leaves out tagged objects that were not built here. A position in this list
    // is used below as a position in the used list, so the search has to return the ways in the
    // order in which they were created.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Way"))
        if (go->transform->parent() == root->transform) built.push_back(go->GetComponent<Way>());

    // Both are plain local objects and not components in the scene. The result is read from
    // listWave, so they have to last until the waves have been converted.
    WaveMngr mngr;
    WaveMngrHelper helper;
    mngr.waveMngrHelper = &helper;
    helper.iTotalWaveCount = s.iGenWaves;
    helper.iCoinToDistribute = s.iBudget;
    helper.iExpToDistribute = s.iBudget / 2;
    // Health grows to four times its pattern over the level.
    helper.listAttackMult = {{0, 1.0f}, {s.iGenWaves, 4.0f}};
    helper.CreateLevel(&mngr);
    std::vector<EditorWave> waves;
    for (const Wave& wave : mngr.listWave) {
        EditorWave ew;
        // Tenths of a second, the precision that the wait label shows.
        ew.fWaitTime = std::round(wave.fWaitTime * 10.0f) / 10.0f;
        for (const WaveWay& ww : wave.listWaveWays) {
            // Entries without attacks, or on a way that was not built here, are dropped. The wave
            // itself is kept even if nothing is left in it, so the number of waves stays as
            // generated.
            if (ww.listWaveAtack.empty()) continue;
            auto it = std::find(built.begin(), built.end(), ww.way);
            if (it == built.end()) continue;
            EditorWaveWay e;
            e.way = used[static_cast<size_t>(it - built.begin())];
            e.attacks = ww.listWaveAtack;
            // The generator's patterns do not know what flies; a kind the way cannot carry
            // becomes the kind at the same place among those it can.
            const Way::WayTypes type = s.level.ways[static_cast<size_t>(e.way)].wayType;
            const auto fits = KindsFor(type);
            const auto others = KindsFor(type == Way::WayTypes::WayAir ? Way::WayTypes::WayGround
                                                                       : Way::WayTypes::WayAir);
            for (WaveAttack& a : e.attacks) {
                // Health is brought to whole points and to at least 1, as the label shows it
                // without decimals.
                a.fHealth = std::max(1.0f, std::round(a.fHealth));
                // With three fitting kinds, the kind at index 5 of the others becomes number 5 % 3
                // = 2 of the fitting ones. A kind that the way can carry is not found among the
                // others and stays as it is.
                auto it = std::find(others.begin(), others.end(), a.enemyType);
                if (it != others.end())
                    a.enemyType = fits[static_cast<size_t>(it - others.begin()) % fits.size()];
            }
            ew.ways.push_back(std::move(e));
        }
        waves.push_back(std::move(ew));
    }
    // The converted waves hold copied attacks and way indexes, no pointers to these objects, so
    // the objects can go. They go at once, so a later search for the tag does not find them.
    DestroyImmediate(root);
    Edit([&waves](EditorLevel& l) {
        l.waves = waves;
        return true;
    });
    // Choices and message are set after Edit, because Edit clears the status, and need a refresh
    // of their own to show.
    s.iWave = s.iWaveWay = s.iAttack = 0;
    s.status =
        "Filled " + N(static_cast<int32_t>(waves.size())) + " waves for " + N(s.iBudget) + " coins";
    Refresh();
}

// Turns a screen position into a parcel and a point in parcel coordinates; on false the outputs
// are not written. With parcels 80 pixels wide, a press 230 pixels from the field's left edge is
// 2.875 parcels in: x is 2, and exact.x is 2.375 rounded to the nearest half, 2.5.
bool LevelEditor::CellAt(Vector2 screen, int32_t& x, int32_t& y, Vector2& exact) const {
    if (!rtField) return false;
    const Rect r = rtField->ScreenRect();
    const float cw = r.width / kX, ch = r.height / kY;
    // Air lanes may start and end on the field's edges: a press just outside still counts.
    const float mx = S().tool == Tools::Air ? cw * 0.25f : 0.0f;
    const float my = S().tool == Tools::Air ? ch * 0.25f : 0.0f;
    if (screen.x < r.x - mx || screen.y < r.y - my || screen.x >= r.x + r.width + mx ||
        screen.y >= r.y + r.height + my)
        return false;
    // In the air tool's margin the quotient can reach kX, so it is held to the edge parcel. The
    // exact point is not held here: a quarter parcel left of the field it comes to -1, and
    // PointerOnField brings it to -0.5 with Clamp.
    x = std::clamp(static_cast<int32_t>((screen.x - r.x) / cw), 0, kX - 1);
    y = std::clamp(static_cast<int32_t>((screen.y - r.y) / ch), 0, kY - 1);
    // Parcel coordinates: (0, 0) is the centre of the bottom-left parcel; air points snap to
    // half parcels.
    exact = {std::round(((screen.x - r.x) / cw - 0.5f) * 2.0f) / 2.0f,
             std::round(((screen.y - r.y) / ch - 0.5f) * 2.0f) / 2.0f};
    return true;
}

void LevelEditor::PointerOnField() {
    const Vector2 at = Input::mousePosition();
    // Stands before the other returns, so that a release outside the field or over a button ends
    // the paint drag as well.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) painting_ = false;
    if (!Input::GetMouseButton(0)) return;
    // A press a button took is the button's.
    if (CanvasInput::PressedButton()) return;
    int32_t x = 0, y = 0;
    Vector2 exact;
    const bool down = Input::GetMouseButtonDown(0);
    // Leaving the field does not end a drag: painting goes on when the pointer comes back with the
    // button still held.
    if (!CellAt(at, x, y, exact)) return;
    Session& s = S();
    switch (s.tool) {
        case Tools::Free:
        case Tools::Block: {
            if (down) {
                painting_ = true;
                dragEdited_ = false;
            } else if (!painting_ || (x == lastX_ && y == lastY_)) {
                // A held button whose press did not start on the field paints nothing. A pointer
                // resting on one parcel stops here too, which spares a redraw in each frame.
                return;
            }
            lastX_ = x;
            lastY_ = y;
            const PS paint = s.tool == Tools::Free ? PS::Empty : PS::Disable;
            auto& cell = s.level.grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // Roads belong to their ways.
            if (cell == PS::Way || cell == paint) return;
            // A drag is one edit: its first change goes on the undo list, the rest join it.
            if (!dragEdited_) {
                dragEdited_ = true;
                Edit([x, y, paint](EditorLevel& l) {
                    l.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = paint;
                    return true;
                });
            } else {
                // Written straight into the level, without Edit. The undo entry made at the drag's
                // first change shows the field before the whole stroke, so one undo takes these
                // cells back too.
                cell = paint;
                Refresh();
            }
            return;
        }
        case Tools::Ground:
        case Tools::Air: {
            // Points are set by the press itself, so holding or dragging adds no more of them.
            if (!down) return;
            const int32_t w = s.iWay;
            if (w < 0 || w >= static_cast<int32_t>(s.level.ways.size())) {
                s.status = "Make a way first: New ground way or New air lane";
                Refresh();
                return;
            }
            // The type of the chosen way decides how the point is added, not which of the two way
            // tools is in hand.
            const bool air = s.level.ways[static_cast<size_t>(w)].wayType == Way::WayTypes::WayAir;
            if (air) {
                Edit([w, exact](EditorLevel& l) { return l.ExtendAir(w, Clamp(exact)); });
            } else {
                // Edit does not report back, but a refused change adds no undo entry. An unchanged
                // size therefore means that ExtendGround said no, and the status line explains the
                // rule.
                const size_t before = S().undo.size();
                Edit([w, x, y](EditorLevel& l) { return l.ExtendGround(w, x, y); });
                if (S().undo.size() == before) {
                    s.status = "A ground way goes on along the row or column of its last parcel";
                    Refresh();
                }
            }
            return;
        }
    }
}

void LevelEditor::Update() {
    PointerOnField();
    if (Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::Y)) Redo();
    if (Input::GetKeyDown(KeyCode::F5)) Save();
    if (Input::GetKeyDown(KeyCode::T)) TestPlay();
    if (Input::GetKeyDown(KeyCode::Backspace)) BackPoint();
    // The arrows move in each frame, whereas the rest of the screen is redrawn by Refresh when
    // something has changed.
    MoveArrows();
}

// Finds labels by the key they were built with. A key without a label is passed over silently, so
// after renaming one, look at both the scene builder and Refresh.
void LevelEditor::SetLabel(const std::string& name, const std::string& text) {
    for (auto& [n, tx] : listLabel)
        if (n == name && tx) tx->text = text;
}

// Shows the level with images that the scene builder made beforehand; here they are given sprites,
// colours and places, or hidden. The ground tiles come first, then the air tiles, then the dots
// and markers.
void LevelEditor::DrawField() {
    const Session& s = S();
    const EditorLevel& l = s.level;
    // A position off the field counts as no road, which the mask below relies on when it asks for
    // the neighbours of an edge parcel.
    auto isWay = [&](int32_t x, int32_t y) {
        return x >= 0 && x < kX && y >= 0 && y < kY &&
               l.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] == PS::Way;
    };
    for (int32_t y = 0; y < kY; ++y)
        for (int32_t x = 0; x < kX; ++x) {
            // The scene builder added the cells row by row from y = 0, so this index finds the
            // image of parcel x, y. The air tiles follow the same order.
            Image* img = listCell[static_cast<size_t>(y * kX + x)];
            // The same tiles as in play: a stable variant per parcel.
            const int variant = x * 7 + y * 13 + x * y;
            std::string sprite;
            Color fallback;
            switch (l.grid[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
                case PS::Disable:
                    sprite = "parcel_disable_" + N(variant % StageThemes::kDisableVariants);
                    fallback = Color::Hex(0x4a4f45);
                    break;
                case PS::Way: {
                    // One bit for each neighbour that is road: 1 above, 2 right, 4 below, 8 left.
                    // A road running from left to right gives 2 + 8 = 10 and the sprite "road_10";
                    // a bend that joins above and right gives 3.
                    const int mask = (isWay(x, y + 1) ? 1 : 0) | (isWay(x + 1, y) ? 2 : 0) |
                                     (isWay(x, y - 1) ? 4 : 0) | (isWay(x - 1, y) ? 8 : 0);
                    sprite = "road_" + N(mask);
                    fallback = Color::Hex(0xb59a6a);
                    break;
                }
                default:
                    sprite = "parcel_empty_" + N(variant % 4);
                    fallback = (x + y) % 2 ? Color::Hex(0x3f6b3a) : Color::Hex(0x467540);
                    break;
            }
            Color tint = fallback;
            img->sprite = UiKit::SpriteOr(sprite, tint);
            img->color = tint;
        }

    // Parcels under an air lane carry the air-lane tile, joined to their neighbours.
    std::array<std::array<bool, kX>, kY> air{};
    for (const LevelWayData& w : l.ways) {
        if (w.wayType != Way::WayTypes::WayAir) continue;
        for (size_t i = 1; i < w.points.size(); ++i) {
            const Vector2 a = w.points[i - 1], b = w.points[i];
            // The lane is probed about eight times per parcel of length, so a stretch of 2 parcels
            // is tested at 17 points and the parcels under them are marked.
            const int steps = static_cast<int>(std::ceil(Vector2::Distance(a, b) * 8.0f));
            for (int k = 0; k <= steps; ++k) {
                const Vector2 q = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
                // Parcel centres lie on whole numbers, so half is added before rounding down: 2.4
                // belongs to parcel 2 and 2.5 to parcel 3. A point on the field's right edge comes
                // out as kX and is dropped by the range test.
                const auto x = static_cast<int32_t>(std::floor(q.x + 0.5f));
                const auto y = static_cast<int32_t>(std::floor(q.y + 0.5f));
                if (x >= 0 && x < kX && y >= 0 && y < kY)
                    air[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
            }
        }
    }
    auto isAir = [&](int32_t x, int32_t y) {
        return x >= 0 && x < kX && y >= 0 && y < kY &&
               air[static_cast<size_t>(y)][static_cast<size_t>(x)];
    };
    for (int32_t y = 0; y < kY; ++y)
        for (int32_t x = 0; x < kX; ++x) {
            Image* img = listAirTile[static_cast<size_t>(y * kX + x)];
            const bool on = isAir(x, y);
            img->gameObject->SetActive(on);
            if (!on) continue;
            const int mask = (isAir(x, y + 1) ? 1 : 0) | (isAir(x + 1, y) ? 2 : 0) |
                             (isAir(x, y - 1) ? 4 : 0) | (isAir(x - 1, y) ? 8 : 0);
            Color tint = Color::Hex(0x9fd8ff, 0.35f);
            img->sprite = UiKit::SpriteOr("air_" + N(mask), tint);
            img->color = tint;
            img->color.a *= 0.85f;
        }

    // Air lanes also as dotted lines, the chosen way's points as markers.
    size_t dot = 0;
    auto place = [&](Vector2 p, float size, Color c) {
        // The dots are a fixed stock handed out in order, one way after another. When it is used
        // up, further dots and markers are left out.
        if (dot >= listDot.size()) return;
        Image* img = listDot[dot++];
        auto* rt = static_cast<RectTransform*>(img->transform);
        // Points count from the centre of the bottom-left parcel and the canvas from the field's
        // corner, hence the added half: point (0, 0) stands at (26, 26).
        rt->SetAnchoredPosition({(p.x + 0.5f) * kCell, (p.y + 0.5f) * kCell});
        rt->sizeDelta = {size, size};
        img->color = c;
        img->gameObject->SetActive(true);
    };
    for (size_t w = 0; w < l.ways.size(); ++w) {
        const auto& pts = l.ways[w].points;
        const bool air = l.ways[w].wayType == Way::WayTypes::WayAir;
        if (air)
            for (size_t i = 1; i < pts.size(); ++i) {
                const float len = Vector2::Distance(pts[i - 1], pts[i]);
                // About four dots per parcel and at least one. The loop leaves out the segment's
                // end, which the next segment or the point's marker covers: a segment of 3 parcels
                // gets 12 dots.
                const int steps = std::max(1, static_cast<int>(len * 4.0f));
                for (int k = 0; k < steps; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(steps);
                    place(pts[i - 1] + (pts[i] - pts[i - 1]) * t, 6, Color::Hex(0xbfe6ff, 0.8f));
                }
            }
        const bool chosen = static_cast<int32_t>(w) == s.iWay;
        // The chosen way has larger markers, and its last point a colour of its own: that is the
        // end where a press on the field adds a point and BackPoint removes one.
        for (size_t i = 0; i < pts.size(); ++i)
            place(pts[i], chosen ? 16.0f : 10.0f,
                  chosen ? Color::Hex(i + 1 == pts.size() ? 0xff6040 : 0xffe066)
                         : Color::Hex(air ? 0x9fd0ff : 0xe0c090));
    }
    // Dots left over from a drawing that needed more of them are hidden.
    for (; dot < listDot.size(); ++dot) listDot[dot]->gameObject->SetActive(false);
}

// Arrow i belongs to way i, so ways beyond the number of arrows made go without. Unscaled time
// keeps the arrows moving whatever the time scale is set to.
void LevelEditor::MoveArrows() {
    fArrowTime_ += Time::unscaledDeltaTime;
    const EditorLevel& l = S().level;
    for (size_t i = 0; i < listArrow.size(); ++i) {
        Image* img = listArrow[i];
        const bool show = i < l.ways.size() && l.ways[i].points.size() >= 2;
        if (img->gameObject->activeSelf() != show) img->gameObject->SetActive(show);
        if (!show) continue;
        const auto& pts = l.ways[i].points;
        float total = 0.0f;
        for (size_t k = 1; k < pts.size(); ++k) total += Vector2::Distance(pts[k - 1], pts[k]);
        // When the points all lie in one place there is no length to walk, and fmod by zero would
        // not give a number.
        if (total <= 0.0f) continue;
        // Each way's arrow walks it from start to end, again and again, as when a wave comes.
        float d = std::fmod(fArrowTime_ * kArrowSpeed, total);
        // Takes whole segments off the distance until the rest falls within one. With segments of
        // 4 and 2 parcels, 3.5 seconds make 10.5, which is 4.5 into the second round: the first
        // segment is passed and the arrow stands 0.5 into the second.
        for (size_t k = 1; k < pts.size(); ++k) {
            const float seg = Vector2::Distance(pts[k - 1], pts[k]);
            // The last segment is not skipped, so a distance that rounding leaves slightly too
            // long still finds a place; the minimum below holds the arrow at the way's end.
            if (d > seg && k + 1 < pts.size()) {
                d -= seg;
                continue;
            }
            const Vector2 dir = pts[k] - pts[k - 1];
            const Vector2 p = pts[k - 1] + dir * (seg > 0.0f ? std::min(d / seg, 1.0f) : 0.0f);
            static_cast<RectTransform*>(img->transform)
                ->SetAnchoredPosition({(p.x + 0.5f) * kCell, (p.y + 0.5f) * kCell});
            // The longer side of the direction picks the picture, and an exact diagonal counts as
            // left or right.
            const char* name = std::abs(dir.x) >= std::abs(dir.y)
                                   ? (dir.x >= 0 ? "way_arrow_right" : "way_arrow_left")
                                   : (dir.y >= 0 ? "way_arrow_up" : "way_arrow_down");
            Color tint = Color::Hex(0xffe066);
            img->sprite = UiKit::SpriteOr(name, tint);
            img->color = tint;
            break;
        }
    }
}

void LevelEditor::Refresh() {
    // Comes first, because the labels below index the ways, waves and attacks with these choices.
    ClampChoices();
    Session& s = S();
    const EditorLevel& l = s.level;
    // A new land brings its own tiles.
    if (StageThemes::InUse() != l.theme) StageThemes::Use(l.theme);
    // Drawn after the theme has been set, so that the tiles are looked up in the new land.
    if (!listCell.empty()) DrawField();

    // The texts are compared instead of keeping a flag, so undoing back to the saved level takes
    // the mark away again. A number other than the opened file's also counts as unsaved.
    const bool dirty = l.ToText() != s.savedText || s.iOpenedNumber != s.iNumber;
    if (txTitle) txTitle->text = FileName() + (dirty ? " *" : "");
    const std::string fault = Fault();
    if (txStatus) {
        // What an action has just reported goes before the verdict on the level. Edit clears the
        // status, so the verdict is back in view after the next change.
        if (!s.status.empty()) {
            txStatus->text = s.status;
            txStatus->color = Color::Hex(0xffe07a);
        } else if (!fault.empty()) {
            txStatus->text = fault;
            txStatus->color = Color::Hex(0xff7a6a);
        } else {
            txStatus->text = "The level loads: ready to save";
            txStatus->color = Color::Hex(0x9be07a);
        }
    }
    // A fault stays in sight under an action's line.
    SetLabel("Fault", s.status.empty() || fault.empty() ? "" : fault);
    for (auto& [tool, img] : listToolImage)
        if (img) img->color = tool == s.tool ? Color::Hex(0xd08a2a) : Color::Hex(0x3b6ea5);

    std::string way = "No way";
    if (s.iWay >= 0) {
        const LevelWayData& w = l.ways[static_cast<size_t>(s.iWay)];
        way = "Way " + N(s.iWay + 1) + " of " + N(static_cast<int32_t>(l.ways.size())) +
              (w.wayType == Way::WayTypes::WayAir ? " (air)" : " (ground)") + ", " +
              N(static_cast<int32_t>(w.points.size())) + " points";
    }
    SetLabel("Way", way);
    SetLabel("Coin", "Start coins " + N(l.iLevelStartCoin));
    SetLabel("Life", "Lives " + N(l.iLevelStartLife));
    SetLabel("Number", "File " + FileName());
    SetLabel("Theme", "Land " + l.theme);

    const auto waves = static_cast<int32_t>(l.waves.size());
    SetLabel("Wave", waves ? "Wave " + N(s.iWave + 1) + " of " + N(waves) : "No wave");
    // From here each pointer is null when the one before it is null or its list is empty, and the
    // labels then show a dash or say that there is none.
    const EditorWave* wave = waves ? &l.waves[static_cast<size_t>(s.iWave)] : nullptr;
    SetLabel("Wait", wave ? "Wait " + F(wave->fWaitTime, 1) + " s" : "Wait -");
    const EditorWaveWay* ww =
        wave && !wave->ways.empty() ? &wave->ways[static_cast<size_t>(s.iWaveWay)] : nullptr;
    SetLabel("WaveWay", ww ? "On way " + N(ww->way + 1) + " (" + N(s.iWaveWay + 1) + " of " +
                                 N(static_cast<int32_t>(wave->ways.size())) + ")"
                           : "On no way");
    const WaveAttack* a =
        ww && !ww->attacks.empty() ? &ww->attacks[static_cast<size_t>(s.iAttack)] : nullptr;
    SetLabel("Attack",
             a ? "Attack " + N(s.iAttack + 1) + " of " + N(static_cast<int32_t>(ww->attacks.size()))
               : "No attack");
    SetLabel("Kind", a ? "Kind " + EnemyInfo::ToString(a->enemyType) : "Kind -");
    SetLabel("Count", a ? "Count " + N(a->iCount) : "Count -");
    SetLabel("Health", a ? "Health " + F(a->fHealth, 0) : "Health -");
    SetLabel("Speed", a ? "Speed " + F(a->fSpeed, 1) : "Speed -");
    SetLabel("Spacing", a ? "Spacing " + F(a->fDistanceToNext, 1) : "Spacing -");
    SetLabel("KillCoin", a ? "Kill coins " + N(a->iKillCoin) : "Kill coins -");
    SetLabel("KillExp", a ? "Kill experience " + N(a->iKillExp) : "Kill experience -");
    SetLabel("Budget", "Budget " + N(s.iBudget) + " coins");
    SetLabel("GenWaves", "Generate " + N(s.iGenWaves) + " waves");
}

// ---------------------------------------------------------------------------------------------
// The scene

namespace {

const Color kBtn = Color::Hex(0x3b6ea5);

// Positions are measured from the parent's top left corner, so rows further down have more
// negative y values.
Button* Btn(Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
            const std::string& label, std::function<void()> click) {
    Button* b = UiKit::MakeButton(name, parent, {0, 1}, {0, 1}, pos, size, "ui_button", kBtn, "",
                                  std::move(click));
    // A desktop tool worked with the mouse: its close-set buttons take presses on their own
    // pictures, not on a finger's area that would reach into the neighbours.
    b->minHitSize = {0, 0};
    UiKit::MakeText(name + "Label", b->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label,
                    17);
    return b;
}

}  // namespace

// Builds the elements once and gives the LevelEditor pointers to those it changes later. Texts
// start empty and are filled by the first Refresh, which Start calls.
void BuildLevelEditorScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    // The profile: test play tells it which level is played, as the menu does.
    GameObject::Create("US")->AddComponent<US>();

    StageThemes::Use(LevelEditor::S().level.theme);
    GameObject* go = GameObject::Create("LevelEditor");
    auto* ed = go->AddComponent<LevelEditor>();
    GameObject* canvas = UiKit::MakeCanvas("Canvas");
    UiKit::MakeImage("EditorBg", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 720},
                     "", Color::Hex(0x141b22));
    // The editor is laid out on 1280 x 720 and stands in the middle of wider screens.
    Transform* c =
        UiKit::MakeRect("EditorRoot", canvas->transform, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1280, 720})
            ->transform;

    // Top bar: file, save, test play, undo, redo.
    ed->txTitle = UiKit::MakeText("EditorTitle", c, {0, 1}, {0, 1}, {16, -8}, {300, 36}, "", 24,
                                  TextAnchor::MiddleLeft);
    Btn(c, "BtnEdSave", {330, -8}, {120, 36}, "Save F5", [ed] { ed->Save(); });
    Btn(c, "BtnEdTest", {456, -8}, {140, 36}, "Test play T", [ed] { ed->TestPlay(); });
    Btn(c, "BtnEdUndo", {602, -8}, {110, 36}, "Undo Z", [ed] { ed->Undo(); });
    Btn(c, "BtnEdRedo", {718, -8}, {110, 36}, "Redo Y", [ed] { ed->Redo(); });

    // The field.
    Image* field = UiKit::MakeImage("EditorField", c, {0, 1}, {0, 1}, {16, -52},
                                    {kCell * kX, kCell * kY}, "", Color::Hex(0x000000));
    ed->rtField = static_cast<RectTransform*>(field->transform);
    // Filled row by row from the bottom, as DrawField finds parcel x, y at index y * kX + x. The
    // loops for the air tiles must keep the same order.
    for (int32_t y = 0; y < kY; ++y)
        for (int32_t x = 0; x < kX; ++x)
            ed->listCell.push_back(
                UiKit::MakeImage("Cell " + N(x) + "_" + N(y), field->transform, {0, 0}, {0, 0},
                                 {static_cast<float>(x) * kCell, static_cast<float>(y) * kCell},
                                 {kCell, kCell}, "", Color::white()));
    for (int32_t y = 0; y < kY; ++y)
        for (int32_t x = 0; x < kX; ++x) {
            Image* tile =
                UiKit::MakeImage("AirTile " + N(x) + "_" + N(y), field->transform, {0, 0}, {0, 0},
                                 {static_cast<float>(x) * kCell, static_cast<float>(y) * kCell},
                                 {kCell, kCell}, "", Color::white());
            tile->gameObject->SetActive(false);
            ed->listAirTile.push_back(tile);
        }
    // The stock that DrawField hands out. It is made in advance and hidden, so redrawing creates
    // no objects.
    for (int i = 0; i < 600; ++i) {
        Image* dot = UiKit::MakeImage("Dot", field->transform, {0, 0}, {0.5f, 0.5f}, {0, 0}, {6, 6},
                                      "", Color::white());
        dot->gameObject->SetActive(false);
        ed->listDot.push_back(dot);
    }
    for (int i = 0; i < 12; ++i) {
        Image* arrow = UiKit::MakeImage("EditorArrow", field->transform, {0, 0}, {0.5f, 0.5f},
                                        {0, 0}, {34, 34}, "", Color::white());
        arrow->gameObject->SetActive(false);
        ed->listArrow.push_back(arrow);
    }

    // Under the field: tools, ways, coins and lives, the verdict.
    const float row1 = -52 - kCell * kY - 8;
    // These helpers capture by reference, since they run just while the scene is being built. The
    // click handlers are called long after this function has returned, so they hold the editor
    // pointer and their values by copy.
    auto tool = [&](const std::string& name, float x, const std::string& label,
                    LevelEditor::Tools t) {
        Button* b = Btn(c, name, {16 + x, row1}, {100, 34}, label, [ed, t] { ed->SetTool(t); });
        ed->listToolImage.push_back({t, b->GetComponent<Image>()});
    };
    tool("BtnEdFree", 0, "Free", LevelEditor::Tools::Free);
    tool("BtnEdBlock", 104, "Blocked", LevelEditor::Tools::Block);
    tool("BtnEdGround", 208, "Road", LevelEditor::Tools::Ground);
    tool("BtnEdAir", 312, "Air lane", LevelEditor::Tools::Air);
    Btn(c, "BtnEdNewGround", {432, row1}, {96, 34}, "+ Ground",
        [ed] { ed->NewWay(Way::WayTypes::WayGround); });
    Btn(c, "BtnEdNewAir", {532, row1}, {96, 34}, "+ Air",
        [ed] { ed->NewWay(Way::WayTypes::WayAir); });
    Btn(c, "BtnEdBackPoint", {632, row1}, {100, 34}, "Back point", [ed] { ed->BackPoint(); });
    Btn(c, "BtnEdDeleteWay", {736, row1}, {112, 34}, "Delete way", [ed] { ed->DeleteWay(); });

    // The key is what SetLabel searches for, so it has to be spelled as in Refresh.
    auto label = [&](const std::string& key, Transform* parent, Vector2 pos, float width) {
        Text* t = UiKit::MakeText("Ed" + key, parent, {0, 1}, {0, 1}, pos, {width, 30}, "", 18,
                                  TextAnchor::MiddleLeft);
        ed->listLabel.push_back({key, t});
    };
    // A label with two buttons to its right, calling step with -1 and +1. At x = 8 and width 290
    // the buttons start at 298 and 346 and end at 390, inside the waves panel of 404.
    auto stepper = [&](const std::string& key, Transform* parent, Vector2 pos, float width,
                       const char* minus, const char* plus, std::function<void(int32_t)> step) {
        label(key, parent, pos, width);
        Btn(parent, "BtnEd" + key + "Minus", {pos.x + width, pos.y}, {44, 30}, minus,
            [step] { step(-1); });
        Btn(parent, "BtnEd" + key + "Plus", {pos.x + width + 48, pos.y}, {44, 30}, plus,
            [step] { step(1); });
    };
    const float row2 = row1 - 40;
    stepper("Way", c, {16, row2}, 300, "<", ">", [ed](int32_t s) { ed->ChooseWay(s); });
    stepper("Coin", c, {416, row2}, 150, "-", "+", [ed](int32_t s) { ed->StepCoin(s); });
    stepper("Life", c, {664, row2}, 92, "-", "+", [ed](int32_t s) { ed->StepLife(s); });
    const float row3 = row2 - 36;
    stepper("Number", c, {16, row3}, 190, "<", ">", [ed](int32_t s) { ed->StepNumber(s); });
    stepper("Theme", c, {864, -10}, 300, "<", ">", [ed](int32_t s) { ed->StepTheme(s); });
    ed->txStatus = UiKit::MakeText("EditorStatus", c, {0, 1}, {0, 1}, {320, row3}, {1260, 30}, "",
                                   18, TextAnchor::MiddleLeft);
    ed->txStatus->wrap = false;
    label("Fault", c, {320, row3 - 26}, 1260);

    // The waves, on the right.
    const float px = 16 + kCell * kX + 16;
    Image* panel = UiKit::MakeImage("EditorWaves", c, {0, 1}, {0, 1}, {px, -52}, {404, 656}, "",
                                    UiKit::kPanel);
    Transform* p = panel->transform;
    // Runs down the panel as rows are added: 30 high and mostly 35 apart. The last one starts at
    // -605 and ends at -635 in a panel 656 high, so a further row needs more room.
    float y = -6;
    const float dy = 35;
    stepper("Wave", p, {8, y}, 290, "<", ">", [ed](int32_t s) { ed->ChooseWave(s); });
    y -= dy;
    Btn(p, "BtnEdAddWave", {8, y}, {92, 30}, "+ Wave", [ed] { ed->AddWave(); });
    Btn(p, "BtnEdRemoveWave", {104, y}, {92, 30}, "- Wave", [ed] { ed->RemoveWave(); });
    Btn(p, "BtnEdWaveUp", {200, y}, {92, 30}, "Earlier", [ed] { ed->MoveWave(-1); });
    Btn(p, "BtnEdWaveDown", {296, y}, {92, 30}, "Later", [ed] { ed->MoveWave(1); });
    y -= dy;
    stepper("Wait", p, {8, y}, 290, "-", "+", [ed](int32_t s) { ed->StepWait(s); });
    y -= dy;
    stepper("WaveWay", p, {8, y}, 290, "<", ">", [ed](int32_t s) { ed->ChooseWaveWay(s); });
    y -= dy;
    Btn(p, "BtnEdAddWaveWay", {8, y}, {188, 30}, "+ Chosen way", [ed] { ed->AddWaveWay(); });
    Btn(p, "BtnEdRemoveWaveWay", {200, y}, {188, 30}, "- This way", [ed] { ed->RemoveWaveWay(); });
    y -= dy;
    stepper("Attack", p, {8, y}, 290, "<", ">", [ed](int32_t s) { ed->ChooseAttack(s); });
    y -= dy;
    Btn(p, "BtnEdAddAttack", {8, y}, {188, 30}, "+ Attack", [ed] { ed->AddAttack(); });
    Btn(p, "BtnEdRemoveAttack", {200, y}, {188, 30}, "- Attack", [ed] { ed->RemoveAttack(); });
    // These are label keys, and their order gives the field numbers that StepAttack switches on. A
    // new entry goes at the end, with its own case there, a label in Refresh and a higher loop
    // limit.
    const char* fields[] = {"Kind", "Count", "Health", "Speed", "Spacing", "KillCoin", "KillExp"};
    for (int32_t f = 0; f < 7; ++f) {
        y -= dy;
        stepper(fields[f], p, {8, y}, 290, "-", "+", [ed, f](int32_t s) { ed->StepAttack(f, s); });
    }
    y -= dy + 8;
    UiKit::MakeText("EdGenTitle", p, {0, 1}, {0, 1}, {8, y}, {380, 30}, "Wave generator", 18,
                    TextAnchor::MiddleLeft)
        ->bold = true;
    y -= dy - 4;
    stepper("Budget", p, {8, y}, 290, "-", "+", [ed](int32_t s) { ed->StepBudget(s); });
    y -= dy;
    stepper("GenWaves", p, {8, y}, 290, "-", "+", [ed](int32_t s) { ed->StepGenWaves(s); });
    y -= dy;
    Btn(p, "BtnEdFill", {8, y}, {380, 30}, "Fill the waves from the generator",
        [ed] { ed->FillWaves(); });
}
