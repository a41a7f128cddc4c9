// A game server for tests and for trying the game by hand: loopback only, it answers every request the
// game-server client makes with the client's paths and keys, checks the rank signature, serves rank
// lists from fixture files and can be told per path to fail.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class TestGameServer {
  public:
    enum class Failure {
        none,
        delay,      // answers only after the delay (past the client's timeout)
        drop,       // closes the connection without a reply body
        garbage,    // 200 with a text that is not JSON
        noCode,     // 200 with an envelope that has no "code"
        status500,  // HTTP 500
    };

    struct Request {
        std::string method;
        std::string path;                           // without the leading "/"
        std::string target;                         // path and query as sent
        std::map<std::string, std::string> params;  // decoded
        std::string body;
        std::string contentType;
        bool isSignatureValid = false;  // upLoadRankData only
    };

    explicit TestGameServer(std::string salt);
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one. The port, or -1 when it cannot listen.
    int Start(int port = 0);
    void Stop();
    // "http://127.0.0.1:PORT/".
    std::string BaseUrl() const;

    void SetFailure(const std::string& path, Failure failure, double delaySeconds = 0.0);
    void ClearFailures();
    // The rank rows served: a JSON array of rows, or an object with "rankItemList" (a fixture file).
    void SetRankRows(const nlohmann::json& rows);
    bool LoadRankFixture(const std::string& file);
    // Requests to that path refused with this code and message (code 0 takes the refusal away).
    void SetRefusal(const std::string& path, int code, std::string msg);
    // The login answered with this code, message and payload (null: the server's own user id).
    void SetLoginAnswer(int code, std::string msg, nlohmann::json data);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    void ClearRequests();
    nlohmann::json RankRows() const;
    // The user id the server gives a union id.
    static std::string UserIdOf(const std::string& unionId);
    // MD5 of text as 32 upper-case hexadecimal digits.
    static std::string Md5Upper(const std::string& text);

  private:
    struct Answer {
        int status = 200;
        std::string body;
    };
    Answer Route(const Request& request);
    Answer Envelope(int code, const std::string& msg, const nlohmann::json& data) const;
    bool CheckSignature(const Request& request) const;
    void StoreUpload(const Request& request);

    std::string salt;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool isStopping = false;
    std::map<std::string, std::pair<Failure, double>> failures;
    std::vector<Request> requests;
    nlohmann::json rankRows = nlohmann::json::array();
    std::map<std::string, std::pair<int, std::string>> refusals;
    int loginCode = 0;
    std::string loginMsg;
    nlohmann::json loginData;
    std::map<std::string, nlohmann::json> snapshots;  // by "uuId|level|warType"
};
