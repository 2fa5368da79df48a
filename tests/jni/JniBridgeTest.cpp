// The bridge over real JNI: a JVM started here loads the test's Java host classes; the game's
// calls must reach them by name and signature, their answers must come back, a missing method
// must be harmless, and a reward paid on a Java thread must wait for the game loop.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>

#include "Classes/shell/Tovira_android.h"
#include "JniFacility.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "profile/ProfileFixture.h"

namespace {

using OnLoad = jint (*)(JavaVM*, void*);

// One VM per process (a JVM cannot be started twice), loaded the way the phone loads the game:
// JNI_OnLoad first, then the host's native method bound to the game's exported function.
struct Vm {
    JavaVM* vm = nullptr;
    jint onLoadVersion = 0;
    bool callbackExported = false;
    bool callbackBound = false;
};

const Vm& vm() {
    static Vm v = [] {
        Vm made;
        std::string classPath = "-Djava.class.path=" MEOWTOWN_HOST_CLASSES;
        std::string checks = "-Xcheck:jni";
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[0].extraInfo = nullptr;
        options[1].optionString = checks.data();
        options[1].extraInfo = nullptr;
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return Vm{};
        if (auto onLoad = reinterpret_cast<OnLoad>(dlsym(RTLD_DEFAULT, "JNI_OnLoad")))
            made.onLoadVersion = onLoad(made.vm, nullptr);
        void* callback = dlsym(RTLD_DEFAULT, "Java_com_tovira_Fad_cshowtv");
        made.callbackExported = callback != nullptr;
        jclass fad = env->FindClass("com/tovira/Fad");
        if (fad && callback) {
            JNINativeMethod native{const_cast<char*>("cshowtv"), const_cast<char*>("(II)V"), callback};
            made.callbackBound = env->RegisterNatives(fad, &native, 1) == JNI_OK;
        }
        if (env->ExceptionCheck()) env->ExceptionClear();
        return made;
    }();
    return v;
}

std::string toUtf8(const jchar* units, jsize n) {
    std::string out;
    for (jsize i = 0; i < n; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        out += engine::utf8::encode(c);
    }
    return out;
}

class JniBridgeTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ASSERT_NE(vm().vm, nullptr) << "the JVM did not start";
        ASSERT_TRUE(vm().callbackBound);
        env = jni::currentEnv(vm().vm);
        ASSERT_NE(env, nullptr);
        takeHostCalls();
    }
    void TearDown() override {
        Tovira_android::applyVideoRewards();
        Tovira_android::setWorldReward(nullptr);
        ProfileFixture::TearDown();
    }

    /// The calls the Java host has recorded since last asked, one a line.
    std::string takeHostCalls() {
        jclass host = env->FindClass("com/tovira/Tovira");
        jmethodID take = env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, take));
        EXPECT_FALSE(env->ExceptionCheck());
        const jchar* units = env->GetStringChars(text, nullptr);
        std::string out = toUtf8(units, env->GetStringLength(text));
        env->ReleaseStringChars(text, units);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(host);
        return out;
    }

    JNIEnv* env = nullptr;
};

}  // namespace

TEST(JniEntryPoints, TheVmLoadsTheGameByItsExportedNames) {
    ASSERT_NE(vm().vm, nullptr) << "the JVM did not start";
    EXPECT_EQ(vm().onLoadVersion, JNI_VERSION_1_4);
    EXPECT_EQ(jni::javaVM(), vm().vm);
    EXPECT_TRUE(vm().callbackExported);
    EXPECT_TRUE(vm().callbackBound);  // the Java declaration matches the function's (II)V
}

TEST_F(JniBridgeTest, EveryCallReachesTheJavaHostAndItsAnswerComesBack) {
    GameManager* gm = GameManager::shared();
    gm->setBridge(jni::makeHostBridge());
    Bridge* bridge = gm->bridge();
    engine::LogCapture log;

    gm->adShow();
    gm->adHidden();
    gm->fullAd();
    gm->moregame();
    // Text beyond the basic plane must survive the crossing, not only Chinese.
    bridge->c2d_comment("喜欢喵喵镇吗？给个好评吧 \U0001F63A");
    EXPECT_EQ(bridge->c2d_get_integration(), 1);
    EXPECT_TRUE(bridge->c2d_is_showMore());
    bridge->c2d_exit_game();
    EXPECT_EQ(takeHostCalls(),
              "c2d_showBanner\nc2d_hideBanner\nc2d_fullad\nc2d_moregames\n"
              "c2d_android_comment 喜欢喵喵镇吗？给个好评吧 \U0001F63A\n"
              "c2d_get_ismusic\nc2d_is_showMore\nc2d_exit\n");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("不存在"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.contains("try to take a c2d_showBanner"));
    EXPECT_TRUE(log.contains("c2d_exit_game"));
}

TEST_F(JniBridgeTest, MissingMethodsAreNotFoundAndLeaveTheVmUsable) {
    jni::JniFacility facility(vm().vm);
    // Wrong signature, unknown name, unknown class.
    EXPECT_EQ(facility.findStaticMethod("com/tovira/Tovira", "c2d_get_ismusic", "()Z"), nullptr);
    EXPECT_EQ(facility.findStaticMethod("com/tovira/Tovira", "c2d_nothing", "()V"), nullptr);
    EXPECT_EQ(facility.findStaticMethod("com/tovira/Nobody", "c2d_fullad", "()V"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());

    // A host method that throws answers the default, and the next call works.
    auto broken = facility.findStaticMethod("com/tovira/Tovira", "c2d_broken", "()I");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->callInt({}), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    auto music = facility.findStaticMethod("com/tovira/Tovira", "c2d_get_ismusic", "()I");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->callInt({}), 1);
}

TEST_F(JniBridgeTest, AJavaThreadsRewardIsAppliedOnTheGameThreadOnly) {
    GameManager* gm = GameManager::shared();
    gm->setBridge(jni::makeHostBridge());
    PlayerClass* player = gm->player();
    std::thread::id spinThread;
    int spins = 0;
    Tovira_android::setWorldReward([&](int) {
        spinThread = std::this_thread::get_id();
        ++spins;
    });

    // Each video pays from its own Java thread before the call returns; nothing may change yet.
    gm->fullAd_TV("0");
    gm->fullAd_TV("1");
    gm->fullAd_TV("2");
    EXPECT_EQ(takeHostCalls(), "c2d_fullad_TV 0\nc2d_fullad_TV 1\nc2d_fullad_TV 2\n");
    EXPECT_EQ(Tovira_android::pendingVideoRewards(), 3u);
    EXPECT_EQ(player->gold, 350);
    EXPECT_EQ(spins, 0);

    // The game loop takes them.
    Tovira_android::applyVideoRewards();
    EXPECT_EQ(player->gold, 450);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(spinThread, std::this_thread::get_id());
    EXPECT_EQ(player->move, 1505);
    EXPECT_EQ(player->spRewords, 9);
    EXPECT_EQ(store().getIntegerForKey("gold"), 450);
}

TEST_F(JniBridgeTest, AThreadTheVmHasNotSeenIsAttachedForItsCalls) {
    auto bridge = jni::makeHostBridge();
    int music = -1;
    std::thread game([&] {
        bridge->c2d_showBanner();
        music = bridge->c2d_get_integration();
    });
    game.join();
    EXPECT_EQ(music, 1);
    EXPECT_EQ(takeHostCalls(), "c2d_showBanner\nc2d_get_ismusic\n");
}
