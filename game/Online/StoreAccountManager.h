// The player's store login: the silent login with the account the store remembers, the login button,
// and the hand-over to the game server once the age-compliance check passed. One for the run: the first
// to wake is the instance, kept across scene reloads; a later copy (a reload's builder makes one)
// removes its own object.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/store/StoreAccount.h"

class StoreAccountManager : public engine::ComponentOf<StoreAccountManager, engine::Component> {
  public:
    // The one in the application's table; it outlives scene reloads.
    static StoreAccountManager* Instance();

    std::optional<engine::StoreAccount> currentAccount;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the silent login, unless a store login is already under way.
    void TrySilentLogin();
    engine::Routine TrySilentLoginAsync();
    // The login panel's store button.
    void OnClickStoreLoginBtn();
    engine::Routine StoreLoginAsync();
    void OnSuccessLogin(engine::StoreAccount account);
    void LoginToGameServer();
    void StoreLogout();

    // From the start of a store login to whichever end it reaches (none remembered, a cancel or failure,
    // a compliance result); the game-server login that may follow is the client's own wait.
    bool IsStoreLoginInFlight() const { return isStoreLoginInFlight; }
    // The compliance check answered: the store's part of the login is over.
    void OnComplianceAnswered() { isStoreLoginInFlight = false; }

  private:
    engine::Routine StartUp();

    bool isStoreLoginInFlight = false;
};
