/*
 * Fills one shared panel with the picture, name, figures and text of a tower, base structure,
 * spell, enemy or map object. Each select method calls begin() to clear the previous subject, then
 * sets the texts, picture and slots, and ends with placeTexts(), which needs to know what is
 * visible. Figures are turned into whole billionths before they are cut or rounded, so that binary
 * fractions do not show up as wrong digits. The subject's type and id are kept, and a language
 * change selects it again.
 */
#include "td/menu2/wiki/WikiDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Constants.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "platform/ui/ToggleGroup.h"
#include "td/Resources.h"
#include "td/game/Attack.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/TowerUtils.h"
#include "td/menu2/wiki/LevelButton.h"
#include "td/menu2/wiki/MobResistPanel.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/parser/AuraTemplate.h"
#include "td/parser/BoxTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using game::towers::TowerUtils;
using parser::ConfigParser;
using utils::TextUtils;

namespace {
constexpr float kFrameWidth = 156.f, kFrameHeight = 220.f;
// The title and the figures start at 156 + 20 = 176, to the right of the picture.
constexpr float kInfoX = kFrameWidth + 20.f;
constexpr float kGridY = 64.f + 6.f;
constexpr float kToggleScale = 0.8f;
// This is the width before scaling; on the panel a slot takes 117 * 0.85 = 99.45.
constexpr float kSlotWidth = 117.f;
// Our stat rows stand on 64-unit icon plates: drawn at this scale, three rows and the
// description fit above the encyclopedia's tiles.
constexpr float kRowScale = 0.85f;
constexpr long long kNano = 1'000'000'000LL;

// The value's shortest decimal form as a whole number of billionths, cut toward zero, so that
// 0.29 is 290000000 and not one short of it.
long long nano(double v) {
    if (!std::isfinite(v)) return 0;
    // Plain notation of a very large or very small double runs to more than 300 characters, which
    // this buffer holds.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return 0;
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    long long whole = 0, fraction = 0;
    // The whole part stops at 1,000,000,000, so that multiplying it by kNano gives at most 10^18
    // and still fits a long long.
    for (; i < s.size() && s[i] != '.'; ++i) whole = std::min(whole * 10 + (s[i] - '0'), 1'000'000'000LL);
    long long scale = kNano / 10;
    // Each digit adds its own place: 0.29 gives 2 * 100000000 + 9 * 10000000 = 290000000. The loop
    // ends after nine digits, when scale reaches 0, and drops the rest.
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && scale > 0; ++i, scale /= 10) fraction += (s[i] - '0') * scale;
    const long long n = whole * kNano + fraction;
    return negative ? -n : n;
}

// q / 10^places in its shortest decimal form.
std::string decimal(long long q, int places) {
    long long div = 1;
    for (int p = 0; p < places; ++p) div *= 10;
    const bool negative = q < 0;
    const long long a = negative ? -q : q;
    std::string out = std::to_string(a / div);
    long long rest = a % div;
    if (rest != 0) {
        std::string digits = std::to_string(rest);
        // The zeros lost by to_string are put back: 205 with two places leaves a rest of 5, padded
        // to "05", and gives "2.05". The rest is below 10^places, so the count of zeros cannot go
        // negative.
        digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    // A value cut to zero loses its minus sign: -0.04 at one place shows as "0".
    return negative && (a != 0) ? "-" + out : out;
}

// Halves upward: floor(n / d + 1/2) for a positive divisor.
long long roundHalfUp(long long n, long long d) {
    const long long shifted = n * 2 + d;
    const long long twice = 2 * d;
    long long q = shifted / twice;
    // Division in C++ cuts toward zero, so a negative result with a remainder is moved down to get
    // the floor. For n = -26 and d = 10, -42 / 20 gives -2 and becomes -3, while n = -25 divides
    // evenly to -2.
    if (shifted % twice != 0 && shifted < 0) --q;
    return q;
}

// A shot without an attack gets the plain icon, and in attackHint() the general hint.
std::string attackIcon(const parser::ShootingTemplate& shot) {
    return shot.getAttack() && shot.getAttack()->isMagic() ? "iconAttackEnergy" : "iconAttack";
}
std::string attackHint(const parser::ShootingTemplate& shot) {
    return shot.getAttack() ? shot.getAttack()->getHint() : "HINT_ATTACK";
}
}  // namespace

std::shared_ptr<WikiDescription> WikiDescription::instance_;

std::shared_ptr<WikiDescription> WikiDescription::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<WikiDescription>();
        // Enrolling happens with each creation, so a panel built again after a reset is enrolled
        // again.
        utils::Singletons::enrol(&WikiDescription::resetInstance);
    }
    return instance_;
}

void WikiDescription::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

// Drops digits and never rounds up: 1.29 at one place is 1290000000 / 100000000 = 12, shown as
// "1.2". The places are held to 0 to 9, since a billionth is the finest step nano() keeps.
std::string WikiDescription::cut(double value, int places) {
    places = std::clamp(places, 0, 9);
    long long div = 1;
    for (int p = places; p < 9; ++p) div *= 10;
    return decimal(nano(value) / div, places);
}

// Cuts to whole per cent: 0.29 gives exactly 29%, and 0.125 gives 12%.
std::string WikiDescription::toPercent(double value) {
    return std::to_string(nano(value) / (kNano / 100)) + "%";
}

// Turns a factor into the gain over 1, with halves rounded upward: 1.25 gives 25 and 1.125 gives
// 13. A factor below 1 gives a negative number.
long long WikiDescription::bonusPercent(double factor) {
    return roundHalfUp(nano(factor) - kNano, kNano / 100);
}

WikiDescription::WikiDescription() {
    setPosition(std::round((768.f - MAIN_WIDTH) / 2.f), 88.f);
    frame_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, Resources::wikiBig),
                                              platform::Rect(20, 20, 116, 180));
    frame_->setSize(kFrameWidth, kFrameHeight);
    image_ = platform::Image::create(TowerUtils::getTexture(0, 0));
    addChild(image_);
    // The frame is added after the picture, so that its border lies over the picture's edge.
    addChild(frame_);
    setPicture(image_);
    toggleGroup_ = platform::ToggleGroup::create();
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto b = std::make_shared<LevelButton>(i);
        b->setScale(kToggleScale);
        levelButtons_.push_back(b);
        toggleGroup_->addItem(b);
        addChild(b);
    }
    // A tap on a toggle arrives here as a change of the group and selects the same tower again at
    // the tapped level. An index below 0 means that no button is selected.
    toggleGroup_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) {
        if (settingToggle_ || toggleGroup_->selectedIndex() < 0) return;
        tapToggle(static_cast<std::size_t>(toggleGroup_->selectedIndex()));
    });
    title_ = TextUtils::createTextField(TextUtils::MENU, static_cast<int>(kInfoX), 0, TextUtils::WHITE, "",
                                        27, 302, "left", "jura", 64);
    title_->setWordWrap(true);
    title_->setAutoScale(true);
    title_->setVAlign(platform::VAlign::Top);
    addChild(title_);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        auto row = std::make_shared<WikiParam>(TextUtils::MENU, kSlotWidth);
        row->setScale(kRowScale);
        row->setVisibility(false);
        params_.push_back(row);
        addChild(row);
    }
    mobResistPanel_ = std::make_shared<MobResistPanel>(true);
    mobResistPanel_->setScale(kRowScale);
    mobResistPanel_->setVisible(false);
    addChild(mobResistPanel_);
    descr_ = TextUtils::createTextField(TextUtils::MENU, 0, 0, TextUtils::NEW_GREY, "", 16, MAIN_WIDTH,
                                        "left", "jura", 77);
    descr_->setWordWrap(true);
    descr_->setAutoScale(true);
    descr_->setVAlign(platform::VAlign::Top);
    addChild(descr_);
    setToggle(0);
    // The first layout needs the rows, the armour panel and the toggles, so it comes after all of
    // them have been created.
    layoutGrid(true, false);
    placeTexts();
}

WikiDescription::~WikiDescription() = default;

void WikiDescription::setPicture(std::shared_ptr<platform::Image> picture) {
    if (!picture) return;
    picture->readjustSize();
    // The old scale is cleared first, or the size of the picture shown before would distort the
    // new measure.
    picture->setScale(1.f);
    const float w = picture->width(), h = picture->height();
    // The picture fits into 150 by 212 inside the frame and keeps its proportions: one of 300 by
    // 212 gets min(0.5, 1) = 0.5. A small one is enlarged, and an empty one keeps the scale 1.
    const float scale = w > 0 && h > 0 ? std::min((kFrameWidth - 6.f) / w, (kFrameHeight - 8.f) / h) : 1.f;
    picture->setScale(scale);
    picture->setPosition(std::round(3.f + (kFrameWidth - 6.f - picture->width()) / 2.f),
                         std::round(4.f + (kFrameHeight - 8.f - picture->height()) / 2.f));
}

float WikiDescription::rowHeight() const {
    if (params_.empty()) return 40.f;
    // The row must be validated before its height is read, or a pending change would not be
    // counted.
    params_[0]->validate();
    return std::max(1.f, params_[0]->actualHeight() * kRowScale);
}

// Places the slots in two columns, so slot 3 stands in column 1 of row 1. The armour panel shares
// the third row with slots 4 and 5, so an enemy must not use those two. The flags can only hide
// things; setSlot() and the armour panel's init() show them.
void WikiDescription::layoutGrid(bool withExtraSlots, bool withArmour) {
    const float rowH = rowHeight();
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        params_[i]->setPosition(kInfoX + col * (kSlotWidth * kRowScale + 10.f), kGridY + row * (rowH + 6.f));
        if (i >= 4 && !withExtraSlots) params_[i]->setVisibility(false);
    }
    mobResistPanel_->setPosition(kInfoX, kGridY + 2.f * (rowH + 6.f));
    if (!withArmour) mobResistPanel_->setVisible(false);
    // The toggles under the picture, centred on it.
    const float w = 58.f * kToggleScale;
    // Three toggles of 46.4 with two gaps of 4 take 147.2, which leaves 4.4 on each side of the
    // 156 wide frame. Their rounded positions are 4, 55 and 105.
    const float rowW = 3.f * w + 8.f;
    for (std::size_t i = 0; i < levelButtons_.size(); ++i)
        levelButtons_[i]->setPosition(
            std::round((kFrameWidth - rowW) / 2.f + static_cast<float>(i) * (w + 4.f)), kFrameHeight + 6.f);
}

void WikiDescription::placeTexts() {
    const bool thai = Constants::LANG == "th";
    title_->setFont(TextUtils::adaptFont("jura"));
    descr_->setFont(TextUtils::adaptFont("jura"));
    title_->setY(thai ? -10.f : 0.f);
    descr_->setLeading(thai ? -4.f : 0.f);
    // The description under the taller of the picture block and the figures shown. (Our
    // figures are taller than the rows the fixed raises of 20 and 38 were made for, so the
    // block follows what is shown instead.)
    const float pictureBlock = kFrameHeight + (togglesShown_ ? 6.f + 58.f * kToggleScale : 0.f);
    // Two rows are always reserved, even if they are empty; the third counts only when something
    // uses it or the toggles are shown.
    std::size_t rows = 2;
    if (togglesShown_ || armourVisible() || slotVisible(4) || slotVisible(5)) rows = 3;
    const float figures = kGridY + static_cast<float>(rows) * (rowHeight() + 6.f);
    // With rows 54.4 high and no toggles, three rows end at 70 + 3 * 60.4 = 251.2, below the
    // picture's 220, so the description starts at 259.2. This reads slot visibility and must run
    // after the slots are set.
    descr_->setY(std::max(pictureBlock, figures) + 8.f);
}

// Hides every figure of the previous subject, so a select method sets only the slots it needs. The
// type and id stored here are what changeLang() uses to show the subject again.
void WikiDescription::begin(std::uint32_t type, std::uint32_t id, bool towerView) {
    type_ = type;
    id_ = id;
    for (const auto& p : params_) p->setVisibility(false);
    mobResistPanel_->setVisible(false);
    togglesShown_ = towerView;
    for (const auto& b : levelButtons_) b->setVisible(towerView);
    layoutGrid(towerView, type == MOB);
}

// unitKey is a text key, not the text itself; an empty key leaves the unit blank. An index beyond
// the slots is ignored.
void WikiDescription::setSlot(std::size_t i, const std::string& icon, const std::string& value,
                              const std::string& unitKey, const std::string& hint) {
    if (i >= params_.size()) return;
    params_[i]->setTextParam(icon, value, unitKey.empty() ? std::string() : Resources::getText(unitKey),
                             hint);
}

void WikiDescription::setToggle(std::size_t selected) {
    selectedToggle_ = static_cast<int>(selected);
    for (std::size_t i = 0; i < levelButtons_.size(); ++i)
        levelButtons_[i]->setSelectedSilently(i == selected);
}

void WikiDescription::tapToggle(std::size_t index) {
    if (index >= levelButtons_.size() || !levelButtons_[index]->visible()) return;
    selectTower(selectedTowerId_, static_cast<std::uint32_t>(index));
}

// Shows a tower at a level or, for the supply tower, in a mode. Without a template the name, text
// and picture still appear, but no figures do.
void WikiDescription::selectTower(std::uint32_t id, std::uint32_t lvl) {
    auto& config = ConfigParser::getInstance();
    auto t = config.getRealTowerTempate(id);
    begin(TOWER, id, true);
    level_ = lvl;
    setToggle(lvl);
    const bool supply = id == TowerUtils::SUPPLY_ID;
    // The supply tower's toggles show its three modes; the others their levels.
    for (const auto& b : levelButtons_) b->setTower(id);
    selectedTowerId_ = id;
    title_->setText(TowerUtils::getName(id));
    descr_->setText(TowerUtils::getDescription(id, lvl));
    image_->setTexture(TowerUtils::getTexture(id, lvl));
    setPicture(image_);
    // At least one level is assumed, so that levels - 1 below cannot wrap around zero.
    const std::uint32_t levels = t ? std::max<std::uint32_t>(1, t->getMaxLevel()) : 1;
    for (std::size_t i = 0; i < levelButtons_.size(); ++i) levelButtons_[i]->setVisible(supply || i < levels);
    // The supply tower reads its figures from level 0 in every mode. For the others the level is
    // limited to the last one: level 5 of a tower with three levels reads level 2.
    const std::uint32_t s = supply ? 0 : std::min(lvl, levels - 1);
    auto shot = t ? t->getRealShot(s) : nullptr;
    if (t && shot) {
        const auto& costs = t->getCost();
        const std::uint32_t cost = costs && s < costs->size() ? (*costs)[s] : 0;
        if (id == TowerUtils::FACTORY_ID) {
            setSlot(COST_INDEX, "iconGold", std::to_string(cost), "", "HINT_GOLD_COST");
            // Silver a minute: amount x 60 x shots a second, halves upward.
            const long long perMinute =
                roundHalfUp(nano(shot->getDamage()) / 1000 * 60 * (nano(shot->getRate()) / 1000),
                            kNano / 1000 * (kNano / 1000));
            setSlot(DAMAGE_INDEX, "iconSilver", std::to_string(perMinute), "WIKI_MONEY_MINUTE",
                    "HINT_FACTORY_INCOME");
        } else if (supply) {
            setSlot(COST_INDEX, "iconSilver", std::to_string(cost), "", "HINT_SILVER_COST");
            setSlot(RANGE_INDEX, "iconRange", cut(shot->getRange(), 1), "WIKI_CELLS", "HINT_SUPPLY_RANGE");
            if (const auto& aura = shot->getAura()) {
                static const char* icons[] = {"iconAuraDamage", "iconAuraRange", "iconAuraRate"};
                static const char* hints[] = {"HINT_AURA_DAMAGE", "HINT_AURA_RANGE", "HINT_AURA_RATE"};
                // The mode picks the icon, the hint and the factor together, so the order of both
                // arrays must match the choice below. In mode 1 a range factor of 1.2 shows as
                // "+20%".
                const std::size_t mode = std::min<std::uint32_t>(lvl, 2);
                const double factor = mode == 0   ? aura->getDamage()
                                      : mode == 1 ? aura->getRange()
                                                  : aura->getRate();
                setSlot(DAMAGE_INDEX, icons[mode], "+" + std::to_string(bonusPercent(factor)) + "%", "",
                        hints[mode]);
            }
        } else {
            setSlot(COST_INDEX, "iconSilver", std::to_string(cost), "", "HINT_SILVER_COST");
            setSlot(RATE_INDEX, "iconRate", cut(shot->getRate(), 1), "WIKI_SHOT_SEC", "HINT_RATE");
            setSlot(DAMAGE_INDEX, attackIcon(*shot), cut(shot->getDamage(), 1), "", attackHint(*shot));
            setSlot(RANGE_INDEX, "iconRange", cut(shot->getRange(), 1), "WIKI_CELLS", "HINT_RANGE");
            // Only these kinds use the third row; for any other tower slots 4 and 5 stay hidden
            // from begin().
            switch (id) {
                case TowerUtils::FREEZE_ID:
                    setSlot(4, "iconFreezeShotCount", std::to_string(shot->getMultiShots()), "",
                            "HINT_FREEZE_SHOT_COUNT");
                    setSlot(5, "iconFreezeTime", roundTime(shot->getSlowTime()), "WIKI_SEC",
                            "HINT_FREEZE_TIME");
                    break;
                case TowerUtils::GUN2_ID:
                    setSlot(4, "iconCritChance", toPercent(shot->getCritChance()), "", "HINT_CRIT_CHANCE");
                    setSlot(5, "iconCritMultiplier", cut(shot->getCritDamage(), 9), "",
                            "HINT_CRIT_MULTIPLIER");
                    break;
                case TowerUtils::GUN3_ID:
                    setSlot(4, "iconSplash", cut(shot->getSplash(), 9), "WIKI_CELLS", "HINT_SPLASH");
                    break;
                case TowerUtils::MAGIC2_ID:
                    setSlot(4, "iconExtraRateChance", toPercent(shot->getKillerChance()), "",
                            "HINT_EXTRA_RATE_CHANCE");
                    setSlot(5, "iconExtraRateTime", roundTime(shot->getKillerTime()), "WIKI_SEC",
                            "HINT_EXTRA_RATE_TIME");
                    break;
                case TowerUtils::MAGIC3_ID:
                    setSlot(4, "iconUndressingChance", toPercent(shot->getUndressingChance()), "",
                            "HINT_UNDRESSING_CHANCE");
                    setSlot(5, "iconUndressingTime", roundTime(shot->getUndressingTime()), "WIKI_SEC",
                            "HINT_UNDRESSING_TIME");
                    break;
                default:
                    break;
            }
        }
    }
    placeTexts();
    // The callback gets the limited level, not the one asked for, and always 0 for the supply
    // tower. The towers tab stores it as its last level, replacing what it had set itself.
    if (lvlCallback_) lvlCallback_(s);
}

void WikiDescription::selectBaseTower(std::uint32_t id) {
    begin(BASE, id, false);
    auto& config = ConfigParser::getInstance();
    title_->setText(TowerUtils::getName(id));
    descr_->setText(TowerUtils::getDescription(id, 0));
    image_->setTexture(TowerUtils::getTexture(id, 0));
    setPicture(image_);
    // The gate has no shot, so it shows its health and, only if above zero, its repair. The other
    // base structures show the rate, damage and range of their first level.
    if (id == TowerUtils::GATE_ID) {
        if (const auto& gate = config.getGate()) {
            setSlot(HP_INDEX, "iconHP", std::to_string(gate->getHp()), "", "HINT_HP");
            if (gate->getRepair() > 0)
                setSlot(DAMAGE_INDEX, "iconRegeneration", cut(gate->getRepair(), 9), "", "HINT_REGENERATION");
        }
    } else if (auto t = config.getRealTowerTempate(id)) {
        if (auto shot = t->getRealShot(0)) {
            setSlot(0, "iconRate", cut(shot->getRate(), 1), "WIKI_SHOT_SEC", "HINT_RATE");
            setSlot(DAMAGE_INDEX, attackIcon(*shot), cut(shot->getDamage(), 1), "", attackHint(*shot));
            setSlot(RANGE_INDEX, "iconRange", cut(shot->getRange(), 1), "WIKI_CELLS", "HINT_RANGE");
        }
    }
    placeTexts();
}

void WikiDescription::selectSpell(std::uint32_t id) {
    begin(SPELL, id, false);
    auto& config = ConfigParser::getInstance();
    title_->setText(game::spells::SpellUtils::getName(id));
    descr_->setText(game::spells::SpellUtils::getDescription(id));
    image_->setTexture(game::spells::SpellUtils::getTexture(id));
    setPicture(image_);
    if (id == 31) {
        if (const auto& mine = config.getMine()) {
            setSlot(COST_INDEX, "iconGold", std::to_string(mine->getCost()), "", "HINT_GOLD_COST");
            if (const auto& info = mine->getInfo()) {
                setSlot(DAMAGE_INDEX, "iconAttack", cut(info->getDamage(), 1), "", "HINT_ATTACK");
                setSlot(RANGE_INDEX, "iconSplash", cut(info->getSplash(), 1), "WIKI_CELLS", "HINT_SPLASH");
            }
            setSlot(RATE_INDEX, "iconMine", std::to_string(mine->getNumber()), "", "HINT_MINE_COUNT");
        }
    } else if (id == 32) {
        if (const auto& rock = config.getRock()) {
            setSlot(COST_INDEX, "iconGold", std::to_string(rock->getCost()), "", "HINT_GOLD_COST");
            setSlot(DAMAGE_INDEX, "iconHP", std::to_string(rock->getHp()), "", "HINT_HP");
            if (rock->getRepair() > 0)
                setSlot(RANGE_INDEX, "iconRegeneration", cut(rock->getRepair(), 9), "", "HINT_REGENERATION");
        }
    } else if (const auto& ray = config.getRay()) {
        setSlot(COST_INDEX, "iconGold", std::to_string(ray->getCost()), "", "HINT_GOLD_COST");
        if (const auto& info = ray->getInfo()) {
            setSlot(DAMAGE_INDEX, "iconAttack", cut(info->getDamage(), 1), "", "HINT_ATTACK");
            setSlot(RANGE_INDEX, "iconSplash", cut(info->getSplash(), 1), "WIKI_CELLS", "HINT_SPLASH");
        }
        setSlot(RATE_INDEX, "iconRayTime", roundTime(ray->getTime()), "WIKI_SEC", "HINT_RAY_TIME");
    }
    placeTexts();
}

void WikiDescription::selectMob(std::uint32_t id) {
    begin(MOB, id, false);
    title_->setText(game::mobs::MobUtils::getName(id));
    descr_->setText(game::mobs::MobUtils::getDescription(id));
    image_->setTexture(game::mobs::MobUtils::getTexture(id));
    setPicture(image_);
    if (auto m = ConfigParser::getInstance().getMobTemplate(id)) {
        setSlot(HP_INDEX, "iconHP", std::to_string(m->getHp()), "", "HINT_HP");
        // The template's speed is converted to cells a second and then cut: a speed of 2 gives
        // 0.882 and shows as "0.8".
        setSlot(SPEED_INDEX, "iconSpeed", cut(m->getSpeed() * 0.441, 1), "WIKI_CELLS_SEC", "HINT_SPEED");
        if (const auto& shot = m->getShot()) {
            setSlot(DAMAGE_INDEX, "iconAttack", cut(shot->getDamage(), 2), "", "HINT_ATTACK");
            setSlot(RANGE_INDEX, "iconRange", cut(shot->getRange(), 2), "WIKI_CELLS", "HINT_RANGE");
        }
        // begin() has hidden the armour panel, and this call fills it and makes it visible again.
        // For an id without a template it stays hidden.
        mobResistPanel_->init(id);
    }
    placeTexts();
}

void WikiDescription::selectObject(std::uint32_t id) {
    auto box = ConfigParser::getInstance().getBox(id);
    // The box is checked before begin(), so an unknown id is recorded as no subject at all and not
    // as an object.
    if (!box) {
        selectNothing();
        return;
    }
    begin(OBJECT, id, false);
    title_->setText(TowerUtils::getObjectName(id));
    descr_->setText(TowerUtils::getObjectDescription(id));
    image_->setTexture(TowerUtils::getObjectTexture(id));
    setPicture(image_);
    setSlot(HP_INDEX, "iconHP", std::to_string(box->getHp()), "", "HINT_HP");
    setSlot(1, "iconSilver", std::to_string(box->getSilver()), "", "HINT_SILVER_INCOME");
    const auto& aura = box->getAura();
    if (aura) {
        setSlot(RANGE_INDEX, "iconRange", cut(aura->getRadius(), 1), "WIKI_CELLS", "HINT_RANGE");
        // A factor below 1 shows its minus sign, not "+-".
        auto above = [](double f) {
            // The gain is cut toward zero, unlike bonusPercent(), which rounds: 1.255 gives "+25%"
            // and 0.8 gives "-20%".
            const long long pct = (nano(f) - kNano) / (kNano / 100);
            return (pct < 0 ? "" : "+") + std::to_string(pct) + "%";
        };
        // One slot shows one effect, so the first that differs from neutral wins, in the order
        // armour, damage, speed, range, regeneration. An aura that changes both armour and speed
        // shows only its armour.
        if (aura->getArmor() != 1)
            setSlot(DAMAGE_INDEX, "iconAuraArmor", above(aura->getArmor()), "", "HINT_AURA_ENEMY_ARMOR");
        else if (aura->getDamage() != 1)
            setSlot(DAMAGE_INDEX, "iconAuraDamage", above(aura->getDamage()), "", "HINT_AURA_ENEMY_DAMAGE");
        else if (aura->getSpeed() != 1)
            setSlot(DAMAGE_INDEX, "iconAuraSpeed", above(aura->getSpeed()), "", "HINT_AURA_ENEMY_SPEED");
        else if (aura->getRange() != 1)
            setSlot(DAMAGE_INDEX, "iconAuraRange", above(aura->getRange()), "", "HINT_AURA_RANGE");
        else if (aura->getHealthHp() > 0)
            setSlot(DAMAGE_INDEX, "iconEnemyRegeneration", std::to_string(aura->getHealthHp()), "",
                    "HINT_AURA_ENEMY_REGENERATION");
    }
    if (box->getReprair() > 0) {
        // An aura may already fill the damage slot, so the repair then moves to slot 4. That also
        // makes placeTexts() count a third row.
        const std::size_t slot = aura ? 4 : DAMAGE_INDEX;
        setSlot(slot, "iconRegeneration", cut(box->getReprair(), 1), "", "HINT_REGENERATION");
    }
    placeTexts();
}

// Shows the lock picture with no texts and no figures, as used for things the player has not
// opened yet.
void WikiDescription::selectNothing() {
    begin(NOTHING, 0, false);
    title_->setText("");
    descr_->setText("");
    image_->setTexture(Resources::getTexture(Resources::COMMON_UI2, "wiki/towerLock"));
    setPicture(image_);
    placeTexts();
}

// The slot readers below go through this check, so a hidden slot reads as empty even if its row
// still holds old text.
bool WikiDescription::slotVisible(std::size_t i) const {
    return i < params_.size() && params_[i]->visible();
}
std::string WikiDescription::slotIcon(std::size_t i) const {
    return slotVisible(i) ? params_[i]->getIconLabel() : std::string();
}
std::string WikiDescription::slotValue(std::size_t i) const {
    return slotVisible(i) ? params_[i]->getValue()->text() : std::string();
}
std::string WikiDescription::slotUnit(std::size_t i) const {
    return slotVisible(i) ? params_[i]->getUnit()->text() : std::string();
}
std::string WikiDescription::slotHint(std::size_t i) const {
    return slotVisible(i) ? params_[i]->getHintLabel() : std::string();
}
bool WikiDescription::armourVisible() const {
    return mobResistPanel_ && mobResistPanel_->visible();
}
std::string WikiDescription::armourValue() const {
    return armourVisible() ? mobResistPanel_->getArmor()->getValue()->text() : std::string();
}

// At most one hint is open at a time, the armour panel's included. An index beyond the slots
// closes them all.
void WikiDescription::showHint(std::size_t index) {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (i == index)
            params_[i]->showHint();
        else
            params_[i]->hideHint();
    mobResistPanel_->hideHint();
}

void WikiDescription::showMobResistHint(bool armorHint) {
    for (const auto& p : params_) p->hideHint();
    mobResistPanel_->showHint(armorHint);
}

std::size_t WikiDescription::visibleToggles() const {
    if (!togglesShown_) return 0;
    std::size_t n = 0;
    for (const auto& b : levelButtons_) n += b->visible() ? 1 : 0;
    return n;
}

// Reads the buttons themselves and gives -1 when none is selected, as after setToggle() with an
// index past the last one.
int WikiDescription::selectedToggle() const {
    for (std::size_t i = 0; i < levelButtons_.size(); ++i)
        if (levelButtons_[i]->isSelected()) return static_cast<int>(i);
    return -1;
}

void WikiDescription::changeLang() {
    for (const auto& p : params_) p->changeLang();
    mobResistPanel_->changeLang();
    switch (type_) {
        case TOWER:
            // Selecting again fetches every text in the new language. It uses the level as it was
            // asked for, so a supply tower keeps its mode, and it also runs the level callback.
            selectTower(id_, level_);
            break;
        case BASE:
            selectBaseTower(id_);
            break;
        case SPELL:
            selectSpell(id_);
            break;
        case MOB:
            selectMob(id_);
            break;
        case OBJECT:
            selectObject(id_);
            break;
        default:
            placeTexts();
            break;
    }
}

void WikiDescription::destroy() {
    auto keep = self<WikiDescription>();  // the singleton may hold the last reference
    removeChildren();
    if (toggleGroup_) {
        // The listener goes before the items do, so that emptying the group cannot call
        // tapToggle() on a panel being taken down.
        toggleGroup_->removeEventListener(platform::Event::CHANGE, this);
        toggleGroup_->removeAllItems();
    }
    toggleGroup_.reset();
    for (const auto& b : levelButtons_) b->destroy();
    levelButtons_.clear();
    for (const auto& p : params_) p->destroy();
    params_.clear();
    if (mobResistPanel_) mobResistPanel_->destroy();
    mobResistPanel_.reset();
    lvlCallback_ = nullptr;
    // The shared pointer is cleared only if it points to this panel, so destroying another
    // instance leaves the current one in place.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu2::wiki
