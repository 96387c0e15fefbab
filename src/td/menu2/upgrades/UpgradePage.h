#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace td::parser {
class UpgradeTemplate;
}

namespace td::menu2::upgrades {

class UpgradeButton;

// The tree of one object's upgrades: nodes joined by connector lines, each node owned,
// available or waiting for what comes before it. The layouts (Type1Ups, SupplyUps, Type2Ups)
// build the row of columns and give the availability rule.
class UpgradePage : public platform::Sprite {
public:
    static constexpr float PAGE_Y = 308.f;
    static constexpr float PAGE_HEIGHT = 288.f;

    explicit UpgradePage(std::uint32_t id);
    ~UpgradePage() override;

    std::uint32_t getId() const { return id_; }
    const std::string& getTitle() const { return title_; }
    // Recomputes every node's state from the profile; rubies play no part.
    void init();
    // Whether the upgrade may be bought now by the tree's rule (owned or not).
    virtual bool isAvaliable(const parser::UpgradeTemplate& upgrade) const;
    static bool isActive(std::uint32_t id);
    // Highlights the node of that upgrade id only.
    void refreshButtons(std::uint32_t id);
    // Shows the first node in the panel without arming it.
    void select();
    void changeLang();
    void destroy();

    float pageWidth() const { return width_; }
    const std::vector<std::shared_ptr<UpgradeButton>>& getButtons() const { return buttons_; }
    const std::vector<std::shared_ptr<const parser::UpgradeTemplate>>& getUpgrades() const {
        return upgrades_;
    }
    // The tree's object id and tree type handed to the panel.
    std::uint32_t getType() const { return type_; }

protected:
    // Takes the object's tree list. A list that does not fit the layout (not exactly `nodes`
    // upgrades, or the k-th not of id base + k) is refused with a report and the tree stays
    // empty, so no node stands for a wrong upgrade.
    bool addUpgrades(std::uint32_t id, std::uint32_t type, std::size_t nodes, std::uint32_t base);

    // Columns of the row, each as high as the page.
    std::shared_ptr<platform::Sprite> createButton(std::size_t k);
    std::shared_ptr<platform::Sprite> createVerticalButtons(std::size_t first, std::size_t second,
                                                            int third = -1);
    std::shared_ptr<platform::Sprite> createLine();
    std::shared_ptr<platform::Sprite> createTCross();
    std::shared_ptr<platform::Sprite> createInvTCross();
    std::shared_ptr<platform::Sprite> createT3Cross();
    std::shared_ptr<platform::Sprite> createTwoLines();
    std::shared_ptr<platform::Sprite> createThreeLines();
    // Puts a column to the right of the last one.
    void addColumn(const std::shared_ptr<platform::Sprite>& column, float width);
    // Hands every node the tree's ids and refresh, and centres the page.
    void finish();

    std::vector<std::shared_ptr<UpgradeButton>> buttons_;
    std::vector<std::shared_ptr<const parser::UpgradeTemplate>> upgrades_;
    std::uint32_t base_ = 0;

private:
    std::shared_ptr<UpgradeButton> makeNode(std::size_t k, bool small);

    std::uint32_t id_;
    std::uint32_t type_ = 0;
    std::string title_;
    float width_ = 0.f;
};

}  // namespace td::menu2::upgrades
