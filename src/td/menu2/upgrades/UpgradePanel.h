#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::parser {
class UpgradeTemplate;
}

namespace td::menu2::upgrades {

class ControlButton;
class UpgradePage;

// The purchase panel under the tree: the upgrade last shown with its title, description,
// picture and ruby price, and Buy, Undo and Reset. It charges and refunds the wallet, records
// the upgrades in the profile, opens and closes the branch towers they unlock, recomputes the
// upgraded object's effective template and refreshes the upgrades and encyclopedia pages.
class UpgradePanel : public platform::Sprite {
public:
    static constexpr std::uint32_t BUY_INDEX = 0, UNDO_INDEX = 1, RESET_INDEX = 2;
    // The panel's back ends just above the tab strip (at 631 it would cover the tabs).
    static constexpr float PANEL_Y = 598.f;

    UpgradePanel();
    ~UpgradePanel() override;

    static std::shared_ptr<UpgradePanel> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    // Shows an upgrade and sets the three buttons for it.
    void init(std::shared_ptr<const parser::UpgradeTemplate> upgrade, std::uint32_t state,
              std::uint32_t towerId, std::uint32_t type);
    void setPage(const std::shared_ptr<UpgradePage>& page) { page_ = page; }
    // Buys the shown upgrade, or leads to the shop for the missing rubies.
    void buy();
    // Forgets the purchase Undo could take back.
    void dropUndo();
    void changeLang();
    void destroy();

    const std::vector<std::shared_ptr<ControlButton>>& getButtons() const { return buttons_; }
    const std::shared_ptr<const parser::UpgradeTemplate>& getTemplate() const { return template_; }
    const std::shared_ptr<const parser::UpgradeTemplate>& getLastUpgrade() const { return lastUpgrade_; }
    std::uint32_t getLastState() const { return lastState_; }
    std::uint32_t getTowerId() const { return towerId_; }
    std::uint32_t getType() const { return type_; }
    std::shared_ptr<UpgradePage> getPage() const { return page_.lock(); }
    const std::shared_ptr<platform::TextField>& getTitleField() const { return title_; }
    const std::shared_ptr<platform::TextField>& getDescrField() const { return descr_; }
    const std::shared_ptr<platform::TextField>& getPriceField() const { return price_; }
    float contentWidth() const { return width_; }

    // The button actions, for the buttons and for tests.
    void undo();
    void reset();

private:
    // Opens (or closes) the branch tower an upgrade unlocks, whoever opened it before.
    void branch(const parser::UpgradeTemplate& upgrade, bool open);
    void refreshAll();
    // The state the shown upgrade has now by the page's rule.
    std::uint32_t stateNow() const;
    void placeTexts();

    static std::shared_ptr<UpgradePanel> instance_;

    std::shared_ptr<const parser::UpgradeTemplate> template_;
    std::shared_ptr<const parser::UpgradeTemplate> lastUpgrade_;
    std::uint32_t towerId_ = 0;
    std::uint32_t type_ = 0;
    std::uint32_t lastState_ = 1;
    std::weak_ptr<UpgradePage> page_;
    std::vector<std::shared_ptr<ControlButton>> buttons_;
    std::shared_ptr<platform::Image> back_;
    std::shared_ptr<platform::TextField> title_;
    std::shared_ptr<platform::TextField> descr_;
    std::shared_ptr<platform::Image> picture_;
    std::shared_ptr<platform::NineSliceImage> frame_;
    std::shared_ptr<platform::Sprite> middle_;
    std::shared_ptr<platform::Image> ruby_;
    std::shared_ptr<platform::TextField> price_;
    float width_ = 0.f;
};

}  // namespace td::menu2::upgrades
