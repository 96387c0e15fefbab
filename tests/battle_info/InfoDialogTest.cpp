// The info window over the shipped config: the rows of each kind of tower at its levels, the
// supply aura's bonus on a tower, the supply tower's modes, an enemy's figures, and what the
// window keeps of a tower.

#include <string>
#include <vector>

#include "InfoWorld.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/ToggleGroup.h"
#include "td/game/PoolableObject.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/menu2/wiki/LevelButton.h"
#include "td/menu2/wiki/MobResistPanel.h"
#include "td/menu2/wiki/WikiParam.h"

using battle_info::SupplyDouble;
using battle_info::TowerUnderAura;
using td::game::PoolableObject;
using td::game::ui::info::InfoDialog;

namespace {

// One row as shown: its icon, value, bonus and unit, or "-" for a hidden row.
std::string shown(const td::menu2::wiki::WikiParam& row) {
    // A hidden row counts as "-" whatever its fields still hold from an earlier tower or enemy.
    if (!row.visible()) return "-";
    std::string out = row.getIconLabel() + " " + row.getValue()->text();
    if (!row.getBonus()->text().empty()) out += " " + row.getBonus()->text();
    if (!row.getUnit()->text().empty()) out += " " + row.getUnit()->text();
    return out;
}

// Hidden rows keep their place in the list, so an expected list has four entries in the window's
// order, and an index such as rows(dialog)[2] means the same row in each test.
std::vector<std::string> rows(const InfoDialog& dialog) {
    std::vector<std::string> out;
    for (const auto& row : dialog.getParams()) out.push_back(shown(*row));
    return out;
}

std::vector<bool> togglesShown(const InfoDialog& dialog) {
    std::vector<bool> out;
    for (const auto& t : dialog.getLevelButtons()) out.push_back(t->visible());
    return out;
}

class InfoDialogTest : public battle_info::InfoWorld {
protected:
    // The window is one shared instance; it goes on the stage here, and hide() takes it off again
    // after its fade.
    std::shared_ptr<InfoDialog> open() {
        auto dialog = InfoDialog::getInstance();
        stage->addChild(dialog);
        return dialog;
    }
};

}  // namespace

// One window runs through the whole table, so a case also checks that nothing is left of the one
// before: the dome must put away the toggles the silver mine showed, and its fourth row.
TEST_F(InfoDialogTest, EachKindOfTowerShowsItsRowsAtALevel) {
    struct Case {
        const char* what;
        std::uint32_t id, level;
        std::vector<std::string> rows;
        std::vector<bool> toggles;  // empty: the toggles are left out
    };
    // The price is that of the level alone: 110 for the gun's third level, not the sum of the
    // three. Rates are cut to one decimal, so 0.25 shows as 0.2. The mine's silver is scaled to a
    // minute: 12 every 6 s is 12 x 10 = 120, and 22 every 4 s is 22 x 15 = 330.
    const std::vector<Case> cases = {
        {"a gun at its third level: that level's own price",
         0,
         2,
         {"iconSilver 110", "iconAttack 12", "iconRate 4 WIKI_SHOT_SEC", "iconRange 6.5 WIKI_CELLS"},
         {true, true, true}},
        {"a bomb tower fires 0.25 a second: cut, not rounded",
         5,
         0,
         {"iconSilver 250", "iconAttack 90", "iconRate 0.2 WIKI_SHOT_SEC", "iconRange 6 WIKI_CELLS"},
         {true, true, false}},
        {"a level past the kind's last shows the last one's figures",
         4,
         2,
         {"iconSilver 290", "iconAttack 120", "iconRate 1.2 WIKI_SHOT_SEC", "iconRange 7.5 WIKI_CELLS"},
         {true, true, false}},
        {"an energy tower's attack",
         1,
         0,
         {"iconSilver 60", "iconAttackEnergy 30", "iconRate 0.6 WIKI_SHOT_SEC", "iconRange 6 WIKI_CELLS"},
         {true, true, true}},
        {"the silver mine: gold price and silver a minute (12 every 6 s)",
         96,
         0,
         {"iconGold 3", "iconSilver 120 WIKI_MONEY_MINUTE", "-", "-"},
         {true, true, true}},
        {"the silver mine's third level (22 every 4 s)",
         96,
         2,
         {"iconGold 4", "iconSilver 330 WIKI_MONEY_MINUTE", "-", "-"},
         {true, true, true}},
        {"a dome: no price, no toggles",
         8,
         0,
         {"iconAttackEnergy 30", "iconRate 0.3 WIKI_SHOT_SEC", "iconRange 6 WIKI_CELLS", "-"},
         {}},
        {"a crystal",
         9,
         0,
         {"iconAttack 3", "iconRate 5 WIKI_SHOT_SEC", "iconRange 6.5 WIKI_CELLS", "-"},
         {}},
    };
    auto dialog = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->initTowerForScreenById(c.id, c.level);
        EXPECT_EQ(rows(*dialog), c.rows);
        EXPECT_EQ(dialog->getTitleText(), "TOWER_" + td::utils::TextUtils::leadingZero(c.id) + "_TITLE");
        EXPECT_FALSE(dialog->getResistGroup()->visible());
        if (c.toggles.empty()) {
            EXPECT_FALSE(dialog->getTogglesGroup()->visible());
            // Being invisible is not enough: the group must also leave the layout, or it could
            // still take up room among the rows.
            EXPECT_FALSE(platform::LayoutData::includeInLayout(dialog->getTogglesGroup().get()));
        } else {
            EXPECT_TRUE(dialog->getTogglesGroup()->visible());
            EXPECT_EQ(togglesShown(*dialog), c.toggles);
            // The index follows the level asked for, even past the kind's last: the case of id 4
            // asks for level 2, where the third toggle is hidden, and the index is still 2 while
            // the figures are those of the last level.
            EXPECT_EQ(dialog->getToggleGroup()->selectedIndex(), static_cast<int>(c.level));
        }
    }
}

TEST_F(InfoDialogTest, TheTogglesBrowseTheOtherLevelsWithTheirOwnFigures) {
    auto dialog = open();
    auto gun = PoolableObject::create<td::game::towers::Tower>(0);
    gun->init();
    // The level shown is the argument, not the tower's own: this gun is at level 0 and the window
    // opens on its third level.
    dialog->initTower(gun, 2);
    EXPECT_EQ(dialog->getToggleGroup()->selectedIndex(), 2);
    // Choosing a toggle refills the rows at once; no frame has to pass before they are read.
    dialog->getToggleGroup()->setSelectedIndex(0);
    EXPECT_EQ(rows(*dialog),
              (std::vector<std::string>{"iconSilver 45", "iconAttack 3", "iconRate 4 WIKI_SHOT_SEC",
                                        "iconRange 5.5 WIKI_CELLS"}));
    dialog->getToggleGroup()->setSelectedIndex(1);
    EXPECT_EQ(rows(*dialog)[0], "iconSilver 50");
    EXPECT_EQ(dialog->getSelectedTower(), gun);
    EXPECT_EQ(gun->getLevel(), 0u) << "browsing changes nothing on the tower";
}

TEST_F(InfoDialogTest, ATowerUnderASupplyAuraShowsTheBonusItGets) {
    auto dialog = open();
    auto cannon = PoolableObject::create<TowerUnderAura>(4);  // damage 60, rate 1.2, range 7
    cannon->init();
    dialog->initTower(cannon, 0);
    EXPECT_EQ(rows(*dialog)[1], "iconAttack 60") << "no aura: no bonus and no gap";
    // An empty bonus field must have no width, or the unit would stand apart from the value.
    EXPECT_EQ(dialog->getParams()[1]->getBonus()->fieldWidth(), 0.f);

    cannon->aura->damage = 1.1;
    cannon->aura->rate = 1.1;
    cannon->aura->range = 1.15;
    // The window is filled again after the factors change, so that the rows are read against the
    // new aura.
    dialog->initTower(cannon, 0);
    EXPECT_EQ(rows(*dialog),
              (std::vector<std::string>{"iconSilver 130", "iconAttack 60 +6",
                                        "iconRate 1.2 +0.12 WIKI_SHOT_SEC", "iconRange 7 +1 WIKI_CELLS"}));
}

// For this tower the three toggles stand for modes instead of levels: 0 is damage, 1 is range and
// 2 is rate. The third row changes its icon and percentage with them.
TEST_F(InfoDialogTest, TheSupplyTowerOpensOnItsModeAndItsTogglesBrowseTheOthers) {
    auto dialog = open();
    auto supply = PoolableObject::create<SupplyDouble>(3);
    supply->init();
    supply->changeStateForScreen(1);  // range
    // The level passed is 0, yet toggle 1 is expected: the selection comes from the tower's mode,
    // which is why the mode is set before this call.
    dialog->initTower(supply, 0);
    EXPECT_EQ(dialog->getToggleGroup()->selectedIndex(), 1);
    EXPECT_EQ(togglesShown(*dialog), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(dialog->getLevelButtons()[0]->showsSupply());
    EXPECT_EQ(rows(*dialog), (std::vector<std::string>{"iconSilver 90", "iconRange 3.7 WIKI_CELLS",
                                                       "iconAuraRange +15%", "-"}));

    dialog->getToggleGroup()->setSelectedIndex(2);
    EXPECT_EQ(rows(*dialog)[2], "iconAuraRate +10%");
    dialog->getToggleGroup()->setSelectedIndex(0);
    EXPECT_EQ(rows(*dialog)[2], "iconAuraDamage +10%");
    EXPECT_EQ(supply->getState(), 1u) << "the tower stays in range mode";

    // A gun after the supply tower takes the level skins again.
    dialog->initTowerForScreenById(0, 0);
    // The same buttons serve levels and modes, so filling the window for another kind has to
    // switch their look back.
    EXPECT_FALSE(dialog->getLevelButtons()[0]->showsSupply());
}

TEST_F(InfoDialogTest, AnEnemyShowsItsTemplateFiguresAndArmour) {
    auto dialog = open();
    dialog->initMob(21);  // hp 45, attack 2, range 1, speed 1.5, resist 0.35
    EXPECT_EQ(rows(*dialog), (std::vector<std::string>{"iconHP 45", "iconAttack 2", "iconRange 1 WIKI_CELLS",
                                                       "iconSpeed 0.6 WIKI_CELLS_SEC"}));
    EXPECT_EQ(dialog->getTitleText(), "MOB_21_TITLE");
    EXPECT_EQ(dialog->getDescription()->text(), "MOB_21_DESCR");
    EXPECT_TRUE(dialog->getResistGroup()->visible());
    EXPECT_EQ(dialog->getResist()->getArmor()->getValue()->text(), "65%");
    EXPECT_FALSE(dialog->getTogglesGroup()->visible());
    // An enemy leaves no tower selected, so a caller asking for one gets null.
    EXPECT_EQ(dialog->getSelectedTower(), nullptr);

    dialog->initMob(4);  // attack 10, range 2.5, speed 0.7
    EXPECT_EQ(rows(*dialog)[3], "iconSpeed 0.3 WIKI_CELLS_SEC");

    // A tower after an enemy puts the armour row away again.
    dialog->initTowerForScreenById(0, 0);
    EXPECT_FALSE(dialog->getResistGroup()->visible());
    EXPECT_FALSE(platform::LayoutData::includeInLayout(dialog->getResistGroup().get()));
}

// The row bubbles and the armour bubble exclude each other, whichever of the two calls comes last.
TEST_F(InfoDialogTest, OnlyOneRowBubbleShowsAtATime) {
    auto dialog = open();
    dialog->initMob(1);
    dialog->showHint(2);
    for (std::uint32_t i = 0; i < InfoDialog::ROWS; ++i)
        EXPECT_EQ(dialog->getParams()[i]->isHintShown(), i == 2);
    dialog->showMobResistHint(true);
    EXPECT_FALSE(dialog->getParams()[2]->isHintShown());
    EXPECT_TRUE(dialog->getResist()->getArmor()->isHintShown());
    // The rows are numbered 0 to 3, so 4 matches none: the call closes whatever is open, the
    // armour bubble included.
    dialog->showHint(4);
    for (const auto& row : dialog->getParams()) EXPECT_FALSE(row->isHintShown());
    EXPECT_FALSE(dialog->getResist()->getArmor()->isHintShown());
}

// A pooled tower keeps its address when it is used again, so comparing pointers cannot tell an old
// use from a new one. The window has to drop the tower on release and must not take it back when
// init() starts its next use.
TEST_F(InfoDialogTest, TheWindowForgetsATowerThatIsHiddenReleasedOrReused) {
    auto dialog = open();
    auto gun = PoolableObject::create<td::game::towers::Tower>(0);
    gun->init();
    dialog->initTower(gun, 0);
    EXPECT_EQ(dialog->getSelectedTower(), gun);
    gun->release();
    EXPECT_EQ(dialog->getSelectedTower(), nullptr) << "given back to the pool";
    gun->init();
    EXPECT_EQ(dialog->getSelectedTower(), nullptr) << "taken again for another place";

    dialog->initTower(gun, 0);
    // Lets the fade-in end, so that hide() starts from a fully shown window.
    frames(40);  // faded in
    dialog->hide();
    // The tower is forgotten as soon as hide() is called, while the window itself stays on the
    // stage until its fade-out is over.
    EXPECT_EQ(dialog->getSelectedTower(), nullptr);
    frames(40);
    EXPECT_EQ(dialog->parent(), nullptr);

    // One window a battle: the battle's end destroys it and the next battle makes a new one.
    InfoDialog::resetInstance();
    // peekInstance() only looks and makes nothing, so it can show that the instance is gone;
    // getInstance() would create one. The test's own pointer keeps the old window alive, so the
    // new one cannot get the same address.
    EXPECT_EQ(InfoDialog::peekInstance(), nullptr);
    EXPECT_NE(InfoDialog::getInstance(), dialog);
}
