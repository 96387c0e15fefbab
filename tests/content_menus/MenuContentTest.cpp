// The menus' content with the game's own assets: every picture the encyclopedia, the boost
// window and the upgrade pages ask for is in an atlas the game loads, and every story caption
// shows its whole text inside its box in each of the 23 languages.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/log/Log.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/TowerUtils.h"
#include "td/gate/Story.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/BoostUtils.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/parser/BoostTemplate.h"
#include "td/parser/BoxTemplate.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/StoryTemplate.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/utils/TextUtils.h"

namespace {

using td::Resources;
using td::parser::ConfigParser;
constexpr float kEpsilon = 0.01f;
// A story caption shrunk to fit its plate still reads at half its size, or at this size for the
// large titles.
constexpr float kReadableShare = 0.5f;
constexpr float kReadableSize = 18.f;

// The game after start-up: the language files, fonts and common atlases loaded.
class MenuContent : public qvtest::PreviewSuite<768, 1024> {};

TEST_F(MenuContent, EveryPictureOfTheEncyclopediaBoostsAndUpgradesIsInALoadedAtlas) {
    using td::game::towers::TowerUtils;
    const auto& config = ConfigParser::getInstance();
    for (const auto& tower : config.getRealTowerTemplates())
        for (std::uint32_t level = 0; level < std::max<std::uint32_t>(1, tower->getMaxLevel()); ++level) {
            const auto [atlas, name] = TowerUtils::getTextureName(tower->getId(), level);
            EXPECT_TRUE(TowerUtils::getTexture(tower->getId(), level))
                << "tower " << tower->getId() << " level " << level << ": " << atlas << " " << name;
        }
    for (const auto& mob : config.getMobs())
        EXPECT_TRUE(td::game::mobs::MobUtils::getTexture(mob->getId())) << "enemy " << mob->getId();
    for (std::uint32_t id : {30u, 31u, 32u})
        EXPECT_TRUE(td::game::spells::SpellUtils::getTexture(id)) << "spell " << id;
    for (const auto& box : config.getBoxes())
        EXPECT_TRUE(TowerUtils::getObjectTexture(box->getId())) << "map object " << box->getId();
    for (const auto& up : config.getAllUpgrades())
        EXPECT_TRUE(td::menu2::upgrades::UpgradeUtils::getTexture(up->getId())) << "upgrade " << up->getId();

    // The boost window shows each boost's picture at its size, inside its frame.
    auto dialog = td::menu2::BoostDialog::getInstance();
    ASSERT_FALSE(config.getBoosts().empty());
    for (const auto& boost : config.getBoosts()) {
        SCOPED_TRACE("boost " + std::to_string(boost->getId()));
        ASSERT_TRUE(td::menu2::BoostUtils::getTexture(boost->getId()));
        dialog->init(0, nullptr, boost, nullptr);
        const auto& image = dialog->getImage();
        EXPECT_EQ(image->texture(), td::menu2::BoostUtils::getTexture(boost->getId()));
        EXPECT_GT(image->width(), 60.f);
        EXPECT_LE(image->width(), 120.f);
        EXPECT_GT(image->height(), 60.f);
    }
    dialog->destroy();
}

// The characters of a UTF-8 text that the font has no drawn glyph for (blanks and joiners
// need none).
std::string undrawn(TTF_Font* font, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? b : (b & (0xFFu >> (len + 1)));
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool blank = cp <= 0x20 || cp == 0xA0 || cp == 0x200B || cp == 0x200C || cp == 0x200D ||
                           cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (!blank &&
            (!TTF_GlyphIsProvided32(font, cp) ||
             TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx))
            out += text.substr(i, len);
        i += len;
    }
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    return s;
}

// What keeps a caption from showing its whole text in its box; empty when it does.
std::vector<std::string> captionFaults(platform::TextField& field, const td::gate::Story::Caption& c) {
    std::vector<std::string> out;
    const platform::TextLayout& layout = field.layout();
    if (!layout.hasFont()) return {"font \"" + field.font() + "\" is not registered"};
    if (const std::string missing = undrawn(layout.font(), field.text()); !missing.empty())
        out.push_back("font \"" + field.font() + "\" cannot draw \"" + missing + "\"");
    const float width = field.fieldWidth();
    if (layout.width() > width + kEpsilon)
        out.push_back("text is " + std::to_string(layout.width()) + " wide in a box " +
                      std::to_string(width) + " wide");
    if (c.h > 0 && layout.height() > field.fieldHeight() + kEpsilon)
        out.push_back("text is " + std::to_string(layout.height()) + " high in a box " +
                      std::to_string(field.fieldHeight()) + " high");
    // Shrunk to fit, it must still read next to the other captions of the picture.
    if (field.renderedFontSize() < std::min(kReadableShare * field.fontSize(), kReadableSize))
        out.push_back("the font shrinks to " + std::to_string(field.renderedFontSize()) + " of " +
                      std::to_string(field.fontSize()));
    // No piece between two allowed breaks may be wider than the box: it would be cut.
    const std::string language =
        field.language().empty() ? platform::TextField::defaultLanguage() : field.language();
    platform::TextLayout::Options one;
    one.font = field.font();
    one.size = field.renderedFontSize();
    one.wordWrap = false;
    one.scale = layout.scale();
    const std::string& text = field.text();
    std::size_t start = 0;
    for (std::size_t end : platform::LineBreaker::instance().lineBreaks(text, language)) {
        const std::string piece = trimmed(text.substr(start, end - start));
        start = end;
        if (piece.empty()) continue;
        if (platform::TextLayout::build(piece, one).width() > width + kEpsilon)
            out.push_back("\"" + piece + "\" is wider than the box: it is cut between letters");
    }
    return out;
}

TEST_F(MenuContent, EveryStoryCaptionFitsItsBoxInEveryLanguage) {
    const auto& stories = ConfigParser::getInstance().getStories();
    ASSERT_FALSE(stories.empty());
    auto story = td::gate::Story::getInstance();
    std::vector<std::string> codes;
    for (const auto& [code, file] : Resources::languageFiles())
        if (code != "id") codes.emplace_back(code);
    EXPECT_EQ(codes.size(), 23u);
    for (const auto& code : codes) {
        td::LangManager::getInstance()->changeLang(code);
        for (const auto& s : stories) {
            platform::log::Capture quiet;  // the pictures themselves are not loaded here
            story->init(s);
            const auto rows = td::gate::Story::captions(s->getImgId());
            const auto& captions = story->getCaptions();
            ASSERT_EQ(captions.size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::string key = td::gate::Story::captionKey(s->getText(), rows[i].index);
                for (const auto& fault : captionFaults(*captions[i], rows[i]))
                    ADD_FAILURE() << code << ", story " << s->getId() << ", " << key << ": " << fault
                                  << "\n  text: \"" << captions[i]->text() << "\"";
            }
        }
        story->destroy();
        td::utils::TextUtils::dispose(td::utils::TextUtils::STORY);
    }
}

}  // namespace
