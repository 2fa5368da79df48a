#pragma once
/// The game's bridge to its host: each call finds one static method of "com/tovira/Tovira"
/// through the Java-call facility and calls it; a host lacking the method gets the call's
/// missing-method log line and the default answer. The host answers a watched video with
/// `postVideoReward`, from any thread; the reward is applied on the game loop thread by
/// `applyVideoRewards`, which the frame loop calls once a frame.
#include <functional>
#include <memory>
#include <string>

#include "Classes/shell/GameManager.h"
#include "Classes/shell/JavaCall.h"

class Tovira_android : public Bridge {
public:
    /// The Java class every call goes to.
    static constexpr const char* kHostClass = "com/tovira/Tovira";

    /// Calls go through `facility` (shared with the host code that made it); null acts as a host
    /// with no methods at all.
    explicit Tovira_android(std::shared_ptr<JavaCallFacility> facility);

    void c2d_showBanner() override;
    void c2d_hideBanner() override;
    void c2d_fullad() override;
    void c2d_fullad_TV(const std::string& placement) override;
    void c2d_exit_game() override;
    void c2d_moregames() override;
    void c2d_comment(const std::string& text) override;
    int c2d_get_integration() override;
    bool c2d_is_showMore() override;

    /// Queues the reward of a watched video: `kind` 0 coins, 1 moves, 2 a dial spin on the world
    /// map, 3 moves for the board's second offer (one of today's `spRewords` used); any other
    /// kind does nothing. Safe from any thread; nothing changes until `applyVideoRewards`.
    static void postVideoReward(int amount, int kind);
    /// Applies the queued rewards in arrival order and saves the profile. Game loop thread only;
    /// the frame loop calls it before each `Director::mainLoop`.
    static void applyVideoRewards();
    /// Rewards waiting for `applyVideoRewards` (any thread).
    static size_t pendingVideoRewards();
    /// Forgets the waiting rewards unpaid (the services' reset between test cases).
    static void dropVideoRewards();

    /// What a kind-2 reward does: the world map registers its `reward(amount)` when it is made
    /// and clears it (null) when it goes. The receiver runs on the game loop thread. Without
    /// one the reward is dropped with a log line, since the dial spin belongs to that screen.
    using WorldReward = std::function<void(int amount)>;
    static void setWorldReward(WorldReward receiver);

private:
    std::unique_ptr<JavaStaticMethod> find(const char* tryLine, const char* name, const char* signature,
                                           const char* missingLine);
    static void applyVideoReward(int amount, int kind);

    std::shared_ptr<JavaCallFacility> _facility;
};
