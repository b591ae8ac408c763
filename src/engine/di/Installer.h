#pragma once
// engine::di::Installer: a plain installer object, made in code (the project's start-up, tests).
#include "engine/di/IInstaller.h"

namespace engine::di {

class Installer : public IInstaller {};

}  // namespace engine::di
