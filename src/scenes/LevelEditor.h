#pragma once
// The level editor (scene "LevelEditor"), played with the mouse or by touch. The left of the
// screen shows the 16 x 10 field: a press paints parcels free or blocked, extends the chosen
// ground way along a row or column, or adds a point to the chosen air lane; arrows run along
// every way as in play. Steppers set the start coins and lives, and on the right the waves:
// waves added, removed and reordered, per wave the ways it uses, per way its attacks with
// kind, count, health, speed, spacing, kill coins and experience, or all waves filled by the
// wave generator for a coin budget. Every edit goes through the game's level loader at once;
// its fault, with the field's path, stays on screen and saving waits until it is mended.
// Save writes Level_NNN.json (F5); test play (T) saves and opens the level with the level
// designer in it, and its "Editor" button comes back here. Undo (Z) and redo (Y) cover every
// edit. The edited level lives as long as the program, so test play loses nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "leveldata/EditorLevel.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Image;
class Text;
class RectTransform;

class LevelEditor : public Component {
  public:
    enum class Tools : int32_t { Free = 0, Block = 1, Ground = 2, Air = 3 };

    // What the editor works on; kept across scene loads.
    struct Session {
        EditorLevel level = EditorLevel::Blank();
        std::vector<EditorLevel> undo, redo;
        int32_t iNumber = 1;        // the file it saves: Level_NNN.json
        int32_t iOpenedNumber = 0;  // the file it was read from; 0 for a new level
        std::string dataDir;
        std::string savedText;  // the text of the last save or load
        int32_t iReplaceAsked = 0;
        Tools tool = Tools::Free;
        int32_t iWay = -1;  // the chosen way
        int32_t iWave = 0, iWaveWay = 0, iAttack = 0;
        int32_t iBudget = 1000, iGenWaves = 8;
        std::string status;  // the last action's line; empty: the loader's verdict
        bool bOpen = false;  // set by Open: the editor is in use and test play comes back
    };
    static Session& S();
    // Starts a session on level `number`'s file (0: a new level) in `dataDir`.
    static void Open(int32_t number, const std::string& dataDir);

    static inline LevelEditor* ins = nullptr;

    // Field and panels (scene).
    RectTransform* rtField = nullptr;
    std::vector<Image*> listCell;     // y * 16 + x
    std::vector<Image*> listAirTile;  // y * 16 + x: the air-lane tile over each parcel
    std::vector<Image*> listDot;      // air-lane dots and way points, pooled
    std::vector<Image*> listArrow;    // one per way, pooled
    Text* txTitle = nullptr;
    Text* txStatus = nullptr;
    // Labels refreshed from the level: name -> text object.
    std::vector<std::pair<std::string, Text*>> listLabel;
    std::vector<std::pair<Tools, Image*>> listToolImage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One edit: `change` works on a copy; when it reports a change the copy becomes the level
    // and the old one goes on the undo list.
    void Edit(const std::function<bool(EditorLevel&)>& change);
    void Undo();
    void Redo();
    void Save();
    void TestPlay();
    // The loader's line for the current level; empty when it loads.
    std::string Fault() const;
    std::string FileName() const;
    // Shows the level, the choices and the verdict.
    void Refresh();

    // Buttons.
    void SetTool(Tools tool);
    void NewWay(Way::WayTypes type);
    void DeleteWay();
    void BackPoint();
    void ChooseWay(int32_t step);
    void StepCoin(int32_t step);
    void StepLife(int32_t step);
    void StepNumber(int32_t step);
    void StepTheme(int32_t step);
    void ChooseWave(int32_t step);
    void AddWave();
    void RemoveWave();
    void MoveWave(int32_t step);
    void StepWait(int32_t step);
    void ChooseWaveWay(int32_t step);
    void AddWaveWay();
    void RemoveWaveWay();
    void ChooseAttack(int32_t step);
    void AddAttack();
    void RemoveAttack();
    // field: 0 kind, 1 count, 2 health, 3 speed, 4 spacing, 5 kill coins, 6 kill experience.
    void StepAttack(int32_t field, int32_t step);
    void StepBudget(int32_t step);
    void StepGenWaves(int32_t step);
    void FillWaves();

  private:
    void StepHistory(std::vector<EditorLevel>& from, std::vector<EditorLevel>& to,
                     const char* status);
    void PointerOnField();
    bool CellAt(Vector2 screen, int32_t& x, int32_t& y, Vector2& exact) const;
    void ClampChoices();
    void SetLabel(const std::string& name, const std::string& text);
    void DrawField();
    void MoveArrows();
    EditorWaveWay* CurWaveWay(EditorLevel& level);
    WaveAttack* CurAttack(EditorLevel& level);
    bool painting_ = false;
    bool dragEdited_ = false;
    int32_t lastX_ = -1, lastY_ = -1;
    float fArrowTime_ = 0.0f;
};

// Builds the editor's scene into the scene being loaded.
void BuildLevelEditorScene();
