// The HTTP client against the loopback test server: requests leave without holding a frame, replies
// resolve on the main thread, unsafe addresses never leave, failures of every kind come back as
// errors, and a hidden owner or a torn-down scene ends cleanly.
#include <chrono>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlText.h"
#include "server/TestGameServer.h"

using namespace engine;

namespace {

// The reply is stored before isResumed is raised, so a test that sees the flag true can read reply
// at once. The flag is not lowered again, so it tells only that some wait on this component has
// finished.
class ReplyWaiter : public ComponentOf<ReplyWaiter> {
  public:
    bool isResumed = false;
    HttpResponse reply;
    Routine Wait(Future<HttpResponse> future) {
        reply = co_await future;
        isResumed = true;
    }
};

class HttpClientTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start. TearDown is still called.
        ASSERT_GT(server.Start(), 0);
    }
    void TearDown() override {
        // The base fixture goes first, while the server is still up, so the client is not left
        // talking to a stopped server during its own teardown.
        CoreTest::TearDown();
        server.Stop();
    }
    HttpClient& client() { return scene().Service<HttpClient>(); }
    // Frames run until the condition holds or the wall clock passes the limit.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            // The condition is tested before the clock, so a condition met by the last frame still
            // counts, and one that already holds runs no frame at all.
            if (std::chrono::steady_clock::now() > end) return false;
            app->RunFrame();
            // Frames alone would spin far faster than a loopback exchange. The short pause lets
            // real time pass between two checks.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    HttpResponse Fetch(Future<HttpResponse> future, double seconds = 5.0) {
        EXPECT_TRUE(RunUntil([&] { return future.IsReady(); }, seconds));
        // On a timeout the failure is already recorded, and a default reply is returned instead of
        // calling Get on an unresolved future. The test then goes on with its other checks.
        return future.IsReady() ? future.Get() : HttpResponse{};
    }

    TestGameServer server{"salt"};
};

TEST_F(HttpClientTest, GetAndPostReachTheServerAndResolveOnALaterFrame) {
    Future<HttpResponse> get = client().Get(server.BaseUrl() + "getRankData?version=1.0", 5.0, 1 << 20);
    // The request is under way; the caller's frame has not waited for it.
    EXPECT_FALSE(get.IsReady());
    HttpResponse reply = Fetch(get);
    EXPECT_TRUE(reply.IsSuccess()) << reply.error;
    EXPECT_EQ(reply.statusCode, 200);
    EXPECT_NE(reply.text.find("\"rankItemList\""), std::string::npos);

    // The non-ASCII nickname is compared byte for byte further down, so any re-encoding of the
    // UTF-8 body on its way would show.
    HttpResponse posted =
        Fetch(client().Post(server.BaseUrl() + "upLoadPlayerData?uuId=u1",
                            R"({"levelIndex":3,"nickName":"砂砂"})", "application/json", 5.0, 1 << 20));
    EXPECT_TRUE(posted.IsSuccess()) << posted.error;
    auto requests = server.RequestsTo("upLoadPlayerData");
    // ASSERT and not EXPECT, because requests[0] is read below and an empty list would be indexed
    // out of range.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, R"({"levelIndex":3,"nickName":"砂砂"})");
    EXPECT_EQ(requests[0].params.at("uuId"), "u1");
    EXPECT_EQ(client().PendingCount(), 0u);
}

TEST_F(HttpClientTest, UnsafeAddressesAreRefusedBeforeAnythingIsSent) {
    const std::string base = server.BaseUrl();
    // Three kinds of address: control characters, spaces and raw non-ASCII bytes in the path;
    // schemes other than HTTP, or none; and a host part that carries a user name or is empty.
    for (const std::string& url :
         {base + "a b", base + "a\nb", base + "a\rb", base + "a\tb", base + "a\x7f", base + "\xe6\xb2\x99",
          std::string("ftp://127.0.0.1/"), std::string("file:///etc/passwd"), std::string("getRankData"),
          std::string("http://user@127.0.0.1/"), std::string("http:///path")}) {
        Future<HttpResponse> f = client().Get(url, 5.0, 1024);
        // No frame has run since Get, so a ready future means that the refusal was made inside the
        // call itself.
        ASSERT_TRUE(f.IsReady()) << url;
        EXPECT_TRUE(f.Get().isNetworkError) << url;
    }
    // The line break would end the content type and turn the rest into a header line of its own,
    // so the value is refused like a bad address.
    Future<HttpResponse> header = client().Post(base + "x", "{}", "application/json\r\nX-Evil: 1", 5.0, 1024);
    ASSERT_TRUE(header.IsReady());
    EXPECT_TRUE(header.Get().isNetworkError);
    // A few frames run before the server's list is checked, so that a request merely put off would
    // have a chance to leave.
    app->RunFrames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, EveryTransportFailureComesBackAsAnError) {
    using F = TestGameServer::Failure;
    // The cap is the largest reply size in bytes, and the two flags are the expected outcome. An
    // error status is not a network error: no row sets both flags.
    struct Case {
        F failure;
        size_t cap;
        bool isNetworkError;
        bool isHttpError;
    } cases[] = {
        {F::delay, 1 << 20, true, false},      // past the timeout
        {F::drop, 1 << 20, true, false},       // connection closed mid-reply
        {F::status500, 1 << 20, false, true},  // an error status
        {F::garbage, 8, true, false},          // a reply over the size cap
        {F::garbage, 1 << 20, false, false},   // transport fine; reading it is the caller's business
    };
    for (const Case& c : cases) {
        // The 3.0 s delay lies well past the 0.6 s timeout of the request below, so the delay row
        // must end by timeout and not by a late reply.
        server.SetFailure("probe", c.failure, 3.0);
        HttpResponse reply = Fetch(client().Get(server.BaseUrl() + "probe", 0.6, c.cap));
        EXPECT_EQ(reply.isNetworkError, c.isNetworkError)
            << static_cast<int>(c.failure) << " " << reply.error;
        EXPECT_EQ(reply.isHttpError, c.isHttpError) << static_cast<int>(c.failure);
        EXPECT_EQ(reply.error.find("127.0.0.1"), std::string::npos) << "the error text names no address";
    }
    // An https address is spoken with TLS: a plain server on that port fails the handshake.
    server.ClearFailures();
    std::string https = "https://127.0.0.1:" + server.BaseUrl().substr(17);
    EXPECT_TRUE(Fetch(client().Get(https, 2.0, 1024)).isNetworkError);
}

TEST_F(HttpClientTest, AHiddenOwnersRoutineNeverResumesAndTheReplyIsDropped) {
    server.SetFailure("getRankData", TestGameServer::Failure::delay, 0.3);
    GameObject* holder = scene().CreateObject("Holder");
    auto* waiter = holder->AddComponent<ReplyWaiter>();
    waiter->StartRoutine(waiter->Wait(client().Get(server.BaseUrl() + "getRankData", 5.0, 1024)));
    // The routine is already waiting when its owner is hidden, and the 0.3 s delay keeps the reply
    // from arriving before that.
    holder->SetActive(false);
    // The request still has to finish and leave the pending count although nobody will take its
    // reply. The two frames after it would show a resume that comes late.
    ASSERT_TRUE(RunUntil([&] { return client().PendingCount() == 0; }));
    app->RunFrames(2);
    EXPECT_FALSE(waiter->isResumed);

    // The same wait on a shown owner resumes with the reply.
    holder->SetActive(true);
    waiter->StartRoutine(waiter->Wait(client().Get(server.BaseUrl() + "getRankData", 5.0, 1024)));
    ASSERT_TRUE(RunUntil([&] { return waiter->isResumed; }));
    EXPECT_TRUE(waiter->reply.IsSuccess());
}

TEST_F(HttpClientTest, ASceneTornDownMidRequestEndsAtOnce) {
    // Both the 20 s delay and the 30 s timeout are far above the 2 s bound below, so a teardown
    // that waited for either would fail.
    server.SetFailure("slow", TestGameServer::Failure::delay, 20.0);
    auto* waiter = scene().CreateObject("Holder")->AddComponent<ReplyWaiter>();
    waiter->StartRoutine(waiter->Wait(client().Get(server.BaseUrl() + "slow", 30.0, 1024)));
    // The teardown must hit a request that is really under way, so frames run until the server has
    // seen it.
    RunUntil([&] { return !server.RequestsTo("slow").empty(); });
    auto start = std::chrono::steady_clock::now();
    app.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(UrlTextTest, QueryValuesArePercentEncodedAsUtf8) {
    EXPECT_EQ(UrlText::Encode("Az09-._~"), "Az09-._~");
    // A space becomes %20 and a plus sign %2B, so the two stay distinct whichever way the receiver
    // reads a plus.
    EXPECT_EQ(UrlText::Encode("a b&c=d+e/f?#%"), "a%20b%26c%3Dd%2Be%2Ff%3F%23%25");
    // The character takes three bytes in UTF-8, E7 A0 82, and each byte gets its own escape, so
    // two characters give six.
    EXPECT_EQ(UrlText::Encode("砂砂"), "%E7%A0%82%E7%A0%82");
    EXPECT_EQ(UrlText::Decode(UrlText::Encode("昵称 <b>&x")), "昵称 <b>&x");
}

}  // namespace
