// The bridge's calls: each finds its method by name and signature, passes its argument, turns
// the answer into the game's, and without the method writes its two log lines and answers the
// default.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Classes/shell/Tovira_android.h"
#include "FakeFacility.h"
#include "engine/core/Log.h"

namespace {

// One bridge call with what it must look up, log and pass on. The Java name can differ from the
// C++ one: c2d_exit_game looks up c2d_exit, and c2d_get_integration looks up c2d_get_ismusic.
struct CallCase {
    const char* javaName;
    const char* signature;
    const char* tryLine;
    const char* missingLine;
    std::function<void(Tovira_android&)> call;
    std::vector<JavaArg> args;
};

// The table both loops below run over. A new bridge call needs a row here to be covered by them;
// its log lines are compared whole, so they must match to the letter.
std::vector<CallCase> callCases() {
    return {
        {"c2d_showBanner",
         "()V",
         "try to take a c2d_showBanner",
         "c2d_showBanner not found",
         [](Tovira_android& b) { b.c2d_showBanner(); },
         {}},
        {"c2d_hideBanner",
         "()V",
         "try to take a c2d_hideBanner",
         "c2d_hideBanner not found",
         [](Tovira_android& b) { b.c2d_hideBanner(); },
         {}},
        {"c2d_fullad",
         "()V",
         "try to take a c2d_fullad",
         "c2d_fullad not found",
         [](Tovira_android& b) { b.c2d_fullad(); },
         {}},
        {"c2d_fullad_TV",
         "(Ljava/lang/String;)V",
         "try to take a c2d_fullad_TV",
         "c2d_fullad_TV not found",
         [](Tovira_android& b) { b.c2d_fullad_TV("2"); },
         {std::string("2")}},
        {"c2d_exit",
         "()V",
         "c2d_exit_game",
         "c2d_exit 此函数不存在",
         [](Tovira_android& b) { b.c2d_exit_game(); },
         {}},
        {"c2d_moregames",
         "()V",
         "try to moregames",
         "c2d_moregames not found",
         [](Tovira_android& b) { b.c2d_moregames(); },
         {}},
        {"c2d_android_comment",
         "(Ljava/lang/String;)V",
         "try to pop up a android alert view",
         "c2d_android_comment not found",
         [](Tovira_android& b) { b.c2d_comment("给个好评吧"); },
         {std::string("给个好评吧")}},
        {"c2d_get_ismusic",
         "()I",
         "c2d_get_ismusic",
         "c2d_get_ismusic 此函数不存在",
         [](Tovira_android& b) { b.c2d_get_integration(); },
         {}},
        {"c2d_is_showMore",
         "()Z",
         "In c2d_is_showMore",
         "c2d_is_showMore 此函数不存在",
         [](Tovira_android& b) { b.c2d_is_showMore(); },
         {}},
    };
}

}  // namespace

TEST(BridgeCalls, EachCallReachesItsMethodWithItsArgument) {
    for (const CallCase& c : callCases()) {
        auto host = std::make_shared<FakeFacility>();
        // The answer stays at its default 0, because this test looks at the lookup, the arguments
        // and the log, not at the result.
        host->answer(c.javaName, c.signature);
        Tovira_android bridge(host);
        // Capturing starts after the bridge is built, so that the lines compared below come from
        // the call alone.
        engine::LogCapture log;
        c.call(bridge);
        // The whole list is compared, so a second lookup or a different class fails too. For the
        // first row the entry reads "com/tovira/Tovira.c2d_showBanner ()V".
        ASSERT_EQ(host->lookups, std::vector<std::string>{std::string("com/tovira/Tovira.") + c.javaName +
                                                          " " + c.signature})
            << c.javaName;
        // An assertion that ends the test, since the next line indexes the first call.
        ASSERT_EQ(host->calls.size(), 1u) << c.javaName;
        EXPECT_EQ(host->calls[0].args, c.args) << c.javaName;
        // Equality with a single line also shows that the missing-method line was not written.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.tryLine}) << c.javaName;
    }
}

TEST(BridgeCalls, AMissingMethodLogsAndCallsNothing) {
    for (const CallCase& c : callCases()) {
        // The host has every method but this one, and this one only with another signature.
        auto host = std::make_shared<FakeFacility>();
        // The row under test is left out by its name, since callCases() builds new rows each time.
        // The others answer 1, so a call that went to a wrong method would show up in the record.
        for (const CallCase& other : callCases())
            if (&other != &c && std::string(other.javaName) != c.javaName)
                host->answer(other.javaName, other.signature, 1);
        host->answer(c.javaName, "(J)V", 1);
        Tovira_android bridge(host);
        engine::LogCapture log;
        c.call(bridge);
        EXPECT_TRUE(host->calls.empty()) << c.javaName;
        // Order matters: the attempt is logged before the lookup's failure is reported.
        EXPECT_EQ(log.lines(), (std::vector<std::string>{c.tryLine, c.missingLine})) << c.javaName;
    }
}

TEST(BridgeCalls, AnswersComeFromTheHostAndDefaultWhenMissing) {
    auto host = std::make_shared<FakeFacility>();
    Tovira_android bridge(host);
    // Nothing is registered yet, so both answers are the defaults, 0 and false.
    EXPECT_EQ(bridge.c2d_get_integration(), 0);
    EXPECT_FALSE(bridge.c2d_is_showMore());

    // Registered after the bridge was built and had already missed both methods: the bridge must
    // look again on a later call, not remember the failure. The 7 shows that an integer comes
    // through whole, not reduced to 0 or 1.
    host->answer("c2d_get_ismusic", "()I", 7);
    host->answer("c2d_is_showMore", "()Z", 1);
    EXPECT_EQ(bridge.c2d_get_integration(), 7);
    EXPECT_TRUE(bridge.c2d_is_showMore());

    // A method of the same name on another class is not the host's.
    auto elsewhere = std::make_shared<FakeFacility>();
    elsewhere->answer("c2d_is_showMore", "()Z", 1, "com/tovira/Fad");
    EXPECT_FALSE(Tovira_android(elsewhere).c2d_is_showMore());

    // No facility at all behaves as a host with no methods.
    engine::LogCapture log;
    // A null facility must not be dereferenced; the call takes the missing-method path, with the
    // default answer and the same log line.
    EXPECT_EQ(Tovira_android(nullptr).c2d_get_integration(), 0);
    EXPECT_TRUE(log.contains("c2d_get_ismusic 此函数不存在"));
}
