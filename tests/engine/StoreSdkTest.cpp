// The local store: answers on a later frame at any time scale, the account and login outcomes set in
// settings, the scripted compliance code, and archives kept in the data folder with their bytes intact.
#include <fstream>
#include <iterator>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/store/LocalStoreSdk.h"

using namespace engine;

namespace {

// Runs the local store against an application whose frames are stepped by hand, because its
// answers come as futures that become ready on a later frame. Tests get the store through Sdk(),
// which creates and attaches one on first use, and wait with Answer or FailureOf. Outcomes are
// scripted through Settings keys; where a key changes midway, the store is dropped so that the
// next Sdk() call builds a new one. Archives lie in the data folder and so outlast a store object.
class StoreSdkTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Settings::Reset();
    }
    // The store is attached to app, so it is released before the base class tears down. Settings
    // and the time scale are global and would otherwise carry over into the next test.
    void TearDown() override {
        sdk.reset();
        Settings::Reset();
        Time::SetTimeScale(1.0f);
        CoreTest::TearDown();
    }
    LocalStoreSdk& Sdk() {
        if (!sdk) {
            sdk = std::make_unique<LocalStoreSdk>();
            sdk->AttachTo(*app);
        }
        return *sdk;
    }
    template <class T>
    const Future<T>& Answer(const Future<T>& future) {
        // Three frames at most, so a future that never becomes ready fails the test instead of
        // hanging it.
        for (int i = 0; i < 3 && !future.IsReady(); ++i) app->RunFrame();
        EXPECT_TRUE(future.IsReady());
        // This refers to the caller's future, often a temporary, so Get() has to be called in the
        // same expression as Answer.
        return future;
    }
    template <class T>
    StoreError FailureOf(const Future<T>& future) {
        try {
            Answer(future).Get();
        } catch (const StoreError& e) {
            return e;
        }
        // Reached only when Get() returned normally. The error returned next is a filler that lets
        // the test go on after the recorded failure.
        ADD_FAILURE() << "the call did not fail";
        return StoreError(0, "");
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string path = (root / name).string();
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // file before the path is handed to the store.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::unique_ptr<LocalStoreSdk> sdk;
};

TEST_F(StoreSdkTest, AnswersComeOnALaterFrameEvenWithTimeStopped) {
    Time::SetTimeScale(0.0f);
    Future<std::vector<StoreArchive>> list = Sdk().ListArchives();
    EXPECT_FALSE(list.IsReady());
    app->RunFrame();
    ASSERT_TRUE(list.IsReady());
    EXPECT_TRUE(list.Get().empty());
}

TEST_F(StoreSdkTest, TheRememberedAccountAndTheLoginFollowTheSettings) {
    Settings::SetString(LocalStoreSdk::kAccountUnionIdKey, "u-42");
    EXPECT_FALSE(Answer(Sdk().GetCurrentAccount()).Get().has_value());
    StoreAccount account = Answer(Sdk().Login({"basic_info"})).Get();
    EXPECT_EQ(account.unionId, "u-42");
    // A login is remembered until the logout.
    EXPECT_EQ(Answer(Sdk().GetCurrentAccount()).Get()->unionId, "u-42");
    Sdk().Logout();
    EXPECT_FALSE(Answer(Sdk().GetCurrentAccount()).Get().has_value());
}

TEST_F(StoreSdkTest, ALoginEndsInAnAccountACancelOrAnError) {
    struct Case {
        const char* result;
        int expected;  // 0 account, 1 cancel, 2 error
    };
    for (Case c : {Case{"account", 0}, Case{"cancel", 1}, Case{"error", 2}}) {
        Settings::SetString(LocalStoreSdk::kLoginResultKey, c.result);
        // Each case logs in on a store object of its own, not on the one the case before used.
        sdk.reset();
        int outcome = -1;
        try {
            Answer(Sdk().Login({"basic_info"})).Get();
            outcome = 0;
        } catch (const StoreLoginCancelled&) {
            outcome = 1;
        } catch (const StoreError& e) {
            outcome = 2;
            EXPECT_EQ(e.code, LocalStoreSdk::kLoginFailedCode);
        }
        EXPECT_EQ(outcome, c.expected) << c.result;
    }
}

TEST_F(StoreSdkTest, TheComplianceCodeIsScriptedAndAnsweredLater) {
    Settings::SetInt(LocalStoreSdk::kComplianceCodeKey, 1100);
    std::vector<int> codes;
    Sdk().Initialize({}, [&](int code, std::string) { codes.push_back(code); });
    Sdk().StartCompliance("u");
    EXPECT_TRUE(codes.empty());
    app->RunFrame();
    EXPECT_EQ(codes, std::vector<int>{1100});
}

TEST_F(StoreSdkTest, ArchivesKeepTheirBytesAndAnUpdateReplacesThemUnderTheSameId) {
    // The length of 14 keeps what follows the embedded zero: 5 letters, the zero, two bytes above
    // 127, 5 characters for the blank and save, and the literal's closing zero. Without it the
    // string would end after the first 5.
    std::string bytes("first\0\xff\x80 save", 14);
    StoreArchive created =
        Answer(Sdk().CreateArchive({"test1", "summary 1", "1.0.0", 0}, WriteFile("a.json", bytes), "")).Get();
    EXPECT_EQ(Answer(Sdk().ArchiveData(created.archiveId, created.fileId)).Get(), bytes);

    StoreArchive updated = Answer(Sdk().UpdateArchive(created.archiveId, {"test1", "summary 2", "1.0.0", 0},
                                                      WriteFile("b.json", "second"), ""))
                               .Get();
    EXPECT_EQ(updated.archiveId, created.archiveId);
    std::vector<StoreArchive> list = Answer(Sdk().ListArchives()).Get();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].summary, "summary 2");
    EXPECT_EQ(Answer(Sdk().ArchiveData(list[0].archiveId, list[0].fileId)).Get(), "second");

    // A new store object (a restart) finds them in the data folder.
    sdk.reset();
    EXPECT_EQ(Answer(Sdk().ListArchives()).Get().size(), 1u);
    EXPECT_TRUE(Answer(Sdk().DeleteArchive(created.archiveId)).Get());
    EXPECT_TRUE(Answer(Sdk().ListArchives()).Get().empty());
}

TEST_F(StoreSdkTest, FailuresCarryACodeAndAMessage) {
    // The file exists and only the archive id is unknown; the next check has it the other way
    // round, so each code has one cause.
    EXPECT_EQ(FailureOf(Sdk().UpdateArchive("archive-9", {}, WriteFile("c.json", "x"), "")).code,
              LocalStoreSdk::kArchiveMissingCode);
    EXPECT_EQ(FailureOf(Sdk().CreateArchive({}, (root / "absent.json").string(), "")).code,
              LocalStoreSdk::kFileUnreadableCode);
    EXPECT_EQ(FailureOf(Sdk().ArchiveCover("archive-1", "file-1")).code, LocalStoreSdk::kArchiveMissingCode);

    // The value is split at the colon into the code 1003 and the message.
    Settings::SetString(LocalStoreSdk::kArchiveFailureKey, "1003:store is down");
    sdk.reset();
    StoreError error = FailureOf(Sdk().ListArchives());
    EXPECT_EQ(error.code, 1003);
    EXPECT_EQ(error.message, "store is down");
}

}  // namespace
