#pragma once

#include <cstdint>

namespace td::parser {

// One achievement: which events count toward it and how much progress completes it.
class AchievTemplate {
public:
    explicit AchievTemplate(uint32_t id) : id_(id) {}

    void setAid(uint32_t aid) { aid_ = aid; }
    void setCount(uint32_t count) { count_ = count; }
    void setAny(bool on) { any_ = on; }
    void setKilling(bool on) { killing_ = on; }
    void setDestroying(bool on) { destroying_ = on; }
    void setBuilding(bool on) { building_ = on; }
    void setSilver(bool on) { silver_ = on; }
    void setGold(bool on) { gold_ = on; }

    uint32_t getId() const { return id_; }
    // Target object: a mob for kills, a tower for builds, a map object for destroyed objects.
    uint32_t getAid() const { return aid_; }
    uint32_t getCount() const { return count_; }
    bool isAny() const { return any_; }
    bool isKilling() const { return killing_; }
    bool isDestroying() const { return destroying_; }
    bool isBuilding() const { return building_; }
    bool isSilver() const { return silver_; }
    bool isGold() const { return gold_; }

private:
    uint32_t id_;
    uint32_t aid_ = 0;
    uint32_t count_ = 0;
    bool any_ = false;
    bool killing_ = false;
    bool destroying_ = false;
    bool building_ = false;
    bool silver_ = false;
    bool gold_ = false;
};

}  // namespace td::parser
