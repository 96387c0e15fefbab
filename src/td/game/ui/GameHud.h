#pragma once

#include <memory>

#include "td/game/ui/BattleHud.h"

namespace platform {
class Sprite;
}

namespace td::game::ui {

class OtherPanel;
class ResCounter;
class TopRightPanel;
class ZoomLayer;
namespace spell {
class SpellPanel;
}
namespace tower {
class TowerPanel;
}

// The HUD of the game: the camera with the battlefield and the tower context layer, the
// money counter, the next-wave strip, the gate bar and wave counter, the tower, control and
// spell columns and the hint banners.
class GameHud : public BattleHud {
public:
    // Makes the battle root build this HUD.
    static void install();

    GameHud();
    ~GameHud() override;

    void create(Single& game, const std::shared_ptr<platform::DisplayObject>& field) override;
    void init(Single& game, std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
              float cameraY) override;
    void place(Single& game) override;
    void refreshWave(std::uint32_t wave) override;
    void stop(bool all) override;
    void setTouchable(bool on) override;
    void changeLang() override;
    void destroy() override;
    bool hasMenu() const override { return otherPanel_ != nullptr; }
    void showMenu() override;
    void hideMenu() override;
    bool isMenuShown() const override;
    std::shared_ptr<settings::Settings> getMenu() const override;

    const std::shared_ptr<ZoomLayer>& getZoom() const { return zoom_; }
    const std::shared_ptr<ResCounter>& getResCounter() const { return resCounter_; }
    const std::shared_ptr<TopRightPanel>& getTopRightPanel() const { return topRightPanel_; }
    const std::shared_ptr<tower::TowerPanel>& getTowerPanel() const { return towerPanel_; }
    const std::shared_ptr<OtherPanel>& getOtherPanel() const { return otherPanel_; }
    const std::shared_ptr<spell::SpellPanel>& getSpellPanel() const { return spellPanel_; }
    // The next-wave strip, made at the first run.
    const std::shared_ptr<platform::Sprite>& getWaveInfo() const { return waveInfo_; }

private:
    std::weak_ptr<platform::Sprite> root_;
    std::shared_ptr<ZoomLayer> zoom_;
    std::shared_ptr<ResCounter> resCounter_;
    std::shared_ptr<TopRightPanel> topRightPanel_;
    std::shared_ptr<tower::TowerPanel> towerPanel_;
    std::shared_ptr<OtherPanel> otherPanel_;
    std::shared_ptr<spell::SpellPanel> spellPanel_;
    std::shared_ptr<platform::Sprite> waveInfo_;  // a wave::WaveInfo
    bool spells_ = false;  // the mode offers spells: the banners stand clear of their column
};

}  // namespace td::game::ui
