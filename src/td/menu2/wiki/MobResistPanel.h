#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/LayoutGroup.h"

namespace platform {
class TextField;
}

namespace td::menu2::wiki {

class WikiParam;

// The enemy's armour row: its armour in per cent, the word "resist" and the icon of the attack
// kind that gets through, each icon with its own hint.
class MobResistPanel : public platform::LayoutGroup {
public:
    // Label budget of the word, in a menu panel and in a battle panel.
    static constexpr float MENU_BUDGET = 179, BATTLE_BUDGET = 250;

    explicit MobResistPanel(bool menu = true);
    ~MobResistPanel() override;

    // Shows the armour of enemy kind `id` and makes the panel visible.
    void init(std::uint32_t id);
    // The armour row's bubble (true) or the attack row's (false); the other one hides.
    void showHint(bool armorHint);
    void hideHint();
    void changeLang();
    void destroy();

    const std::shared_ptr<WikiParam>& getArmor() const { return armor_; }
    const std::shared_ptr<WikiParam>& getDamage() const { return damage_; }
    const std::shared_ptr<platform::TextField>& getLabel() const { return label_; }

    // The label's vertical offset in a language.
    static float labelOffset(std::string_view lang);

private:
    void arrange();

    bool menu_;
    std::uint32_t textType_;
    std::shared_ptr<WikiParam> armor_, damage_;
    std::shared_ptr<platform::TextField> label_;
    float labelHeight_ = 0;
};

}  // namespace td::menu2::wiki
