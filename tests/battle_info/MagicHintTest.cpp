// The magic hint window: the enemies it shows, that only its button closes it, and that one
// lives at a time.

#include "InfoWorld.h"
#include "platform/ui/Button.h"
#include "td/LangManager.h"
#include "td/game/ui/MagicHintDialog.h"
#include "td/game/ui/settings/ControlButton.h"

using td::game::ui::MagicHintDialog;

namespace {

// Runs the magic hint dialog on a stepped stage: ids go in through init and come back through
// getShownMobs, taps are dispatched as events, and frames are stepped in between so that opening
// and closing can play out. One helper finds the dialog's button in the display tree, the other
// probes the language manager for a leftover listener. The dialogs share one current instance, so
// creating a second ends the first.
class MagicHintTest : public battle_info::InfoWorld {};

// The window's one dialog button.
std::shared_ptr<td::game::ui::settings::ControlButton> button(const platform::Sprite& node) {
    // Depth first: a child that is itself the button is returned before its own children are
    // searched.
    for (const auto& child : node.children()) {
        if (auto b = std::dynamic_pointer_cast<td::game::ui::settings::ControlButton>(child)) return b;
        if (auto inner = std::dynamic_pointer_cast<platform::Sprite>(child))
            if (auto b = button(*inner)) return b;
    }
    return nullptr;
}

// Whether an object still listens for language changes: a registration under its key is
// answered with the id it already has, older than a fresh one's.
bool listensToLanguage(const void* key) {
    auto lang = td::LangManager::getInstance();
    // This id marks the present: the check relies on ids growing, so one handed out earlier is
    // smaller. The listener goes again at once.
    const auto fresh = lang->addEventListener(td::LangManager::CHANGE_LANG, [](platform::Event&) {});
    lang->removeEventListener(td::LangManager::CHANGE_LANG, fresh);
    const auto id = lang->addEventListener(td::LangManager::CHANGE_LANG, key, [](platform::Event&) {});
    if (id < fresh) return true;
    // The key had no listener, so the probe has just registered one. Left in place, it would make
    // the next check of this key answer true.
    lang->removeEventListener(td::LangManager::CHANGE_LANG, key);
    return false;
}

TEST_F(MagicHintTest, TheFirstTwoIdsNameTheEnemiesShown) {
    struct Case {
        std::vector<std::uint32_t> ids;
        std::array<std::uint32_t, 2> shown;
    };
    // Fewer than two ids give the pair 21 and 21, even when one is passed, as with 23 alone. A
    // third id, such as 28, is ignored.
    for (const Case& c :
         {Case{{}, {21, 21}}, Case{{23}, {21, 21}}, Case{{24, 26}, {24, 26}}, Case{{25, 22, 28}, {25, 22}}}) {
        auto dialog = MagicHintDialog::create();
        dialog->init(c.ids);
        EXPECT_EQ(dialog->getShownMobs(), c.shown);
    }
}

TEST_F(MagicHintTest, OnlyItsButtonClosesIt) {
    auto dialog = MagicHintDialog::create();
    dialog->init({21, 22});
    stage->addChild(dialog);
    frames(40);
    ASSERT_TRUE(dialog->isShown());
    dialog->getBackGroup()->dispatchEventWith(platform::Event::TRIGGERED);
    frames(40);
    EXPECT_TRUE(dialog->isShown()) << "a tap beside the window leaves it open";
    EXPECT_EQ(dialog->parent(), stage.get());
    button(*dialog)->dispatchEventWith(platform::Event::TRIGGERED);
    frames(40);
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(MagicHintTest, TheNextWindowDestroysTheLastOneWithItsLanguageListener) {
    auto first = MagicHintDialog::create();
    stage->addChild(first);
    frames(40);
    // Creation alone replaces the current window and registers the language listener; neither
    // dialog gets an init here.
    auto second = MagicHintDialog::create();
    EXPECT_EQ(MagicHintDialog::current(), second);
    EXPECT_EQ(first->getMainGroup(), nullptr) << "the first one is destroyed";
    EXPECT_EQ(first->parent(), nullptr) << "and taken off the battle";
    EXPECT_EQ(stage->numChildren(), 0) << "backdrop and all";
    // The test still holds the first dialog, so its address cannot be reused by the second and
    // remains a distinct key.
    EXPECT_FALSE(listensToLanguage(first.get()));
    EXPECT_TRUE(listensToLanguage(second.get()));

    MagicHintDialog::resetInstance();
    EXPECT_EQ(MagicHintDialog::current(), nullptr);
    EXPECT_EQ(second->getMainGroup(), nullptr);
}

}  // namespace
