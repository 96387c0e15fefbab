/*
 * Builds a window that puts two sets of progress values side by side and passes the user's pick to
 * a callback. The constructor makes both columns and fills them with placeholders; init later
 * replaces the values and the callback. Both columns share one array of six widgets, the left
 * using slots 0 to 2 and the right 3 to 5. New values or a new language change sizes, so the
 * columns are placed again first and the window is adjusted after that.
 */
#include "td/menu2/settings/SyncDialog.h"

#include <algorithm>
#include <utility>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/Resources.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

namespace {

// These three arrays run in parallel by row: level, star, ruby. A change in the order of one needs
// the same change in the others and in setValues.
constexpr const char* ICONS[3] = {"iconLevel", "iconStar", "iconRuby"};
constexpr const char* HINTS[3] = {"HINT_SYNC_LEVEL", "HINT_SYNC_STAR", "HINT_SYNC_RUBY"};
constexpr float WIDGET_WIDTHS[3] = {120, 120, 125};

}  // namespace

SyncDialog::SyncDialog() : GameWindow(TextUtils::MENU) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("SYNC_TITLE"), 2));
    // The number is the column's first slot in params_; placeColumns relies on it being the column
    // index times 3.
    columns_[0] = makeColumn(0, [this] { selectDevice(); });
    columns_[1] = makeColumn(3, [this] { selectServer(); });
    deviceText_ = columns_[0].caption;
    serverText_ = columns_[1].caption;
    deviceButton_ = columns_[0].button;
    serverButton_ = columns_[1].button;
    // The two columns side by side, centred in a band as wide as the window's content.
    auto row = platform::Sprite::create();
    columns_[1].sprite->setPosition(COLUMN_WIDTH + COLUMN_GAP, 0);
    row->addChild(columns_[0].sprite);
    row->addChild(columns_[1].sprite);
    band_ = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    band_->setWidth(WIDTH);
    band_->setHeight(COLUMN_HEIGHT);
    // Centres the pair: two columns of 158 and a gap of 27 take 343, which leaves 107 of the 450,
    // so the row starts at 53.5.
    row->setPosition((WIDTH - (2 * COLUMN_WIDTH + COLUMN_GAP)) / 2, 0);
    band_->addChild(row);
    mainGroup_->addChild(band_);
    mainGroup_->addChild(createDescription2(WIDTH));
    setDescr2(Resources::getText("SYNC_TEXT"));
    setValues(0, PLACEHOLDER_LEVELS, PLACEHOLDER_STARS, PLACEHOLDER_RUBIES);
    setValues(3, PLACEHOLDER_LEVELS, PLACEHOLDER_STARS, PLACEHOLDER_RUBIES);
    setCaptions();
    adjustWindow();
}

SyncDialog::~SyncDialog() = default;

// Creates one column's parts and stores its widgets in params_ from slot `first`. The widgets and
// the button get no position here, since that depends on their measured heights; placeColumns sets
// it once the values are in.
SyncDialog::Column SyncDialog::makeColumn(std::size_t first, std::function<void()> choose) {
    Column c;
    c.sprite = platform::Sprite::create();
    auto back = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "saveBack"),
                                                 platform::Rect(20, 20, 1, 1));
    back->setSize(COLUMN_WIDTH, COLUMN_HEIGHT);
    c.sprite->addChild(back);
    c.back = back;
    float y = PADDING;
    // Starts empty because the wording depends on the mode; setCaptions fills it.
    c.caption = TextUtils::createTextField(textType_, 0, static_cast<int>(y), TextUtils::WHITE, "", 20,
                                           COLUMN_WIDTH, "center", "jura", 45);
    c.caption->setAutoScale(true);
    c.sprite->addChild(c.caption);
    y += 45 + PADDING;
    auto line = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    line->setWidth(COLUMN_WIDTH);
    line->setHeight(3);
    line->setPosition(0, y);
    c.sprite->addChild(line);
    y += 3 + PADDING;
    for (std::size_t i = 0; i < 3; ++i) {
        auto widget = std::make_shared<wiki::WikiParam>(textType_, WIDGET_WIDTHS[i]);
        params_[first + i] = widget;
        c.sprite->addChild(widget);
    }
    c.button = upgrades::ControlButton::createButton(textType_, "buy", Resources::getText("SYNC_CHOOSE"));
    c.button->setWidth(COLUMN_WIDTH);
    c.button->setClickFunction(std::move(choose));
    c.sprite->addChild(c.button);
    return c;
}

// Fills the three widgets from slot `first` and then places both columns, as either one can decide
// the common height. The slots must already hold widgets.
void SyncDialog::setValues(std::size_t first, const std::string& level, std::uint32_t stars,
                           const std::string& rubies) {
    params_[first]->setTextParam(ICONS[0], level, "", HINTS[0]);
    params_[first + 1]->setTextParam(ICONS[1], std::to_string(stars), "", HINTS[1]);
    params_[first + 2]->setTextParam(ICONS[2], rubies, "", HINTS[2], true);
    placeColumns();
}

void SyncDialog::placeColumns() {
    // Widgets 15 from the column's left edge and 15 apart, the button after them.
    float height = COLUMN_HEIGHT;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const std::size_t first = column * 3;
        // Passes over a column whose parts don't exist, so the layout can also run on an emptied
        // window.
        if (!columns_[column].button || !params_[first]) continue;
        // The top of the first widget, 15 + 45 + 15 + 3 + 15 = 93, repeats the caption and line
        // heights used in makeColumn; the two must change together.
        float y = PADDING + 45 + PADDING + 3 + PADDING;
        for (std::size_t i = 0; i < 3; ++i) {
            params_[first + i]->validate();
            params_[first + i]->setPosition(PADDING, y);
            y += params_[first + i]->height() + PADDING;
        }
        columns_[column].button->setPosition(0, y);
        // With widgets 40 tall and a button 50 tall, the button lands at 93 + 3 * 55 = 258 and the
        // column needs 258 + 50 + 15 = 323, more than the minimum of 304.
        height = std::max(height, y + columns_[column].button->height() + PADDING);
    }
    // Both backs take the height of the taller column, so they stay level with each other.
    for (const auto& c : columns_)
        if (c.back) c.back->setSize(COLUMN_WIDTH, height);
    if (band_) band_->setHeight(height);
}

void SyncDialog::setCaptions() {
    const std::string font = TextUtils::adaptFont("jura");
    if (!filled_ || manual_) {
        deviceText_->setText(Resources::getText("SYNC_DEVICE"));
        serverText_->setText(Resources::getText("SYNC_SERVER"));
    } else {
        deviceText_->setText(Resources::getText("SYNC_SERVER") + " 1");
        serverText_->setText(Resources::getText("SYNC_SERVER") + " 2");
    }
    deviceText_->setFont(font);
    serverText_->setFont(font);
}

void SyncDialog::init(bool manual, const std::string& levelA, std::uint32_t starsA,
                      const std::string& rubiesA, const std::string& levelB, std::uint32_t starsB,
                      const std::string& rubiesB, ResolveCallback resolveCallback) {
    manual_ = manual;
    // Must be set before setCaptions, which otherwise keeps the device and server captions even
    // when `manual` is false.
    filled_ = true;
    resolveCallback_ = std::move(resolveCallback);
    setValues(0, levelA, starsA, rubiesA);
    setValues(3, levelB, starsB, rubiesB);
    setCaptions();
    adjustWindow();
}

void SyncDialog::choose(bool device) {
    // The callback may fill the window again or drop it: it runs on a copy.
    if (auto callback = resolveCallback_) callback(manual_, device);
    hide();
}

void SyncDialog::selectDevice() {
    choose(true);
}

void SyncDialog::selectServer() {
    choose(false);
}

void SyncDialog::showHint(std::uint32_t index) {
    // Hiding all six first leaves at most one tip showing, and an index of 6 or more ends here
    // with none.
    for (const auto& p : params_)
        if (p) p->hideHint();
    if (index < params_.size() && params_[index]) params_[index]->showHint();
}

void SyncDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTitle(Resources::getText("SYNC_TITLE"));
    setDescr2(Resources::getText("SYNC_TEXT"));
    setCaptions();
    for (const auto& p : params_)
        if (p) p->changeLang();
    for (const auto& b : {deviceButton_, serverButton_})
        if (b) b->changeLang(Resources::getText("SYNC_CHOOSE"));
    // The widgets lay out again at the new fonts' sizes.
    placeColumns();
    adjustWindow();
}

void SyncDialog::destroy() {
    GameWindow::destroy();
    for (auto& p : params_) {
        if (p) p->destroy();
        p.reset();
    }
    for (const auto& b : {deviceButton_, serverButton_})
        if (b) b->destroy();
    deviceButton_.reset();
    serverButton_.reset();
    deviceText_.reset();
    serverText_.reset();
    // The columns hold second references to the captions and buttons released above, so these must
    // go too before the window lets go of them.
    columns_ = {};
    band_.reset();
    // Frees whatever the callback captured.
    resolveCallback_ = nullptr;
}

}  // namespace td::menu2::settings
