// Handlers run on cpp-httplib's threads; every shared field is behind the one mutex.
#include "server/TestGameServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// A missing parameter and an empty one both come back as an empty string, so callers can't tell
// them apart.
std::string Param(const TestGameServer::Request& r, const std::string& key) {
    auto it = r.params.find(key);
    return it == r.params.end() ? std::string() : it->second;
}

}  // namespace

// JSON null in loginData means no fixed login answer is set, so Route derives the id from
// tapUnionId.
TestGameServer::TestGameServer(std::string signSalt) : salt(std::move(signSalt)), loginData(nullptr) {}

TestGameServer::~TestGameServer() {
    Stop();
}

// Each byte gives two digits, high half first: 0xAF becomes "AF". MD5 yields 16 bytes, so the text
// is 32 characters.
std::string TestGameServer::Md5Upper(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::ostringstream out;
    static const char* const hex = "0123456789ABCDEF";
    for (unsigned int i = 0; i < length; ++i) out << hex[digest[i] >> 4] << hex[digest[i] & 15];
    return out.str();
}

// The same unionId gives the same id on every run: "u" plus the first 12 hex digits of the hash,
// 13 characters in all.
std::string TestGameServer::UserIdOf(const std::string& unionId) {
    // Appended rather than prefixed: GCC 12 warns falsely on a literal + a temporary string.
    std::string id = "u";
    id += Md5Upper("user:" + unionId).substr(0, 12);
    return id;
}

// Returns the bound port, or -1 when binding fails; 0 lets the system pick a free one. A running
// server is stopped first. Recorded requests, failures, refusals and rank rows carry over a
// restart.
int TestGameServer::Start(int wanted) {
    Stop();
    {
        // Left true from an earlier Stop, this flag would end every Failure::delay wait at once.
        std::lock_guard lock(mutex);
        isStopping = false;
    }
    server = std::make_unique<httplib::Server>();
    // One request per connection: a client's idle kept-alive connection never holds up a stop.
    server->set_keep_alive_max_count(1);
    server->set_keep_alive_timeout(1);
    // Each request is recorded, then meets the failure set for its path, and reaches Route only
    // with no failure or after a delay. A dropped or garbled upload is therefore in Requests() but
    // never changes the rank rows.
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.method = in.method;
        // Paths are kept without the leading slash, so "/getRankData" is matched as "getRankData"
        // and "/" becomes the empty path.
        request.path = in.path.size() > 1 ? in.path.substr(1) : std::string();
        request.target = in.target.size() > 1 ? in.target.substr(1) : std::string();
        for (const auto& [key, value] : in.params) request.params[key] = value;
        request.body = in.body;
        request.contentType = in.get_header_value("Content-Type");
        // Checked before the request is recorded, so the stored copy carries the result that Route
        // later reads.
        if (request.path == "upLoadRankData") request.isSignatureValid = CheckSignature(request);
        std::pair<Failure, double> failure{Failure::none, 0.0};
        {
            // The lock ends with this block because Route takes the same mutex itself.
            std::lock_guard lock(mutex);
            requests.push_back(request);
            if (auto it = failures.find(request.path); it != failures.end()) failure = it->second;
        }
        switch (failure.first) {
            case Failure::delay: {
                std::unique_lock lock(mutex);
                // Waiting releases the mutex, so other requests go on meanwhile. Stop ends the
                // wait early; either way the request then gets its normal answer.
                stopSignal.wait_for(lock, std::chrono::duration<double>(failure.second),
                                    [this] { return isStopping; });
                break;
            }
            case Failure::drop:
                // The provider gives up before writing any of the 4096 promised bytes, so the
                // client sees the answer break off.
                out.set_content_provider(4096, "application/json",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            case Failure::garbage:
                out.set_content("<html>\x01\x02 not json", "text/plain");
                return;
            case Failure::noCode:
                out.set_content(R"({"msg":"","data":null})", "application/json");
                return;
            case Failure::status500:
                out.status = 500;
                // The body still says code 0, so a client that ignores the HTTP status would take
                // this for success.
                out.set_content(R"({"code":0,"msg":"","data":null})", "application/json");
                return;
            default:
                break;
        }
        Answer answer = Route(request);
        out.status = answer.status;
        out.set_content(answer.body, "application/json");
    };
    server->Get(R"(/.*)", handle);
    server->Post(R"(/.*)", handle);
    port = wanted == 0 ? server->bind_to_any_port("127.0.0.1")
                       : (server->bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    // Without a server object, a later Stop returns at once.
    if (port < 0) {
        server.reset();
        return -1;
    }
    // The socket already listens once bound, so a request sent now waits for the accept loop.
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop before the accept loop runs would be missed and the loop would never end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

// Does nothing when no server is running, so the destructor and Start may call it freely. Delayed
// handlers are woken before the join, which would otherwise last until their delays ran out.
void TestGameServer::Stop() {
    if (!server) return;
    {
        std::lock_guard lock(mutex);
        isStopping = true;
    }
    stopSignal.notify_all();
    server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
}

std::string TestGameServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// The failure applies to every request for the path, written without its leading slash, until it
// is replaced or set to none. Only Failure::delay uses delaySeconds.
void TestGameServer::SetFailure(const std::string& path, Failure failure, double delaySeconds) {
    std::lock_guard lock(mutex);
    if (failure == Failure::none)
        failures.erase(path);
    else
        failures[path] = {failure, delaySeconds};
}

void TestGameServer::ClearFailures() {
    std::lock_guard lock(mutex);
    failures.clear();
}

void TestGameServer::SetRankRows(const nlohmann::json& rows) {
    std::lock_guard lock(mutex);
    // Takes either a whole getRankData payload or the bare list; anything else becomes an empty
    // array, since the other methods loop over rows and append to them.
    rankRows = rows.is_object() && rows.contains("rankItemList") ? rows["rankItemList"] : rows;
    if (!rankRows.is_array()) rankRows = nlohmann::json::array();
}

// A file that can't be opened or parsed returns false and leaves the current rows as they were.
bool TestGameServer::LoadRankFixture(const std::string& file) {
    std::ifstream in(file);
    if (!in) return false;
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded()) return false;
    SetRankRows(parsed);
    return true;
}

// Code 0 lifts the refusal. Unlike a failure, a refusal is a well-formed answer with HTTP status
// 200, and ClearFailures leaves it in place.
void TestGameServer::SetRefusal(const std::string& path, int code, std::string msg) {
    std::lock_guard lock(mutex);
    if (code == 0)
        refusals.erase(path);
    else
        refusals[path] = {code, std::move(msg)};
}

// A non-zero code refuses every login with msg. With code 0, non-null data is returned whatever
// the tapUnionId, and null data brings back the derived id.
void TestGameServer::SetLoginAnswer(int code, std::string msg, nlohmann::json data) {
    std::lock_guard lock(mutex);
    loginCode = code;
    loginMsg = std::move(msg);
    loginData = std::move(data);
}

std::vector<TestGameServer::Request> TestGameServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<TestGameServer::Request> TestGameServer::RequestsTo(const std::string& path) const {
    std::vector<Request> found;
    // Requests() locks and returns a copy, so the loop needs no lock and may move entries out.
    for (Request& r : Requests())
        if (r.path == path) found.push_back(std::move(r));
    return found;
}

void TestGameServer::ClearRequests() {
    std::lock_guard lock(mutex);
    requests.clear();
}

nlohmann::json TestGameServer::RankRows() const {
    std::lock_guard lock(mutex);
    return rankRows;
}

TestGameServer::Answer TestGameServer::Envelope(int code, const std::string& msg,
                                                const nlohmann::json& data) const {
    nlohmann::json body = {{"code", code}, {"msg", msg}, {"data", data}};
    return {200, body.dump()};
}

// The client signs the path with its values as written, before it encodes them; the values here are
// already decoded, so the path is put together again from them.
bool TestGameServer::CheckSignature(const Request& r) const {
    // Order and spelling count, because the hash covers this exact text followed by the salt. A
    // missing parameter adds an empty value, and info must be in upper-case hex to match.
    std::string path = "upLoadRankData?uuId=" + Param(r, "uuId") + "&nickName=" + Param(r, "nickName") +
                       "&rankType=" + Param(r, "rankType") + "&rankValue=" + Param(r, "rankValue") +
                       "&isInRank=" + Param(r, "isInRank") + "&version=" + Param(r, "version") +
                       "&time=" + Param(r, "time");
    return !Param(r, "info").empty() && Md5Upper(path + salt) == Param(r, "info");
}

// Keeps one row per uuId and rankType for uploads; the caller must hold the mutex. The latest
// upload wins even when lower: 50 after 80 leaves 50.
void TestGameServer::StoreUpload(const Request& r) {
    std::string uuId = Param(r, "uuId");
    std::string type = Param(r, "rankType");
    // Both numbers are converted before any row is touched, so text that makes std::stoll throw
    // leaves the rows unchanged.
    long long value = std::stoll(Param(r, "rankValue"));
    long long time = std::stoll(Param(r, "time"));
    for (auto& row : rankRows)
        if (row.value("uuId", "") == uuId && row.value("rankType", "") == type) {
            row["rankValue"] = value;
            row["nickName"] = Param(r, "nickName");
            row["recordTime"] = time;
            return;
        }
    rankRows.push_back({{"rankType", type},
                        {"uuId", uuId},
                        {"rankValue", value},
                        {"nickName", Param(r, "nickName")},
                        {"recordTime", time}});
}

// Holds the mutex throughout, so StoreUpload and Envelope take no lock. Refusals come first and
// thus override every path, even an unknown one.
TestGameServer::Answer TestGameServer::Route(const Request& r) {
    std::lock_guard lock(mutex);
    if (auto it = refusals.find(r.path); it != refusals.end())
        return Envelope(it->second.first, it->second.second, nullptr);
    if (r.path.empty()) return {200, "ha!"};
    if (r.path == "tapLogin") {
        std::string unionId = Param(r, "tapUnionId");
        if (loginCode != 0) return Envelope(loginCode, loginMsg, nullptr);
        if (!loginData.is_null()) return Envelope(0, "", loginData);
        if (unionId.empty()) return Envelope(1, "账号不存在", nullptr);
        return Envelope(0, "", UserIdOf(unionId));
    }
    if (r.path == "getRankData") return Envelope(0, "", {{"rankItemList", rankRows}});
    if (r.path == "upLoadRankData") {
        if (!r.isSignatureValid) return Envelope(2, "签名错误", nullptr);
        StoreUpload(r);
        return Envelope(0, "", "ok");
    }
    if (r.path == "getRecordData") {
        nlohmann::json record = {
            {"uuId", Param(r, "uuId")}, {"levelValue", 0}, {"tierValue", 0}, {"collectionValue", 0}};
        for (const auto& row : rankRows) {
            if (row.value("uuId", "") != Param(r, "uuId")) continue;
            std::string type = row.value("rankType", "");
            // The type forms the field name, "level" filling "levelValue"; other types are
            // skipped, and a type without a row stays 0.
            if (type == "level" || type == "tier" || type == "collection")
                record[type + "Value"] = row["rankValue"];
        }
        return Envelope(0, "", record);
    }
    if (r.path == "upLoadPlayerData") {
        nlohmann::json data = nlohmann::json::parse(r.body, nullptr, false);
        if (data.is_discarded() || !data.is_object()) return Envelope(1, "数据格式错误", nullptr);
        // For uuId "u1", levelIndex 2 and warType 1 the key is "u1|2|1". downLoadPlayerData builds
        // its key from raw parameter text, so tileMapIndex must read "2", not "02".
        std::string key = Param(r, "uuId") + "|" + std::to_string(data.value("levelIndex", 0)) + "|" +
                          std::to_string(data.value("warType", 0));
        auto& list = snapshots[key];
        // A new key starts as JSON null and is made an array before the first snapshot is added.
        if (!list.is_array()) list = nlohmann::json::array();
        list.push_back(data);
        return Envelope(0, "", "ok");
    }
    if (r.path == "downLoadPlayerData") {
        std::string key = Param(r, "uuId") + "|" + Param(r, "tileMapIndex") + "|" + Param(r, "warType");
        auto it = snapshots.find(key);
        // A key with no uploads gives an empty list with code 0, not an error.
        nlohmann::json list = it == snapshots.end() ? nlohmann::json::array() : it->second;
        return Envelope(0, "", {{"playerDatas", list}});
    }
    // Here the HTTP status is 404 as well, whereas Envelope answers with 200 whatever its code.
    return {404, R"({"code":404,"msg":"not found","data":null})"};
}
