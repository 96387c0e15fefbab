#pragma once

#include <memory>

#include "td/menu2/TabPage.h"

namespace td::menu2::upgrades {

class Base;
class Spells;
class Towers;

// The upgrades page of the menu: the towers, weapons and base tabs over the one purchase
// panel. Made once per menu; every change of the ruby balance re-reads all three tabs.
class Upgrades : public TabPage {
public:
    static constexpr std::uint32_t TOWERS_INDEX = 0, SPELLS_INDEX = 1, BASE_INDEX = 2;

    Upgrades();
    ~Upgrades() override;

    static std::shared_ptr<Upgrades> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // The shell's refresh: the profile may have changed under the menu (progress erased), so
    // the purchase Undo could take back is forgotten, then every tab is read again.
    void init() override;
    // Every tab read again; the undo step stays.
    void updatePages();
    void selectTowers() { selectPage(TOWERS_INDEX); }
    void selectSpells() { selectPage(SPELLS_INDEX); }
    void selectBase() { selectPage(BASE_INDEX); }
    std::shared_ptr<Towers> getTowerPage() const;
    std::shared_ptr<Spells> getSpellPage() const;
    std::shared_ptr<Base> getBasePage() const;
    void changeLang() override;
    void destroy() override;

protected:
    void preparePages() override;
    void prepareTabs() override;
    void selectPage(std::uint32_t index) override;

private:
    static std::shared_ptr<Upgrades> instance_;
    bool listening_ = false;
};

}  // namespace td::menu2::upgrades
