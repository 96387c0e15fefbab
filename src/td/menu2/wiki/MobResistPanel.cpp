/*
 * Lays out one row of armour figure, word and attack icon for an enemy, measured from left to
 * right. init() picks the figures and fits the word, then arrange() places the three parts by
 * their measured widths. The three parts are created together and dropped together in destroy(),
 * so a check of armor_ stands for all of them.
 */
#include "td/menu2/wiki/MobResistPanel.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MobTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::wiki {

using utils::TextUtils;

namespace {
constexpr float GAP = 9;
constexpr float LABEL_WIDTH = 190;
}  // namespace

float MobResistPanel::labelOffset(std::string_view lang) {
    return lang == "th" ? -2.f : 0.f;
}

MobResistPanel::MobResistPanel(bool menu) : menu_(menu), textType_(menu ? TextUtils::MENU : TextUtils::GAME) {
    armor_ = std::make_shared<WikiParam>(textType_);
    damage_ = std::make_shared<WikiParam>(textType_);
    labelHeight_ = armor_->getRowHeight();
    label_ = TextUtils::createTextField(textType_, 0, static_cast<int>(labelOffset(Constants::LANG)),
                                        TextUtils::NEW_GREY, "", 21, LABEL_WIDTH, "left", "jura",
                                        static_cast<int>(labelHeight_));
    label_->setWordWrap(false);
    label_->setAutoScale(true);
    addChild(armor_);
    addChild(label_);
    addChild(damage_);
    arrange();
}

MobResistPanel::~MobResistPanel() = default;

void MobResistPanel::init(std::uint32_t id) {
    if (!armor_) return;
    auto mob = parser::ConfigParser::getInstance().getMobTemplate(id);
    const bool mech = mob && mob->isMech();
    // A mech's armour comes from its evasion, any other enemy's from its resist. The factor is the
    // share that gets through: 0.75 shows as 25%, and an unknown id falls back to 1, which shows
    // as 0%.
    const double factor = mob ? (mech ? mob->getEvasion() : mob->getResist()) : 1.0;
    const std::string armor = WikiParam::format(WikiParam::nearest((1 - factor) * 100)) + "%";
    if (mech) {
        armor_->setTextParam(Resources::iconArmorRobot, armor, "", "HINT_ARMOR_ROBOT");
        damage_->setTextParam(Resources::iconAttackEnergy, "", "", "HINT_ATTACK_ENERGY");
    } else {
        armor_->setTextParam(Resources::iconArmorSpirit, armor, "", "HINT_ARMOR_SPIRIT");
        damage_->setTextParam(Resources::iconAttack, "", "", "HINT_ATTACK_MECH");
    }
    // The wider the armour figure, the less room the word gets. With a value 40 wide the menu
    // leaves 179 - 40 = 139, while a battle panel leaves 210, which LABEL_WIDTH cuts to 190.
    const float budget = (menu_ ? MENU_BUDGET : BATTLE_BUDGET) - static_cast<float>(armor_->getValueWidth());
    label_->setWidth(std::max(1.f, std::min(LABEL_WIDTH, budget)));
    label_->setText(Resources::getText("WIKI_RESIST"));
    // The field had its full budget while the text was set. It now shrinks to the text, so that
    // the attack icon follows right after the word.
    label_->setWidth(std::ceil(label_->textBounds().width));
    arrange();
    setVisible(true);
}

// Each part starts where the one before it ends, plus GAP: with an armour part 60 wide and a label
// 80 wide, the label stands at 69 and the attack icon at 158.
void MobResistPanel::arrange() {
    const float armorW = std::ceil(armor_->getContentWidth());
    const float damageW = std::ceil(damage_->getContentWidth());
    armor_->setWidth(armorW);
    damage_->setWidth(damageW);
    armor_->setPosition(0, 0);
    label_->setX(armorW + GAP);
    damage_->setPosition(label_->x() + label_->fieldWidth() + GAP, 0);
    setSize(damage_->x() + damageW, labelHeight_);
}

void MobResistPanel::showHint(bool armorHint) {
    if (!armor_) return;
    if (armorHint) {
        damage_->hideHint();
        armor_->showHint();
    } else {
        armor_->hideHint();
        damage_->showHint();
    }
}

void MobResistPanel::hideHint() {
    if (!armor_) return;
    armor_->hideHint();
    damage_->hideHint();
}

// The word and its width stay as they are until the next init(), which sets the translated text
// and lays the row out again.
void MobResistPanel::changeLang() {
    if (!armor_) return;
    armor_->changeLang();
    damage_->changeLang();
    label_->setFont(TextUtils::adaptFont("jura"));
    label_->setY(labelOffset(Constants::LANG));
}

void MobResistPanel::destroy() {
    if (armor_) armor_->destroy();
    if (damage_) damage_->destroy();
    removeChildren();
    armor_.reset();
    damage_.reset();
    label_.reset();
}

}  // namespace td::menu2::wiki
