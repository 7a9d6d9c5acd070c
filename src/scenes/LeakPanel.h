#pragma once
// The leak report's canvas content, shared by the failure panel and the result screen: the
// worst wave in one line, a bar per wave (each column takes a tap), and the chosen wave's
// detail underneath.

#include <cstdint>
#include <string>

#include "platform/Math.h"

class LeakChart;
class Transform;

// Builds a chart of `iWaveCount` bars into a `size` box whose top centre stands at `pos` from
// the top centre of `parent`. Element names start with `prefix`.
LeakChart* BuildLeakChart(const std::string& prefix, Transform* parent, Vector2 pos, Vector2 size,
                          int32_t iWaveCount);
