#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/PushService.h"

// Remote push notifications: asks for permission, registers the device, and turns the gifts
// a notification carries (rubies, opened levels) into the player's own, each notification
// once per device. Without push support, or when the set-up fails, it stays inert.
class Push {
public:
    // Settings-store key prefix that marks a notification as applied.
    static constexpr std::string_view MARKER_PREFIX = "pn";
    // Notification ids longer than this, or with other characters than letters, digits,
    // '-', '_' and '.', are not honoured: the id becomes part of a settings key.
    static constexpr std::size_t MAX_ID_LENGTH = 64;
    // The ruby balance a gift may raise the wallet to.
    static constexpr std::int64_t MAX_BALANCE = 0x7FFFFFFF;

    // Where gifts go; the defaults are profile slot 0 of the player's profile, the ruby
    // wallet and the screen root.
    struct Gifts {
        std::function<std::uint32_t()> currentSlot;
        std::function<void(std::uint32_t slot)> selectSlot;
        std::function<std::int64_t()> rubyBalance;
        std::function<void(std::uint32_t rubies)> addRubies;
        // Opens the first `count` levels of the campaign as passed, keeping any better result.
        std::function<void(std::uint32_t count)> openLevels;
        std::function<std::uint32_t()> levelCount;
        std::function<void()> refreshMap;
    };
    static Gifts defaultGifts();

    // The gifts of one notification, as read from its payload.
    struct Payload {
        std::optional<std::string> id;
        std::uint32_t rubies = 0;
        std::uint32_t lvls = 0;
    };
    // None when the payload is absent, malformed or carries no gift object.
    static std::optional<Payload> parse(const std::string& payload);
    static bool isValidId(const std::string& id);

    static Push& getInstance();
    // Unsubscribes and forgets the wrapper (tests); the next getInstance sets it up again.
    static void resetInstance();
    // The gifts the next set-up uses; none for the game's own (tests).
    static void setGifts(std::optional<Gifts> gifts);

    ~Push();
    Push(const Push&) = delete;
    Push& operator=(const Push&) = delete;

    // The device's registration token, "" without support, service or permission.
    std::string getServiceToken() const;
    bool isActive() const { return service_ != nullptr; }

    // Applies one notification's payload.
    void handlePayload(const std::string& payload);

private:
    Push();
    void checkAuthorisation();
    void applyPayload(const std::string& payload);

    std::shared_ptr<platform::PushService> service_;
    platform::PushService::ListenerId listener_ = 0;
    Gifts gifts_;
};
