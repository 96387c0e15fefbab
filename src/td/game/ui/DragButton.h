#pragma once

#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class TouchEvent;
class Touch;
}  // namespace platform

namespace td::game::ui {

class PriceField;

// A button of the HUD's columns the player drags from (a tower to build, a spell to cast): its
// icon on the HUD plate in colour or grey, its price on the plate, and the touches of a single
// finger on it passed on as the press, the drag and the release.
class DragButton : public common::ui::Button {
public:
    static constexpr float AREA_HEIGHT = 61;

    ~DragButton() override;

    bool isActive() const { return active_; }
    const std::shared_ptr<PriceField>& getPrice() const { return price_; }

protected:
    // The coloured and the grey look of the icon, up and pressed; the coloured one shown.
    DragButton(const std::string& icon, const std::string& greyIcon);

    // A drag is not a tap.
    void handleClick(platform::Event& event) override;
    std::shared_ptr<platform::DisplayObject> skinForState(State state) const override;

    // The coloured look when `usable`, else the grey one.
    void showUsable(bool usable);
    // Starts passing the touches on, once.
    void listenToTouches();
    // Stops passing the touches on.
    void stopListeningToTouches();

    virtual void onBegan(const platform::Touch& touch) = 0;
    virtual void onMoved(const platform::Touch& touch) = 0;
    virtual void onEnded(const platform::Touch& touch, bool cancelled) = 0;

    std::shared_ptr<PriceField> price_;

private:
    void touch(platform::TouchEvent& event);

    bool active_ = false;
    bool touching_ = false;
    std::shared_ptr<platform::DisplayObject> enabledGroup_, disabledGroup_, downGroup_, disabledDownGroup_;
};

}  // namespace td::game::ui
