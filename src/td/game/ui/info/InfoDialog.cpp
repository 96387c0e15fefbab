/*
 * Builds one reusable window and refills it for a tower level or an enemy kind. The constructor
 * lays out a picture column and a text column once; initTower and initMob then store what is shown
 * and call renderTower or renderMob, and fit() resizes the window to the result. A toggle change
 * or a language change runs the same render step again from id_ and level_. The tower itself is
 * held weakly and checked on each use, so its aura bonuses vanish from later renders once it
 * leaves play, while the template figures stay.
 */
#include "td/game/ui/info/InfoDialog.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Texture.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/ToggleGroup.h"
#include "td/Resources.h"
#include "td/game/Attack.h"
#include "td/game/PoolableObject.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerFactory.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/Window.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/wiki/LevelButton.h"
#include "td/menu2/wiki/MobResistPanel.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/parser/AuraTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/ShootingTemplate.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::info {

using menu2::wiki::WikiParam;
using towers::TowerUtils;
using utils::TextUtils;

namespace {

constexpr float FRAME_WIDTH = 156;
constexpr float TOGGLE_GAP = 3;
constexpr float BODY_GAP = 10;
// Counted twice in CONTENT: 156 + 10 + 366 + 2 * 25 = 582, which beats the nominal 570, so CONTENT
// is 582.
constexpr float MARGIN = 25;
// The columns stay 25 inside the frame's inner back, which makes the window a little wider
// than its nominal width.
constexpr float CONTENT =
    std::max(InfoDialog::WIDTH, FRAME_WIDTH + BODY_GAP + InfoDialog::COLUMN_WIDTH + 2 * MARGIN);
constexpr float PICTURE_SCALE = 1.6f;
// The modes are browsed with the level toggles, so this must not exceed the size of toggles_,
// which is 3.
constexpr std::uint32_t SUPPLY_MODES = 3;
constexpr float HINT_INSET = 15;

// These two kinds get neither a cost row nor level toggles in renderTower.
bool isBase(std::uint32_t id) {
    return id == TowerUtils::DOME_ID || id == TowerUtils::ICE_GUN_ID;
}

// Gives 0 when the template has no cost list or the level lies past its end, so callers need no
// range check.
std::uint32_t costAt(const parser::TowerTemplate& t, std::uint32_t level) {
    const auto& cost = t.getCost();
    return cost && level < cost->size() ? (*cost)[level] : 0;
}

// The picture of a kind, scaled up for the frame.
std::shared_ptr<platform::Image> framedPicture(const std::shared_ptr<platform::Texture>& texture) {
    auto image = platform::Image::create(texture);
    image->setScale(PICTURE_SCALE);
    return image;
}

}  // namespace

std::shared_ptr<InfoDialog> InfoDialog::instance_;

// The instance is made on first use. After destroy() has cleared instance_, the next call builds
// another dialog and enrols the reset again.
std::shared_ptr<InfoDialog> InfoDialog::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<InfoDialog>();
        utils::Singletons::enrol(&InfoDialog::resetInstance);
    }
    return instance_;
}

void InfoDialog::resetInstance() {
    // The local copy keeps the dialog alive through destroy(), which clears instance_ itself.
    if (auto dialog = instance_) dialog->destroy();
    instance_.reset();
}

InfoDialog::InfoDialog() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(CONTENT));

    // Left: the picture in its frame over the level toggles.
    leftColumn_ = parts::column(10);
    pictureGroup_ = parts::piece(FRAME_WIDTH);
    auto frameTexture = Resources::getTexture(Resources::COMMON_UI, Resources::wikiBig);
    // A missing texture falls back to a square of FRAME_WIDTH, so the sizes below stay usable.
    const float fw = frameTexture ? frameTexture->width() : FRAME_WIDTH;
    const float fh = frameTexture ? frameTexture->height() : FRAME_WIDTH;
    // The stretchable part is a single pixel in the middle: a texture 101 wide is split at 50. The
    // frame keeps the texture's own height and is fitted to FRAME_WIDTH across.
    frame_ = platform::NineSliceImage::create(frameTexture,
                                              platform::Rect(std::floor(fw / 2), std::floor(fh / 2), 1, 1));
    frame_->setSize(FRAME_WIDTH, fh);
    pictureGroup_->setHeight(fh);
    pictureGroup_->addChild(frame_);
    leftColumn_->addChild(pictureGroup_);
    togglesGroup_ = parts::row(TOGGLE_GAP);
    group_ = platform::ToggleGroup::create();
    for (std::uint32_t i = 0; i < toggles_.size(); ++i) {
        toggles_[i] = std::make_shared<menu2::wiki::LevelButton>(i);
        // The three side by side as wide as the picture's frame.
        const float w = toggles_[i]->upSkin() ? toggles_[i]->upSkin()->width() : 0.f;
        // (156 - 2 * 3) / 3 = 50 for each toggle. A skin 60 wide is scaled by 50 / 60, while one
        // of 50 or less keeps its size.
        const float fit = (FRAME_WIDTH - 2 * TOGGLE_GAP) / 3;
        if (w > fit) toggles_[i]->setScale(fit / w);
        togglesGroup_->addChild(toggles_[i]);
        group_->addItem(toggles_[i]);
    }
    // Registered under this, the key that destroy() and the destructor use to remove it; the
    // lambda holds a raw this and must not outlive the dialog.
    group_->addEventListener(platform::Event::CHANGE, this, [this](platform::Event&) { onToggleChanged(); });
    leftColumn_->addChild(togglesGroup_);

    // Right: the rows, the armour row and the description.
    auto right = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(30.f));
    rightColumn_ = right;
    rowsGroup_ = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(5.f));
    for (auto& row : params_) {
        row = std::make_shared<WikiParam>(TextUtils::GAME);
        row->setVisibility(false);
        // A row's tip stands inside the window's frame, its text as far in as the window's own.
        row->setHintArea(getWindow(), HINT_INSET);
        rowsGroup_->addChild(row);
    }
    rightColumn_->addChild(rowsGroup_);
    resistGroup_ = parts::piece(COLUMN_WIDTH);
    resist_ = std::make_shared<menu2::wiki::MobResistPanel>(false);
    resistGroup_->addChild(resist_);
    rightColumn_->addChild(resistGroup_);
    descriptionGroup_ = parts::piece(COLUMN_WIDTH);
    description_ =
        TextUtils::createTextField(TextUtils::GAME, 0, 0, TextUtils::NEW_GREY, "", 16, COLUMN_WIDTH);
    description_->setWordWrap(true);
    description_->setVAlign(platform::VAlign::Top);
    descriptionGroup_->addChild(description_);
    rightColumn_->addChild(descriptionGroup_);

    auto body = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(BODY_GAP));
    static_cast<platform::HorizontalLayout&>(*body->layout()).setVerticalAlign(platform::VerticalAlign::Top);
    body->addChild(leftColumn_);
    body->addChild(rightColumn_);
    auto piece = parts::piece(CONTENT);
    platform::AnchorLayoutData centre;
    centre.horizontalCenter = 0.f;
    platform::LayoutData::setAnchors(body, centre);
    piece->addChild(body);
    mainGroup_->addChild(piece);
    // The single button becomes buttons_[0], which onLangChanged() relabels.
    mainGroup_->addChild(createButtons(1, {"INFO_RESUME"}, {[this] { hide(); }}, CONTENT));
    fit();
}

// After destroy() group_ is already empty, so this only acts for a dialog that was released
// without it.
InfoDialog::~InfoDialog() {
    if (group_) group_->removeEventListener(platform::Event::CHANGE, this);
}

// A live weak pointer is not enough, because a pooled tower can outlive its place on the field. If
// the use count was 4 when stored and reads 5 now, the result is null even though the object is
// the same.
std::shared_ptr<towers::Tower> InfoDialog::getSelectedTower() const {
    if (!towerShown_) return nullptr;
    auto tower = selectedTower_.lock();
    if (!tower || !tower->isBusy() || tower->getUseCount() != selectedUse_) return nullptr;
    return tower;
}

// --- filling -----------------------------------------------------------------------------------

void InfoDialog::initTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t lvl) {
    if (!mainGroup_ || !tower) return;
    const bool same = getSelectedTower() == tower;
    // Copied out of the tower so that toggles and language changes can still render the kind after
    // the tower is gone.
    id_ = tower->getId();
    level_ = lvl;
    // Must be set before renderTower(), since getSelectedTower() returns null while it is false
    // and the aura bonuses would be left out.
    towerShown_ = true;
    if (!same) {
        selectedTower_ = tower;
        selectedUse_ = tower->getUseCount();
    }
    renderTower(lvl, false);
    fit();
}

void InfoDialog::initTowerForScreen(const std::shared_ptr<parser::TowerTemplate>& tower, std::uint32_t lvl) {
    if (tower) initTowerForScreenById(tower->getId(), lvl);
}

void InfoDialog::initTowerForScreenById(std::uint32_t id, std::uint32_t lvl) {
    if (!mainGroup_) return;
    auto tower = towers::TowerFactory::createTower(id);
    if (!tower) tower = PoolableObject::create<towers::Tower>(id);
    // selectedTower_ is only a weak reference, so this member keeps the tower alive while the
    // window shows it. hide() and destroy() release it.
    ownTower_ = tower;
    tower->init();
    if (id == TowerUtils::SUPPLY_ID) {
        // The supply tower's mode lives in its state, so it is set first and renderTower() reads
        // it back through getState(); the level passed on is just 0.
        tower->changeStateForScreen(lvl);
        initTower(tower, 0);
    } else {
        initTower(tower, lvl);
    }
}

// Checks a toggle from code. updating_ makes onToggleChanged() ignore the CHANGE event this
// raises; without it, a render would start another render inside itself. An index past the toggles
// is ignored.
void InfoDialog::selectToggle(std::uint32_t index) {
    if (index >= toggles_.size()) return;
    updating_ = true;
    if (!toggles_[index]->isSelected()) toggles_[index]->setChecked(true);
    updating_ = false;
}

void InfoDialog::hideRows() {
    for (auto& row : params_) row->setVisibility(false);
}

void InfoDialog::setShownTitle(const std::string& text) {
    titleText_ = text;
    setTitle(text);
}

void InfoDialog::setPicture(const std::shared_ptr<platform::Image>& image) {
    // The old picture leaves the group first, or the two would be drawn over each other. A null
    // image leaves the frame empty.
    if (picture_) picture_->removeFromParent();
    picture_ = image;
    if (!picture_) return;
    parts::centred(picture_);
    pictureGroup_->addChild(picture_);
}

void InfoDialog::fitDescription(float height) {
    // An empty text may measure 0; the group still gets a height of 1.
    descriptionGroup_->setHeight(std::max(height, 1.f));
}

// Fills the window for the kind in id_ at level lvl. Template figures come from the parser and
// bonuses from the live tower, if there still is one. fromToggle tells a player browsing from a
// fresh fill: only a fresh fill lets the supply tower's real mode override lvl. Callers run fit()
// afterwards, as the window size is not adjusted here.
void InfoDialog::renderTower(std::uint32_t lvl, bool fromToggle) {
    auto tower = getSelectedTower();
    const std::uint32_t id = id_;
    selectToggle(lvl);
    hideRows();
    resist_->hideHint();
    // Hiding alone is not relied on to free the space, so the armour row is also taken out of the
    // layout. renderMob() undoes both.
    resistGroup_->setVisible(false);
    platform::LayoutData::setIncludeInLayout(resistGroup_, false);

    auto tpl = parser::ConfigParser::getInstance().getRealTowerTempate(id);
    std::string name = TowerUtils::getName(id);
    // German names lose their first hyphen only: "Eis-Turm" is shown as "EisTurm".
    if (Constants::LANG == "de")
        if (auto dash = name.find('-'); dash != std::string::npos) name.erase(dash, 1);
    setShownTitle(name);

    // The description keeps the height of the kind's tallest one.
    const bool supply = id == TowerUtils::SUPPLY_ID;
    const std::uint32_t levels = supply ? SUPPLY_MODES : (tpl ? tpl->getMaxLevel() : 1);
    // The width is set before measuring, because word wrap makes the text height depend on it.
    description_->setWidth(COLUMN_WIDTH);
    float tallest = 0;
    // Each level's text is put into the field and measured: heights of 40.2, 58.5 and 52 give 59.
    // The height then stays put while the player browses. At least one text is measured even when
    // the kind has no levels.
    for (std::uint32_t i = 0; i < std::max<std::uint32_t>(levels, 1); ++i) {
        description_->setText(TowerUtils::getDescription(id, i));
        tallest = std::max(tallest, std::ceil(description_->textBounds().height));
    }

    std::uint32_t shotLevel = 0;
    if (supply) {
        // A fresh fill shows the mode the tower is really in, whatever level was asked for, and
        // moves the toggle to match. A toggle click skips this, or browsing would jump straight
        // back.
        if (!fromToggle && tower) {
            lvl = tower->getState();
            selectToggle(lvl);
        }
    } else if (tpl && tpl->getMaxLevel() > 0) {
        // Clamped to the last level: with 3 levels, a lvl of 5 reads shot 2. The check for more
        // than 0 levels keeps the unsigned subtraction from wrapping. The supply tower stays at
        // shot 0, as its lvl is a mode.
        shotLevel = std::min(lvl, tpl->getMaxLevel() - 1);
    }
    setPicture(framedPicture(TowerUtils::getTexture(id, lvl)));
    // Set again because the measuring loop left the last level's text in the field.
    description_->setText(TowerUtils::getDescription(id, lvl));
    fitDescription(tallest);

    // Without a template or a shot the rows stay hidden, as hideRows() left them.
    auto shot = tpl ? tpl->getShot(shotLevel) : nullptr;
    if (shot) {
        double damageBonus = 0, rangeBonus = 0, rateBonus = 0;
        // Aura values are factors, and the rows want the extra part alone: damage 20 under a
        // factor of 1.25 gives a bonus of 5. With no tower or no handler the bonuses stay 0.
        if (const auto* aura = tower ? tower->getAuraHandler().get() : nullptr) {
            damageBonus = WikiParam::cut1((aura->getDamage() - 1) * shot->getDamage());
            rangeBonus = WikiParam::cut1((aura->getRange() - 1) * shot->getRange());
            rateBonus = WikiParam::cut2((aura->getRate() - 1) * shot->getRate());
        }
        const auto& attack = shot->getAttack();
        const std::string_view attackIcon =
            attack && attack->isMagic() ? Resources::iconAttackEnergy : Resources::iconAttack;
        const std::string attackHint = attack ? attack->getHint() : "HINT_ATTACK";
        // These three fill whichever row they are handed, so the base and ordinary layouts share
        // them and differ only in row positions. They capture locals by reference and must not be
        // kept beyond this block.
        auto attackRow = [&](WikiParam& row) {
            row.setParamWithBonus(attackIcon, WikiParam::cut1(shot->getDamage()), damageBonus, "",
                                  attackHint);
        };
        auto rateRow = [&](WikiParam& row) {
            row.setParamWithBonus(Resources::iconRate, WikiParam::cut1(shot->getRate()), rateBonus,
                                  Resources::getText("WIKI_SHOT_SEC"), "HINT_RATE");
        };
        auto rangeRow = [&](WikiParam& row) {
            row.setParamWithBonus(Resources::iconRange, WikiParam::cut1(shot->getRange()), rangeBonus,
                                  Resources::getText("WIKI_CELLS"), "HINT_RANGE");
        };
        if (id == TowerUtils::FACTORY_ID) {
            params_[0]->setParam(Resources::iconGold, costAt(*tpl, shotLevel), "", "HINT_GOLD_COST");
            // The factory's damage is its income per shot, so damage 5 at 0.2 shots a second gives
            // 5 * 60 * 0.2 = 60 a minute.
            params_[1]->setParam(Resources::iconSilver,
                                 WikiParam::nearest(shot->getDamage() * 60 * shot->getRate()),
                                 Resources::getText("WIKI_MONEY_MINUTE"), "HINT_FACTORY_INCOME");
        } else if (supply) {
            // The price is read at level 0 whatever the mode, since lvl does not stand for an
            // upgrade here.
            params_[0]->setParam(Resources::iconSilver, costAt(*tpl, 0), "", "HINT_SILVER_COST");
            params_[1]->setParam(Resources::iconRange, WikiParam::cut1(shot->getRange()),
                                 Resources::getText("WIKI_CELLS"), "HINT_SUPPLY_RANGE");
            const auto& aura = shot->getAura();
            // Mode 1 is range, 2 is rate and anything else is damage. The icon and hint choices
            // below follow the same order, as does SwitchButton::iconOf(), so a change to the
            // modes must touch them all. A missing aura counts as 1, shown as "+0%".
            const double factor = !aura      ? 1.0
                                  : lvl == 1 ? aura->getRange()
                                  : lvl == 2 ? aura->getRate()
                                             : aura->getDamage();
            const std::string_view icon = lvl == 1   ? Resources::iconAuraRange
                                          : lvl == 2 ? Resources::iconAuraRate
                                                     : Resources::iconAuraDamage;
            const char* hint = lvl == 1   ? "HINT_AURA_RANGE"
                               : lvl == 2 ? "HINT_AURA_RATE"
                                          : "HINT_AURA_DAMAGE";
            // A factor of 1.15 is shown as "+15%". The product can land just under 15 in floating
            // point, hence the call to nearest() before formatting.
            params_[2]->setTextParam(
                icon, "+" + WikiParam::format(WikiParam::nearest((factor - 1) * 100)) + "%", "", hint);
        } else if (isBase(id)) {
            attackRow(*params_[0]);
            rateRow(*params_[1]);
            rangeRow(*params_[2]);
        } else {
            // Ordinary towers use all four rows, with the cost first, which moves the combat
            // figures down by one compared with a base.
            params_[0]->setParam(Resources::iconSilver, costAt(*tpl, shotLevel), "", "HINT_SILVER_COST");
            attackRow(*params_[1]);
            rateRow(*params_[2]);
            rangeRow(*params_[3]);
        }
    }

    const bool toggles = !isBase(id);
    togglesGroup_->setVisible(toggles);
    platform::LayoutData::setIncludeInLayout(togglesGroup_, toggles);
    if (toggles) {
        // A kind with 2 levels shows toggles 0 and 1 and hides the third; without a template none
        // are shown.
        const std::uint32_t shown = supply ? SUPPLY_MODES : (tpl ? tpl->getMaxLevel() : 0);
        for (std::uint32_t i = 0; i < toggles_.size(); ++i) {
            toggles_[i]->setVisible(i < shown);
            toggles_[i]->setTower(id);
        }
    }
    togglesGroup_->invalidate();
    leftColumn_->invalidate();
    rightColumn_->invalidate();
}

void InfoDialog::initMob(std::uint32_t id) {
    if (!mainGroup_) return;
    id_ = id;
    // Sends later language changes to renderMob() and makes onToggleChanged() ignore the toggles.
    towerShown_ = false;
    selectedTower_.reset();
    renderMob();
    fit();
}

// Counterpart of renderTower() for the enemy in id_: the toggles leave the layout and the armour
// row enters it. An enemy has no levels, so the description is measured once, for its own text.
void InfoDialog::renderMob() {
    const std::uint32_t id = id_;
    hideRows();
    togglesGroup_->setVisible(false);
    platform::LayoutData::setIncludeInLayout(togglesGroup_, false);
    resistGroup_->setVisible(true);
    platform::LayoutData::setIncludeInLayout(resistGroup_, true);
    for (auto& row : params_) row->setVisibility(true);

    auto mob = parser::ConfigParser::getInstance().getMobTemplate(id);
    setPicture(framedPicture(mobs::MobUtils::getTexture(id)));
    setShownTitle(mobs::MobUtils::getName(id));
    description_->setWidth(COLUMN_WIDTH);
    description_->setText(mobs::MobUtils::getDescription(id));
    fitDescription(std::ceil(description_->textBounds().height));

    // An unknown enemy, or one without a shot, gets zeros in its rows instead of losing them.
    const auto shot = mob ? mob->getShot() : nullptr;
    params_[0]->setParam(Resources::iconHP, mob ? mob->getHp() : 0, "", "HINT_HP");
    params_[1]->setParam(Resources::iconAttack, WikiParam::cut2(shot ? shot->getDamage() : 0), "",
                         "HINT_ATTACK");
    params_[2]->setParam(Resources::iconRange, WikiParam::cut2(shot ? shot->getRange() : 0),
                         Resources::getText("WIKI_CELLS"), "HINT_RANGE");
    // The template's speed is converted for display: 10 becomes 4.41 before cut1().
    params_[3]->setParam(Resources::iconSpeed, WikiParam::cut1((mob ? mob->getSpeed() : 0) * 0.441),
                         Resources::getText("WIKI_CELLS_SEC"), "HINT_SPEED");
    resist_->init(id);
    // Read after init(id), so that the height belongs to this enemy's armour row.
    resistGroup_->setHeight(resist_->getArmor()->getRowHeight());
    leftColumn_->invalidate();
    rightColumn_->invalidate();
}

void InfoDialog::onToggleChanged() {
    // Skips changes made by selectToggle() and any that arrive while no tower is shown.
    if (updating_ || !towerShown_ || !group_) return;
    const int index = group_->selectedIndex();
    // A negative index means nothing is selected; cast to unsigned it would become a huge level.
    if (index < 0) return;
    level_ = static_cast<std::uint32_t>(index);
    renderTower(level_, true);
    fit();
}

// Last step of every fill: the rows may have appeared or gone, so their group is laid out anew
// before the window takes its size.
void InfoDialog::fit() {
    if (!mainGroup_) return;
    rowsGroup_->invalidate();
    adjustWindow();
}

// --- hints, language, closing ------------------------------------------------------------------

void InfoDialog::showHint(std::uint32_t index) {
    // One pass opens the wanted bubble and closes the others, so an index past the rows simply
    // closes them all.
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i]) i == index ? params_[i]->showHint() : params_[i]->hideHint();
    if (resist_) resist_->hideHint();
}

void InfoDialog::showMobResistHint(bool armorHint) {
    for (auto& row : params_)
        if (row) row->hideHint();
    if (resist_) resist_->showHint(armorHint);
}

// Forgets the tower before the base class hides the window, so getSelectedTower() already returns
// null during that call.
void InfoDialog::hide() {
    selectedTower_.reset();
    towerShown_ = false;
    ownTower_.reset();
    GameWindow::hide();
}

void InfoDialog::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    // The font changes before the render below, which measures the description with it.
    description_->setFont(TextUtils::adaptFont("jura"));
    for (auto& row : params_) row->changeLang();
    resist_->changeLang();
    // Names, descriptions and units are looked up while rendering, so a full render is what
    // translates them.
    if (towerShown_)
        renderTower(level_, false);
    else
        renderMob();
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText("INFO_RESUME"));
    fit();
}

void InfoDialog::destroy() {
    // Clearing instance_ at the end may drop the last outside reference; this one keeps the object
    // alive until the function returns.
    auto keep = self<InfoDialog>();
    if (group_) {
        // The listener goes first, so that emptying the group cannot call back into
        // onToggleChanged().
        group_->removeEventListener(platform::Event::CHANGE, this);
        group_->removeAllItems();
    }
    for (auto& row : params_)
        if (row) row->destroy();
    for (auto& toggle : toggles_)
        if (toggle) toggle->destroy();
    if (resist_) resist_->destroy();
    // The base teardown runs after the rows, toggles and armour panel are destroyed but before the
    // members are released. Once it is done, the mainGroup_ checks elsewhere guard late calls.
    GameWindow::destroy();
    params_ = {};
    toggles_ = {};
    group_.reset();
    resist_.reset();
    resistGroup_.reset();
    togglesGroup_.reset();
    descriptionGroup_.reset();
    pictureGroup_.reset();
    rowsGroup_.reset();
    leftColumn_.reset();
    rightColumn_.reset();
    frame_.reset();
    picture_.reset();
    description_.reset();
    selectedTower_.reset();
    ownTower_.reset();
    towerShown_ = false;
    // Only the shared dialog clears the shared pointer; one constructed directly leaves it alone.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui::info
