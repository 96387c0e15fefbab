/*
 * Builds the credits window once from translated texts and rewrites it in place when the language
 * changes. The constructor stacks a title, three name lists, a thanks text and one button, while
 * nameList records every line it makes in the vector handed to it. onLangChanged later goes
 * through those vectors with writeNames, so no line is added or removed after construction.
 * destroy drops the kept references before the base class takes the window down.
 */
#include "td/menu2/settings/Credits.h"

#include <string>

#include "Constants.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/VerticalLayout.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

namespace {

// Splits one translated text at each comma followed by a space. For "ab, cd" the first hit is at
// 2, "ab" is stored, start moves to 4 and the rest, "cd", is added after the loop. A text without
// a separator gives one entry, so the result is never empty.
std::vector<std::string> names(const char* key) {
    std::vector<std::string> out;
    const std::string text = Resources::getText(key);
    std::size_t start = 0;
    for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", start)) {
        out.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    out.push_back(text.substr(start));
    return out;
}

}  // namespace

Credits::Credits() : GameWindow(TextUtils::MENU) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("CREDITS_TITLE")));
    // Taken off each list's gap. Thai turns a gap of 4 into -12, so neighbouring line boxes
    // overlap there; Japanese and Korean get -4.
    const float less = Constants::LANG == "th"                                ? 16.f
                       : (Constants::LANG == "ja" || Constants::LANG == "ko") ? 8.f
                                                                              : 0.f;
    mainGroup_->addChild(nameList("CREDITS_A_TEAM", 19, 4.f - less, teamATexts_));
    mainGroup_->addChild(nameList("CREDITS_B_TEAM", 17, 4.f - less, teamBTexts_));
    mainGroup_->addChild(createTextWithBack("CREDITS_THANKS", 25, WIDTH, &thanks_));
    mainGroup_->addChild(nameList("CREDITS_HELPERS", 15, 3.f - less, helpersTexts_));
    mainGroup_->addChild(createButtons(1, {"CREDITS_RESUME"}, {[this] { hide(); }}, WIDTH));
    adjustWindow();
}

std::shared_ptr<platform::LayoutGroup> Credits::nameList(
    const char* key, std::uint32_t size, float gap, std::vector<std::shared_ptr<platform::TextField>>& out) {
    auto list = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(gap));
    for (const auto& name : names(key)) {
        auto line = TextUtils::createTextField(textType_, 0, 0, 0xCCCCCC, name, size, WIDTH, "center",
                                               TextUtils::adaptFont("jura"), static_cast<int>(size + 10));
        line->setWordWrap(false);
        line->setAutoScale(true);
        list->addChild(line);
        out.push_back(line);
    }
    platform::LayoutData::setAnchors(list, getHCLayoutData());
    return list;
}

void Credits::writeNames(const char* key, const std::vector<std::shared_ptr<platform::TextField>>& lines) {
    // The lines stay as built: a list with more names than lines shows the first ones.
    const auto list = names(key);
    const std::string font = TextUtils::adaptFont("jura");
    // Counts over the lines, not the names: with fewer names than lines, the surplus lines are
    // blanked so that no name of the previous language stays behind.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setText(i < list.size() ? list[i] : std::string());
        lines[i]->setFont(font);
    }
}

void Credits::onLangChanged() {
    GameWindow::onLangChanged();
    setTitle(Resources::getText("CREDITS_TITLE"));
    writeNames("CREDITS_A_TEAM", teamATexts_);
    writeNames("CREDITS_B_TEAM", teamBTexts_);
    writeNames("CREDITS_HELPERS", helpersTexts_);
    for (const auto& t : thanks_) {
        t->setText(Resources::getText("CREDITS_THANKS"));
        t->setFont(TextUtils::adaptFont("jura"));
    }
    buttons_[0]->setText(Resources::getText("CREDITS_RESUME"));
    // Comes last because the new texts and fonts have to be in place before the window is fitted
    // to them.
    adjustWindow();
}

void Credits::destroy() {
    teamATexts_.clear();
    teamBTexts_.clear();
    helpersTexts_.clear();
    thanks_.clear();
    GameWindow::destroy();
}

}  // namespace td::menu2::settings
