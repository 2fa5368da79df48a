// The lake goddess: a throw into the lake spends the points and she answers; a thrown grass
// gets her question, and the honest answer a spin of her wheel.
#include "Classes/board/BoardTags.h"
#include "Classes/board/GameScene.h"
#include "Classes/board/GodnessDialog.h"
#include "Classes/board/RollingWheel.h"
#include "Classes/player/PlayerClass.h"
#include "Classes/shell/GameManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Runs the meeting with the goddess from the throw to her farewell. showGodness spends the points,
// picks an answer kind and puts up a bubble and, for kinds 1 to 4, a GodnessDialog under
// kGodnessTag. Only kind 1 waits for a reply: responseGodness either sends her away or goes
// through conGodness to showRolling, and conGodnessRolling closes the scene after the wheel. That
// one dialog is shared by all the steps, so it is hidden, not removed, while the wheel turns.
struct Answer {
    const char* text;
    const char* picture;
    int bubble;
};

/// Her answers by kind: 1 for a grass, 2 to 5 drawn for anything else (5: only a bubble).
Answer answerOf(int kind) {
    switch (kind) {
        case 1:
            return {"嗯？你掉进湖里的是金小草，还是银小草呢？", "null.png", 1};
        case 2:
            return {"呃，乱丢垃圾可不好～", "godness3.png", 1};
        case 3:
            return {"砸到小鱼小虾怎么办？", "godness3.png", 1};
        case 4:
            return {"这里不是垃圾站哦～注意你的行为！", "godness4.png", 1};
        default:
            return {"", "", 2};
    }
}

constexpr int kGrass = 1001;

}  // namespace

// Null when no dialog is up or the child under the tag is of another type, so callers test the
// result first.
GodnessDialog* GameScene::godnessDialog() const {
    return dynamic_cast<GodnessDialog*>(getChildByTag(board::kGodnessTag));
}

void GameScene::showGodness(int orgId) {
    engine::log("showGodness:%i", orgId);
    // The points must be zero before drawGround: drawLake reads them and, below 100, stops the
    // bubbles and blanks the lake.
    _player->godnessPoint = 0;
    drawGround();
    saveProfile();

    // The two low bits give 0 to 3, so the sum is 2 to 5; low bits of 3, for example, make kind 5,
    // the bubble alone.
    int kind = orgId == kGrass ? 1 : static_cast<int>(engine::Random::next32() & 3u) + 2;
    _godnessKind = kind;
    Answer a = answerOf(kind);

    auto bubble = engine::Sprite::createWithSpriteFrameName("nbu" + std::to_string(a.bubble) + ".png");
    bubble->setAnchorPoint({0.45f, 0});
    // The cell's place is in the board node's space while the bubble is a child of the scene,
    // hence the conversion.
    bubble->setPosition(_boardNode->convertToWorldSpace(convertToPoint({3, 3})));
    bubble->setScale(0);
    addChild(bubble.get(), board::kGodnessZ);
    bubble->runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2, 1.0f)), engine::DelayTime::create(0.5),
        engine::FadeOut::create(0.3), engine::RemoveSelf::create()));
    if (kind == 5) return;

    // The old dialog goes first, so that godnessDialog finds just one under the tag.
    removeChildByTag(board::kGodnessTag, true);
    auto dialog = GodnessDialog::create(this, a.text, a.picture, kind == 1);
    if (!dialog) return;
    addChild(dialog.get(), board::kGodnessZ, board::kGodnessTag);
    // Only the question stays up. The other answers leave by themselves after 1.0 + 0.4 + 2.0 =
    // 3.4 seconds, and the cascade lets the fade reach the text and picture.
    if (kind != 1) {
        dialog->setCascadeOpacity(true);
        dialog->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0), engine::FadeOut::create(0.4),
                                     engine::DelayTime::create(2.0), engine::RemoveSelf::create()));
    }
}

// Hiding the answers before anything else makes a second tap fail the visibility test, so one
// question leads to one wheel at most.
void GameScene::responseGodness(engine::Ref* item) {
    GodnessDialog* dialog = godnessDialog();
    auto* button = dynamic_cast<engine::Node*>(item);
    if (!dialog || !button || !dialog->answers() || !dialog->answers()->isVisible()) return;
    dialog->answers()->setVisible(false);
    if (button->tag() == 3) {
        dialog->say("真是个诚实的人啊，我要给你一些奖励！", "godness2.png");
        dialog->runAction(
            engine::Sequence::create(engine::DelayTime::create(2.0),
                                     engine::CallFuncN::create([this](engine::Node* n) { conGodness(n); })));
    } else {
        dialog->say("说谎可不好，我走了，别理我！", "godness4.png");
        dialog->runAction(
            engine::Sequence::create(engine::DelayTime::create(2.0), engine::RemoveSelf::create()));
    }
}

// The dialog is only hidden here because conGodnessRolling looks it up again by its tag for the
// farewell.
void GameScene::conGodness(engine::Node* node) {
    if (node) node->setVisible(false);
    showRolling(1);
}

void GameScene::conGodnessRolling(engine::Node* wheel, bool paid) {
    if (wheel) wheel->removeFromParent(true);
    GodnessDialog* dialog = godnessDialog();
    if (!dialog) return;
    if (!paid) {
        // Her wheel could not pay: she leaves without a word rather than wishing luck for nothing.
        dialog->removeFromParent(true);
        return;
    }
    engine::log("godness: farewell");
    dialog->setVisible(true);
    dialog->say("祝你幸福，咱们有缘再见！", "godness2.png");
    dialog->runAction(engine::Sequence::create(engine::DelayTime::create(3.0), engine::RemoveSelf::create()));
}

// The new wheel is made before the old one is removed, so a failed creation leaves the board as it
// was.
void GameScene::showRolling(int kind) {
    engine::log("showRolling:%i", kind);
    auto wheel = RollingWheel::create(this, kind);
    if (!wheel) return;
    removeChildByTag(board::kRollingTag, true);
    addChild(wheel.get(), board::kRollingZ, board::kRollingTag);
}
