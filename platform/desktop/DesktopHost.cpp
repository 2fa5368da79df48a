/*
 * Answers the bridge's method lookups from a table of functions keyed by name and signature, and
 * shows their effects as overlays under one root node. The constructor fills the table and builds
 * the overlays hidden; later calls through the table show or hide them or set the quit flag.
 * Whether a video is playing is not stored separately: the visibility of its layer is that state.
 * frame() counts the video down, posts its reward and then attaches and lays out the overlays, so
 * nothing is placed on screen before its first call.
 */
#include "DesktopHost.h"

#include <cmath>

#include "Classes/shell/Tovira_android.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/store/SettingsStore.h"

namespace desktop {
namespace {

using engine::Color4B;
using engine::RefPtr;

/// A full-screen colour that, while it is visible, takes every touch before the game's menus
/// and stops the back and menu keys before any screen hears them; a tap on it runs `onTap`.
class ModalLayer : public engine::LayerColor {
public:
    static RefPtr<ModalLayer> create(Color4B colour, std::function<void()> onTap) {
        auto layer = engine::makeRef<ModalLayer>();
        layer->setColor({colour.r, colour.g, colour.b});
        layer->setOpacity(colour.a);
        layer->setContentSize(engine::Director::shared().visibleSize());
        layer->_onTap = std::move(onTap);
        // Touch and key handling stay enabled for the layer's whole life. The visibility tests
        // below decide whether it takes input, so hiding the layer is enough to hand input back to
        // the game.
        layer->setTouchMode(true, DesktopHost::kModalPriority, true);
        layer->setTouchEnabled(true);
        layer->setKeypadPriority(DesktopHost::kModalPriority);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool touchBegan(const engine::Touch&) override { return isVisible(); }
    bool isKeyModal() const override { return isVisible(); }
    void touchEnded(const engine::Touch&) override {
        // The video layer is created with a null callback: a tap on it is still taken but does
        // nothing. Calling an empty std::function would throw, hence the test.
        if (_onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Adapts one table function to the three call forms. All of them run the same function: the void
// form drops its result and the boolean form treats any nonzero value as true.
class HostMethod : public JavaStaticMethod {
public:
    explicit HostMethod(std::function<int(const std::vector<JavaArg>&)> fn) : _fn(std::move(fn)) {}
    void callVoid(const std::vector<JavaArg>& args) override { _fn(args); }
    int callInt(const std::vector<JavaArg>& args) override { return _fn(args); }
    bool callBoolean(const std::vector<JavaArg>& args) override { return _fn(args) != 0; }

private:
    std::function<int(const std::vector<JavaArg>&)> _fn;
};

std::string textArg(const std::vector<JavaArg>& args) {
    // Both an empty argument list and a first argument of another type end as empty text, so a
    // mismatched call does not throw.
    const std::string* s = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return s ? *s : std::string();
}

// Tags of the overlays' parts.
constexpr int kTagBannerText = 1;
constexpr int kTagVideoTitle = 2;
constexpr int kTagCountdown = 3;
constexpr int kTagPanel = 4;
constexpr int kTagRatingText = 5;
constexpr float kPanelWidth = 400, kPanelHeight = 240;

}  // namespace

std::optional<DesktopHost::Reward> DesktopHost::rewardFor(const std::string& placement) {
    // The match is on the exact text, so "01" finds no reward. A video for such a placement still
    // plays in full, but nothing is posted at its end.
    if (placement == "0") return Reward{100, 0};
    if (placement == "1") return Reward{1, 2};
    if (placement == "2") return Reward{20, 3};
    return std::nullopt;
}

DesktopHost::DesktopHost() {
    // The overlay members are still null here; the functions read them through `this` only when
    // called. The comma expression runs the action and then yields 0, because an Answer must
    // return an int.
    answer("c2d_showBanner", "()V", [this](const auto&) { return _banner->setVisible(true), 0; });
    answer("c2d_hideBanner", "()V", [this](const auto&) { return _banner->setVisible(false), 0; });
    answer("c2d_fullad_TV", "(Ljava/lang/String;)V",
           [this](const auto& a) { return startVideo(textArg(a)), 0; });
    answer("c2d_exit", "()V", [this](const auto&) { return _quit = true, 0; });
    answer("c2d_android_comment", "(Ljava/lang/String;)V",
           [this](const auto& a) { return showRating(textArg(a)), 0; });
    // Effects follow the player's own switch from the last session.
    answer("c2d_get_ismusic", "()I",
           [](const auto&) { return engine::SettingsStore::shared().getBoolForKey("isFxON", true) ? 1 : 0; });
    // There is no page of other games on the desktop.
    answer("c2d_is_showMore", "()Z", [](const auto&) { return 0; });

    _root = engine::Node::create();
    _banner = engine::LayerColor::create({46, 52, 84, 235}, {480, kBannerHeight});
    auto bannerText = engine::Label::create("喵喵镇 AD", "Helvetica", 16);
    bannerText->setColor({255, 236, 170});
    _banner->addChild(bannerText.get(), 0, kTagBannerText);
    _banner->setVisible(false);
    _root->addChild(_banner.get());

    _video = ModalLayer::create({0, 0, 0, 210}, nullptr);
    auto title = engine::Label::create("视频播放中", "Helvetica-Bold", 30);
    _video->addChild(title.get(), 0, kTagVideoTitle);
    _countdown = engine::Label::create("3", "Helvetica-Bold", 64);
    _countdown->setColor({255, 214, 90});
    _video->addChild(_countdown.get(), 0, kTagCountdown);
    _video->setVisible(false);
    _root->addChild(_video.get());

    _rating = ModalLayer::create({0, 0, 0, 150}, [this] { closeRating(); });
    auto panel = engine::LayerColor::create({255, 248, 230, 255}, {kPanelWidth, kPanelHeight});
    _rating->addChild(panel.get(), 0, kTagPanel);
    _ratingLabel = engine::Label::create("", "Helvetica", 22, {kPanelWidth - 40, kPanelHeight - 70},
                                         engine::TextAlign::kCenter, engine::VerticalAlign::kCenter);
    _ratingLabel->setColor({90, 60, 40});
    panel->addChild(_ratingLabel.get(), 0, kTagRatingText);
    auto hint = engine::Label::create("点击关闭", "Helvetica", 16);
    hint->setColor({150, 120, 100});
    hint->setPosition(kPanelWidth / 2, 24);
    panel->addChild(hint.get());
    _rating->setVisible(false);
    _root->addChild(_rating.get());
}

// The rating layer's tap callback captures this host, so the overlays must leave the director's
// tree before the host is gone.
DesktopHost::~DesktopHost() { _root->removeFromParent(); }

void DesktopHost::answer(const std::string& name, const std::string& signature, Answer fn) {
    // Both parts must match exactly at lookup, as in "c2d_exit ()V". Registering the same pair
    // again replaces the earlier function.
    _methods[name + " " + signature] = std::move(fn);
}

std::unique_ptr<JavaStaticMethod> DesktopHost::findStaticMethod(const std::string& className,
                                                                const std::string& name,
                                                                const std::string& signature) {
    if (className != Tovira_android::kHostClass) return nullptr;
    auto it = _methods.find(name + " " + signature);
    if (it == _methods.end()) return nullptr;
    // The returned object holds its own copy of the function, but that copy may still capture this
    // host, so it must not be called after the host is destroyed.
    return std::make_unique<HostMethod>(it->second);
}

void DesktopHost::startVideo(const std::string& placement) {
    // A second request is dropped, not queued, which keeps the running video's countdown and
    // reward intact.
    if (isVideoPlaying()) {
        engine::log("desktop host: a video is already playing; placement %s ignored", placement.c_str());
        return;
    }
    engine::log("desktop host: playing the video for placement %s", placement.c_str());
    _videoReward = rewardFor(placement);
    _videoLeft = kVideoSeconds;
    // This has to precede the label update: videoSecondsLeft() returns 0 while the layer is
    // hidden, so the countdown would otherwise open with "0" instead of "3".
    _video->setVisible(true);
    _countdown->setString(std::to_string(videoSecondsLeft()));
}

void DesktopHost::showRating(const std::string& text) {
    _ratingText = text;
    _ratingLabel->setString(text);
    _rating->setVisible(true);
}

void DesktopHost::closeRating() {
    // The label keeps its old string while hidden; clearing this copy is what makes ratingText()
    // report a closed dialog.
    _ratingText.clear();
    _rating->setVisible(false);
}

bool DesktopHost::isBannerShown() const { return _banner->isVisible(); }
bool DesktopHost::isVideoPlaying() const { return _video->isVisible(); }
int DesktopHost::videoSecondsLeft() const {
    // The small subtraction absorbs rounding left by repeated frame steps: 2.5 shows 3, while
    // 2.0000000001 shows 2 rather than 3.
    return isVideoPlaying() ? static_cast<int>(std::ceil(_videoLeft - 1e-9)) : 0;
}
std::string DesktopHost::ratingText() const { return _ratingText; }

void DesktopHost::frame(double dt) {
    if (isVideoPlaying()) {
        _videoLeft -= dt;
        // The same tolerance as in videoSecondsLeft(), so a tiny remainder after 180 steps of 1/60
        // s does not cost one more frame showing "0".
        if (_videoLeft <= 1e-9) {
            _video->setVisible(false);
            // Paid the way the phone's host pays: queued, and applied by the next frame.
            if (_videoReward) {
                engine::log("desktop host: video watched, paying %d of kind %d", _videoReward->amount,
                            _videoReward->kind);
                Tovira_android::postVideoReward(_videoReward->amount, _videoReward->kind);
            }
            // Cleared once the video ends, so a reward is posted at most once per video.
            _videoReward.reset();
        } else {
            _countdown->setString(std::to_string(videoSecondsLeft()));
        }
    }
    attachOverlays();
}

void DesktopHost::attachOverlays() {
    // The host's overlays belong to no screen: they live in the director's overlay node, above
    // every scene and through scene changes.
    engine::Node* top = engine::Director::shared().overlayNode();
    // True on the first frame, when the root has no parent yet, and whenever the director's
    // overlay node is a different one. `_root` holds a reference, so the tree survives between the
    // removal and the new attachment.
    if (_root->parent() != top) {
        _root->removeFromParent(false);
        top->addChild(_root.get(), kOverlayZ);
    }
    // Read again each frame, so the layout follows a changed window size.
    engine::Size size = engine::Director::shared().visibleSize();
    _banner->setContentSize({size.width, kBannerHeight});
    _banner->getChildByTag(kTagBannerText)->setPosition(size.width / 2, kBannerHeight / 2);
    _video->setContentSize(size);
    _video->getChildByTag(kTagVideoTitle)->setPosition(size.width / 2, size.height / 2 + 60);
    _video->getChildByTag(kTagCountdown)->setPosition(size.width / 2, size.height / 2 - 20);
    _rating->setContentSize(size);
    // Centres the panel by its corner: a width of 480 gives x = (480 - 400) / 2 = 40.
    _rating->getChildByTag(kTagPanel)->setPosition((size.width - kPanelWidth) / 2,
                                                   (size.height - kPanelHeight) / 2);
    _ratingLabel->setPosition(kPanelWidth / 2, kPanelHeight / 2 + 20);
}

}  // namespace desktop
