// The envelope of every game-server reply: {"code", "msg", "data"}, code 0 meaning success.
#pragma once

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

template <class T>
class ApiResponse {
  public:
    int code = 0;
    std::string msg;
    std::optional<T> data;  // empty when the reply's "data" is null or missing

    bool IsSuccess() const { return code == 0; }
    bool IsError() const { return code != 0; }

    // The envelope of a reply text, the payload read by readData(json) -> T. Nothing (and the reason
    // in error) when the text is not a JSON object, has no 32-bit integer "code", a "msg" that is not
    // text, or a payload readData refuses by throwing.
    template <class ReadData>
    static std::optional<ApiResponse> Parse(std::string_view text, ReadData readData, std::string& error) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            error = "the reply is not a JSON object";
            return std::nullopt;
        }
        auto code = json.find("code");
        bool isCode = code != json.end() && code->is_number_integer();
        if (isCode && code->is_number_unsigned()) isCode = code->get<uint64_t>() <= INT32_MAX;
        if (isCode && !code->is_number_unsigned())
            isCode = code->get<int64_t>() >= INT32_MIN && code->get<int64_t>() <= INT32_MAX;
        if (!isCode) {
            error = "the reply has no 32-bit integer \"code\"";
            return std::nullopt;
        }
        ApiResponse response;
        response.code = code->get<int>();
        if (auto msg = json.find("msg"); msg != json.end() && !msg->is_null()) {
            if (!msg->is_string()) {
                error = "the reply's \"msg\" is not text";
                return std::nullopt;
            }
            response.msg = msg->get<std::string>();
        }
        if (auto data = json.find("data"); data != json.end() && !data->is_null()) {
            try {
                response.data = readData(*data);
            } catch (const std::exception& e) {
                error = std::string("the reply's \"data\" cannot be read: ") + e.what();
                return std::nullopt;
            }
        }
        return response;
    }
};
