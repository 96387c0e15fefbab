#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "AppFixture.h"
#include "Constants.h"
#include "platform/display/DisplayObject.h"
#include "platform/services/FakeAnalyticsService.h"

// The screen root on the stage over the small config of the parser tests (goods: 100 rubies
// with the best-price flag, a hidden one of 500, and 7), and helpers to tap what is shown.
class ShopFixture : public AppFixture {
protected:
    ShopFixture() {
        Constants::loadDeployment();
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/td_parser/fixtures/base.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        td::parser::ConfigParser::setDocument(text.str());
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance();
        platform::Device::instance().setWallClock([this] { return now; });
        main = std::make_shared<Main>(Main::Hooks{});
        stage->addChild(main);
        screen = platform::Sprite::create();
        main->addChild(screen);
    }
    ~ShopFixture() override { main.reset(); }

    td::GlobalProfile& store() { return td::GlobalProfile::getInstance(); }
    std::uint32_t rubies() { return td::RubyManager::getInstance().getRubies(); }
    void setRubies(std::int32_t n) {
        td::RubyManager::getInstance().increase(n - static_cast<std::int32_t>(rubies()), "test", "test",
                                                false);
    }
    // Lets every fade end.
    void settle() { frames(90); }
    // A tap on the middle of a shown object.
    void tapOn(const platform::DisplayObject& object) {
        const auto p = object.localToGlobal({object.width() / 2, object.height() / 2});
        tap(p.x, p.y);
    }
    bool onStage(const std::shared_ptr<platform::DisplayObject>& object) const {
        return object && object->stage() != nullptr;
    }
    // The item labels of the ruby credits and spendings analytics heard, in order.
    std::vector<std::string> rubyLabels() const {
        std::vector<std::string> out;
        for (const auto& e : fakes.analytics->events) {
            if (e.name != "earn_virtual_currency" && e.name != "spend_virtual_currency") continue;
            for (const auto& [name, v] : e.params)
                if (name == "item_name") out.push_back(std::get<std::string>(v));
        }
        return out;
    }

    std::int64_t now = 1'800'000'000;
    std::shared_ptr<Main> main;
    std::shared_ptr<platform::Sprite> screen;
};
