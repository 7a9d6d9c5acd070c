/*
 * Start and Update are empty, so the component changes nothing.
 */
#include "core/LevelHelper.h"

void LevelHelper::Start() {}

void LevelHelper::Update() {}
