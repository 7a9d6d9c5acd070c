#include "scenes/Scenes.h"

#include <cstdio>
#include <fstream>

#include "platform/Debug.h"
#include "platform/Scene.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/WaveScene.h"

namespace {
std::string gLastLoadError;
std::string gDataDir;
bool gRegistered = false;

std::string LevelPath(const std::string& dataDir, const std::string& sceneName) {
    std::string direct = dataDir + "/" + LevelFileName(sceneName);
    if (std::ifstream(direct).good()) return direct;
    std::string nested = dataDir + "/levels/" + LevelFileName(sceneName);
    if (std::ifstream(nested).good()) return nested;
    return direct;  // the loader reports it missing under the name asked for
}
}  // namespace

namespace Scenes {

std::string LevelSceneName(int levelNumber) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level_%03d", levelNumber);
    return buf;
}

std::string LevelFilePath(int levelNumber) {
    return gRegistered ? LevelPath(gDataDir, LevelSceneName(levelNumber)) : std::string();
}

void RegisterAll(const std::string& dataDir) {
    gDataDir = dataDir;
    gRegistered = true;
    SceneManager::Register("MainMenu", BuildMainMenuScene);
    for (int n = 1; n <= 100; ++n) {
        std::string name = LevelSceneName(n);
        SceneManager::Register(name, [dataDir, name] {
            std::string error;
            std::optional<LevelData> data = LoadLevelFile(LevelPath(dataDir, name), error);
            if (!data) {
                gLastLoadError = error;
                Debug::Log(error);
                BuildLevelErrorScene(error);
                return;
            }
            gLastLoadError.clear();
            BuildWaveContent(BuildLevelScene(*data), *data);
        });
    }
}

const std::string& LastLoadError() {
    return gLastLoadError;
}

}  // namespace Scenes
