#include "td/menu2/upgrades/UpgradeTutorial.h"

#include <cmath>

#include "Main.h"
#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using game::ui::tutorial::TutorialText;
using utils::TextUtils;

namespace {
constexpr float kTextY = 760.f;
// The arrow's tip, as a share of its picture's width and height from the top left.
constexpr float kTipShare = 0.78f;

float textWidth() {
    return (768.f - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET)) / 1.5f;
}
}  // namespace

std::shared_ptr<UpgradeTutorial> UpgradeTutorial::instance_;

std::shared_ptr<UpgradeTutorial> UpgradeTutorial::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<UpgradeTutorial>();
        utils::Singletons::enrol(&UpgradeTutorial::resetInstance);
    }
    return instance_;
}

void UpgradeTutorial::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

UpgradeTutorial::UpgradeTutorial() {
    setTouchable(false);
    arrow_ = Resources::getImage(Resources::COMMON_UI, "tutorial/downRight");
    text_ = std::make_shared<TutorialText>(TextUtils::ALL, 0.f, kTextY, TextUtils::WHITE, "TUTORIAL_UPGRADES",
                                           TutorialText::SIZE, textWidth(), "center");
    addChild(text_);
    addChild(arrow_);
    placeUI();
}

UpgradeTutorial::~UpgradeTutorial() = default;

void UpgradeTutorial::placeUI() {
    // Set, never shifted: a pointer moved for one layout comes back to its own place.
    setPosition(0.f, 0.f);
    arrow_->setPosition(416.f, 836.f);
    // The caption's lines are centred in its width, and that width on the screen.
    text_->setPosition(std::round((768.f - textWidth()) / 2.f), kTextY);
    text_->setTextWidth(textWidth());
    // A caption of several lines grows upward, its lower edge where one line would end.
    TutorialText::adjustHeight(*text_);
}

void UpgradeTutorial::aimAt(float x, float y) {
    arrow_->setPosition(std::round(x - arrow_->width() * kTipShare),
                        std::round(y - arrow_->height() * kTipShare));
}

float UpgradeTutorial::tipX() const {
    return arrow_->x() + arrow_->width() * kTipShare;
}

float UpgradeTutorial::tipY() const {
    return arrow_->y() + arrow_->height() * kTipShare;
}

void UpgradeTutorial::changeLang() {
    text_->changeLang();
    placeUI();
}

void UpgradeTutorial::destroy() {
    auto keep = self<UpgradeTutorial>();
    removeChildren();
    if (text_) text_->destroy();
    arrow_.reset();
    text_.reset();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::upgrades
