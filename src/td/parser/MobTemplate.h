/*
 * Holds the values of one enemy kind. The constructor takes those that have no default, and the
 * setters replace the defaults of the rest, storing what they are given. Values that belong
 * together, such as a reward and its chance, go through one setter so that they change as a pair.
 * The survival power is not stored but derived from hp, speed and the power factor.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "td/parser/ShootingTemplate.h"

namespace td::parser {

// One kind of enemy.
class MobTemplate {
public:
    MobTemplate(uint32_t id, uint32_t hp, double speed, std::shared_ptr<ShootingTemplate> shot, uint32_t time,
                uint32_t silver);

    void setGold(uint32_t value, double chance) {
        gold_ = value;
        goldChance_ = chance;
    }
    void setRubies(uint32_t value, double chance) {
        rubies_ = value;
        rubyChance_ = chance;
    }
    void setEvasion(double evasion) { evasion_ = evasion; }
    void setResist(double resist) { resist_ = resist; }
    void setMech(bool on) { mech_ = on; }
    void setKamikaze(bool on) { kamikaze_ = on; }
    void setFps(uint32_t fps) { fps_ = fps; }
    void setBoss(bool on) { boss_ = on; }
    // The count decides whether there is a child: with a count of 0 hasChild() is false whatever
    // the id.
    void setChild(uint32_t id, uint32_t count) {
        childId_ = id;
        childCount_ = count;
    }
    void setRepair(double repair) { repair_ = repair; }
    void setRes(uint32_t count, uint32_t time) {
        resCount_ = count;
        resTime_ = time;
    }
    // GroupTemplate adds up getRealPower() in its constructor, so set this before building groups
    // from the mob.
    void setPower(double power) { power_ = power; }

    uint32_t getId() const { return id_; }
    uint32_t getHp() const { return hp_; }
    double getSpeed() const { return speed_; }
    // Shares the mob's own shot object, so a change made through the pointer shows for every
    // holder.
    const std::shared_ptr<ShootingTemplate>& getShot() const { return shot_; }
    uint32_t getTime() const { return time_; }
    uint32_t getSilver() const { return silver_; }
    uint32_t getGold() const { return gold_; }
    double getGoldChance() const { return goldChance_; }
    uint32_t getRubies() const { return rubies_; }
    double getRubyChance() const { return rubyChance_; }
    bool isKamikaze() const { return kamikaze_; }
    bool isMech() const { return mech_; }
    uint32_t getFps() const { return fps_; }
    double getEvasion() const { return evasion_; }
    double getResist() const { return resist_; }
    bool isBoss() const { return boss_; }
    uint32_t getChildId() const { return childId_; }
    uint32_t getChildCount() const { return childCount_; }
    bool hasChild() const { return childCount_ != 0; }
    double getRepair() const { return repair_; }
    uint32_t getResCount() const { return resCount_; }
    uint32_t getResTime() const { return resTime_; }
    double getPower() const { return power_; }
    // Cost of one such mob in the survival power budget: power x hp x speed + 1, fraction cut.
    uint32_t getRealPower() const;

private:
    uint32_t id_;
    uint32_t hp_;
    double speed_;
    std::shared_ptr<ShootingTemplate> shot_;
    uint32_t time_;
    uint32_t silver_;
    uint32_t gold_ = 0;
    double goldChance_ = 0;
    uint32_t rubies_ = 0;
    double rubyChance_ = 0;
    bool kamikaze_ = false;
    bool mech_ = false;
    uint32_t fps_ = 24;
    double evasion_ = 1;
    double resist_ = 1;
    bool boss_ = false;
    uint32_t childId_ = 0;
    uint32_t childCount_ = 0;
    double repair_ = 0;
    uint32_t resCount_ = 0;
    uint32_t resTime_ = 1000;
    // Scales hp x speed in getRealPower(): 1 leaves the product as it is, 0 brings the result down
    // to 1.
    double power_ = 1;
};

}  // namespace td::parser
