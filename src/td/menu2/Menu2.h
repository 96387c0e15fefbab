#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::menu2::campaign {
class Campaign;
}

namespace td::menu2 {

// The inner menu with its pages and their history.
class Menu2 : public platform::Sprite, public IPausable {
public:
    Menu2();
    ~Menu2() override;

    // Rebuilds the campaign page and the star and ruby panels.
    virtual void refreshMap();
    // Rebuilds the achievements page.
    virtual void refreshAchievs() {}
    virtual std::shared_ptr<campaign::Campaign> getCampaign() const { return campaign_; }
    // Whether there is a page to go back to.
    virtual bool hasHistory() const { return false; }
    // One page back; resumes a pausable parent.
    virtual void back();
    virtual void destroy();

    void pause() override {}
    void unpause() override {}

private:
    std::shared_ptr<campaign::Campaign> campaign_;
};

}  // namespace td::menu2
