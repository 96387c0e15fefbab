/*
 * Shows the story picture and a progress bar while assets load, then reports whether they came in
 * whole. A transition goes from begin through the zoom to startLoading, then to loaded, and ends
 * in finish, either directly or on the player's tap. Each one takes a new number from run_, which
 * its delayed calls carry, so that those of a replaced transition are ignored. A set callBack_
 * marks a transition under way. The bar and button are reused, while story and frame are fetched
 * or made anew each time.
 */
#include "td/gate/Loader.h"

#include <cmath>
#include <vector>

#include "Main.h"
#include "ProgressBar.h"
#include "StartupBase.h"
#include "platform/anim/TweenClock.h"
#include "platform/assets/AssetManager.h"
#include "platform/log/Log.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/gate/Story.h"
#include "td/gate/StoryFrame.h"
#include "td/parser/LevelTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/TextUtils.h"

namespace td::gate {

using utils::TextUtils;

namespace {

constexpr float DESIGN_W = 768, DESIGN_H = 1024;

// The atlases without which the next screen cannot be drawn. The map picture may be missing:
// the battle then draws on a plain ground.
bool groupIsWhole(bool level) {
    auto group =
        Resources::assets->getGroup(std::string(level ? Resources::GAME_ASSETS : Resources::MENU_ASSETS));
    if (!group) return false;
    // The menu needs only its group to exist; a battle also needs both atlases below.
    if (!level) return true;
    for (std::string_view atlas : {Resources::PACK1, Resources::GAME_UI})
        if (!group->getTextureAtlas(std::string(atlas))) {
            platform::log::error("gate", "the battle's atlas \"" + std::string(atlas) + "\" did not load");
            return false;
        }
    return true;
}

}  // namespace

Loader::Framing Loader::framing(std::int32_t xOffset, float barHeight, float buttonHeight) {
    Framing f;
    // No offset keeps the defaults: full scale at the origin, without a frame.
    if (xOffset == 0) return f;
    f.framed = true;
    if (xOffset > 0) {
        const float off = static_cast<float>(xOffset);
        // The share of the design width left between the side offsets. An offset of 48 gives 672 /
        // 768 = 0.875, hence a frame of 656 x 842 at (56, 91).
        const float share = (DESIGN_W - 2 * off) / DESIGN_W;
        f.frameW = std::trunc(DESIGN_W - 2 * off - 16);
        f.frameH = std::trunc(DESIGN_H * share - 54);
        f.frameX = std::trunc((DESIGN_W - f.frameW) / 2);
        f.frameY = std::trunc((DESIGN_H - f.frameH) / 2);
        // The picture sits further in than the frame: with an offset of 48, m is 87 and the scale
        // 594 / 768, about 0.77.
        const float m = off + 39;
        f.scale = (DESIGN_W - 2 * m) / DESIGN_W;
        f.x = std::trunc(m);
        f.y = std::trunc(DESIGN_H * (1 - f.scale) / 2 + 8);
        // The middle of the space under the frame, on which bar and button are centred. For a
        // frame 842 high it is 136.5 + 842 = 978.5, halfway between the frame's bottom at 933 and
        // 1024.
        const float band = 3 * (DESIGN_H - f.frameH) / 4 + f.frameH;
        f.barY = std::trunc(band - barHeight / 2);
        f.buttonY = std::trunc(band - buttonHeight / 2);
    } else {
        // The size of a negative offset does not matter. The frame is always 698 x 889 at (34, 7),
        // so it ends at 896, above the fixed tops of the button and the bar.
        const float h = DESIGN_H - 135;
        const float w = h * 3 / 4 + 32;
        f.frameW = std::trunc(w);
        f.frameH = std::trunc(h);
        f.frameX = std::trunc((DESIGN_W - w) / 2);
        f.frameY = std::trunc((DESIGN_H - h) / 2 - 60);
        f.scale = (w - 64) / DESIGN_W;
        f.x = std::trunc((DESIGN_W - (w - 64)) / 2);
        f.y = std::trunc(DESIGN_H * (1 - f.scale) / 2 + 8 - 60);
        f.barY = 949;
        f.buttonY = 918;
    }
    return f;
}

Loader::Loader() {
    bar_ = std::make_shared<ProgressBar>();
    button_ = game::ui::settings::ControlButton::createButton(
        TextUtils::ALL, std::string(Resources::buttonGreen), Resources::getText("STORY_RESUME"));
    button_->setClickFunction([this] {
        // One tap finishes; taps after it, or before loading has ended, do nothing.
        if (loaded_ && waiting_) finish();
    });
    // The button follows the language, as every other label does.
    auto lang = LangManager::getInstance();
    // The listener captures this directly, so the destructor has to remove it.
    lang->addEventListener(LangManager::CHANGE_LANG, this, [this](platform::Event&) {
        button_->setText(Resources::getText("STORY_RESUME"));
        button_->onLangChanged();
    });
    lang_ = lang;
}

Loader::~Loader() {
    if (auto lang = lang_.lock()) lang->removeEventListener(LangManager::CHANGE_LANG, this);
}

void Loader::loadMenu(std::shared_ptr<parser::StoryTemplate>, bool waiting, Callback callBack) {
    // Lets go of the level that an earlier battle load left here.
    levelTemplate_.reset();
    begin(false, waiting, std::move(callBack));
}

void Loader::loadLevel(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
                       std::shared_ptr<parser::StoryTemplate>, bool waiting, Callback callBack) {
    locId_ = locId;
    levelTemplate_ = std::move(level);
    begin(true, waiting, std::move(callBack));
}

void Loader::begin(bool level, bool waiting, Callback callBack) {
    if (callBack_)
        platform::log::warn("gate",
                            "a transition starts before the one under way has finished; that one is dropped");
    // Raised before anything is set up, so the zoom and load callbacks of an earlier transition no
    // longer match. The earlier callback is replaced without being called.
    const std::uint64_t run = ++run_;
    callBack_ = std::move(callBack);
    waiting_ = waiting;
    level_ = level;
    loaded_ = false;
    releaseFrames();
    // Also takes off a bar or button that an unfinished transition left on screen.
    removeChildren();
    sound::SoundManager::getInstance().playMusic("menu");
    bar_->update(0);

    framing_ = framing(Main::SCREEN_X_OFFSET, ProgressBar::HEIGHT, button_->height());
    story_ = Story::getInstance();
    if (framing_.framed) {
        frame_ = std::make_shared<StoryFrame>(framing_);
        addChild(frame_);
        if (auto main = Main::getInstance()) main->fadeOut();
    }
    // Starts as a point in the middle of the screen, so that moving to the framed place while
    // scaling up makes the picture grow out of the centre.
    story_->setScale(0);
    story_->setPosition(DESIGN_W / 2, DESIGN_H / 2);
    addChild(story_);

    auto& clock = platform::TweenClock::instance();
    zoom_ = clock.tween(story_, ZOOM_TIME, platform::Transition::EaseOut);
    zoom_->setDelay(ZOOM_DELAY);
    zoom_->moveTo(framing_.x, framing_.y);
    zoom_->scaleTo(framing_.scale);
    std::weak_ptr<Loader> weak = self<Loader>();
    // Loading begins only when the zoom has ended, and only for this run.
    zoom_->setOnComplete([weak, run] {
        if (auto l = weak.lock()) l->startLoading(run);
    });
}

void Loader::startLoading(std::uint64_t run) {
    // Rejects the zoom of a replaced transition, and one whose callback has already been taken.
    if (run != run_ || !callBack_) return;
    zoom_.reset();
    bar_->setPosition((DESIGN_W - ProgressBar::WIDTH) / 2, framing_.barY);
    addChild(bar_);
    std::weak_ptr<Loader> weak = self<Loader>();
    auto complete = [weak, run] {
        if (auto l = weak.lock()) l->loaded(run);
    };
    auto progress = [weak, run](double ratio) {
        auto l = weak.lock();
        if (l && run == l->run_) l->bar_->update(ratio);
    };
    if (level_)
        Resources::loadGame(StartupBase::hd, locId_, levelTemplate_, complete, progress);
    else
        Resources::loadMenuAssets(StartupBase::hd, complete, progress);
}

void Loader::loaded(std::uint64_t run) {
    // A repeated completion is ignored too, so finish is not reached twice by this way.
    if (run != run_ || !callBack_ || loaded_) return;
    loaded_ = true;
    // A battle whose atlases are missing is not built: the player goes back to the menu at once,
    // without waiting for a tap.
    if (!waiting_ || !groupIsWhole(level_)) {
        finish();
        return;
    }
    // The button takes the bar's place. callBack_ stays set until the tap, so the loader still
    // counts as busy.
    bar_->removeFromParent();
    const platform::Point place = buttonPlace();
    button_->setPosition(place.x, place.y);
    addChild(button_);
}

platform::Point Loader::buttonPlace() const {
    const float w = button_->width(), h = button_->height();
    const float x = (DESIGN_W - w) / 2;
    std::vector<platform::Rect> plates;
    if (story_) {
        for (const platform::Rect& p : story_->plates()) {
            // The plates are in the story's own coordinates, and the story is moved and scaled.
            // Both corners go through global space so that they can be compared with the button's
            // rectangle.
            const platform::Point a = globalToLocal(story_->localToGlobal({p.x, p.y}));
            const platform::Point b = globalToLocal(story_->localToGlobal({p.right(), p.bottom()}));
            plates.emplace_back(a.x, a.y, b.x - a.x, b.y - a.y);
        }
    }
    auto clear = [&](float y) {
        const platform::Rect r(x, y, w, h);
        for (const platform::Rect& p : plates)
            if (!r.intersection(p).isEmpty()) return false;
        return true;
    };
    const float top = static_cast<float>(Main::DELTA_H) + 8;
    // The lowest top at which the button still ends 8 above the visible edge. With DELTA_H at 0
    // and a height of 80 it is 936.
    const float bottom = DESIGN_H - static_cast<float>(Main::DELTA_H) - 8 - h;
    if (clear(framing_.buttonY)) return {x, framing_.buttonY};
    // Searches outwards in steps of 8, below before above. From 910 with a limit of 936 it tries
    // 918, 902, 926, 894, 934 and 886, after which only places above remain.
    for (float d = 8; d < DESIGN_H; d += 8)
        for (float y : {framing_.buttonY + d, framing_.buttonY - d})
            if (y >= top && y <= bottom && clear(y)) return {x, y};
    // With no free place the button stands at its usual one, over a plate.
    return {x, framing_.buttonY};
}

void Loader::finish() {
    if (!callBack_) return;
    const bool whole = groupIsWhole(level_);
    if (!whole)
        platform::log::error(
            "gate", std::string("the ") + (level_ ? "battle's" : "menu's") + " assets did not load whole");
    // Taken out before the call, so the callback can begin a new transition and a second finish
    // returns at once. The explicit null is needed because a moved-from function may still hold a
    // target.
    auto callBack = std::move(callBack_);
    callBack_ = nullptr;
    auto keep = self<Loader>();
    // What did not load is not shown again: the way back to the menu starts from an empty screen.
    if (!whole) clear();
    callBack(whole);
    // A transition started by the callback keeps what it has put up.
    if (callBack_ || !whole) return;
    clear();
}

void Loader::clear() {
    // A zoom still running would go on moving the story that is destroyed below.
    if (zoom_) platform::TweenClock::instance().remove(zoom_);
    zoom_.reset();
    if (story_) {
        story_->removeFromParent();
        story_->destroy();
        story_.reset();
    }
    releaseFrames();
    bar_->removeFromParent();
    button_->removeFromParent();
    TextUtils::dispose(TextUtils::STORY);
}

void Loader::releaseFrames() {
    // Makes a repeated call harmless, as begin and clear both come here and unframed screens have
    // no frame.
    if (!frame_) return;
    frame_->release();
    frame_->removeFromParent();
    frame_.reset();
}

}  // namespace td::gate
