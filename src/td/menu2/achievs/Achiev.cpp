#include "td/menu2/achievs/Achiev.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "Main.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/achievs/AchievUtils.h"
#include "td/parser/AchievTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::achievs {

using utils::TextUtils;

namespace {
constexpr float kIcon = 70.f;
constexpr float kTextX = 100.f;
constexpr std::uint32_t kBarColour = 0x2E6B4A;

bool thai() {
    return Constants::LANG == "th";
}
}  // namespace

int Achiev::textWidth() {
    return 640 - 2 * Main::SCREEN_X_OFFSET;
}

Achiev::Achiev(std::shared_ptr<const parser::AchievTemplate> achiev) : template_(std::move(achiev)) {
    const float w = static_cast<float>(textWidth());
    const std::uint32_t id = template_ ? template_->getId() : 0;
    auto borderTexture = Resources::getTexture(Resources::COMMON_UI, "achi/achiBorder");
    const float bw = borderTexture ? borderTexture->width() : 640.f;
    const float bh = borderTexture ? borderTexture->height() : 112.f;
    border_ = platform::NineSliceImage::create(
        borderTexture,
        platform::Rect(std::floor(bw / 3.f), 0, std::max(1.f, bw - 2.f * std::floor(bw / 3.f)), bh));
    border_->setSize(w + 26.f, bh);
    canvas_ = platform::Canvas::create();
    arrow_ = Resources::getImage(Resources::COMMON_UI, "achi/achiArrow");
    arrow_->setY(6.f);
    icon_ = Resources::getImage(Resources::COMMON_UI, "achi/achiOn");
    iconOff_ = Resources::getImage(Resources::COMMON_UI, "achi/achi");
    for (const auto& i : {icon_, iconOff_}) {
        i->setWidth(kIcon);
        i->setHeight(kIcon);
        i->setPosition(18.f, std::round((bh - kIcon) / 2.f));
    }
    title_ = TextUtils::createTextField(TextUtils::MENU, static_cast<int>(kTextX), 19, TextUtils::WHITE,
                                        AchievUtils::getTitle(id), 21, w - 90.f, "left", "jura", 25);
    descr_ = TextUtils::createTextField(TextUtils::MENU, static_cast<int>(kTextX), 0, TextUtils::NEW_GREY,
                                        AchievUtils::getDescr(id), 16, w - 90.f, "left", "jura", 41);
    descr_->setWordWrap(true);
    descr_->setAutoScale(true);
    descr_->setVAlign(platform::VAlign::Top);
    placeTitle();
    placeDescr();
    // Our frame picture is filled, so it lies under the bar and the texts (a frame of open
    // art would lie over the ends of the bar).
    addChild(border_);
    addChild(canvas_);
    addChild(arrow_);
    addChild(iconOff_);
    addChild(title_);
    addChild(descr_);
    init(true);
}

Achiev::~Achiev() = default;

float Achiev::frameWidth() const {
    return border_ ? border_->width() : 0.f;
}

bool Achiev::arrowShown() const {
    return arrow_ && arrow_->visible();
}

float Achiev::arrowX() const {
    return arrow_ ? arrow_->x() : 0.f;
}

void Achiev::placeTitle() {
    title_->setHeight(thai() ? 36.f : 25.f);
    title_->setAutoScale(thai());
    // Our Chinese and Japanese faces draw a taller line than 25 at this size: the box grows
    // to hold it rather than let the title hang out of it.
    if (!thai()) title_->setHeight(std::max(25.f, std::ceil(title_->layout().height())));
}

void Achiev::placeDescr() {
    // The description starts right under the title's text. The taller Thai title line already
    // holds the room of its marks, so Thai needs no lift of its own: a lift would put the
    // description's upper marks on the title's letters.
    descr_->setY(20.f + std::ceil(title_->textBounds().height));
}

void Achiev::init(bool first) {
    if (!template_ || !canvas_) return;
    const std::uint32_t p = profile::ProfileHandler::getInstance().getAchievProgress(template_->getId());
    if (!first && p == count_) return;
    canvas_->clear();
    const std::uint64_t c = template_->getCount();
    const float a = arrow_->width();
    const float h = border_->height();
    const float inner = frameWidth() - 12.f;
    const float L =
        c == 0 ? 0.f
               : std::floor(static_cast<float>(static_cast<double>(inner) * p / static_cast<double>(c)));
    count_ = p;
    // Done at the goal or beyond it (progress from the game services may pass the goal).
    done_ = p >= c;
    icon_->removeFromParent();
    iconOff_->removeFromParent();
    addChildAt(done_ ? icon_ : iconOff_, getChildIndex(title_.get()));
    title_->setColor(done_ ? TextUtils::ACHIEV_YELLOW : TextUtils::WHITE);
    if (done_) {
        barWidth_ = std::min(std::max(0.f, L), inner);
        arrow_->setVisible(false);
        arrow_->setX(6.f);
    } else {
        barWidth_ = std::max(0.f, L - a);
        const float x = 6.f + L - a;
        arrow_->setVisible(x - a >= 0.f);
        // A hidden arrow stays inside the tile, so that it does not widen the tile's bounds.
        arrow_->setX(arrow_->visible() ? x : 6.f);
    }
    if (barWidth_ > 0.f) {
        canvas_->beginFill(kBarColour);
        canvas_->drawRectangle(6.f, 6.f, barWidth_, h - 12.f);
        canvas_->endFill();
    }
    title_->redraw();
}

void Achiev::changeLang() {
    if (!template_) return;
    title_->setText(AchievUtils::getTitle(template_->getId()));
    descr_->setText(AchievUtils::getDescr(template_->getId()));
    title_->setFont(TextUtils::adaptFont("jura"));
    descr_->setFont(TextUtils::adaptFont("jura"));
    placeTitle();
    // Placed again for the new title line, so that a switch to a taller script does not put
    // the description on the title.
    placeDescr();
}

void Achiev::destroy() {
    removeChildren();
    if (canvas_) canvas_->clear();
    canvas_.reset();
    icon_.reset();
    iconOff_.reset();
    title_.reset();
    descr_.reset();
    border_.reset();
    arrow_.reset();
    template_.reset();
}

}  // namespace td::menu2::achievs
