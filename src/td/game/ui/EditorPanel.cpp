/*
 * Builds the map editor's buttons from the level's map and ties all but the first, which only
 * shows the map id, to an action. init() makes them through createButton(), which keeps buttons
 * and labels in two lists sharing an index, the link getButton() relies on. The operations go to
 * the battlefield singleton, while Exit runs exit(), which reuses one pause menu. destroy()
 * empties everything, after which init() can build the column again.
 */
#include "td/game/ui/EditorPanel.h"

#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/VerticalLayout.h"
#include "td/common/ui/Button.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MapEditor.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/Settings.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

namespace {

// What a button of the column asks of the battlefield.
common::ui::ClickFunction onMap(void (maps::Map::*operation)()) {
    // The map is looked up at the click, not when the button is made, so the button never holds a
    // pointer to an earlier map. The raw pointer is needed because shared_ptr has no ->* operator.
    return common::ui::clickFunction([operation] { (maps::Map::getInstance().get()->*operation)(); });
}

}  // namespace

EditorPanel::EditorPanel() : LayoutGroup(std::make_shared<platform::VerticalLayout>(GAP)) {}

EditorPanel::~EditorPanel() = default;

std::shared_ptr<common::ui::Button> EditorPanel::createButton(const std::string& label,
                                                              common::ui::ClickFunction callback,
                                                              std::any arg) {
    auto button = common::ui::Button::create();
    button->setUpSkin(platform::Quad::create(BUTTON_SIZE, BUTTON_SIZE, utils::TextUtils::WHITE));
    auto text = utils::TextUtils::createTextField(utils::TextUtils::GAME, 0, 0, utils::TextUtils::BLACK,
                                                  label, LABEL_SIZE, BUTTON_SIZE, "center", "jura",
                                                  static_cast<int>(BUTTON_SIZE));
    button->addChild(text);
    button->setClickFunction(std::move(callback), std::move(arg));
    addChild(button);
    buttons_.push_back(button);
    labels_.push_back(label);
    return button;
}

void EditorPanel::init(std::uint32_t, const std::shared_ptr<parser::LevelTemplate>& level) {
    // A null level leaves the panel empty, so a later call with a level can still fill it.
    if (!buttons_.empty() || !level) return;
    auto map = parser::ConfigParser::getInstance().getMapTemplate(level->getMapId());
    createButton(std::to_string(level->getMapId()), {});
    createButton("Busy", onMap(&maps::Map::showBusyCells));
    createButton("Fact", onMap(&maps::Map::showFactoryCells));
    createButton("Mine", onMap(&maps::Map::showMineCells));
    // Without a map template there are no path buttons, but the others are still made.
    const std::size_t paths = map ? map->getPath().size() : 0;
    for (std::size_t i = 0; i < paths; ++i) {
        // The argument has to be stored as exactly std::uint32_t, or the any_cast in the callback
        // throws. Path2, for instance, passes PATH_INDEX + 2.
        createButton(
            "Path" + std::to_string(i),
            [](const std::any& arg) {
                maps::Map::getInstance()->showPath(std::any_cast<std::uint32_t>(arg));
            },
            static_cast<std::uint32_t>(maps::MapEditor::PATH_INDEX + i));
    }
    createButton("Clear", onMap(&maps::Map::clearEditor));
    createButton("Move", onMap(&maps::Map::moveLayerDown));
    createButton("Trace", onMap(&maps::Map::traceMap));
    createButton("Screen", onMap(&maps::Map::showAllCells));
    createButton("Exit", common::ui::clickFunction([this] { exit(); }));
}

std::shared_ptr<common::ui::Button> EditorPanel::getButton(const std::string& label) const {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i] == label) return buttons_[i];
    return nullptr;
}

void EditorPanel::exit() {
    if (!settings_) settings_ = std::make_shared<settings::Settings>();
    if (settings_->isShown()) return;
    // The window opens only if the panel has a parent and that parent has one too; otherwise it is
    // made but stays off the screen.
    platform::Sprite* owner = parent();
    // The window stands over the screen root, not in its battle root: it is told its battle.
    settings_->setBattle(owner ? owner->self<Single>() : nullptr);
    if (platform::Sprite* root = owner ? owner->parent() : nullptr) root->addChild(settings_);
}

void EditorPanel::destroy() {
    for (const auto& button : buttons_) button->destroy();
    buttons_.clear();
    labels_.clear();
    removeChildren();
    if (settings_) {
        settings_->removeFromParent();
        settings_->destroy();
        settings_.reset();
    }
}

}  // namespace td::game::ui
