// A failure the store reports: its own code and message. A cancelled login is its own kind.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class StoreError : public std::runtime_error {
  public:
    StoreError(int errorCode, std::string errorMessage)
        : std::runtime_error(std::to_string(errorCode) + ":" + errorMessage),
          code(errorCode),
          message(std::move(errorMessage)) {}

    int code;
    std::string message;
};

class StoreLoginCancelled : public std::runtime_error {
  public:
    StoreLoginCancelled() : std::runtime_error("the player cancelled the login") {}
};

}  // namespace engine
