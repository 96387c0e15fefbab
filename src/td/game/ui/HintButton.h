#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class ScrollContainer;
class Touch;
class TouchEvent;
}  // namespace platform

namespace td::game::ui {

// A touch-driven control on a plain sprite that shows a hint on top of itself while it is
// pressed. Touches while its scrolling list scrolls, and touches of more than one finger,
// are ignored.
class HintButton : public platform::Sprite {
public:
    HintButton();
    ~HintButton() override;

    // The scrolling list that holds the button, if any.
    void setList(const std::shared_ptr<platform::ScrollContainer>& list) { list_ = list; }

    virtual void handleOut(const platform::Touch* touch);
    void showHint();
    void hideHint();
    virtual void update() {}
    virtual void destroy();

protected:
    void subscribe();
    void unsubscribe();
    virtual void onBegan(const platform::Touch* touch) { handleOver(touch); }
    virtual void onEnded(const platform::Touch* touch) { handleOut(touch); }
    virtual void onMoved(const platform::Touch*) {}
    virtual void handleOver(const platform::Touch* touch);

    std::shared_ptr<platform::DisplayObject> hint_;

private:
    void onTouch(platform::TouchEvent& event);

    std::weak_ptr<platform::ScrollContainer> list_;
};

}  // namespace td::game::ui
