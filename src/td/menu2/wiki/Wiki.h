#pragma once

#include <memory>

#include "td/menu2/TabPage.h"

namespace td::menu2::wiki {

class Mobs;
class Objects;
class Spells;
class Towers;

// The encyclopedia page of the menu: towers, enemies, weapons and map objects, each tab a set
// of tiles open or locked by the player's progress, over one description panel.
class Wiki : public TabPage {
public:
    static constexpr std::uint32_t TOWERS_INDEX = 0, MOBS_INDEX = 1, SPELLS_INDEX = 2, OBJECTS_INDEX = 3;

    Wiki();
    ~Wiki() override;

    static std::shared_ptr<Wiki> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    void selectTowers() { selectPage(TOWERS_INDEX); }
    void selectMobs() { selectPage(MOBS_INDEX); }
    void selectSpells() { selectPage(SPELLS_INDEX); }
    void selectObjects() { selectPage(OBJECTS_INDEX); }
    std::shared_ptr<Towers> getTowers() const;
    std::shared_ptr<Mobs> getMobs() const;
    std::shared_ptr<Spells> getSpells() const;
    std::shared_ptr<Objects> getObjects() const;
    // Every tab forgets its selection and the towers tab is shown.
    void dropSelection();
    void changeLang() override;
    void destroy() override;

protected:
    void preparePages() override;
    void prepareTabs() override;
    void selectPage(std::uint32_t index) override;

private:
    static std::shared_ptr<Wiki> instance_;
};

}  // namespace td::menu2::wiki
