#pragma once
#include <memory>
#include <string>

#include "engine/render/SoftwareRenderer.h"

namespace engine_test {

// Draws what the director shows now (the running scene, or the transition in progress) once through
// the CPU renderer at 1136 x 640, without running a frame. Null when no scene runs. Probe the result
// with pixelAtDesignPoint.
std::unique_ptr<engine::SoftwareRenderer> renderRunningScene();

// The same, written to <build folder>/screenshots/<name>.png for a person to look at; false (and a
// failed expectation's worth of log line) when nothing runs or the file cannot be written.
bool saveScreenshot(const std::string& name);

// <build folder>/screenshots/
std::string screenshotFolder();

}  // namespace engine_test
