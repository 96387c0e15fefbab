// The game's dialogs in every language: each language file is read through the game's own
// text look-up, the language is switched, and text-heavy dialogs are built through the dialog
// base and drawn headless in the 768 by 1024 design space, one picture per language
// (dialog-previews/<file code>.png in the build tree, the dialogs side by side). Every text
// field of them must show its whole text: the font it is drawn in has a glyph for every
// character, a field that shrinks its font to fit stays at a readable size, no word is wider
// than a wrapping field (it would be cut between letters), and the frame stays on the screen.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/LayoutFaults.h"
#include "../support/PreviewGame.h"
#include "Constants.h"
#include "platform/anim/TweenClock.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ResourceManager.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/FailDialog.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/MagicHintDialog.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/SurvivalDialog.h"
#include "td/game/ui/WeaponHintDialog.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/Window.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/gate/Story.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/settings/Settings.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/Shop.h"
#include "td/menu2/wiki/WikiParam.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/StoryTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace {

namespace fs = std::filesystem;
using td::Resources;
using td::game::ui::GameWindow;
using td::utils::TextUtils;

// A field that shrinks its font to fit may go down to this share of the size it asks for; a
// label smaller than that no longer reads as the same button or title next to the others.
constexpr float kReadableShare = 0.7f;
constexpr float kEpsilon = 0.01f;

// A dialog by its text keys; an empty key leaves its piece out.
struct DialogSpec {
    std::string name;
    float width;
    std::string title;
    std::uint32_t titleLines;
    std::string descr, descr2;
    std::vector<std::string> buttons;
    std::string titlePrefix;  // put before the title's text, as the level window's "3.5 "
};

// The dialogs drawn in every language.
const std::vector<DialogSpec>& dialogs() {
    static const std::vector<DialogSpec> table = {
        // The erase-progress dialog of the settings window.
        {"erase",
         450,
         "MENU_SETTINGS_CLEAR_PROGRESS",
         1,
         "ERASE_TEXT",
         "ERASE_TEXT2",
         {"ERASE_NO", "ERASE_YES"},
         ""},
        // The energy window's texts (its price line and countdown left out).
        {"energy",
         580,
         "ENERGY_TITLE",
         2,
         "ENERGY_BUY_TEXT",
         "ENERGY_WAIT_TEXT",
         {"ENERGY_BUY_BT", "ENERGY_WAIT_BT"},
         ""},
        // The longest tower descriptions of the game under a tower name.
        {"tower",
         580,
         "TOWER_01_TITLE",
         1,
         "TOWER_01_DESCR_2",
         "TOWER_00_DESCR_2",
         {"UPGRADES_BUY", "INFO_RESUME"},
         ""},
    };
    return table;
}

// Every text field under a node, in drawing order.
std::vector<std::shared_ptr<platform::TextField>> textFields(const platform::Sprite& node) {
    std::vector<std::shared_ptr<platform::TextField>> out;
    for (const auto& child : node.children()) {
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(child)) {
            out.push_back(field);
        } else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(child)) {
            auto inner = textFields(*sprite);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

// A text field with the key it shows and what it is.
struct Field {
    std::string key, role;
    std::shared_ptr<platform::TextField> field;
    float requestedSize;
    bool shrinks;  // a fixed box whose font shrinks to fit; else a wrapping field
};

// A dialog made the way every dialog of the game is: the base's column of title,
// descriptions and buttons, with its texts re-read on a language change.
class TextDialog : public GameWindow {
public:
    explicit TextDialog(const DialogSpec& spec) : GameWindow(TextUtils::MENU), spec_(spec) {
        createMainGroup();
        mainGroup_->addChild(createTitle(spec.width, titleText(), spec.titleLines));
        if (!spec.descr.empty()) mainGroup_->addChild(createDescription(spec.width));
        if (!spec.descr2.empty()) mainGroup_->addChild(createDescription2(spec.width));
        if (!spec.buttons.empty())
            mainGroup_->addChild(
                createButtons(static_cast<std::uint32_t>(spec.buttons.size()), spec.buttons, {}, spec.width));
        setTexts();
    }

    std::vector<Field> fields() const {
        std::vector<Field> out;
        for (const auto& field : textFields(*this)) {
            bool known = field == descr_ || field == descr2_;
            for (const auto& b : buttons_) known = known || field == b->getLabel();
            if (!known) out.push_back({spec_.title, "title", field, 30, true});
        }
        if (descr_) out.push_back({spec_.descr, "description", descr_, 20, false});
        if (descr2_) out.push_back({spec_.descr2, "second description", descr2_, 20, false});
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            out.push_back({spec_.buttons[i], "button", buttons_[i]->getLabel(), 25, true});
        return out;
    }
    std::string titleText() const { return spec_.titlePrefix + Resources::getText(spec_.title); }

protected:
    void onLangChanged() override {
        GameWindow::onLangChanged();
        setTexts();
    }

private:
    void setTexts() {
        setTitle(titleText());
        setDescr(Resources::getText(spec_.descr));
        setDescr2(Resources::getText(spec_.descr2));
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setText(Resources::getText(spec_.buttons[i]));
        adjustWindow();
    }

    DialogSpec spec_;
};

// Code points of a UTF-8 text; a malformed sequence counts as U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t len = b < 0x80             ? 1
                                : (b & 0xE0) == 0xC0 ? 2
                                : (b & 0xF0) == 0xE0 ? 3
                                : (b & 0xF8) == 0xF0 ? 4
                                                     : 0;
        char32_t cp = len == 1 ? b : (b & (0xFFu >> (len + 1)));
        bool ok = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? len : 1;
    }
    return out;
}

// A font draws a character when its map has it and, unless it is a blank, the glyph has ink:
// some faces map whole blocks onto empty glyphs. Control characters are never drawn.
bool draws(TTF_Font* font, char32_t cp) {
    if (cp < 0x20 || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF) return true;
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
    if (cp == 0x20 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x3000)
        return true;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    return maxx > minx && maxy > miny;
}

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
    return buf;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    return s;
}

// Everything wrong with how one field shows its text, one item per fault; empty when it
// shows it whole.
std::vector<std::string> faults(const Field& f) {
    std::vector<std::string> out;
    platform::TextField& field = *f.field;
    const std::string& text = field.text();
    const platform::TextLayout& layout = field.layout();
    if (!layout.hasFont()) {
        out.push_back("font \"" + field.font() + "\" is not registered");
        return out;
    }
    std::set<char32_t> missing;
    for (char32_t cp : codePoints(text))
        if (!draws(layout.font(), cp)) missing.insert(cp);
    if (!missing.empty()) {
        std::string list;
        for (char32_t cp : missing) list += (list.empty() ? "" : ", ") + hex(cp);
        out.push_back("font \"" + field.font() + "\" has no glyph for " + list);
    }
    const float used = field.renderedFontSize();
    const float width = field.fieldWidth();
    if (layout.width() > width + kEpsilon)
        out.push_back("text is " + num(layout.width()) + " wide in a field " + num(width) + " wide");
    if (f.shrinks) {
        const float floor = std::ceil(f.requestedSize * kReadableShare);
        if (used < floor)
            out.push_back("font shrinks to " + num(used) + " of " + num(f.requestedSize) +
                          " (readable from " + num(floor) + ")");
        if (layout.height() > field.fieldHeight() + kEpsilon)
            out.push_back("text is " + num(layout.height()) + " high in a field " + num(field.fieldHeight()) +
                          " high");
    }
    if (field.wordWrap() && width > 0) {
        // Each piece between two places the line breaker allows must fit on a line by
        // itself, or the layout cuts it between letters.
        const std::string language =
            field.language().empty() ? platform::TextField::defaultLanguage() : field.language();
        platform::TextLayout::Options one;
        one.font = field.font();
        one.size = used;
        one.wordWrap = false;
        one.scale = layout.scale();
        std::size_t start = 0;
        for (std::size_t end : platform::LineBreaker::instance().lineBreaks(text, language)) {
            const std::string piece = trimmed(text.substr(start, end - start));
            start = end;
            if (piece.empty()) continue;
            const float w = platform::TextLayout::build(piece, one).width();
            if (w > width + kEpsilon)
                out.push_back("\"" + piece + "\" is " + num(w) + " wide, wider than the field (" +
                              num(width) + "): it is cut between letters");
        }
    }
    return out;
}

using qvtest::Language;
using qvtest::languages;

// The game as it stands after start-up: every language file read, the fonts and bundles made,
// the common atlases loaded, a headless renderer of the design space's size.
class DialogTexts : public qvtest::PreviewSuite<768, 1024> {
protected:
    void TearDown() override { TextUtils::dispose(TextUtils::MENU); }

    // Shows the dialog over a plain screen and draws it once its fade-in has ended.
    static platform::Bitmap draw(const std::shared_ptr<GameWindow>& dialog, bool destroy = true) {
        auto stage = platform::Stage::create(768, 1024);
        stage->setColor(0x34495E);
        stage->addChild(platform::Quad::create(768, 1024, 0x5D7B93));
        stage->addChild(dialog);
        platform::ManualFrameSource frames(stage, 60);
        frames.advanceSeconds(GameWindow::TWEEN_TIME + 0.1);
        renderer().clear(stage->color());
        renderer().renderTree(*stage);
        auto pixels = renderer().readPixels();
        if (destroy) dialog->destroy();
        dialog->removeFromParent();
        return pixels;
    }

    // Builds, checks and draws every dialog in the current language; the dialogs side by side.
    static platform::Bitmap checkDialogs(const Language& lang) {
        std::vector<platform::Bitmap> screens;
        for (const DialogSpec& spec : dialogs()) {
            SCOPED_TRACE(spec.name + " dialog");
            auto dialog = std::make_shared<TextDialog>(spec);
            for (const auto& f : dialog->fields()) {
                EXPECT_NE(Resources::getText(f.key), f.key)
                    << "strings_" << lang.file << ".txt has no " << f.key;
                for (const auto& fault : faults(f))
                    ADD_FAILURE() << lang.code << ", " << f.key << " (" << f.role << "): " << fault
                                  << "\n  text: \"" << f.field->text() << "\"";
            }
            // The frame reaches 65 above and 53 below the column and must stay on the screen.
            const float top = dialog->y() - 65;
            const float bottom = top + static_cast<float>(dialog->getWindow()->getHeight());
            EXPECT_GE(top, 0.f) << lang.code << ": the frame starts above the screen";
            EXPECT_LE(bottom, 1024.f) << lang.code << ": the frame ends below the screen";
            screens.push_back(draw(dialog));
        }
        platform::Bitmap strip(768 * static_cast<int>(screens.size()), 1024, 0xFF000000);
        for (std::size_t i = 0; i < screens.size(); ++i)
            strip.copyFrom(screens[i], 768 * static_cast<int>(i), 0);
        return strip;
    }
};

// Every language as the player picks it from the settings; one picture each to look at.
TEST_F(DialogTexts, EveryTextShowsWholeInEveryLanguage) {
    const auto all = languages();
    ASSERT_EQ(all.size(), 23u);
    fs::create_directories(QV_DIALOG_PREVIEW_DIR);
    for (const Language& lang : all) {
        SCOPED_TRACE(lang.code);
        const fs::path file =
            fs::path(Resources::assetRoot()) / "strings" / ("strings_" + lang.file + ".txt");
        if (!fs::is_regular_file(file)) {
            ADD_FAILURE() << file << " is missing";
            continue;
        }
        td::LangManager::getInstance()->changeLang(lang.code);
        ASSERT_EQ(Constants::LANG, lang.code);
        const platform::Bitmap strip = checkDialogs(lang);
        const std::string out = (fs::path(QV_DIALOG_PREVIEW_DIR) / (lang.file + ".png")).string();
        std::string error;
        EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
        TextUtils::dispose(TextUtils::MENU);
    }
}

// The battle's own windows, as the battle fills them, in every language: every text shows
// whole and stays inside the window's frame. English, Korean and French are saved side by side
// (battle-windows-<code>-<n>.png, two windows each), with the transition screen over a story picture
// (transition-<code>.png).
struct BattleWindow {
    std::string name;
    std::function<std::shared_ptr<GameWindow>()> make;
};

std::shared_ptr<td::game::ui::GameWindow> supplyTip(std::uint32_t mode) {
    auto w = std::make_shared<td::game::ui::info::InfoDialog>();
    w->initTowerForScreenById(3, mode);
    w->showHint(2);
    return w;
}

std::vector<BattleWindow> battleWindows() {
    using namespace td::game::ui;
    return {
        {"win",
         [] {
             auto w = std::make_shared<WinDialog>();
             w->init(2, 135, 20);
             return w;
         }},
        {"save me",
         [] {
             auto w = std::make_shared<SaveMeDialog>();
             w->init(100);
             return w;
         }},
        {"fail", [] { return std::make_shared<FailDialog>(); }},
        {"survival",
         [] {
             auto w = std::make_shared<SurvivalDialog>();
             w->initForScreen();
             return w;
         }},
        {"pause menu",
         [] {
             auto w = std::make_shared<settings::Settings>();
             w->init();
             return w;
         }},
        {"weapon hint", [] { return std::make_shared<WeaponHintDialog>(); }},
        {"magic hint",
         [] {
             auto w = MagicHintDialog::create();
             w->init({23, 26});
             return w;
         }},
        {"tower info",
         [] {
             auto w = std::make_shared<info::InfoDialog>();
             w->initTowerForScreenById(0, 2);
             return w;
         }},
        {"supply info",
         [] {
             auto w = std::make_shared<info::InfoDialog>();
             w->initTowerForScreenById(3, 1);
             return w;
         }},
        // The aura tips of the supply tower's three modes, each held open over its row.
        {"supply damage tip", [] { return supplyTip(0); }},
        {"supply range tip", [] { return supplyTip(1); }},
        {"supply rate tip", [] { return supplyTip(2); }},
        {"enemy info",
         [] {
             auto w = std::make_shared<info::InfoDialog>();
             w->initMob(21);
             return w;
         }},
    };
}

// Whether nothing between a field and the window hides it.
bool shownIn(const platform::DisplayObject& field, const platform::DisplayObject& window) {
    for (const platform::DisplayObject* node = &field; node && node != &window; node = node->parent())
        if (!node->visible()) return false;
    return true;
}

bool savedLanguage(const std::string& code) {
    return code == "en" || code == "ko" || code == "fr";
}

TEST_F(DialogTexts, TheBattleWindowsShowTheirTextsWholeInEveryLanguage) {
    fs::create_directories(QV_DIALOG_PREVIEW_DIR);
    td::profile::ProfileHandler::connectConfig();
    td::parser::ConfigParser::getInstance();
    for (const Language& lang : languages()) {
        SCOPED_TRACE(lang.code);
        if (!fs::is_regular_file(fs::path(Resources::assetRoot()) / "strings" /
                                 ("strings_" + lang.file + ".txt")))
            continue;  // reported by the test above
        td::LangManager::getInstance()->changeLang(lang.code);
        std::vector<platform::Bitmap> screens;
        for (const BattleWindow& spec : battleWindows()) {
            SCOPED_TRACE(spec.name);
            auto window = spec.make();
            const auto frame = window->getWindow()->getBounds(window.get());
            for (const auto& field : textFields(*window)) {
                if (field->text().empty()) continue;
                const Field f{field->text(), spec.name, field, field->fontSize(), field->autoScale()};
                for (const auto& fault : faults(f))
                    ADD_FAILURE() << lang.code << ", " << spec.name << ": " << fault << "\n  text: \""
                                  << field->text() << "\"";
                // A hint bubble shows only while its icon is held, over the window and inside
                // the screen; what shows now stays inside the frame's inner back: 25 in at the
                // sides, 25 from the top, 15 above the bottom.
                if (!shownIn(*field, *window)) continue;
                const auto b = field->getBounds(window.get());
                const float toWindow = field->fieldWidth() > 0 ? b.width / field->fieldWidth() : 1.f;
                const float w = std::min(b.width, field->layout().width() * toWindow);
                // Where the text itself stands in its box.
                const float left = field->hAlign() == platform::HAlign::Left    ? b.x
                                   : field->hAlign() == platform::HAlign::Right ? b.x + b.width - w
                                                                                : b.x + (b.width - w) / 2;
                EXPECT_GE(left, frame.x + 25)
                    << spec.name << ": \"" << field->text() << "\" leaves the frame";
                EXPECT_LE(left + w, frame.x + frame.width - 25)
                    << spec.name << ": \"" << field->text() << "\" leaves the frame";
            }
            const float top = window->y() - 65;
            EXPECT_GE(top, 0.f) << spec.name << ": the frame starts above the screen";
            EXPECT_LE(top + static_cast<float>(window->getWindow()->getHeight()), 1024.f)
                << spec.name << ": the frame ends below the screen";
            if (savedLanguage(lang.code))
                screens.push_back(draw(window));
            else
                window->destroy();
        }
        // Two windows a picture, to look at them at their size.
        for (std::size_t first = 0; first < screens.size(); first += 2) {
            const std::size_t n = std::min<std::size_t>(2, screens.size() - first);
            platform::Bitmap strip(768 * static_cast<int>(n), 1024, 0xFF000000);
            for (std::size_t i = 0; i < n; ++i)
                strip.copyFrom(screens[first + i], 768 * static_cast<int>(i), 0);
            const std::string out = (fs::path(QV_DIALOG_PREVIEW_DIR) / ("battle-windows-" + lang.code + "-" +
                                                                        std::to_string(first / 2) + ".png"))
                                        .string();
            std::string error;
            EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
        }
        TextUtils::dispose(TextUtils::GAME);
    }
}

// The battle's windows as a player sees them once their fade-in has ended, in every language:
// no text runs past its own box or off the screen, every text shown lies on the window's
// frame, and no picture, plate or other text is drawn over a text (a held tip excepted, which
// covers the row above its icon for as long as it is held).
TEST_F(DialogTexts, TheBattleWindowsLeaveNoTextCutOrCoveredInEveryLanguage) {
    td::profile::ProfileHandler::connectConfig();
    td::parser::ConfigParser::getInstance();
    for (const Language& lang : languages()) {
        td::LangManager::getInstance()->changeLang(lang.code);
        for (const BattleWindow& spec : battleWindows()) {
            auto window = spec.make();
            auto stage = platform::Stage::create(768, 1024);
            stage->addChild(platform::Quad::create(768, 1024, 0x5D7B93));
            stage->addChild(window);
            platform::ManualFrameSource frames(stage, 60);
            frames.advanceSeconds(GameWindow::TWEEN_TIME + 0.1);
            // An aura tip held open stands over the rows above its icon, as a finger-held
            // tip does; its own text must still show whole and uncovered.
            const platform::DisplayObject* tip = nullptr;
            if (auto info = std::dynamic_pointer_cast<td::game::ui::info::InfoDialog>(window))
                for (const auto& row : info->getParams())
                    if (row && row->isHintShown()) tip = row->getHintBubble().get();
            auto faults = qvtest::layoutFaults(*window, 768, 1024, tip);
            const auto& frame = *window->getWindow();
            const qvtest::Box plate = qvtest::onStage(frame, frame.getBounds(&frame));
            std::vector<qvtest::Drawn> drawn;
            qvtest::collect(*window, drawn);
            for (const auto& d : drawn)
                if (d.field && (d.box.left < plate.left - qvtest::kLayoutSlack ||
                                d.box.top < plate.top - qvtest::kLayoutSlack ||
                                d.box.right > plate.right + qvtest::kLayoutSlack ||
                                d.box.bottom > plate.bottom + qvtest::kLayoutSlack))
                    faults.push_back(qvtest::describe(d) + " runs past the window's frame");
            for (const auto& fault : faults) ADD_FAILURE() << lang.code << ", " << spec.name << ": " << fault;
            window->destroy();
            window->removeFromParent();
        }
        TextUtils::dispose(TextUtils::GAME);
    }
}

// Over the menu only the common atlases are loaded: the supply tower the info window builds
// for itself finds its aura icons there and reports nothing missing.
TEST_F(DialogTexts, TheSupplyInfoOverTheMenuNeedsNoBattleAtlas) {
    td::parser::ConfigParser::getInstance();
    ASSERT_FALSE(Resources::assets->getTextureAtlas(std::string(Resources::TOWERS)));
    platform::log::Capture log;
    for (std::uint32_t mode = 0; mode < 3; ++mode) {
        auto w = std::make_shared<td::game::ui::info::InfoDialog>();
        w->initTowerForScreenById(3, mode);
        w->destroy();
    }
    for (const auto& entry : log.entries()) ADD_FAILURE() << entry.channel << ": " << entry.message;
}

// A tower as the ring sees it after a tap: built and selected, a supply tower switchable.
class RingTower : public td::game::towers::Tower {
public:
    explicit RingTower(std::uint32_t id) : Tower(id) {}
    void tapped(std::uint32_t level) {
        init();
        setLevelTemplate(0, nullptr);
        placed_ = true;
        selected_ = true;
        level_ = level;
        switchable_ = id_ == 3;
    }
    std::optional<std::vector<std::uint32_t>> getStates() const override {
        if (!switchable_) return std::nullopt;
        return std::vector<std::uint32_t>{0, 2, 1};
    }
};

// The ring of buttons around a tapped tower, over a plain field, in English, Korean and French:
// a new gun, a gun at its last level with one branch still locked, the supply tower, a gun
// low at the left edge with 40 silver. Drawn to tower-ring-<code>.png.
TEST_F(DialogTexts, TheTowerRingAroundATappedTower) {
    fs::create_directories(QV_DIALOG_PREVIEW_DIR);
    td::profile::ProfileHandler::connectConfig();
    td::profile::ProfileHandler::getInstance().setUpgrade(
        6);  // opens the gun's first branch (the cannon); the rocket stays locked
    td::parser::ConfigParser::getInstance().refreshAll();
    using td::game::ResourceManager;
    for (const char* code : {"en", "ko", "fr"}) {
        SCOPED_TRACE(code);
        td::LangManager::getInstance()->changeLang(code);
        auto stage = platform::Stage::create(768, 1024);
        stage->addChild(platform::Quad::create(768, 1024, 0x5D7B93));
        struct Shown {
            std::uint32_t id, level, silver;
            float x, y;
        };
        std::vector<std::shared_ptr<platform::DisplayObject>> keep;
        for (const Shown& s : {Shown{0, 0, 1000, 200, 250}, Shown{0, 2, 1000, 560, 250},
                               Shown{3, 0, 1000, 200, 650}, Shown{0, 1, 40, 30, 900}}) {
            auto& money = ResourceManager::getInstance();
            money.decrease(money.getResource(ResourceManager::SILVER), true);
            money.increase(s.silver, true);
            auto tower = td::game::PoolableObject::create<RingTower>(s.id);
            tower->tapped(s.level);
            auto panel = std::make_shared<td::game::ui::info::TowerInfoPanel>();
            panel->init(tower);
            panel->setPosition(s.x, s.y);
            panel->adjust();
            panel->forget();  // the next ring's money must not change this one's looks
            auto marker = platform::Quad::create(8, 8, 0xFF0000);  // where the tower stands
            marker->setPosition(s.x - 4, s.y - 4);
            stage->addChild(marker);
            stage->addChild(panel);
            keep.push_back(tower);
            keep.push_back(panel);
        }
        platform::ManualFrameSource frames(stage, 60);
        frames.step();
        renderer().clear(0xFF34495E);
        renderer().renderTree(*stage);
        const std::string out =
            (fs::path(QV_DIALOG_PREVIEW_DIR) / ("tower-ring-" + std::string(code) + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer().readPixels().savePng(out, &error)) << out << ": " << error;
        for (auto& object : keep)
            if (auto panel = std::dynamic_pointer_cast<td::game::ui::info::TowerInfoPanel>(object))
                panel->destroy();
        stage->removeChildren();
    }
    TextUtils::dispose(TextUtils::GAME);
}

// The transition screen over story pictures with captions, in English, Thai and German: the
// captions read their texts, draw in their fonts and are not cut between letters; the screen
// waits for the resume tap. Drawn to transition-<code>.png.
TEST_F(DialogTexts, TheTransitionScreenShowsTheStoryWithItsCaptions) {
    fs::create_directories(QV_DIALOG_PREVIEW_DIR);
    Resources::setStoryBuilder([](const std::shared_ptr<td::parser::StoryTemplate>& story) {
        td::gate::Story::getInstance()->init(story);
    });
    for (const char* code : {"en", "th", "de"}) {
        SCOPED_TRACE(code);
        td::LangManager::getInstance()->changeLang(code);
        std::vector<platform::Bitmap> screens;
        for (std::uint32_t id : {4u, 19u}) {
            SCOPED_TRACE("story " + std::to_string(id));
            auto story = std::make_shared<td::parser::StoryTemplate>(id, id, id);
            auto stage = platform::Stage::create(768, 1024);
            platform::ManualFrameSource frames(stage, 60);
            bool loaded = false;
            Resources::loadStory(false, story, true, [&](auto, bool) { loaded = true; });
            for (int i = 0; i < 600 && !loaded; ++i) frames.step();
            ASSERT_TRUE(loaded);
            const auto& captions = td::gate::Story::getInstance()->getCaptions();
            ASSERT_EQ(captions.size(), td::gate::Story::captions(id).size());
            for (std::size_t i = 0; i < captions.size(); ++i) {
                const std::string key = td::gate::Story::captionKey(id, static_cast<std::uint32_t>(i));
                EXPECT_NE(captions[i]->text(), key) << "no text for " << key;
                for (const auto& fault :
                     faults({key, "caption", captions[i], captions[i]->fontSize(), false}))
                    ADD_FAILURE() << code << ", " << key << ": " << fault;
            }
            auto gate = std::make_shared<td::gate::Gate>();
            stage->addChild(gate);
            bool done = false;
            gate->close([&] { done = true; }, story, true);
            for (int i = 0; i < 600 && !gate->getLoader()->getButton()->parent(); ++i) frames.step();
            ASSERT_TRUE(gate->getLoader()->getButton()->parent()) << "the resume button shows once loaded";
            EXPECT_FALSE(done);
            renderer().clear(0xFF000000);
            renderer().renderTree(*stage);
            screens.push_back(renderer().readPixels());
            gate->getLoader()->getButton()->dispatchEventWith(platform::Event::TRIGGERED);
            EXPECT_TRUE(done);
            stage->removeChildren();
        }
        platform::Bitmap strip(768 * static_cast<int>(screens.size()), 1024, 0xFF000000);
        for (std::size_t i = 0; i < screens.size(); ++i)
            strip.copyFrom(screens[i], 768 * static_cast<int>(i), 0);
        const std::string out =
            (fs::path(QV_DIALOG_PREVIEW_DIR) / ("transition-" + std::string(code) + ".png")).string();
        std::string error;
        EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
    }
    Resources::disposeMenu();
}

// The game's own windows of the shop and the menu, built as the game builds them, in one
// language of every script the game ships; windows-<file code>.png holds them side by side.
TEST_F(DialogTexts, TheShopAndMenuWindowsInEveryScript) {
    td::parser::ConfigParser::getInstance();
    td::profile::ProfileHandler::getInstance();
    fs::create_directories(QV_DIALOG_PREVIEW_DIR);
    for (const std::string code : {"en", "ru", "el", "th", "zh-CN", "ja", "ko"}) {
        SCOPED_TRACE(code);
        td::LangManager::getInstance()->changeLang(code);
        std::vector<std::pair<std::string, std::shared_ptr<GameWindow>>> windows;
        windows.emplace_back("shop", td::menu2::shop::Shop::getInstance());
        auto energy = td::menu2::EnergyDialog::getInstance();
        energy->initForScreen();
        windows.emplace_back("energy", energy);
        auto sale = td::menu2::shop::SaleDialog::getInstance();
        sale->initForScreen();
        windows.emplace_back("sale", sale);
        auto settings = std::make_shared<td::menu2::settings::Settings>();
        settings->init();
        windows.emplace_back("settings", settings);
        std::vector<platform::Bitmap> screens;
        for (const auto& [name, window] : windows) {
            SCOPED_TRACE(name);
            for (const auto& field : textFields(*window)) {
                if (field->text().empty()) continue;
                const Field f{field->text(), name, field, field->fontSize(), field->autoScale()};
                for (const auto& fault : faults(f))
                    if (fault.find("glyph") != std::string::npos ||
                        fault.find("cut between") != std::string::npos)
                        ADD_FAILURE() << code << ", " << name << ": " << fault << "\n  text: \""
                                      << field->text() << "\"";
            }
            const float top = window->y() - 65;
            const float bottom = top + static_cast<float>(window->getWindow()->getHeight());
            EXPECT_GE(top, 0.f) << name << ": the frame starts above the screen";
            EXPECT_LE(bottom, 1024.f) << name << ": the frame ends below the screen";
            screens.push_back(draw(window, false));
        }
        platform::Bitmap strip(768 * static_cast<int>(screens.size()), 1024, 0xFF000000);
        for (std::size_t i = 0; i < screens.size(); ++i)
            strip.copyFrom(screens[i], 768 * static_cast<int>(i), 0);
        const std::string out =
            (fs::path(QV_DIALOG_PREVIEW_DIR) / ("windows-" + std::string(code) + ".png")).string();
        std::string error;
        EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
        settings->destroy();
    }
    td::menu2::shop::Shop::resetInstance();
    td::menu2::EnergyDialog::resetInstance();
    td::menu2::shop::SaleDialog::resetInstance();
    TextUtils::dispose(TextUtils::ALL);
}

// The titles of the dialogs, each at its dialog's width, and the labels of their buttons.
struct TitleUse {
    std::string key;
    float width;
    std::uint32_t lines;
    std::string prefix;
};

// The keys of the English file, in file order.
std::vector<std::string> englishKeys() {
    std::vector<std::string> keys;
    std::ifstream in(fs::path(Resources::assetRoot()) / "strings" / "strings_en.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    return keys;
}

std::vector<TitleUse> titles() {
    std::vector<TitleUse> out = {
        {"WIN_TITLE", 480, 1, ""},          {"SAVE_ME_TITLE", 450, 1, ""},
        {"FAIL_TITLE", 450, 1, ""},         {"SURVIVAL_TITLE", 550, 1, ""},
        {"SETTINGS_TITLE", 384, 1, ""},     {"WEAPON_HINT_TITLE", 480, 1, ""},
        {"SHOP_TITLE", 530, 1, ""},         {"NEED_TITLE", 450, 1, ""},
        {"SHOP_SUCCESS_TITLE", 450, 1, ""}, {"REPORT_ERROR", 450, 1, ""},
        {"NO_SURVIVAL_TITLE", 450, 1, ""},  {"SALE_CHOOSE_AN_OFFER", 530, 1, ""},
        {"ENERGY_TITLE", 580, 2, ""},       {"MENU_SETTINGS", 450, 1, ""},
        {"RATE_TITLE", 450, 1, ""},         {"MENU_SETTINGS_CLEAR_PROGRESS", 450, 1, ""},
        {"CREDITS_TITLE", 450, 1, ""},      {"SYNC_TITLE", 450, 2, ""},
    };
    for (const std::string& key : englishKeys()) {
        // The level window titles a level "location.level map title"; the boost window its boost.
        if (key.rfind("MAP_TITLE_", 0) == 0) out.push_back({key, 476, 1, "8.5 "});
        if (key.rfind("BOOST_", 0) == 0 && key.size() > 6 && key.find("_TITLE") != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(key[6])))
            out.push_back({key, 560, 1, ""});
    }
    return out;
}

// Every key that labels a dialog button.
const std::vector<std::string>& buttonKeys() {
    static const std::vector<std::string> keys = {
        "WIN_CONTINUE",   "WIN_RESTART",         "SAVE_ME_RESTORE",   "SAVE_ME_QUIT",      "FAIL_RESTART",
        "FAIL_QUIT",      "SURVIVAL_RESTART",    "SURVIVAL_QUIT",     "SETTINGS_RESUME",   "SETTINGS_RESTART",
        "SETTINGS_QUIT",  "WEAPON_HINT_BUTTON",  "MAGIC_HINT_BUTTON", "INFO_RESUME",       "STORY_RESUME",
        "UNLOCK_UNLOCK",  "UNLOCK_QUIT",         "MAP_INFO_START",    "MAP_INFO_SURVIVAL", "MAP_INFO_QUIT",
        "BOOST_BUY",      "BOOST_QUIT",          "LICENSE_BUTTON",    "SHOP_RESUME",       "NEED_BUY",
        "NEED_QUIT",      "SHOP_DIALOG_RESUME",  "SHOP_DIALOG_CLOSE", "SALE_CLOSE",        "ENERGY_BUY_BT",
        "ENERGY_WAIT_BT", "MENU_SETTINGS_CLOSE", "LANG_CLOSE",        "RATE_NOW",          "RATE_NOT_NOW",
        "RATE_NEVER",     "CREDITS_REPORT",      "CREDITS_RESUME",    "ERASE_NO",          "ERASE_YES",
    };
    return keys;
}

TEST_F(DialogTexts, EveryTitleAndButtonLabelFitsInEveryLanguage) {
    const auto uses = titles();
    ASSERT_GT(uses.size(), 40u) << "the English file lists no map or boost titles";
    for (const Language& lang : languages()) {
        SCOPED_TRACE(lang.code);
        if (!fs::is_regular_file(fs::path(Resources::assetRoot()) / "strings" /
                                 ("strings_" + lang.file + ".txt")))
            continue;  // reported by the test above
        td::LangManager::getInstance()->changeLang(lang.code);
        std::vector<Field> fields;
        std::vector<std::shared_ptr<GameWindow>> made;
        for (const TitleUse& t : uses) {
            auto dialog = std::make_shared<TextDialog>(
                DialogSpec{t.key, t.width, t.key, t.lines, "", "", {}, t.prefix});
            for (auto& f : dialog->fields()) fields.push_back(f);
            made.push_back(dialog);
        }
        std::vector<std::shared_ptr<td::game::ui::settings::ControlButton>> labels;
        for (const std::string& key : buttonKeys()) {
            auto button = td::game::ui::settings::ControlButton::createButton(TextUtils::MENU, "buttonGreen",
                                                                              Resources::getText(key));
            ASSERT_NE(button, nullptr);
            fields.push_back({key, "button", button->getLabel(), 25, true});
            labels.push_back(button);
        }
        for (const auto& f : fields) {
            EXPECT_NE(Resources::getText(f.key), f.key) << "strings_" << lang.file << ".txt has no " << f.key;
            for (const auto& fault : faults(f))
                ADD_FAILURE() << lang.code << ", " << f.key << " (" << f.role << "): " << fault
                              << "\n  text: \"" << f.field->text() << "\"";
        }
        for (auto& d : made) d->destroy();
        for (auto& b : labels) b->destroy();
        TextUtils::dispose(TextUtils::MENU);
    }
}

// The checks must see each fault, or a broken check would pass every language. Only the body
// font is needed.
class FaultChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world_ = std::make_unique<qvtest::TestWorld>();
        Constants::LANG = "en";
        registered_ = platform::FontRegistry::instance().registerFont(
            "jura", (fs::path(QV_ASSET_DIR) / "fonts" / "jura.otf").string());
    }
    static void TearDownTestSuite() { world_.reset(); }
    void SetUp() override { ASSERT_TRUE(registered_) << "the body font does not open"; }
    static inline bool registered_ = false;
    static inline std::unique_ptr<qvtest::TestWorld> world_;
};

TEST_F(FaultChecks, EachFaultIsReported) {
    struct Case {
        const char* what;
        std::string text;
        bool shrinks;
        float width;
        const char* expected;  // part of the one fault reported; null: none
    };
    const std::string longWord(60, 'W');
    const std::vector<Case> cases = {
        {"an English label that fits", "Keep", true, 158, nullptr},
        {"a Han character in the Latin body font", "Keep \xE4\xB8\xAD", true, 158, "has no glyph for U+4E2D"},
        {"a label far too long for its button", "Erase every level and every star", true, 158,
         "font shrinks to"},
        {"a word wider than a wrapping field", "A " + longWord + " word", false, 350, "cut between letters"},
        {"a long text that wraps at blanks", "All your levels, stars and upgrades will be lost for ever.",
         false, 150, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = TextUtils::createTextField(TextUtils::MENU, 0, 0, 0xFFFFFF, c.text, c.shrinks ? 25 : 20,
                                                c.width, "center", "jura", c.shrinks ? 34 : 0);
        field->setAutoScale(c.shrinks);
        const auto found = faults({"KEY", c.what, field, c.shrinks ? 25.f : 20.f, c.shrinks});
        if (c.expected == nullptr) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing" : found.back());
            EXPECT_NE(found.front().find(c.expected), std::string::npos) << found.front();
        }
    }
}

}  // namespace
