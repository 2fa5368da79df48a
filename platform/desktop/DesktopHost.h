#pragma once
/// The desktop's stand-in for the phone's Java host. It answers the bridge's calls under the
/// same class, method names and signatures: a banner strip along the bottom edge, a rewarded
/// "video" shown as a short modal countdown whose reward then travels the same queued path as
/// the phone's, the rating prompt as a dialog, and quit ending the program. It has no
/// full-screen advert and no other-games page: those calls find no method, as on a host
/// without them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Classes/shell/JavaCall.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace desktop {

class DesktopHost : public JavaCallFacility {
public:
    /// Seconds of game time the simulated video plays before it pays.
    static constexpr double kVideoSeconds = 3.0;
    /// Height of the banner strip in design points.
    static constexpr float kBannerHeight = 32.0f;
    /// Touch and key priority of the host's modal overlays: before every menu of the game.
    static constexpr int kModalPriority = -1024;
    /// Z-order of the host's overlays in the director's overlay node.
    static constexpr int kOverlayZ = 100000;

    /// What a finished video pays for its placement text: the reward `amount` of `kind`.
    struct Reward {
        int amount;
        int kind;
    };
    /// The desktop's rewards: "0" 100 coins, "1" a dial spin, "2" 20 moves from the day's
    /// allowance; any other placement pays nothing.
    static std::optional<Reward> rewardFor(const std::string& placement);

    DesktopHost();
    ~DesktopHost() override;

    std::unique_ptr<JavaStaticMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                       const std::string& signature) override;

    /// Once a frame on the game loop thread, after `Director::mainLoop`: runs the video's
    /// countdown by `dt` game seconds (queueing its reward when it ends) and keeps the
    /// overlays in the director's overlay node, sized to the window.
    void frame(double dt);

    /// True once the game has asked to quit; the frame loop then ends.
    bool quitRequested() const { return _quit; }
    bool isBannerShown() const;
    bool isVideoPlaying() const;
    /// Whole seconds the video still plays (rounded up), 0 when none plays.
    int videoSecondsLeft() const;
    /// The rating dialog's text while it is open, empty otherwise.
    std::string ratingText() const;
    /// Closes the rating dialog (a tap on it does the same).
    void closeRating();

private:
    using Answer = std::function<int(const std::vector<JavaArg>&)>;
    void answer(const std::string& name, const std::string& signature, Answer fn);
    void startVideo(const std::string& placement);
    void showRating(const std::string& text);
    void attachOverlays();

    std::map<std::string, Answer> _methods;
    engine::RefPtr<engine::Node> _root;
    engine::RefPtr<engine::LayerColor> _banner;
    engine::RefPtr<engine::Layer> _video;
    engine::RefPtr<engine::Layer> _rating;
    engine::RefPtr<engine::Label> _countdown;
    engine::RefPtr<engine::Label> _ratingLabel;
    double _videoLeft = 0;
    std::optional<Reward> _videoReward;
    std::string _ratingText;
    bool _quit = false;
};

}  // namespace desktop
