// The settings store's everyday behaviour: typed values that survive a reopen, defaults,
// conversions between kinds, buffering until flush, and writing only what changed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/store/SettingsStore.h"
#include "tests/store/StoreTestSupport.h"

using engine::SettingsStore;

namespace {

// Each open() in a test uses the same file in a folder of that test's own, so closing one store
// and opening another shows what really reached the disk.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Every open also checks that the store did not have to recover, so a file damaged by an
    // earlier step shows up here and not as a puzzling value later.
    std::unique_ptr<SettingsStore> open() {
        auto store = SettingsStore::open(_path);
        EXPECT_FALSE(store->report().recovered) << store->report().message;
        return store;
    }
    // Must stay declared before _path, whose initial value is built from it: members are
    // initialised in order of declaration.
    storetest::TempDir _dir;
    std::string _path = _dir.file("settings.db");
};

TEST_F(SettingsStoreTest, TypedValuesSurviveAReopen) {
    // Keys and texts arrive from the game's own formats, but nothing stops them from holding
    // quotes, SQL, NULs or a great deal of text; all of it must come back byte for byte.
    const std::string nul("a\0b", 3);
    // 3 MiB of text, far more than a database page or a small fixed buffer would hold.
    const std::string huge(3 * 1024 * 1024, 'x');
    const std::string sql = "x'); DROP TABLE settings; --";
    {
        // The store lives in this inner block so that it is closed before the next open; the
        // values read below then come from the file and not from its memory.
        auto s = open();
        s->setIntegerForKey("gold", 350);
        s->setIntegerForKey("min", INT_MIN);
        s->setIntegerForKey("max", INT_MAX);
        s->setBoolForKey("isRookie", true);
        s->setBoolForKey("isComment", false);
        s->setStringForKey("version", "1.7.0.5");
        s->setStringForKey("猫", "喵喵镇");
        s->setStringForKey(sql, sql);
        s->setStringForKey(nul, nul);
        // This key differs from the one before only after the NUL. Code that cut keys at a NUL
        // would take both for "a", and one value would overwrite the other.
        s->setStringForKey(std::string("a\0c", 3), "other");
        s->setStringForKey("", "empty key");
        s->setStringForKey("empty", "");
        s->setStringForKey("huge", huge);
        s->setFloatForKey("volume", 0.1f);
        // Below the smallest normal float, about 1.18e-38, so it is lost if small values are
        // rounded to zero.
        s->setFloatForKey("tiny", 1e-40f);
        s->setDoubleForKey("third", 1.0 / 3.0);
        s->setDoubleForKey("huge real", -1e300);
        ASSERT_TRUE(s->flush()) << s->lastError();
    }
    auto s = open();
    EXPECT_EQ(s->getIntegerForKey("gold"), 350);
    EXPECT_EQ(s->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(s->getIntegerForKey("max"), INT_MAX);
    EXPECT_TRUE(s->getBoolForKey("isRookie"));
    // The default is the opposite of the stored value, so a lost key would give true and fail.
    EXPECT_FALSE(s->getBoolForKey("isComment", true));
    EXPECT_EQ(s->getStringForKey("version"), "1.7.0.5");
    EXPECT_EQ(s->getStringForKey("猫"), "喵喵镇");
    EXPECT_EQ(s->getStringForKey(sql), sql);
    EXPECT_EQ(s->getStringForKey(nul), nul);
    EXPECT_EQ(s->getStringForKey(std::string("a\0c", 3)), "other");
    EXPECT_EQ(s->getStringForKey(""), "empty key");
    // A stored empty text is a value, not an absent key, so the default must not be used.
    EXPECT_EQ(s->getStringForKey("empty", "default"), "");
    EXPECT_EQ(s->getStringForKey("huge"), huge);
    EXPECT_EQ(s->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(s->getFloatForKey("tiny"), 1e-40f);
    // Compared exactly, so the double has to be kept with all its bits, not as shortened decimal
    // text.
    EXPECT_EQ(s->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(s->getDoubleForKey("huge real"), -1e300);
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    // The first pass reads a new file, the second one that already holds the key "other".
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "new file" : "reopened");
        auto s = open();
        // In the second pass this also shows that a default is not saved by asking for it: 350 was
        // the default given for gold in the first pass, yet 0 comes back.
        EXPECT_EQ(s->getIntegerForKey("gold"), 0);
        EXPECT_EQ(s->getIntegerForKey("gold", 350), 350);
        EXPECT_FALSE(s->getBoolForKey("ran"));
        EXPECT_TRUE(s->getBoolForKey("isLocalNotificationON", true));
        EXPECT_EQ(s->getStringForKey("version"), "");
        EXPECT_EQ(s->getStringForKey("version", "1.7.0.5"), "1.7.0.5");
        EXPECT_EQ(s->getFloatForKey("volume", 0.5f), 0.5f);
        EXPECT_EQ(s->getDoubleForKey("ratio", -2.5), -2.5);
        s->setIntegerForKey("other", 1);
        ASSERT_TRUE(s->flush());
    }
}

TEST_F(SettingsStoreTest, KeysOfAnotherKindConvertLikeDecimalTexts) {
    // The set function stores the key as one kind; the other fields give what each getter must
    // then return.
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> set;
        int asInteger;
        bool asBool;
        const char* asString;
        double asDouble;
    };
    // Integers are cut towards zero, so -2.75 gives -2. The yes and float rows show that a bool is
    // not taken from the integer: "YES" and 0.5 both read as 0, yet both are true.
    const Case cases[] = {
        {"leading", [](SettingsStore& s) { s.setStringForKey("leading", "12abc"); }, 12, true, "12abc", 12.0},
        {"blank", [](SettingsStore& s) { s.setStringForKey("blank", " 7"); }, 7, true, " 7", 7.0},
        // Present but not a number: 0, not the default.
        {"word", [](SettingsStore& s) { s.setStringForKey("word", "x"); }, 0, false, "x", 0.0},
        {"yes", [](SettingsStore& s) { s.setStringForKey("yes", "YES"); }, 0, true, "YES", 0.0},
        {"bool", [](SettingsStore& s) { s.setBoolForKey("bool", true); }, 1, true, "true", 1.0},
        {"false", [](SettingsStore& s) { s.setBoolForKey("false", false); }, 0, false, "false", 0.0},
        {"int", [](SettingsStore& s) { s.setIntegerForKey("int", -3); }, -3, true, "-3", -3.0},
        {"zero", [](SettingsStore& s) { s.setIntegerForKey("zero", 0); }, 0, false, "0", 0.0},
        {"double", [](SettingsStore& s) { s.setDoubleForKey("double", -2.75); }, -2, true, "-2.75", -2.75},
        {"float", [](SettingsStore& s) { s.setFloatForKey("float", 0.5f); }, 0, true, "0.5", 0.5},
    };
    auto check = [&](SettingsStore& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            // The defaults differ from each expected result, so a getter that fell back to its
            // default would be caught.
            EXPECT_EQ(s.getIntegerForKey(c.key, 99), c.asInteger);
            EXPECT_EQ(s.getBoolForKey(c.key, !c.asBool), c.asBool);
            EXPECT_EQ(s.getStringForKey(c.key, "default"), c.asString);
            EXPECT_DOUBLE_EQ(s.getDoubleForKey(c.key, 99.0), c.asDouble);
            EXPECT_FLOAT_EQ(s.getFloatForKey(c.key, 99.0f), static_cast<float>(c.asDouble));
        }
    };
    {
        auto s = open();
        for (const Case& c : cases) c.set(*s);
        SCOPED_TRACE("buffered");
        // The same table is checked before the flush and after a reopen, because a value still in
        // the buffer must convert just as one read from the file does.
        check(*s);
        ASSERT_TRUE(s->flush());
    }
    auto s = open();
    SCOPED_TRACE("reopened");
    check(*s);
}

TEST_F(SettingsStoreTest, SetsReachTheFileOnlyOnFlush) {
    {
        auto s = open();
        s->setIntegerForKey("gold", 100);
        s->setIntegerForKey("gold", 120);
        EXPECT_EQ(s->getIntegerForKey("gold"), 120);  // gets see buffered sets at once
    }
    {
        auto s = open();
        // The default -1 comes back, so neither 100 nor 120 was written when the store closed.
        EXPECT_EQ(s->getIntegerForKey("gold", -1), -1);  // closed without flush: gone
        s->setIntegerForKey("gold", 200);
        ASSERT_TRUE(s->flush());
        s->setIntegerForKey("gold", 300);
        s->setStringForKey("unsaved", "x");
    }
    auto s = open();
    // The last flushed value wins: 300 was set after the flush and went away with its store.
    EXPECT_EQ(s->getIntegerForKey("gold"), 200);
    EXPECT_EQ(s->getStringForKey("unsaved", "none"), "none");
}

TEST_F(SettingsStoreTest, FlushWritesOnlyChangedKeys) {
    // Sets 8 maps of 36 cells and two more keys, 290 in all. The cell texts are the same on each
    // call, for instance "100" for map 1 cell 0 and "835" for map 8 cell 35, so only gold can
    // differ between calls.
    auto setAll = [](SettingsStore& s, int changedGold) {
        for (int m = 1; m <= 8; ++m)
            for (int c = 0; c < 36; ++c)
                s.setStringForKey("map_" + std::to_string(m) + "_chessboard_" + std::to_string(c),
                                  std::to_string(m * 100 + c));
        s.setIntegerForKey("gold", changedGold);
        s.setBoolForKey("isInited", true);
    };
    {
        auto s = open();
        setAll(*s, 350);
        // rowsWritten is a running total for the store, so each step notes it beforehand and
        // checks the difference.
        int64_t before = s->rowsWritten();
        ASSERT_TRUE(s->flush());
        EXPECT_EQ(s->rowsWritten() - before, 8 * 36 + 2);

        setAll(*s, 360);  // a turn that changed one key of the many saved
        before = s->rowsWritten();
        ASSERT_TRUE(s->flush());
        // All 290 keys were set again, but only gold changed, from 350 to 360, so one row is
        // written.
        EXPECT_EQ(s->rowsWritten() - before, 1);

        s->setIntegerForKey("gold", 1);
        s->setIntegerForKey("gold", 360);  // changed and changed back before the flush
        before = s->rowsWritten();
        ASSERT_TRUE(s->flush());
        // Changes are measured against what was last flushed, not against the previous set, so a
        // return to 360 leaves nothing to write.
        EXPECT_EQ(s->rowsWritten() - before, 0);
    }
    auto s = open();  // what is already on file counts as unchanged after a reopen too
    setAll(*s, 360);
    int64_t before = s->rowsWritten();
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(s->rowsWritten() - before, 0);

    s->setStringForKey("gold", "360");  // same text, other kind: the kind is part of the value
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(s->rowsWritten() - before, 1);
    EXPECT_EQ(s->getStringForKey("gold"), "360");
}

TEST(SettingsStoreMemoryTest, InMemoryAndSharedStoresWork) {
    auto memory = SettingsStore::openInMemory();
    EXPECT_FALSE(memory->report().recovered);
    memory->setIntegerForKey("lastGame", 3);
    EXPECT_TRUE(memory->flush());
    EXPECT_EQ(memory->getIntegerForKey("lastGame"), 3);
    // An in-memory store counts its rows in the same way as one on file.
    EXPECT_EQ(memory->rowsWritten(), 1);

    // Clears any shared store left from before, so the next call has to supply one by itself.
    SettingsStore::setShared(nullptr);
    SettingsStore& fallback = SettingsStore::shared();  // never null, even before setShared
    fallback.setBoolForKey("ran", true);
    EXPECT_TRUE(fallback.flush());
    EXPECT_TRUE(SettingsStore::shared().getBoolForKey("ran"));

    // The address is taken before the move, since memory is null afterwards.
    SettingsStore* given = memory.get();
    SettingsStore::setShared(std::move(memory));
    EXPECT_EQ(&SettingsStore::shared(), given);
    EXPECT_EQ(SettingsStore::shared().getIntegerForKey("lastGame"), 3);
    // The fallback's values are not carried over to the store that replaces it.
    EXPECT_FALSE(SettingsStore::shared().getBoolForKey("ran"));
    SettingsStore::setShared(nullptr);
    // With the given store dropped, shared() still answers, but from a store that does not know
    // lastGame.
    EXPECT_EQ(SettingsStore::shared().getIntegerForKey("lastGame", -1), -1);
}

}  // namespace
