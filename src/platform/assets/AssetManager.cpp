#include "platform/assets/AssetManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "platform/anim/TweenClock.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/audio/Sound.h"
#include "platform/device/Device.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/file/ReadFile.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// How long one frame may spend loading before the rest waits for the next frame. Where the
// device's clock is the game's own step (a headless run at full speed, a test), it does not move
// within a frame: there a frame loads one item, so a run loads in the same frames whatever the
// machine's load, and what shows while loading shows as it does in a window.
constexpr std::int64_t kStepBudgetMs = 8;

void reportError(const std::string& what, const std::string& why) {
    log::warn("assets", what + ": " + why);
}

std::string lowerExtension(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The most one file of each kind may hold: far above the largest the game ships (pictures
// under 2 MB, sounds under 0.5 MB, layouts under 50 KB, texts under 100 KB), low enough that
// a file that never ends cannot eat the memory.
std::size_t sizeLimit(const std::string& ext) {
    if (ext == "png" || ext == "jpg" || ext == "atf") return 64 * file::kMiB;
    if (ext == "mp3") return 32 * file::kMiB;
    if (ext == "xml") return 8 * file::kMiB;
    return 16 * file::kMiB;
}

// Walks the header segments of a JPEG, skipping each by its length, to the first marker from
// `wanted`: its offset, or npos when the bytes are no JPEG or break off first.
std::size_t findJpegMarker(const std::string& bytes, bool (*wanted)(unsigned char marker)) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::string::npos;
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        if (at(i) != 0xFF) return std::string::npos;
        const unsigned char marker = at(i + 1);
        if (wanted(marker)) return i;
        if (marker == 0xFF) {
            ++i;
        } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
        } else {
            if (i + 3 >= bytes.size()) return std::string::npos;
            i += 2 + ((std::size_t(at(i + 2)) << 8) | at(i + 3));
        }
    }
    return std::string::npos;
}

bool isJpeg(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

// Whether a JPEG's bytes run on to the end-of-image marker after the start of its image data.
// The decoder fills a picture cut short with grey and says nothing, so the loader looks first.
// Bytes that are no JPEG at all are left to the decoder.
bool jpegIsWhole(const std::string& bytes) {
    if (bytes.size() < 4 || !isJpeg(bytes)) return true;
    // The start of the scan (or an end before it).
    const std::size_t i = findJpegMarker(bytes, [](unsigned char m) { return m == 0xDA || m == 0xD9; });
    if (i == std::string::npos) return false;
    if (static_cast<unsigned char>(bytes[i + 1]) == 0xD9) return true;
    // In the image data a marker byte is always followed by a stuffed zero or a restart marker,
    // so the first end marker after the scan starts is the real one.
    return bytes.find("\xFF\xD9", i) != std::string::npos;
}

// The size a PNG or JPEG picture says it has in its header, read without decoding it; false
// for bytes that are neither or whose header is cut short.
bool headerSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto big16 = [&](std::size_t i) { return (std::uint32_t(at(i)) << 8) | at(i + 1); };
    const auto big32 = [&](std::size_t i) { return (big16(i) << 16) | big16(i + 2); };
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 24 && bytes.compare(0, 8, kPng, 8) == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        width = big32(16);
        height = big32(20);
        return true;
    }
    // The first frame header holds the size; image data or the end before it: none.
    const std::size_t i = findJpegMarker(bytes, [](unsigned char m) {
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        return frame || m == 0xDA || m == 0xD9;
    });
    if (i == std::string::npos || at(i + 1) == 0xDA || at(i + 1) == 0xD9 || i + 8 >= bytes.size())
        return false;
    height = big16(i + 5);
    width = big16(i + 7);
    return true;
}

// The largest texture the current renderer makes; one that names no limit (the software
// renderer) gets the largest that the phones the game runs on take.
void largestTexture(int& width, int& height) {
    constexpr int kWithoutLimit = 8192;
    width = height = kWithoutLimit;
    SDL_RendererInfo info;
    Renderer* renderer = Renderer::current();
    if (!renderer || !renderer->sdl() || SDL_GetRendererInfo(renderer->sdl(), &info) != 0) return;
    if (info.max_texture_width > 0) width = info.max_texture_width;
    if (info.max_texture_height > 0) height = info.max_texture_height;
}

// The file's bytes are let go once decoded, before the texture is made.
std::shared_ptr<Texture> decodeTexture(std::string& bytes, const std::string& ext, float scale,
                                       std::string& why) {
    if (!Renderer::current()) {
        why = "no renderer to make the texture on";
        return nullptr;
    }
    // A few bytes may say the picture is huge: the size is checked before anything is decoded.
    std::uint32_t width = 0, height = 0;
    if (!headerSize(bytes, width, height)) {
        why = "not a PNG or JPEG picture";
        return nullptr;
    }
    int maxWidth = 0, maxHeight = 0;
    largestTexture(maxWidth, maxHeight);
    if (width > std::uint32_t(maxWidth) || height > std::uint32_t(maxHeight)) {
        why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, larger than the largest texture (" + std::to_string(maxWidth) + " x " +
              std::to_string(maxHeight) + ")";
        return nullptr;
    }
    if (ext == "jpg" && !jpegIsWhole(bytes)) {
        why = "the picture is cut short (its image data ends before the picture does)";
        return nullptr;
    }
    std::string error;
    if (ext != "jpg" && !isJpeg(bytes)) {
        // A PNG goes into its texture a band of rows at a time.
        auto texture = Texture::fromPng(bytes.data(), bytes.size(), scale, &error);
        if (!texture) why = Renderer::current() ? error : "no renderer to make the texture on";
        return texture;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    std::string().swap(bytes);
    if (!loaded) {
        why = std::string("not a readable picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    auto texture = Texture::fromSurface(loaded, scale, &error);
    if (!texture) why = Renderer::current() ? error : "no renderer to make the texture on";
    return texture;
}

}  // namespace

struct AssetManager::QueueItem {
    enum class Kind { File, Xml, Group } kind = Kind::File;
    std::string pathOrName;
    std::string text;
    std::shared_ptr<AssetManager> group;
};

struct AssetManager::LoadRun {
    // Targets are the loading group (alive while its steps run) or nested groups, which
    // `entries` keeps alive until they are entered into their parents.
    struct Task {
        AssetManager* target;
        QueueItem item;
    };
    struct PendingLayout {
        std::string name;
        std::string source;
        std::string text;
    };
    struct Entry {
        AssetManager* parent;
        std::string name;
        std::shared_ptr<AssetManager> group;
    };
    std::vector<Task> tasks;
    std::size_t next = 0;
    std::map<AssetManager*, std::vector<PendingLayout>> layouts;
    std::vector<Entry> entries;
    std::function<void()> onComplete;
    std::function<void(double)> onProgress;
};

std::shared_ptr<AssetManager> AssetManager::create(float textureScale) {
    return std::make_shared<AssetManager>(textureScale);
}

AssetManager::AssetManager(float textureScale) : textureScale_(textureScale > 0 ? textureScale : 1.0f) {}

AssetManager::~AssetManager() = default;

void AssetManager::enqueue(const std::string& path) {
    QueueItem item;
    item.pathOrName = path;
    queue_.push_back(std::move(item));
}

void AssetManager::enqueue(const std::vector<std::string>& paths) {
    for (const auto& path : paths) enqueue(path);
}

void AssetManager::enqueueXml(const std::string& name, std::string text) {
    QueueItem item;
    item.kind = QueueItem::Kind::Xml;
    item.pathOrName = name;
    item.text = std::move(text);
    queue_.push_back(std::move(item));
}

void AssetManager::enqueueGroup(const std::string& name, std::shared_ptr<AssetManager> group) {
    if (!group || group.get() == this) return;
    QueueItem item;
    item.kind = QueueItem::Kind::Group;
    item.pathOrName = name;
    item.group = std::move(group);
    queue_.push_back(std::move(item));
}

std::size_t AssetManager::queueLength() const {
    std::size_t n = 0;
    for (const auto& item : queue_) n += item.kind == QueueItem::Kind::Group ? item.group->queueLength() : 1;
    return n;
}

void AssetManager::purgeQueue() {
    queue_.clear();
}

void AssetManager::loadQueue(std::function<void()> onComplete, std::function<void(double)> onProgress) {
    if (loading_) {
        waiting_.emplace_back(std::move(onComplete), std::move(onProgress));
        return;
    }
    auto run = std::make_shared<LoadRun>();
    run->onComplete = std::move(onComplete);
    run->onProgress = std::move(onProgress);
    collectTasks(*run);
    loading_ = true;
    if (verbose_) log::info("assets", "loading " + std::to_string(run->tasks.size()) + " entries");
    scheduleStep(run);
}

void AssetManager::collectTasks(LoadRun& run) {
    std::vector<QueueItem> items;
    items.swap(queue_);
    for (auto& item : items) {
        if (item.kind == QueueItem::Kind::Group) {
            item.group->collectTasks(run);
            run.entries.push_back({this, item.pathOrName, item.group});
        } else {
            run.tasks.push_back({this, std::move(item)});
        }
    }
}

void AssetManager::scheduleStep(const std::shared_ptr<LoadRun>& run) {
    std::weak_ptr<AssetManager> weak = weak_from_this();
    TweenClock::instance().delayedCall(
        0.0,
        [weak, run]() {
            if (auto self = weak.lock()) self->step(run);
        },
        weak);
}

void AssetManager::step(const std::shared_ptr<LoadRun>& run) {
    const Device& clock = Device::instance();
    const bool gameTime = clock.monotonicClockReplaced();
    const std::int64_t started = clock.monotonicMs();
    const std::size_t total = run->tasks.size();
    while (run->next < total) {
        loadItem(*run, run->next++);
        if (run->onProgress) run->onProgress(double(run->next) / double(total));
        if (gameTime || clock.monotonicMs() - started >= kStepBudgetMs) break;
    }
    if (run->next < total)
        scheduleStep(run);
    else
        finish(run);
}

void AssetManager::loadItem(LoadRun& run, std::size_t index) {
    LoadRun::Task& task = run.tasks[index];
    AssetManager& target = *task.target;
    QueueItem& item = task.item;
    auto addLayoutOrXml = [&](const std::string& name, const std::string& source, std::string text) {
        if (AtlasLayout::looksLikeLayout(text)) {
            run.layouts[&target].push_back({name, source, std::move(text)});
            return;
        }
        auto doc = std::make_shared<Xml>();
        pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
        if (!result) {
            reportError(source, std::string("not well-formed XML (") + result.description() + " at byte " +
                                    std::to_string(result.offset) + ")");
            return;
        }
        target.addXml(name, std::move(doc));
    };

    if (item.kind == QueueItem::Kind::Xml) {
        addLayoutOrXml(item.pathOrName, item.pathOrName, std::move(item.text));
        return;
    }
    const std::string& path = item.pathOrName;
    const std::string name = assetBaseName(path);
    const std::string ext = lowerExtension(path);
    std::string bytes, why;
    if (!file::readWhole(path, sizeLimit(ext), bytes, why)) {
        reportError(path, why);
        return;
    }
    if (target.verbose_) log::info("assets", "loading " + path);
    if (ext == "png" || ext == "jpg" || ext == "atf") {
        auto texture = decodeTexture(bytes, ext, target.textureScale_, why);
        if (!texture) {
            reportError(path, why);
            return;
        }
        target.addTexture(name, std::move(texture));
    } else if (ext == "mp3") {
        auto sound = Sound::load(std::move(bytes), &why);
        if (!sound) {
            reportError(path, why);
            return;
        }
        target.addSound(name, std::move(sound));
    } else if (ext == "xml") {
        addLayoutOrXml(name, path, std::move(bytes));
    } else {
        target.addBytes(name, std::make_shared<const Bytes>(std::move(bytes)));
    }
}

void AssetManager::finish(const std::shared_ptr<LoadRun>& run) {
    for (auto& [target, pendingLayouts] : run->layouts) {
        AssetManager& group = *target;
        for (auto& pending : pendingLayouts) {
            std::string error;
            std::vector<std::string> warnings;
            auto layout = AtlasLayout::parse(pending.text, &error, &warnings);
            if (!layout) {
                reportError(pending.source, error);
                continue;
            }
            if (!warnings.empty()) {
                std::string line = warnings.front();
                if (warnings.size() > 1)
                    line += " (and " + std::to_string(warnings.size() - 1) + " more problems)";
                reportError(pending.source, line);
            }
            auto texture = group.getTexture(layout->imageName());
            if (!texture) {
                reportError(pending.source, "its picture \"" + layout->imageName() + "\" is not loaded");
                continue;
            }
            group.addTextureAtlas(pending.name, TextureAtlas::create(texture, std::move(*layout)));
        }
    }
    for (auto& entry : run->entries) entry.parent->addGroup(entry.name, entry.group);
    loading_ = false;
    if (run->onComplete) run->onComplete();
    startNext();
}

void AssetManager::startNext() {
    if (loading_ || waiting_.empty()) return;
    auto [complete, progress] = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    loadQueue(std::move(complete), std::move(progress));
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(name);
    if (it != textures_.end() && it->second && it->second != texture) it->second->dispose();
    textures_.insert_or_assign(name, std::move(texture));
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    auto it = atlases_.find(name);
    if (it != atlases_.end() && it->second && it->second != atlas &&
        (!atlas || it->second->texture() != atlas->texture()))
        it->second->dispose();
    atlases_.insert_or_assign(name, std::move(atlas));
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<Sound> sound) {
    sounds_.insert_or_assign(name, std::move(sound));
}

void AssetManager::addXml(const std::string& name, std::shared_ptr<Xml> xml) {
    xmls_.insert_or_assign(name, std::move(xml));
}

void AssetManager::addBytes(const std::string& name, std::shared_ptr<const Bytes> bytes) {
    bytes_.insert_or_assign(name, std::move(bytes));
}

void AssetManager::addGroup(const std::string& name, std::shared_ptr<AssetManager> group) {
    if (!group || group.get() == this) return;
    auto it = groups_.find(name);
    if (it != groups_.end() && it->second != group) it->second->purge();
    groups_.insert_or_assign(name, std::move(group));
}

namespace {

template <class T, class Map, class Child>
std::shared_ptr<T> findIn(const Map& own, const std::string& name,
                          const std::map<std::string, std::shared_ptr<AssetManager>>& groups, Child child) {
    auto it = own.find(name);
    if (it != own.end()) return it->second;
    for (const auto& [groupName, group] : groups)
        if (auto found = child(*group)) return found;
    return nullptr;
}

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> out;
    for (const auto& entry : map) out.push_back(entry.first);
    return out;
}

}  // namespace

std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const {
    return findIn<Texture>(textures_, name, groups_,
                           [&](const AssetManager& g) { return g.getTexture(name); });
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    return findIn<TextureAtlas>(atlases_, name, groups_,
                                [&](const AssetManager& g) { return g.getTextureAtlas(name); });
}

std::shared_ptr<Sound> AssetManager::getSound(const std::string& name) const {
    return findIn<Sound>(sounds_, name, groups_, [&](const AssetManager& g) { return g.getSound(name); });
}

std::shared_ptr<AssetManager::Xml> AssetManager::getXml(const std::string& name) const {
    return findIn<Xml>(xmls_, name, groups_, [&](const AssetManager& g) { return g.getXml(name); });
}

std::shared_ptr<const AssetManager::Bytes> AssetManager::getBytes(const std::string& name) const {
    return findIn<const Bytes>(bytes_, name, groups_,
                               [&](const AssetManager& g) { return g.getBytes(name); });
}

std::shared_ptr<AssetManager> AssetManager::getGroup(const std::string& name) const {
    return findIn<AssetManager>(groups_, name, groups_,
                                [&](const AssetManager& g) { return g.getGroup(name); });
}

std::vector<std::string> AssetManager::textureNames() const {
    return keysOf(textures_);
}
std::vector<std::string> AssetManager::atlasNames() const {
    return keysOf(atlases_);
}
std::vector<std::string> AssetManager::soundNames() const {
    return keysOf(sounds_);
}
std::vector<std::string> AssetManager::groupNames() const {
    return keysOf(groups_);
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    if (dispose && it->second) it->second->dispose();
    textures_.erase(it);
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = atlases_.find(name);
    if (it == atlases_.end()) return;
    if (dispose && it->second) it->second->dispose();
    atlases_.erase(it);
}

void AssetManager::removeSound(const std::string& name) {
    sounds_.erase(name);
}
void AssetManager::removeXml(const std::string& name) {
    xmls_.erase(name);
}
void AssetManager::removeBytes(const std::string& name) {
    bytes_.erase(name);
}

void AssetManager::removeGroup(const std::string& name, bool dispose) {
    auto it = groups_.find(name);
    if (it == groups_.end()) return;
    auto group = std::move(it->second);
    groups_.erase(it);
    if (dispose && group) group->purge();
}

void AssetManager::purge() {
    for (auto& [name, texture] : textures_)
        if (texture) texture->dispose();
    for (auto& [name, atlas] : atlases_)
        if (atlas) atlas->dispose();
    auto groups = std::move(groups_);
    groups_.clear();
    for (auto& [name, group] : groups)
        if (group) group->purge();
    textures_.clear();
    atlases_.clear();
    sounds_.clear();
    xmls_.clear();
    bytes_.clear();
    queue_.clear();
}

}  // namespace platform
