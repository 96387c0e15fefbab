#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The game's one way to report a problem: a channel ("assets", "profile", ...), a level and a
// line of text. By default every entry goes to stderr as "channel: message"; a test installs a
// LogCapture to read what was reported instead.
namespace platform::log {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level = Level::Info;
    std::string channel;
    std::string message;
};

using Sink = std::function<void(const Entry&)>;

void write(Level level, std::string_view channel, std::string_view message);
inline void info(std::string_view channel, std::string_view message) {
    write(Level::Info, channel, message);
}
inline void warn(std::string_view channel, std::string_view message) {
    write(Level::Warning, channel, message);
}
inline void error(std::string_view channel, std::string_view message) {
    write(Level::Error, channel, message);
}

// Replaces the sink and returns the previous one; an empty sink restores stderr.
Sink setSink(Sink sink);

// The stderr sink: "channel: message".
void writeToStderr(const Entry& entry);

// Records every entry while it lives (and keeps passing them to stderr when told to), then puts
// the previous sink back. Captures nest.
class Capture {
public:
    explicit Capture(bool echo = false);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Entry> entries() const;
    // True when some entry of the channel (any channel when empty) contains the text.
    bool contains(std::string_view channel, std::string_view text) const;
    std::size_t count(std::string_view channel = {}) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Sink previous_;
    bool echo_;
};

}  // namespace platform::log
