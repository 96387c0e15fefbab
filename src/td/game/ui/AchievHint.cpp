/*
 * Shows a banner for an unlocked achievement, but holds it back while it would lie over a tutorial
 * caption or the short hint. init lays the banner out and either shows it or starts waiting; poll
 * retries on each tick of the wait, and onTick sends a shown banner back to waiting when a text
 * comes under it. Showing and waiting use separate clock callbacks, and hiding ends the wait, so a
 * wait must be started after hide. Banner keeps the countdown and the fade.
 */
#include "td/game/ui/AchievHint.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "Main.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/tutorial/Tutorials.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/menu2/achievs/AchievUtils.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/MovieClip.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

std::shared_ptr<AchievHint> AchievHint::instance_;

namespace {
constexpr float kHeight = 69, kMargin = 15;
}

std::shared_ptr<AchievHint> AchievHint::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<AchievHint>();
        // Enrolled at each creation, so that the singleton can be reset along with the others.
        utils::Singletons::enrol(&AchievHint::resetInstance);
    }
    return instance_;
}

void AchievHint::resetInstance() {
    // Both callbacks come off their clocks before the instance is let go; leaveClock does not end
    // the wait.
    if (instance_) instance_->wait(false);
    if (instance_) instance_->leaveClock();
    instance_.reset();
}

void AchievHint::connect() {
    menu2::achievs::AchievManager::setBanner([](std::uint32_t id) {
        // Only over a battle: an achievement completed elsewhere shows no banner.
        auto main = Main::getInstance();
        // The test runs before getInstance, so no banner is created just to be refused.
        if (instance_ || (main && main->getGame())) getInstance()->init(id);
    });
}

AchievHint::AchievHint() {
    auto texture = Resources::getTexture(Resources::COMMON_UI, "line");
    line_ = platform::NineSliceImage::create(texture, platform::Rect(1, 1, 1, 1));
    line_->setHeight(kHeight);
    addChild(line_);
    auto frames = std::make_shared<utils::MovieClip::Frames>();
    if (auto atlas =
            Resources::assets ? Resources::assets->getTextureAtlas(std::string(Resources::GAME_UI)) : nullptr)
        *frames = atlas->getTextures("achiev");
    if (!frames->empty()) {
        clip_ = std::make_shared<utils::MovieClip>(frames, 15, false);
        // Centres the clip on the line's height, then lowers it by 2: a clip 49 high goes to 10 +
        // 2 = 12.
        clip_->setPosition(0, std::round((kHeight - clip_->height()) / 2.f) + 2.f);
        addChild(clip_);
    }
    text_ = TextUtils::createTextField(TextUtils::GAME, 0, 5, 0xFFFFFF,
                                       Resources::getText("GAME_ACHIEV_UNLOCKED"), 18, TEXT_WIDTH, "right",
                                       "jura");
    const bool thai = Constants::LANG == "th";
    title_ = TextUtils::createTextField(TextUtils::GAME, 0, thai ? 30 : 35, TextUtils::YELLOW3, "", 22,
                                        TEXT_WIDTH, "right", "jura");
    addChild(text_);
    addChild(title_);
}

AchievHint::~AchievHint() = default;

void AchievHint::init(std::uint32_t id) {
    if (!title_) return;
    id_ = id;
    // The overlap test uses the line's width and place, which depend on this title, so the layout
    // comes first.
    layOut();
    if (coversCaption()) {
        // Taken off the screen until the caption is clear; it then shows for its whole time.
        if (isShown()) hide(true);
        wait(true);
        return;
    }
    show();
}

// Calling this for a banner already on the root restarts its time and changes its text, but
// neither replays the clip nor joins the clock twice.
void AchievHint::show() {
    restart(TIME);
    layOut();
    const std::shared_ptr<platform::Sprite> root = showRoot();
    if (!root) return;
    if (parent() != root.get()) {
        root->addChild(self<AchievHint>());
        if (clip_) {
            clip_->init();
            clip_->play();
        }
    }
    startClock();
}

// Compares rectangles in the root's coordinates, so the hint counts only when it hangs on that
// same root. With no root or no line nothing is covered.
bool AchievHint::coversCaption() const {
    const std::shared_ptr<platform::Sprite> root = showRoot();
    if (!root || !line_) return false;
    // The banner's place over the battle root: its position and its line (the texts lie on it).
    const platform::Rect banner(x() + line_->x(), y() + line_->y(), line_->width(), line_->height());
    // The short hint ("not enough silver") is read in its few ticks: this banner waits for it.
    if (auto hint = Hint::existing(); hint && hint->isShown() && hint->parent() == root.get()) {
        if (const auto& line = hint->getLine()) {
            const platform::Rect other(hint->x() + line->x(), hint->y() + line->y(), line->width(),
                                       line->height());
            if (!banner.intersection(other).isEmpty()) return true;
        }
    }
    if (!tutorial::Tutorials::isActive()) return false;
    for (const platform::Rect& text : tutorial::Tutorials::captionTexts(*root))
        if (!banner.intersection(text).isEmpty()) return true;
    return false;
}

void AchievHint::wait(bool on) {
    // Repeated calls with the same value do nothing, so poll is registered at most once.
    if (on == waiting_) return;
    waiting_ = on;
    if (on) {
        if (auto clock = BattleHost::get().efm) {
            // Remembering the clock lets the wait be taken off the one it joined, even if the
            // battle host holds another by then. The weak pointer does not keep it alive.
            waitClock_ = clock;
            clock->addFunction(FPS, self<AchievHint>(), &AchievHint::poll);
        }
    } else {
        if (auto clock = waitClock_.lock()) clock->removeFunction(FPS, this, &AchievHint::poll);
        waitClock_.reset();
    }
}

void AchievHint::poll() {
    if (coversCaption()) return;
    // The wait ends before the banner shows, so poll does not run beside the banner's own tick.
    wait(false);
    show();
}

bool AchievHint::onTick() {
    // A caption that comes under the banner while it shows sends it back to wait.
    if (!coversCaption()) return true;
    // Hiding calls onHidden, which ends any wait; in the reverse order the new wait would be
    // cancelled at once.
    hide(true);
    wait(true);
    return false;
}

// The line ends at the clip's middle and grows to the left. With a title 200 wide, a caption 180
// and a clip 60, the width is 200 + 30 + 30 - 20 = 240 and the line runs from -210 to 30. Without
// a clip it ends at 0.
void AchievHint::layOut() {
    title_->setWidth(TEXT_WIDTH);
    title_->setText(menu2::achievs::AchievUtils::getTitle(id_));
    const float titleWidth = title_->textBounds().width;
    const float captionWidth = text_->textBounds().width;
    const float clipHalf = clip_ ? clip_->width() / 2.f : 0.f;
    const float width = std::round(std::max(titleWidth, captionWidth) + clipHalf + 2 * kMargin) - 20.f;
    // Keeps the line at least 1 wide when the texts are nearly empty.
    line_->setWidth(std::max(1.f, width));
    line_->setX(clipHalf - width);
    // Both fields are 450 wide and right-aligned, so from -445 their text ends at 5.
    title_->setX(-445);
    text_->setX(-445);
}

void AchievHint::onHidden() {
    wait(false);
    if (clip_) clip_->stop();
}

void AchievHint::changeLang() {
    if (!text_) return;
    text_->setFont(TextUtils::adaptFont("jura"));
    title_->setFont(TextUtils::adaptFont("jura"));
    text_->setText(Resources::getText("GAME_ACHIEV_UNLOCKED"));
    // A hidden banner has no ticks left and needs no layout now, since show does it again.
    if (getCounter() > 0) layOut();
}

void AchievHint::destroy() {
    // The callbacks go first, while the parts they use still exist.
    wait(false);
    leaveClock();
    if (clip_) clip_->stop();
    removeFromParent();
    removeChildren();
    line_.reset();
    clip_.reset();
    text_.reset();
    title_.reset();
    // Comes last because it may release the final owner of this object. The check spares a
    // different instance that has taken the place.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui
