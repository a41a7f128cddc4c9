// The bridge addresses its receiver by object name: the phone side sends to "PlatformScript".
#include "scene/PlatformArea.h"

#include <memory>

#include "Online/AdSdkManager.h"
#include "Online/LongLivedServices.h"
#include "Online/PlatMsgManager.h"
#include "Online/PlatformScript.h"
#include "Online/PlatformSettings.h"
#include "Test/TestManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdSdk.h"
#include "engine/platform/PlatformBridge.h"
#include "scene/DeveloperView.h"

namespace platformArea {

namespace {

// Sets up the ad SDK and the phone bridge at most once in the long-lived table, then adds the
// scene objects for this platform area on each build. The Find checks also guard the per-frame
// hooks, so building another scene does not register a second delivery. With no table or no
// application, the long-lived part is skipped and the scene objects are still made.
void MakeLongLivedObjects() {
    engine::ServiceTable* table = LongLivedServices();
    engine::Application* app = engine::Application::Current();
    if (!table || !app) return;
    if (!table->Find<engine::LocalAdSdk>()) {
        auto* sdk = table->Own(std::make_unique<engine::LocalAdSdk>());
        sdk->DeliverEachFrame(*app);
    }
    if (!table->Find<engine::PlatformBridge>()) {
        auto* bridge = table->Own(std::make_unique<engine::PlatformBridge>());
        bridge->DeliverEachFrame(*app);
        bridge->RegisterDriverCommand();
    }
}

}  // namespace

void BuildPlatformArea(engine::Scene& scene, engine::RectTransform* canvasRoot) {
    MakeLongLivedObjects();
    scene.CreateObject("AdSdkManager")->AddComponent<AdSdkManager>();
    scene.CreateObject("PlatformScript")->AddComponent<PlatformScript>();
    scene.CreateObject("PlatMsgManager")->AddComponent<PlatMsgManager>();
    // Everything after this return exists only with the developer switch on.
    if (!PlatformSettings::Load().isDeveloperCommands) return;
    auto* commands = AddService<TestManager>(*scene.CreateObject("TestManager"));
    // A null canvas drops only the view; the TestManager service is still there.
    if (canvasRoot) developerView::Build(*canvasRoot, *commands);
}

}  // namespace platformArea
