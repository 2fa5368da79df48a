/*
 * Carries calls from the game to static methods of the host's Java class, and video rewards from
 * the host back to the game. Outgoing calls look their method up each time and fall back to doing
 * nothing, 0 or false when it is absent. Incoming rewards wait in a locked queue until the game
 * loop takes them and changes the profile, so host threads never touch it.
 */
#include "Classes/shell/Tovira_android.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Classes/player/PlayerClass.h"
#include "Classes/ui/WhyClass.h"
#include "engine/core/Log.h"

namespace {

struct VideoReward {
    int amount;
    int kind;
};

// The host delivers rewards on its own threads; the profile belongs to the game loop thread.
// Rewards therefore wait here, under a lock, until the loop takes them.
std::mutex _rewardLock;
std::vector<VideoReward> _rewards;

// Read and written on the game loop thread only.
Tovira_android::WorldReward _worldReward;

}  // namespace

Tovira_android::Tovira_android(std::shared_ptr<JavaCallFacility> facility) : _facility(std::move(facility)) {}

// Logs the attempt first, then looks the method up. A null facility and a missing method end the
// same way, with the missing line and a null result, so callers need only one test.
std::unique_ptr<JavaStaticMethod> Tovira_android::find(const char* tryLine, const char* name,
                                                       const char* signature, const char* missingLine) {
    engine::log("%s", tryLine);
    std::unique_ptr<JavaStaticMethod> method;
    if (_facility) method = _facility->findStaticMethod(kHostClass, name, signature);
    if (!method) engine::log("%s", missingLine);
    return method;
}

void Tovira_android::c2d_showBanner() {
    if (auto m = find("try to take a c2d_showBanner", "c2d_showBanner", "()V", "c2d_showBanner not found"))
        m->callVoid({});
}

void Tovira_android::c2d_hideBanner() {
    if (auto m = find("try to take a c2d_hideBanner", "c2d_hideBanner", "()V", "c2d_hideBanner not found"))
        m->callVoid({});
}

void Tovira_android::c2d_fullad() {
    if (auto m = find("try to take a c2d_fullad", "c2d_fullad", "()V", "c2d_fullad not found"))
        m->callVoid({});
}

void Tovira_android::c2d_fullad_TV(const std::string& placement) {
    if (auto m = find("try to take a c2d_fullad_TV", "c2d_fullad_TV", "(Ljava/lang/String;)V",
                      "c2d_fullad_TV not found"))
        m->callVoid({placement});
}

void Tovira_android::c2d_exit_game() {
    // The host's method is called `c2d_exit`, unlike this function; the lookup needs the host's
    // spelling.
    if (auto m = find("c2d_exit_game", "c2d_exit", "()V", "c2d_exit 此函数不存在")) m->callVoid({});
}

void Tovira_android::c2d_moregames() {
    if (auto m = find("try to moregames", "c2d_moregames", "()V", "c2d_moregames not found")) m->callVoid({});
}

void Tovira_android::c2d_comment(const std::string& text) {
    if (auto m = find("try to pop up a android alert view", "c2d_android_comment", "(Ljava/lang/String;)V",
                      "c2d_android_comment not found"))
        m->callVoid({text});
}

int Tovira_android::c2d_get_integration() {
    // Looked up under the host's name `c2d_get_ismusic`; the signature `()I` must agree with
    // `callInt`.
    auto m = find("c2d_get_ismusic", "c2d_get_ismusic", "()I", "c2d_get_ismusic 此函数不存在");
    return m ? m->callInt({}) : 0;
}

bool Tovira_android::c2d_is_showMore() {
    auto m = find("In c2d_is_showMore", "c2d_is_showMore", "()Z", "c2d_is_showMore 此函数不存在");
    return m ? m->callBoolean({}) : false;
}

// --- the video reward --------------------------------------------------------------------

void Tovira_android::postVideoReward(int amount, int kind) {
    std::lock_guard<std::mutex> hold(_rewardLock);
    _rewards.push_back({amount, kind});
}

size_t Tovira_android::pendingVideoRewards() {
    std::lock_guard<std::mutex> hold(_rewardLock);
    // Only a snapshot: another thread may post a reward as soon as the lock is released.
    return _rewards.size();
}

void Tovira_android::dropVideoRewards() {
    std::lock_guard<std::mutex> hold(_rewardLock);
    _rewards.clear();
}

void Tovira_android::applyVideoRewards() {
    std::vector<VideoReward> due;
    {
        std::lock_guard<std::mutex> hold(_rewardLock);
        // Swapping empties the queue in one short step. A reward posted while these are being
        // applied waits for the next call.
        due.swap(_rewards);
    }
    // Applied outside the lock: a receiver may itself ask for another video.
    for (const VideoReward& r : due) applyVideoReward(r.amount, r.kind);
}

void Tovira_android::setWorldReward(WorldReward receiver) { _worldReward = std::move(receiver); }

void Tovira_android::applyVideoReward(int amount, int kind) {
    engine::log("tv call back ok");
    // Fetched anew for each reward, since an earlier receiver may have run other game code in
    // between.
    PlayerClass* player = GameManager::shared()->player();
    switch (kind) {
        case 0:
            // `ownCoins()` returns a reference, so this writes to whichever purse is the player's
            // own. During the tutorial, with `ownGold` at 200, a reward of 50 makes it 250 and
            // leaves the lent `gold` alone.
            player->ownCoins() = WhyClass::addClampedFunc(player->ownCoins(), amount);
            player->saveProfile();
            break;
        case 1:
            player->move = WhyClass::addClampedFunc(player->move, amount);
            player->saveProfile();
            break;
        case 2:
            // The profile is neither changed nor saved in this case; that is left to the receiver.
            if (_worldReward)
                _worldReward(amount);
            else
                engine::log("tv call back: no world map to take the dial spin; dropped");
            break;
        case 3:
            player->move = WhyClass::addClampedFunc(player->move, amount);
            // Uses up one of the offers, for example 10 becomes 9. It comes before the save so
            // that the moves and the reduced count are stored together.
            player->spRewords = WhyClass::addClampedFunc(player->spRewords, -1);
            player->saveProfile();
            break;
        default:
            break;
    }
}
