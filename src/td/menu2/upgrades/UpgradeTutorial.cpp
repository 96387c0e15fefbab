#include "td/menu2/upgrades/UpgradeTutorial.h"

#include <cmath>

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::upgrades {

using utils::TextUtils;

namespace {
constexpr float kTextY = 760.f;
constexpr float kOneLine = 35.f;
constexpr float kPad = 10.f;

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
    back_ = platform::NineSliceImage::create(
        Resources::getTexture(Resources::COMMON_UI, "tutorial/background"), platform::Rect(20, 20, 280, 90));
    text_ = TextUtils::createTextField(TextUtils::ALL, 0, static_cast<int>(kTextY), TextUtils::WHITE,
                                       Resources::getText("TUTORIAL_UPGRADES"), 26, textWidth(), "center");
    text_->setWordWrap(true);
    addChild(back_);
    addChild(text_);
    addChild(arrow_);
    placeUI();
}

UpgradeTutorial::~UpgradeTutorial() = default;

void UpgradeTutorial::placeUI() {
    // Set, never shifted: a pointer moved for one layout comes back to its own place.
    setPosition(0.f, 0.f);
    arrow_->setPosition(416.f, 836.f);
    text_->setWidth(textWidth());
    const auto bounds = text_->textBounds();
    const float h = std::ceil(bounds.height);
    text_->setX(std::round((768.f - textWidth()) / 2.f));
    // A caption of several lines grows upward, its lower edge where one line would end.
    text_->setY(kTextY - (h > kOneLine ? h - kOneLine : 0.f));
    // The plate around the text as drawn (its bounds, where the centred lines lie).
    const float w = std::ceil(bounds.width);
    // Sideways a wider margin: some scripts' glyphs reach past their measured advance.
    const float side = 2.f * kPad;
    back_->setSize(w + 2.f * side, std::max(h, kOneLine) + 2.f * kPad);
    back_->setPosition(std::floor(text_->x() + bounds.x) - side, text_->y() + std::floor(bounds.y) - kPad);
}

void UpgradeTutorial::changeLang() {
    text_->setText(Resources::getText("TUTORIAL_UPGRADES"));
    text_->setFont(TextUtils::adaptFont("jura"));
    placeUI();
}

void UpgradeTutorial::destroy() {
    auto keep = self<UpgradeTutorial>();
    removeChildren();
    arrow_.reset();
    back_.reset();
    text_.reset();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::upgrades
