/*
 * Shows one campaign location and decides from the profile what can be tapped on it. init() first
 * opens the location if the stars suffice, then rebuilds the children from scratch: picture and
 * lock, or picture, flags and dots. It can be repeated whenever the profile has changed. Taps
 * leave through the two handlers given at construction, which destroy() clears.
 */
#include "td/menu2/campaign/Location.h"

#include <cmath>

#include "Main.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/menu2/campaign/LevelButton.h"
#include "td/menu2/campaign/LocationUtils.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/ImageUtils.h"

namespace td::menu2::campaign {

Location::Location(std::shared_ptr<parser::LocationTemplate> location, FlagHandler onFlag, LockHandler onLock)
    : template_(std::move(location)), onFlag_(std::move(onFlag)), onLock_(std::move(onLock)) {
    picture_ = LocationUtils::getLocation(template_->getId());
    const float visible = 768.f - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET);
    // Scaling the whole location rather than the picture keeps flags, dots and lock in place on
    // it, since they are positioned in picture units. If visible were 690, a picture 750 wide
    // would get 600 / 750 = 0.8; one that fits keeps its size.
    if (picture_->width() > visible - 90.f) setScale((visible - 90.f) / picture_->width());
    lock_ = common::ui::Button::create();
    lock_->setUpSkin(Resources::getImage(Resources::COMMON_UI, Resources::lockBig));
    lock_->validate();
    lock_->setPosition(std::round((picture_->width() - lock_->width()) / 2.f),
                       std::round((picture_->height() - lock_->height()) / 2.f));
    lock_->setClickFunction([this] {
        if (onLock_) onLock_(template_);
    });
    addChild(picture_);
}

Location::~Location() = default;

bool Location::isLocked() const {
    return !profile::ProfileHandler::getInstance().hasLoc(template_->getId());
}

// Finds the first unwon level that follows a won one, using positions in the list as level ids.
// With 0 and 1 won out of five, i = 1 finds level 2 open and returns 2. An unwon level 0 is
// returned whatever else is won, and a location without levels also gives -1.
int Location::nextLevel(const parser::LocationTemplate& location) {
    auto& profile = profile::ProfileHandler::getInstance();
    const auto id = location.getId();
    const auto count = static_cast<std::uint32_t>(location.getLevels().size());
    if (count == 0) return -1;
    if (!profile.isLevelPassed(id, 0)) return 0;
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        if (profile.isLevelPassed(id, i) && !profile.isLevelPassed(id, i + 1)) return static_cast<int>(i + 1);
    return -1;
}

void Location::clearFlags() {
    // Dropping the references is not enough: destroy() also takes the next level's ring off the
    // clock.
    for (const auto& flag : flags_) flag->destroy();
    flags_.clear();
    dots_.clear();
}

void Location::init(std::uint32_t stars) {
    auto& profile = profile::ProfileHandler::getInstance();
    const auto id = template_->getId();
    // This has to come before the hasLoc() test below, so that a location just reached by stars
    // shows its flags at once. Holding exactly the required number is enough.
    if (template_->getStars() <= stars) profile.setLoc(id);
    removeChildren();
    addChild(picture_);
    clearFlags();
    if (!profile.hasLoc(id)) {
        addChild(lock_);
        return;
    }
    const int next = nextLevel(*template_);
    for (const auto& level : template_->getLevels()) {
        std::shared_ptr<LevelButton> flag;
        if (profile.isLevelPassed(id, level->getId()))
            flag = std::make_shared<ScoreLevelButton>(
                level, static_cast<int>(profile.getLevelStars(id, level->getId())));
        else if (static_cast<int>(level->getId()) == next)
            flag = std::make_shared<LevelButton>(level, "level");
        else
            continue;
        std::weak_ptr<parser::LevelTemplate> weakLevel = level;
        flag->setClickFunction([this, weakLevel] {
            if (auto l = weakLevel.lock())
                if (onFlag_) onFlag_(l);
        });
        flags_.push_back(flag);
        addChild(flag);
    }
    // The number of flags shown, not of levels, selects the paths: three flags give the dots of
    // the two paths between them.
    dots_ = LocationUtils::getPoints(id, static_cast<std::uint32_t>(flags_.size()));
    for (const auto& dot : dots_) {
        // The dots are added after the flags and so lie over them; being untouchable, they don't
        // take the flags' taps.
        dot->setTouchable(false);
        addChild(dot);
    }
}

void Location::pause() {
    for (const auto& flag : flags_) flag->setTouchable(false);
    utils::ImageUtils::fade(self<platform::DisplayObject>(), false);
}

void Location::unpause() {
    for (const auto& flag : flags_) flag->setTouchable(true);
    utils::ImageUtils::fade(self<platform::DisplayObject>(), true);
}

void Location::destroy() {
    removeChildren();
    clearFlags();
    if (lock_) lock_->destroy();
    onFlag_ = nullptr;
    onLock_ = nullptr;
}

}  // namespace td::menu2::campaign
