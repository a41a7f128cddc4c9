// A game-store account as the store hands it to the game after a login.
#pragma once

#include <string>

namespace engine {

struct StoreAccount {
    std::string unionId;  // the same for every app of the maker: what the game server knows the player by
    std::string openId;   // this app's own id of the player
    std::string name;
};

}  // namespace engine
