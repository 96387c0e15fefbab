#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace platform {
class Button;
class Image;
class Quad;
class TextField;
class Tween;
struct AnchorLayoutData;
}  // namespace platform

namespace td::game::ui {

class Window;
namespace settings {
class ControlButton;
}

// The base of every modal dialog: a dimmed backdrop over the visible screen that notices
// taps, a frame around a column of content, 0.5 s fades in and out, the pause of the screen
// beneath and of the game clock while the dialog is up, builders for the usual pieces, and
// re-fitting of its texts when the language changes.
//
// Pausing is one flag, handed on between dialogs: a dialog that opens the next one clears
// `pausable` and closes without resuming. While any pausing dialog is still up, the one
// that closes does not resume the screens beneath; the last one to close resumes them all.
class GameWindow : public platform::LayoutGroup {
public:
    static constexpr double TWEEN_TIME = 0.5;
    static constexpr float SHOWN_ALPHA = 0.999f;
    static constexpr float BACK_ALPHA = 0.7f;

    explicit GameWindow(std::uint32_t textType);
    ~GameWindow() override;

    // Fades out, then finalize() takes the dialog and its backdrop off the screen.
    virtual void hide();
    // Drops everything the dialog made; it does not take the dialog off its parent.
    virtual void destroy();

    // The layout data that centres an item horizontally in a piece.
    static platform::AnchorLayoutData getHCLayoutData();
    // Lays out again up to `depth` enclosing layout groups, from the object's parent outwards.
    static void validateGroup(platform::DisplayObject* object, int depth);
    // Lays out every layout group nested under `group`, innermost first.
    static void deepValidate(platform::LayoutGroup& group);

    // Dialogs that hold the pause now (tests and diagnostics).
    static std::size_t pausingCount();

    bool isPausable() const { return pausable_; }
    bool isShown() const { return shown_; }
    // The row of buttons at the bottom, left to right.
    const std::vector<std::shared_ptr<settings::ControlButton>>& getButtons() const { return buttons_; }
    const std::shared_ptr<Window>& getWindow() const { return window_; }
    const std::shared_ptr<platform::LayoutGroup>& getMainGroup() const { return mainGroup_; }
    const std::shared_ptr<platform::Button>& getBackGroup() const { return backGroup_; }

protected:
    virtual void onLangChanged();
    virtual void show();
    virtual void finalize();
    virtual void onBackTriggered() {}
    void pause();
    void unpause();

    void createMainGroup();
    std::shared_ptr<platform::LayoutGroup> createTitle(float w, const std::string& text = "",
                                                       std::uint32_t lines = 1);
    void setTitle(const std::string& text);
    std::shared_ptr<platform::LayoutGroup> createTextWithBack(
        const std::string& key, std::uint32_t size, float w,
        std::vector<std::shared_ptr<platform::TextField>>* list = nullptr);
    std::shared_ptr<platform::LayoutGroup> createDescription(float w, bool withBack = false);
    std::shared_ptr<platform::LayoutGroup> createDescription2(float w);
    std::shared_ptr<platform::LayoutGroup> createPrice(
        bool rubies, float w, const std::string* caption = nullptr,
        std::vector<std::shared_ptr<platform::TextField>>* list = nullptr);
    void setDescr(const std::string& text);
    void setDescr2(const std::string& text);
    void setRubyPrice(std::uint32_t value);
    void setStarPrice(std::uint32_t value);
    std::shared_ptr<platform::LayoutGroup> createButtons(std::uint32_t n,
                                                         const std::vector<std::string>& keys,
                                                         const std::vector<std::function<void()>>& callbacks,
                                                         float w);
    // Sizes the frame around the column and centres the dialog.
    void adjustWindow();

    std::uint32_t textType_;
    bool pausable_ = true;
    std::shared_ptr<platform::TextField> descr_, descr2_;
    std::shared_ptr<platform::LayoutGroup> descrGroup_, descrGroup2_;
    std::shared_ptr<platform::Image> descrBack_;
    std::shared_ptr<platform::TextField> rubyPrice_, starPrice_;
    std::shared_ptr<platform::LayoutGroup> rubyPriceGroup_, starPriceGroup_;
    std::vector<std::shared_ptr<settings::ControlButton>> buttons_;
    std::shared_ptr<platform::LayoutGroup> buttonGroup_;
    std::shared_ptr<platform::LayoutGroup> mainGroup_;
    std::shared_ptr<Window> window_;

private:
    void setTouch(bool on);
    void fade(float to, std::function<void()> then);
    void refitTitle();
    static void setPrice(const std::shared_ptr<platform::TextField>& field,
                         const std::shared_ptr<platform::LayoutGroup>& group, std::uint32_t value);

    std::shared_ptr<platform::TextField> title_;
    std::shared_ptr<platform::LayoutGroup> titleTextGroup_, titleGroup_;
    std::shared_ptr<platform::Image> titleImage_;
    std::uint32_t titleLines_ = 1;
    std::shared_ptr<platform::Quad> back_;
    std::shared_ptr<platform::Button> backGroup_;
    std::shared_ptr<platform::Tween> fade_, backFade_;
    std::weak_ptr<platform::EventDispatcher> lang_;  // where the language listener is
    bool shown_ = false;
};

}  // namespace td::game::ui
