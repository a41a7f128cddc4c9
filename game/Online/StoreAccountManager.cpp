// The account's union id is the player's name at the game server, so it never reaches the log.
#include "Online/StoreAccountManager.h"

#include <exception>

#include "Online/CloudManager.h"
#include "Online/StoreSdkManager.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WhenReady.h"

using engine::Log;

// Without an application this is null, so callers test the pointer before each use.
StoreAccountManager* StoreAccountManager::Instance() {
    engine::Application* app = engine::Application::Current();
    return app ? app->Services().Find<StoreAccountManager>() : nullptr;
}

// The first copy to wake finds no entry, registers itself and is kept across reloads. A later copy
// finds that entry and destroys its own object before the Put, so the table never points at the
// copy. Without an application the component stays unregistered and Instance() gives null.
void StoreAccountManager::Awake() {
    engine::Application* app = engine::Application::Current();
    if (StoreAccountManager* first = Instance(); first && first != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    if (!app) return;
    app->Services().Put<StoreAccountManager>(this);
    gameObject()->scene()->KeepAcrossReload(gameObject());
}

void StoreAccountManager::OnDestroy() {
    if (engine::Application* app = engine::Application::Current())
        app->Services().Remove<StoreAccountManager>(this);
}

void StoreAccountManager::Start() {
    StartRoutine(StartUp());
}

engine::Routine StoreAccountManager::StartUp() {
    if (StoreSdkManager* sdk = StoreSdkManager::Instance()) sdk->InitSDK();
    co_await engine::WaitSeconds(0.1f);
}

// Besides a running login, a player already let in by the game server stops the attempt. The flag
// goes up before the routine starts, so a second call made while the first waits returns at once.
void StoreAccountManager::TrySilentLogin() {
    if (isStoreLoginInFlight) return;
    if (CloudManager* cloud = CloudManager::Instance();
        cloud && (cloud->isLogin || cloud->IsStoreLoginInFlight()))
        return;
    isStoreLoginInFlight = true;
    StartRoutine(TrySilentLoginAsync());
}

engine::Routine StoreAccountManager::TrySilentLoginAsync() {
    // The component may be destroyed while the routine waits, so this reference is tested after
    // the wait and before a member is touched.
    engine::Ref<StoreAccountManager> self(this);
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk) {
        // An exit without an account has to lower the flag, or the guards in both login entries
        // would refuse later attempts.
        isStoreLoginInFlight = false;
        co_return;
    }
    // Repeated here because a login may come before StartUp has run; once set up, the call returns
    // at once.
    sdk->InitSDK();
    auto answer = sdk->Sdk().GetCurrentAccount();
    co_await engine::WhenReady(answer);
    if (!self) co_return;
    std::optional<engine::StoreAccount> account;
    try {
        // Get throws when the request failed. The account then stays empty, the same as when none
        // is remembered, and both cases end in lowering the flag below.
        account = answer.Get();
    } catch (const std::exception& e) {
        Log::Error(std::string("获取用户信息失败 ") + e.what());
    }
    if (account)
        OnSuccessLogin(*account);
    else
        isStoreLoginInFlight = false;
}

// Unlike the silent login this does not look at isLogin, only at logins still under way.
void StoreAccountManager::OnClickStoreLoginBtn() {
    if (isStoreLoginInFlight) return;
    if (CloudManager* cloud = CloudManager::Instance(); cloud && cloud->IsStoreLoginInFlight()) return;
    isStoreLoginInFlight = true;
    StartRoutine(StoreLoginAsync());
}

engine::Routine StoreAccountManager::StoreLoginAsync() {
    engine::Ref<StoreAccountManager> self(this);
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk) {
        isStoreLoginInFlight = false;
        co_return;
    }
    sdk->InitSDK();
    auto answer = sdk->Sdk().Login({"basic_info"});
    co_await engine::WhenReady(answer);
    if (!self) co_return;
    std::optional<engine::StoreAccount> account;
    try {
        account = answer.Get();
        Log::Info("登录成功，当前用户 ID：");
    } catch (const engine::StoreLoginCancelled&) {
        // A cancel is logged as information, not as an error, and leaves the account empty so the
        // button works again.
        Log::Info("用户取消登录");
    } catch (const std::exception& e) {
        Log::Error(std::string("登录失败，出现异常：") + e.what());
    }
    if (account)
        OnSuccessLogin(*account);
    else
        isStoreLoginInFlight = false;
}

void StoreAccountManager::OnSuccessLogin(engine::StoreAccount account) {
    currentAccount = std::move(account);
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    // Until the check has passed, the flag stays up and the routine's work ends here.
    // StoreSdkManager::OnComplianceResult carries on: code 500 calls LoginToGameServer, and
    // OnComplianceAnswered lowers the flag.
    if (sdk && !sdk->hasCheckedCompliance) {
        isStoreLoginInFlight = true;
        sdk->StartCheckCompliance(currentAccount->unionId);
        return;
    }
    isStoreLoginInFlight = false;
    // A check passed earlier but the game server has not let the player in yet: ask it again.
    if (CloudManager* cloud = CloudManager::Instance(); cloud && !cloud->isLogin) LoginToGameServer();
}

void StoreAccountManager::LoginToGameServer() {
    // A check that passes after StoreLogout finds no account here, and nothing is sent to the game
    // server.
    if (!currentAccount) return;
    if (CloudManager* cloud = CloudManager::Instance()) cloud->StoreLogin(currentAccount->unionId);
}

void StoreAccountManager::StoreLogout() {
    if (StoreSdkManager* sdk = StoreSdkManager::Instance()) sdk->Logout();
    currentAccount.reset();
}
