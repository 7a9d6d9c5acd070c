/*
 * Registers a builder per scene and keeps the file-wide state those builders read. A level load
 * seeds Random if asked, finds and reads its file, then builds either the level or an error scene
 * carrying the reason. The designer and seeding switches are looked up at each load, so they
 * affect levels loaded later; RegisterAll clears both, so set them after it.
 */
#include "scenes/Scenes.h"

#include <chrono>
#include <fstream>

#include "core/LevelName.h"
#include "core/PoolSpares.h"
#include "leveldata/LevelFile.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "scenes/DesignerPanel.h"
#include "scenes/LevelEditor.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"

namespace {
std::string gLastLoadError;
std::string gDataDir;
bool gRegistered = false;
bool gLevelDesigner = false;
bool gSeedEachLevel = false;
uint32_t gSeed = 0;
uint32_t gLevelSeed = 0;
int64_t gLevelBuilds = 0;

void SeedLevel() {
    // Counted before the file is read, so a load that ends in the error scene counts too.
    ++gLevelBuilds;
    gLevelSeed = 0;
    if (!gSeedEachLevel) return;
    gLevelSeed = gSeed;
    if (gLevelSeed == 0) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        // Folds the high half of the clock into the low and forces the lowest bit on, because
        // LevelSeed uses 0 for no reseed: ticks of 0x100000001 fold to 0 and give 1.
        gLevelSeed = static_cast<uint32_t>(ticks ^ (ticks >> 32)) | 1u;
    }
    Random::InitState(gLevelSeed);
}

// A file directly in the folder wins over one of the same name in levels/.
std::string LevelPath(const std::string& dataDir, const std::string& sceneName) {
    std::string direct = dataDir + "/" + LevelFileName(sceneName);
    if (Files::Exists(direct)) return direct;
    std::string nested = dataDir + "/levels/" + LevelFileName(sceneName);
    if (Files::Exists(nested)) return nested;
    return direct;  // the loader reports it missing under the name asked for
}
}  // namespace

namespace Scenes {

std::string LevelSceneName(int levelNumber) {
    return LevelName::Scene(levelNumber);
}

std::string LevelFilePath(int levelNumber) {
    return gRegistered ? LevelPath(gDataDir, LevelSceneName(levelNumber)) : std::string();
}

void RegisterAll(const std::string& dataDir) {
    gDataDir = dataDir;
    gRegistered = true;
    gLevelDesigner = false;
    gSeedEachLevel = false;
    SceneManager::Register("MainMenu", BuildMainMenuScene);
    SceneManager::Register("LevelEditor", BuildLevelEditorScene);
    for (int n = 1; n <= 100; ++n) {
        std::string name = LevelSceneName(n);
        // Folder and name are captured by value, as the builder runs long after both are out of
        // scope.
        SceneManager::Register(name, [dataDir, name] {
            SeedLevel();
            std::string error;
            std::optional<LevelData> data = LoadLevelFile(LevelPath(dataDir, name), error);
            if (!data) {
                // Kept until a later level loads well; going back to the menu does not clear it.
                gLastLoadError = error;
                Debug::Log(error);
                BuildLevelErrorScene(error);
                return;
            }
            gLastLoadError.clear();
            LevelSceneParts parts = BuildLevelScene(*data);
            if (gLevelDesigner) BuildLevelDesigner(parts);
            // Last, so that the pools make their spares after every other object started.
            GameObject::Create("PoolSpares")->AddComponent<PoolSpares>()->pools = parts.turretPools;
        });
    }
}

void SetLevelDesigner(bool present) {
    gLevelDesigner = present;
}

bool LevelDesignerOn() {
    return gLevelDesigner;
}

void SeedEachLevel(bool on, uint32_t seed) {
    gSeedEachLevel = on;
    gSeed = seed;
}

uint32_t LevelSeed() {
    return gLevelSeed;
}

int64_t LevelBuilds() {
    return gLevelBuilds;
}

const std::string& LastLoadError() {
    return gLastLoadError;
}

}  // namespace Scenes
