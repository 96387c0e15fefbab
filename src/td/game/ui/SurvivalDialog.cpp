/*
 * Builds a window of label and value rows, a ruby bonus plate and two buttons, and fills it with a
 * run's figures. The constructor makes the rows once from a static table; setTexts() then writes
 * and sizes the labels, and fill() writes the values. labels_, values_ and labelPieces_ share one
 * index that counts only the table's rows with a key, so the table and the lists given to fill()
 * must keep the same order. A language change runs setTexts() and then fill() again, with the
 * values read back from the fields. Both buttons hide the window before they act on the battle.
 */
#include "td/game/ui/SurvivalDialog.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"
#include "td/Resources.h"
#include "td/game/Stats.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {

// The colour is the label's alone, as the values are always green. Size and height are the figures
// before grow() scales them.
struct Row {
    const char* key;  // null: an empty spacer row
    std::uint32_t size;
    float height;
    std::uint32_t color;
};

// Spacers take no slot in the label and value vectors: seven of the ten entries have a key, so
// SURVIVAL_TIME, at index 5 here, is index 2 in labels_ and values_.
const std::vector<Row>& rowTable() {
    static const std::vector<Row> rows = {
        {"SURVIVAL_SCORE", 30, 35, TextUtils::WHITE},
        {"SURVIVAL_HIGH_SCORE", 25, 30, TextUtils::WHITE},
        {nullptr, 20, 25, 0},
        {nullptr, 20, 25, 0},
        {nullptr, 20, 25, 0},
        {"SURVIVAL_TIME", 20, 25, TextUtils::NEW_GREY},
        {"SURVIVAL_WAVES", 20, 25, TextUtils::NEW_GREY},
        {"SURVIVAL_MOBS", 20, 25, TextUtils::NEW_GREY},
        {"SURVIVAL_TOWERS", 20, 25, TextUtils::NEW_GREY},
        {"SURVIVAL_SILVER", 20, 25, TextUtils::NEW_GREY},
    };
    return rows;
}

constexpr float VALUE_WIDTH = 250, GAP = 5;
constexpr std::uint32_t BONUS_SIZE = 35;

bool thai() {
    return Constants::LANG == "th";
}
// In Thai a font size of 30 becomes 45 and a row height of 35 becomes 52.5.
float grow() {
    return thai() ? 1.5f : 1.f;
}

}  // namespace

// 3752 seconds first give m = 62 and s = 32, then h = 1 and m = 2, so "01:02:32". A negative time
// counts as zero, and hours are not folded into days.
std::string SurvivalDialog::formatTime(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    std::int64_t m = seconds / 60;
    const std::int64_t s = seconds % 60;
    const std::int64_t h = m / 60;
    m -= 60 * h;
    return TextUtils::leadingZero(h) + ":" + TextUtils::leadingZero(m) + ":" + TextUtils::leadingZero(s);
}

SurvivalDialog::SurvivalDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    // Rows start at one edge, so that the labels end at the one edge of their column.
    rows_ = parts::column(thai() ? 0 : GAP);
    // The cast relies on parts::column() giving its group a LinearLayout.
    static_cast<platform::LinearLayout&>(*rows_->layout())
        .setHorizontalAlign(platform::HorizontalAlign::Left);
    for (const Row& r : rowTable()) {
        auto line = parts::row(GAP);
        if (!r.key) {
            // The invisible quad is there to give the empty line its height.
            line->addChild(platform::Quad::create(1, r.height * grow(), 0x000000));
            line->getChildAt(0)->setAlpha(0);
            rows_->addChild(line);
            continue;
        }
        auto label = TextUtils::createTextField(textType_, 0, 0, r.color, "", r.size, 0, "right", "jura",
                                                static_cast<int>(r.height));
        label->setAutoScale(true);
        label->setWordWrap(false);
        auto value = TextUtils::createTextField(textType_, 0, 0, TextUtils::GREEN, "", r.size, 0, "left",
                                                "jura", 0, true);
        value->setWordWrap(false);
        // 100 is only a starting width: setTexts() sets each piece and its label to the width of
        // the widest label.
        auto labelPiece = parts::piece(100, r.height);
        parts::rightAligned(label);
        labelPiece->addChild(label);
        line->addChild(labelPiece);
        line->addChild(value);
        // The three vectors must grow together, because setTexts() walks them with one counter.
        labels_.push_back(label);
        values_.push_back(value);
        labelPieces_.push_back(labelPiece);
        rows_->addChild(line);
    }
    auto rowsPiece = parts::piece(WIDTH);
    parts::centred(rows_);
    rowsPiece->addChild(rows_);
    mainGroup_->addChild(rowsPiece);
    const std::string caption = Resources::getText("SURVIVAL_BONUS") + ":";
    // bonusLabel_ receives the caption's fields, so that setTexts() can translate them later.
    mainGroup_->addChild(createPrice(true, WIDTH, &caption, &bonusLabel_));
    mainGroup_->addChild(createButtons(2, {"SURVIVAL_RESTART", "SURVIVAL_QUIT"},
                                       {[this] { pressRestart(); }, [this] { pressQuit(); }}, WIDTH));
    // Needs the rows, the bonus label and the buttons to exist. It comes before fill(), which
    // measures the values at the font size set here.
    setTexts();
    fill(0, std::vector<std::string>(values_.size(), "0"));
}

SurvivalDialog::~SurvivalDialog() = default;

void SurvivalDialog::init(std::uint32_t loc, std::uint32_t level, std::uint32_t bonus) {
    const auto& stats = Stats::getInstance();
    const auto high = profile::ProfileHandler::getInstance().getLevelScore(loc, level);
    // fill() pairs these with the rows by position alone, so a new row in the table needs its
    // value at the same place in this list.
    fill(bonus, {std::to_string(stats.getScore()), std::to_string(high), formatTime(stats.getTime()),
                 std::to_string(stats.getWaves()), std::to_string(stats.getMobs()),
                 std::to_string(stats.getTowers()), std::to_string(stats.getSilver())});
}

void SurvivalDialog::initForScreen() {
    fill(688, {"30334157", "30334157", "01:02:32", "136", "2826", "426", "126326"});
}

// Stops at the shorter of the two lists: a short one leaves the remaining fields as they were, and
// extra values are ignored.
void SurvivalDialog::fill(std::uint32_t bonus, const std::vector<std::string>& values) {
    setRubyPrice(bonus);
    for (std::size_t i = 0; i < values_.size() && i < values.size(); ++i) {
        // Fitted to its text, at most VALUE_WIDTH wide (a longer one shrinks).
        auto& field = *values_[i];
        // Autosizing may change the height, so the row height given by setTexts() is kept here and
        // put back below.
        const float h = field.height();
        // Scaling is off while the text is measured, so that the bounds are those of the full font
        // size. A text 120.3 wide then gets a field of 121 + 2 = 123; one 300 wide gets 250 and is
        // shrunk to fit once scaling is on again.
        field.setAutoScale(false);
        field.setAutoSize(platform::AutoSize::BothDirections);
        field.setText(values[i]);
        const float w = std::min(VALUE_WIDTH, std::ceil(field.textBounds().width) + 2);
        field.setAutoSize(platform::AutoSize::None);
        field.setWidth(std::max(w, 1.f));
        if (h > 0) field.setHeight(h);
        field.setAutoScale(true);
    }
    adjustWindow();
}

// The fields are the only place where the window keeps its figures, so onLangChanged() gets them
// back from here. After destroy() the list is empty.
std::vector<std::string> SurvivalDialog::getValues() const {
    std::vector<std::string> out;
    for (const auto& v : values_) out.push_back(v->text());
    return out;
}

std::string SurvivalDialog::getBonus() const {
    return rubyPrice_ ? rubyPrice_->text() : std::string();
}

void SurvivalDialog::show() {
    // pressRestart() clears the flag, so a window shown again has to set it anew.
    pausable_ = true;
    GameWindow::show();
}

// keep holds a reference to the window until the method ends, even if hide() leads to the others
// being dropped. The battle is looked up before hide(), while the window still has its parent.
void SurvivalDialog::pressRestart() {
    auto keep = self<SurvivalDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    pausable_ = false;
    hide();
    if (!game) return;
    // The hook may be unset; the press then only closes the window.
    if (auto& open = BattleLinks::get().levelDialog) open(*game);
}

// Holds itself and finds the battle before hide(), as pressRestart() does, but leaves pausable_
// set. Without a battle the press only closes the window.
void SurvivalDialog::pressQuit() {
    auto keep = self<SurvivalDialog>();
    auto game = parent() ? parent()->self<Single>() : nullptr;
    pausable_ = true;
    hide();
    if (game) game->quit();
}

// Works in two passes over the rows with a key, because the common label width is known only once
// the last label has been measured. The values' font size changes too, so the caller must run
// fill() afterwards to fit their fields again and adjust the window.
void SurvivalDialog::setTexts() {
    setTitle(Resources::getText("SURVIVAL_TITLE"));
    const std::string font = TextUtils::adaptFont("jura");
    // The label column is as wide as the widest label at its own size.
    float widest = 0;
    std::size_t k = 0;
    // The pointers stay valid because rowTable() returns a static vector that is never changed.
    std::vector<const Row*> keyed;
    for (const Row& r : rowTable())
        if (r.key) keyed.push_back(&r);
    std::vector<float> lineHeights;
    for (const Row* r : keyed) {
        platform::TextLayout::Options o;
        o.font = font;
        o.size = static_cast<float>(r->size) * grow();
        o.wordWrap = false;
        const auto layout = platform::TextLayout::build(Resources::getText(r->key) + ":", o);
        widest = std::max(widest, layout.width());
        lineHeights.push_back(std::ceil(layout.height()));
    }
    // Rounded up, so that the widest label does not get less room than it measured.
    widest = std::ceil(widest);
    for (const Row* r : keyed) {
        // A Thai row of size 20 is set at 30 in a height of 25 * 1.5 = 37.5; a measured line of 42
        // would raise that height to 42.
        const float size = static_cast<float>(r->size) * grow();
        // A script whose line is taller than the row (Thai's marks above and below) gets the
        // height it needs instead of a smaller font.
        const float h = std::max(r->height * grow(), lineHeights[k]);
        auto& label = labels_[k];
        label->setText(Resources::getText(r->key) + ":");
        label->setFont(font);
        label->setFontSize(size);
        label->setWidth(widest);
        label->setHeight(h);
        labelPieces_[k]->setWidth(widest);
        labelPieces_[k]->setHeight(h);
        values_[k]->setFontSize(size);
        values_[k]->setHeight(h);
        ++k;
    }
    // The gap chosen in the constructor was for the language of that moment, so it is set again
    // here.
    static_cast<platform::LinearLayout&>(*rows_->layout()).setGap(thai() ? 0 : GAP);
    // The bonus label keeps its size in Thai too: half as large again it would stand out of
    // its 60-high plate.
    for (const auto& f : bonusLabel_) {
        f->setText(Resources::getText("SURVIVAL_BONUS") + ":");
        f->setFont(font);
        f->setFontSize(static_cast<float>(BONUS_SIZE));
    }
    if (buttons_.size() == 2) {
        buttons_[0]->setText(Resources::getText("SURVIVAL_RESTART"));
        buttons_[1]->setText(Resources::getText("SURVIVAL_QUIT"));
    }
}

void SurvivalDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    setTexts();
    // The bonus goes from text back to a number, so the price field must hold plain digits. Empty
    // text becomes "0" because std::stoul throws on it.
    fill(static_cast<std::uint32_t>(std::stoul(getBonus().empty() ? "0" : getBonus())), getValues());
}

void SurvivalDialog::destroy() {
    GameWindow::destroy();
    labels_.clear();
    values_.clear();
    labelPieces_.clear();
    bonusLabel_.clear();
    rows_.reset();
}

}  // namespace td::game::ui
