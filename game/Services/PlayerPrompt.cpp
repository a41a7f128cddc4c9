/*
 * Looks up the current scene's prompt on each call and hands tips and notices to it; without a
 * scene or a prompt, a tip becomes an info line and a notice a warning.
 */
#include "Services/PlayerPrompt.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

PlayerPrompt* PlayerPrompt::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GameServices().Find<PlayerPrompt>() : nullptr;
}

void PlayerPrompt::Tip(const std::string& text, float seconds) {
    if (PlayerPrompt* prompt = Find())
        prompt->ShowUpTip(text, seconds);
    else
        engine::Log::Info("[tip] " + text);
}

void PlayerPrompt::Notice(const std::string& title, const std::string& text) {
    if (PlayerPrompt* prompt = Find())
        prompt->ShowNotice(title, text);
    else
        engine::Log::Warning(title + "：" + text);
}
