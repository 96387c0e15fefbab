#pragma once

#include <memory>

#include "AppFixture.h"
#include "td/game/ui/Single.h"
#include "td/parser/LocationTemplate.h"

// The battle root on the built-in config with its editor switch on: the first level of the first
// location started under the screen root.
class EditorBattleFixture : public AppFixture {
protected:
    EditorBattleFixture() {
        td::parser::ConfigParser::useEmbeddedDocument();
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance().setEditor(true);
    }
    ~EditorBattleFixture() override { endGame(); }

    // Makes the screen root; what is installed before (a HUD maker) is used by the battle.
    void makeMain() {
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
    }

    // The battle root of level 0-0, started; false when the config has no such level.
    bool startFirstLevel() {
        auto level = td::parser::ConfigParser::getInstance().getLocations()[0]->getLevel(0, 0);
        if (!level) return false;
        game = std::make_shared<td::game::ui::Single>();
        game->createFields();
        game->initialize(0, level);
        main->addChild(game);
        game->start();
        return true;
    }

    void endGame() {
        if (!game) return;
        game->stop();
        game->destroy();
        game.reset();
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<td::game::ui::Single> game;
};
