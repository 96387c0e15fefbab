/*
 * Runs a modal dialog from the moment it joins a parent until it is taken off again. Being added
 * to the stage triggers show(), which slips the backdrop in beneath the dialog, pauses what lies
 * under it and fades both in; hide() fades them out and then finalize() undoes the rest. Both
 * directions share one pair of tweens, so a new fade replaces one still running. The builders
 * return pieces for the caller to place, and adjustWindow() has to follow once the main column is
 * filled. The pause is tracked in two lists common to all dialogs.
 */
#include "td/game/ui/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "Main.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/VerticalLayout.h"
#include "td/IPausable.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/ui/Window.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui {

using utils::TextUtils;

namespace {

// Declared ahead because the two list functions enrol it and it calls them in turn.
void forgetPauses();

// The dialogs that paused and have not closed yet, and every screen they paused: the last
// dialog to close resumes them all. Both lists go with the process-wide objects.

std::vector<const GameWindow*>& pausingWindows() {
    // The raw pointers serve as identities: they are compared and counted, not followed. The
    // destructor takes its own out, so none is left dangling.
    static std::vector<const GameWindow*> windows;
    utils::Singletons::enrol(&forgetPauses);
    return windows;
}
std::vector<std::weak_ptr<platform::DisplayObject>>& pausedParents() {
    // Holds an entry for each pause of a screen, repeats included. If dialog A pauses screen P and
    // hands on to B, which pauses P again, the list is P, P and the last close calls P's unpause()
    // twice. The pointers are weak, so a screen that is gone by then is skipped.
    static std::vector<std::weak_ptr<platform::DisplayObject>> parents;
    utils::Singletons::enrol(&forgetPauses);
    return parents;
}

void forgetPauses() {
    pausingWindows().clear();
    pausedParents().clear();
}

std::shared_ptr<platform::LayoutGroup> anchorGroup(float w) {
    auto g = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    g->setWidth(w);
    return g;
}

void centre(const std::shared_ptr<platform::DisplayObject>& item, bool vertically = false) {
    platform::AnchorLayoutData a = GameWindow::getHCLayoutData();
    if (vertically) a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(item, a);
}

std::shared_ptr<platform::Image> plate(float w, float h) {
    auto p = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    p->setSmoothing(false);
    p->setWidth(w);
    p->setHeight(h);
    return p;
}

}  // namespace

GameWindow::GameWindow(std::uint32_t type) : textType_(type) {
    const float w = static_cast<float>(Main::WIDTH) - 2.f * static_cast<float>(Main::SCREEN_X_OFFSET);
    back_ = platform::Quad::create(w, static_cast<float>(Main::SCREEN_HEIGHT), 0x000000);
    back_->setAlpha(BACK_ALPHA);
    // The backdrop is not a child of the dialog. It waits here until show() adds it to the
    // dialog's own parent, so each of the two has to be faded and removed separately.
    backGroup_ = platform::Button::create();
    backGroup_->setUpSkin(back_);
    backGroup_->setPosition(static_cast<float>(Main::SCREEN_X_OFFSET), static_cast<float>(Main::DELTA_H));
    window_ = std::make_shared<Window>(10, 10);
    addChild(window_);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, [this](platform::Event&) { show(); });
    auto lang = LangManager::getInstance();
    // The language manager can outlive the dialog while the callback holds a bare `this`, so
    // destroy() and the destructor both remove the listener, using `this` as its key.
    lang->addEventListener(LangManager::CHANGE_LANG, this, [this](platform::Event&) { onLangChanged(); });
    // Kept weakly, so that the listener is later removed from the very object it was added to,
    // without keeping that object alive.
    lang_ = lang;
}

GameWindow::~GameWindow() {
    // Only drops the entry and resumes nothing: giving back the pause is the work of finalize()
    // and destroy().
    auto& windows = pausingWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (auto lang = lang_.lock()) lang->removeEventListener(LangManager::CHANGE_LANG, this);
}

std::size_t GameWindow::pausingCount() {
    return pausingWindows().size();
}

// --- showing and hiding ----------------------------------------------------------------------

void GameWindow::setTouch(bool on) {
    setTouchable(on);
    if (!backGroup_) return;
    if (on) {
        // The dialog owns the backdrop and the backdrop owns this callback, so a strong pointer
        // here would close a cycle and the dialog would never be freed.
        std::weak_ptr<GameWindow> weak = self<GameWindow>();
        backGroup_->setOnTriggered([weak] {
            if (auto w = weak.lock()) w->onBackTriggered();
        });
    } else {
        // Without a callback, taps on the backdrop during a fade do not reach onBackTriggered().
        backGroup_->setOnTriggered(nullptr);
    }
}

void GameWindow::fade(float to, std::function<void()> then) {
    auto& clock = platform::TweenClock::instance();
    // Made on the first fade, not in the constructor, since the tween needs a shared pointer to
    // the dialog. hide() also reads an empty fade_ as "never shown".
    if (!fade_) {
        fade_ =
            std::make_shared<platform::Tween>(self<GameWindow>(), TWEEN_TIME, platform::Transition::EaseOut);
        backFade_ = std::make_shared<platform::Tween>(backGroup_, TWEEN_TIME, platform::Transition::EaseOut);
    }
    // Both tweens leave the clock before they are reused. A hide() in the middle of the opening
    // fade thus restarts them, and its callback replaces the one that would have turned touch back
    // on.
    clock.remove(fade_);
    clock.remove(backFade_);
    fade_->reset(self<GameWindow>(), TWEEN_TIME, platform::Transition::EaseOut);
    fade_->fadeTo(to);
    // Only the dialog's tween reports the end; the backdrop's has the same length and runs beside
    // it.
    fade_->setOnComplete(std::move(then));
    backFade_->reset(backGroup_, TWEEN_TIME, platform::Transition::EaseOut);
    backFade_->fadeTo(to);
    clock.add(fade_);
    clock.add(backFade_);
}

void GameWindow::show() {
    platform::Sprite* owner = parent();
    // There is nothing to cover without a parent, and no backdrop any more after destroy().
    if (!owner || !backGroup_) return;
    shown_ = true;
    setTouch(false);
    setAlpha(0.f);
    backGroup_->setAlpha(0.f);
    // The order matters: the backdrop goes over everything the parent already holds, then the
    // dialog is raised above the backdrop.
    owner->addChild(backGroup_);
    owner->bringToTop(this);
    pause();
    std::weak_ptr<GameWindow> weak = self<GameWindow>();
    fade(SHOWN_ALPHA, [weak] {
        if (auto w = weak.lock()) w->setTouch(true);
    });
}

void GameWindow::hide() {
    if (!fade_) return;  // never shown
    // Touch goes off for good until finalize(), so a button cannot be pressed on a dialog that is
    // fading away.
    setTouch(false);
    std::weak_ptr<GameWindow> weak = self<GameWindow>();
    fade(0.f, [weak] {
        if (auto w = weak.lock()) w->finalize();
    });
}

void GameWindow::finalize() {
    // The parent may hold the last reference, so this one keeps the object alive for the lines
    // after removeFromParent().
    auto keep = self<GameWindow>();
    unpause();
    if (backGroup_) backGroup_->removeFromParent();
    if (parent()) removeFromParent();
    shown_ = false;
    setTouch(true);
}

// --- pause -----------------------------------------------------------------------------------

void GameWindow::pause() {
    // A dialog that is not pausable never enters the list, so its own unpause() later finds
    // nothing to give back.
    if (!pausable_) return;
    if (auto* owner = parent()) {
        // Only the direct parent is asked; a parent that is not IPausable is left running, though
        // Main is still paused below.
        if (auto* pausableOwner = dynamic_cast<IPausable*>(owner)) {
            pausableOwner->pause();
            pausedParents().push_back(owner->self<platform::DisplayObject>());
        }
    }
    if (auto main = Main::getInstance()) main->pause();
    auto& windows = pausingWindows();
    // Listed once even if pause() runs again before the dialog closes, so a single unpause()
    // clears its hold.
    if (std::find(windows.begin(), windows.end(), this) == windows.end()) windows.push_back(this);
}

void GameWindow::unpause() {
    auto& windows = pausingWindows();
    // Makes a repeated call harmless: when destroy() follows finalize(), the entry is already gone
    // and nothing is resumed twice.
    auto it = std::find(windows.begin(), windows.end(), this);
    if (it == windows.end()) return;  // this dialog holds no pause
    // The entry goes even if the pause was handed on. Only the resuming depends on `pausable_` and
    // on the other dialogs.
    windows.erase(it);
    // A dialog that handed the pause on, or one closing over another that is still up,
    // leaves the game paused.
    if (!pausable_ || !windows.empty()) return;
    // Emptied before any screen is called, so that a screen which opens a pausing dialog while it
    // resumes adds to a fresh list and not to the one being walked.
    auto parents = std::move(pausedParents());
    pausedParents().clear();
    for (const auto& weak : parents)
        if (auto owner = weak.lock())
            if (auto* p = dynamic_cast<IPausable*>(owner.get())) p->unpause();
    if (auto main = Main::getInstance()) main->unpause();
}

// --- the pieces --------------------------------------------------------------------------------

platform::AnchorLayoutData GameWindow::getHCLayoutData() {
    platform::AnchorLayoutData a;
    a.horizontalCenter = 0.f;
    return a;
}

void GameWindow::createMainGroup() {
    mainGroup_ = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(30.f));
    // Added after the frame, which the constructor put in first, so the content is drawn over it.
    addChild(mainGroup_);
}

std::shared_ptr<platform::LayoutGroup> GameWindow::createTitle(float w, const std::string& text,
                                                               std::uint32_t lines) {
    titleLines_ = lines;
    titleGroup_ = anchorGroup(w);
    const float h = 39.f * static_cast<float>(lines);
    // The plate is 100 narrower than the piece: a width of 600 gives a plate of 500 with 50 free
    // on either side. The other pieces with a plate use the same margin.
    titleImage_ = plate(w - 100, h);
    centre(titleImage_, true);
    titleGroup_->addChild(titleImage_);
    titleTextGroup_ = anchorGroup(w - 100);
    title_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, text, 30, w - 100, "center", "jura",
                                        static_cast<int>(h));
    title_->setAutoScale(true);
    titleTextGroup_->addChild(title_);
    centre(titleTextGroup_, true);
    titleGroup_->addChild(titleTextGroup_);
    // The groups have only a width so far; this gives them their height.
    refitTitle();
    return titleGroup_;
}

void GameWindow::setTitle(const std::string& text) {
    if (!title_) return;
    title_->setText(text);
    refitTitle();
}

void GameWindow::refitTitle() {
    if (!title_) return;
    // The text scales itself to its box, so the box returns to its full height before measuring. A
    // two-line title starts from 78; had a short text shrunk it to 40, the next long one would be
    // squeezed into 40.
    title_->setHeight(static_cast<float>(titleLines_) * 39.f);
    title_->setFont(TextUtils::adaptFont("jura"));
    // A text 45 high yields 45 in general but 54 when the language is "th", where the lower limit
    // is larger.
    const float least = Constants::LANG == "th" ? 54.f : 39.f;
    const float h = std::max(least, title_->textBounds().height);
    title_->setHeight(h);
    // Plate, text group and title group take the same height as the text, which keeps them centred
    // on each other.
    if (titleImage_) titleImage_->setHeight(h);
    titleTextGroup_->setHeight(h);
    titleGroup_->setHeight(h);
}

std::shared_ptr<platform::LayoutGroup> GameWindow::createTextWithBack(
    const std::string& key, std::uint32_t size, float w,
    std::vector<std::shared_ptr<platform::TextField>>* list) {
    auto group = anchorGroup(w);
    auto p = plate(w - 100, 39);
    centre(p, true);
    group->addChild(p);
    auto field = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, Resources::getText(key), size, w - 100,
                                            "center", "jura", 39);
    field->setAutoScale(true);
    centre(field, true);
    group->addChild(field);
    // The dialog keeps no pointer to this field, so `list` is the caller's way to reach it later,
    // for example to put in a new translation.
    if (list) list->push_back(field);
    return group;
}

std::shared_ptr<platform::LayoutGroup> GameWindow::createDescription(float w, bool withBack) {
    descrGroup_ = anchorGroup(w);
    if (withBack) {
        descrBack_ = plate(w - 100, 39);
        // Centred across only, as is the text, so both start at the top of the piece and grow
        // downwards together.
        centre(descrBack_);
        descrGroup_->addChild(descrBack_);
    }
    // Starts empty; the piece gets its height from setDescr(), which measures the wrapped text.
    descr_ = TextUtils::createTextField(textType_, 0, 0, withBack ? 0xFFFFFF : 0xCCCCCC, "",
                                        withBack ? 30 : 20, w - 100, "center");
    descr_->setWordWrap(true);
    centre(descr_);
    descrGroup_->addChild(descr_);
    return descrGroup_;
}

std::shared_ptr<platform::LayoutGroup> GameWindow::createDescription2(float w) {
    descrGroup2_ = anchorGroup(w);
    descr2_ = TextUtils::createTextField(textType_, 0, 0, 0xCCCCCC, "", 20, w - 100, "center");
    descr2_->setWordWrap(true);
    centre(descr2_);
    descrGroup2_->addChild(descr2_);
    return descrGroup2_;
}

void GameWindow::setDescr(const std::string& text) {
    if (!descr_) return;
    descr_->setText(text);
    // Measured after the new text is in, since word wrap makes the height depend on it.
    const float h = descr_->textBounds().height;
    descrGroup_->setHeight(h);
    if (descrBack_) descrBack_->setHeight(h);
    // When the piece sits directly in the main column, three levels cover the piece, the column
    // and the dialog. The frame is not resized here; that takes adjustWindow().
    validateGroup(descr_.get(), 3);
}

void GameWindow::setDescr2(const std::string& text) {
    if (!descr2_) return;
    descr2_->setText(text);
    descrGroup2_->setHeight(descr2_->textBounds().height);
    validateGroup(descr2_.get(), 3);
}

// One number field is remembered for rubies and one for stars, so a second price of the same kind
// takes over setRubyPrice() or setStarPrice() from the first.
std::shared_ptr<platform::LayoutGroup> GameWindow::createPrice(
    bool rubies, float w, const std::string* caption,
    std::vector<std::shared_ptr<platform::TextField>>* list) {
    auto group = anchorGroup(w);
    auto p = plate(w - 100, 60);
    centre(p, true);
    group->addChild(p);
    auto row = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>());
    // The cast holds because the row was created with a HorizontalLayout just above.
    static_cast<platform::LinearLayout&>(*row->layout()).setGap(5.f);
    auto icon =
        Resources::getImage(Resources::COMMON_UI, rubies ? Resources::rubyBig : std::string_view("starBig"));
    if (rubies) {
        icon->setScale(0.9f);
    } else {
        icon->setWidth(45);
        icon->setHeight(43);
    }
    // Read after the icon is resized, so the caption and the number match its final height: 43 for
    // the star.
    const int iconHeight = static_cast<int>(icon->height());
    if (caption) {
        auto c = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, *caption, 35, 0, "left", "jura");
        c->setAutoScale(true);
        c->setHeight(static_cast<float>(iconHeight));
        row->addChild(c);
        if (list) list->push_back(c);
    }
    // The row positions this wrapper and not the icon, so the icon's own vertical shift survives
    // the layout.
    auto iconGroup = platform::Sprite::create();
    icon->setY(rubies ? 2.f : 0.f);  // the ruby sits a little lower
    iconGroup->addChild(icon);
    row->addChild(iconGroup);
    auto number =
        TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 35, 100, "left", "jura", iconHeight, true);
    auto numberGroup = anchorGroup(100);
    numberGroup->addChild(number);
    row->addChild(numberGroup);
    centre(row, true);
    group->addChild(row);
    (rubies ? rubyPrice_ : starPrice_) = number;
    (rubies ? rubyPriceGroup_ : starPriceGroup_) = numberGroup;
    return group;
}

void GameWindow::setPrice(const std::shared_ptr<platform::TextField>& field,
                          const std::shared_ptr<platform::LayoutGroup>& group, std::uint32_t value) {
    if (!field) return;
    field->setText(std::to_string(value));
    // The group shrinks to its digits, so icon and number stay centred as a whole: a text 41.2
    // wide makes the group 42.
    group->setWidth(std::ceil(field->textBounds().width));
    // Starts from the group, not the field, so the three levels begin with the row, the first
    // container affected by the new width.
    validateGroup(group.get(), 3);
}

void GameWindow::setRubyPrice(std::uint32_t value) {
    setPrice(rubyPrice_, rubyPriceGroup_, value);
}
void GameWindow::setStarPrice(std::uint32_t value) {
    setPrice(starPrice_, starPriceGroup_, value);
}

std::shared_ptr<platform::LayoutGroup> GameWindow::createButtons(
    std::uint32_t n, const std::vector<std::string>& keys,
    const std::vector<std::function<void()>>& callbacks, float w) {
    // A second call starts the list afresh, so getButtons() and onLangChanged() see only the
    // latest set.
    buttons_.clear();
    buttonGroup_ = anchorGroup(w);
    auto column = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(10.f));
    centre(column);
    buttonGroup_->addChild(column);
    static const std::vector<std::vector<std::string_view>> skins = {
        {Resources::buttonGreen},
        {Resources::buttonGreen, Resources::buttonRed},
        {Resources::buttonGreen, Resources::buttonOrange, Resources::buttonRed},
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        // Row n - 1 holds the skins for n buttons: the second of two is red, the second of three
        // orange. With four or more, all are green.
        const std::string_view skin = n >= 1 && n <= 3 ? skins[n - 1][i] : Resources::buttonGreen;
        // Short lists are allowed: a button beyond the keys looks up an empty key, and one without
        // a callback gets no click function.
        const std::string key = i < keys.size() ? keys[i] : std::string();
        auto b = settings::ControlButton::createButton(textType_, std::string(skin), Resources::getText(key));
        if (i < callbacks.size() && callbacks[i]) b->setClickFunction(callbacks[i]);
        buttons_.push_back(b);
        column->addChild(b);
    }
    return buttonGroup_;
}

void GameWindow::adjustWindow() {
    float cw = 0, ch = 0;
    if (mainGroup_) {
        // The nested groups come first because the column's size is the sum of theirs;
        // deepValidate() leaves the column itself to the next line.
        deepValidate(*mainGroup_);
        mainGroup_->validate();
        mainGroup_->setPosition(0, 0);
        cw = mainGroup_->actualWidth();
        ch = mainGroup_->actualHeight();
    }
    const auto fw = static_cast<std::uint32_t>(cw);
    // The frame reaches 65 above the content and 53 below it. Content of 500 by 300 gives a frame
    // of 500 by 418, running from -65 to 353.
    const auto fh = static_cast<std::uint32_t>(ch + 65 + 53);
    window_->setPosition(0, -65);
    window_->setSize(fw, fh);
    // Adding 65 + 53 back cancels the frame's margins, so the content is what gets centred, 2
    // units higher: for a content height of 300, y is (HEIGHT - 300) / 2 - 2.
    setPosition((static_cast<float>(Main::WIDTH) - static_cast<float>(fw)) / 2.f,
                (static_cast<float>(Main::HEIGHT) - static_cast<float>(fh) + 65 + 53) / 2.f - 2.f);
    validate();
}

void GameWindow::validateGroup(platform::DisplayObject* object, int depth) {
    platform::DisplayObject* node = object;
    for (int i = 0; i < depth && node; ++i) {
        auto* group = dynamic_cast<platform::LayoutGroup*>(node->parent());
        // The walk ends at the first parent that is not a layout group, even if depth is left, so
        // a plain sprite in between shields everything outside it.
        if (!group) return;
        // Going outwards, each group measures inner ones that are already up to date.
        group->invalidate();
        group->validate();
        node = group;
    }
}

void GameWindow::deepValidate(platform::LayoutGroup& group) {
    for (const auto& child : group.children()) {
        // Children that are not layout groups are not searched, so a group inside a plain sprite
        // is not reached.
        if (auto* inner = dynamic_cast<platform::LayoutGroup*>(child.get())) {
            deepValidate(*inner);
            inner->invalidate();
            inner->validate();
        }
    }
}

// --- language and clean-up ----------------------------------------------------------------------

void GameWindow::onLangChanged() {
    // Fonts and the title's fit are renewed here, but title and description keep their strings;
    // translated ones have to be set by the derived dialog.
    refitTitle();
    const std::string font = TextUtils::adaptFont("jura");
    if (descr_) descr_->setFont(font);
    if (descr2_) descr2_->setFont(font);
    for (const auto& b : buttons_)
        if (b) b->onLangChanged();
}

void GameWindow::destroy() {
    // A dialog destroyed while it is up gives back its hold on the pause, as closing would:
    // else it stays counted as open and no later dialog resumes the game.
    auto keep = self<GameWindow>();
    unpause();
    shown_ = false;
    // Done here as well as in the destructor, because others may still hold the dialog and a
    // language change must not reach it once its pieces are gone.
    if (auto lang = lang_.lock()) lang->removeEventListener(LangManager::CHANGE_LANG, this);
    lang_.reset();
    removeChildren();
    if (backGroup_) {
        backGroup_->setOnTriggered(nullptr);
        backGroup_->removeChildren(0, -1, true);
    }
    backGroup_.reset();
    back_.reset();
    if (window_) window_->destroy();
    for (const auto& b : buttons_)
        if (b) b->destroy();
    buttons_.clear();
    window_.reset();
    mainGroup_.reset();
    buttonGroup_.reset();
    descr_.reset();
    descr2_.reset();
    descrGroup_.reset();
    descrGroup2_.reset();
    descrBack_.reset();
    rubyPrice_.reset();
    starPrice_.reset();
    rubyPriceGroup_.reset();
    starPriceGroup_.reset();
    title_.reset();
    titleTextGroup_.reset();
    titleGroup_.reset();
    titleImage_.reset();
    // Stopped on the clock too, so that no fade finishes later and calls finalize() on an emptied
    // dialog.
    if (fade_) platform::TweenClock::instance().remove(fade_);
    if (backFade_) platform::TweenClock::instance().remove(backFade_);
    // With no tween hide() returns at once, as show() does without its backdrop.
    fade_.reset();
    backFade_.reset();
}

}  // namespace td::game::ui
