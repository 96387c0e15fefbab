#pragma once

#include <any>
#include <string>

#include "platform/ui/CheckBox.h"
#include "td/common/ui/ClickFunction.h"

namespace td::common::ui {

// The game's check box. A disabled box still takes touches (so nothing beneath gets them)
// but turns none into a tap. Skins are centred on the box's own size.
class CheckBox : public platform::CheckBox {
public:
    CheckBox();
    ~CheckBox() override;

    static std::shared_ptr<CheckBox> create() { return std::make_shared<CheckBox>(); }

    void setClickFunction(ClickFunction func, std::any arg = {});
    void setClickFunction(std::function<void()> func) { setClickFunction(clickFunction(std::move(func))); }
    void setEnabled(bool enabled) override;
    // Sets the checked state without notice or sound; nothing when it already holds.
    void setInitState(bool value);

    // Removes its children, drops the callback, stops listening and disposes the box.
    virtual void destroy();

protected:
    virtual void handleClick(platform::Event& event);
    void scaleSkin() override;

    std::string sound_ = "click";
    ClickFunction func_;
    std::any funcArg_;
};

}  // namespace td::common::ui
