/*
 * Checks the desktop services without starting a mail program, browser or real dialog, and the
 * registry that swaps them for fakes. The link and mail services get a callback that records each
 * address in place of opening it, and the dialog runs a small script that writes down its
 * arguments. Analytics is read back from its file, and the mail link is taken apart again by
 * parseMailto. Services keeps its instances in static state, so its test resets it at both ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../platform_storage/TempFolder.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopEmailComposer.h"
#include "platform/services/DesktopFileSaveDialog.h"
#include "platform/services/DesktopWebLinks.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeEmailComposer.h"
#include "platform/services/FakePushService.h"
#include "platform/services/Services.h"

using namespace platform;

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Turns %41 into A; a percent sign with fewer than two characters after it is copied as it
        // stands, and a plus sign stays a plus. Characters that are no hex number make stoi throw,
        // which fails the test.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits "mailto:TO?k=v&k=v" at its raw separators, the way a mail program reads it.
std::map<std::string, std::string> parseMailto(const std::string& url) {
    std::map<std::string, std::string> fields;
    EXPECT_EQ(url.rfind("mailto:", 0), 0u);
    auto query = url.find('?');
    fields["to"] = percentDecode(url.substr(7, query - 7));
    std::string rest = query == std::string::npos ? "" : url.substr(query + 1);
    std::size_t start = 0;
    while (start <= rest.size()) {
        auto end = rest.find('&', start);
        std::string pair = rest.substr(start, end - start);
        auto eq = pair.find('=');
        // Splitting comes before decoding, so an encoded %26 or %3D inside a text stays text and
        // only a raw & or = can part fields. A key that comes twice keeps its later value.
        fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace

TEST(DesktopAnalytics, WritesOneJsonLinePerEventAndIsOffWithoutAFile) {
    TempFolder temp;
    auto log = temp.path() / "analytics.jsonl";
    {
        // The inner scope ends the service, so that nothing is still being written when the lines
        // are read back.
        DesktopAnalyticsService analytics(log);
        ASSERT_TRUE(analytics.isAvailable());
        EXPECT_TRUE(analytics.initialize());
        analytics.setUserId("ABCD-1");
        analytics.logEvent("level_win",
                           {{"loc", std::int64_t{1}}, {"mode", std::string("easy")}, {"r", 0.5}});
        analytics.logEvent("level_win_8", {});
        analytics.logEvent("odd", {{"text", std::string("line\nbreak \"q\" \xff")}});
    }
    std::ifstream in(log);
    std::vector<nlohmann::ordered_json> lines;
    // getline cuts at raw line breaks and parse throws on anything incomplete, so three good lines
    // prove that the break and the quotes inside the third text were escaped.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(),
              R"({"user":"ABCD-1","event":"level_win","params":{"loc":1,"mode":"easy","r":0.5}})");
    EXPECT_EQ(lines[1]["params"].size(), 0u);
    EXPECT_EQ(lines[2]["params"]["text"].get<std::string>().substr(0, 10), "line\nbreak");

    DesktopAnalyticsService off;
    EXPECT_FALSE(off.isAvailable());
    EXPECT_FALSE(off.initialize());
    off.logEvent("ignored", {});
    DesktopAnalyticsService unwritable(temp.path() / "missing" / "a.jsonl");
    EXPECT_FALSE(unwritable.isAvailable());
}

TEST(DesktopEmail, NoTextCanAddFieldsToTheMailLink) {
    struct Case {
        std::string to, subject, body;
    };
    // The texts carry separators, a fragment sign, percent signs, bytes outside ASCII and shell
    // syntax, all to come back unchanged. The one with a zero byte is given its length, 8; as a
    // plain literal it would end after three characters.
    std::vector<Case> cases = {
        {"support@example.com", "Quorvane 1.2.129 Linux 6.1", "REPORT\n[0a1b]"},
        {"support@example.com", "x&body=replaced", "y&cc=evil@example.com"},
        {"a@b.c?cc=evil@example.com", "#fragment %41 ?", "spaces  and\ttabs\r\n"},
        {"support@example.com", "Grüße ÿ", std::string("nul\0byte", 8)},
        {"support@example.com", "'; rm -rf / #", "$(touch pwned) `id`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        std::string url = DesktopEmailComposer::mailtoUrl(c.to, c.subject, c.body);
        for (char ch : url) {
            // Holds whichever way char is signed: a byte of 0x80 or more is negative and fails the
            // first comparison, or else fails the second.
            EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << "unencoded byte " << int(ch);
            EXPECT_TRUE(std::string("'`$;#\"<>\\|").find(ch) == std::string::npos) << ch;
        }
        auto fields = parseMailto(url);
        EXPECT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields["to"], c.to);
        EXPECT_EQ(fields["subject"], c.subject);
        EXPECT_EQ(fields["body"], c.body);
    }
}

TEST(DesktopEmail, ReportsAFailedHandOverToItsListeners) {
    std::vector<std::string> opened;
    bool answer = true;
    // answer is captured by reference, so one composer can be made to succeed first and fail
    // later.
    DesktopEmailComposer composer([&](const std::string& url) {
        opened.push_back(url);
        return answer;
    });
    int failures = 0;
    auto id = composer.addFailureListener([&](const std::string& error) {
        EXPECT_FALSE(error.empty());
        ++failures;
    });
    EXPECT_TRUE(composer.canSendMail());
    EXPECT_TRUE(composer.compose("a@b.c", "s", "b"));
    EXPECT_EQ(failures, 0);
    answer = false;
    EXPECT_FALSE(composer.compose("a@b.c", "s", "b"));
    EXPECT_EQ(failures, 1);
    composer.removeFailureListener(id);
    EXPECT_FALSE(composer.compose("a@b.c", "s", "b"));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(opened.size(), 3u);
}

TEST(DesktopWebLinks, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    DesktopWebLinks links([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    std::vector<Case> cases = {
        {"https://example.com/legal/privacyPolicy.html", true},
        {"HTTP://example.com", true},
        {"http://example.com/a?b=c&d=%20", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/ --option", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(links.open(c.url), c.opens);
    }
    // The three accepted addresses are the only calls: a refused one must not reach the opener at
    // all.
    EXPECT_EQ(opened.size(), 3u);
}

TEST(DesktopFileSaveDialog, PassesTextsAsArgumentsNeverThroughAShell) {
    TempFolder temp;
    auto script = temp.path() / "dialog";
    auto argsFile = temp.path() / "args.txt";
    // The script writes its arguments one per line, then exits with 1 if told to cancel, or prints
    // a path. The stream is a temporary, closed at the end of the statement; Linux refuses to run
    // a file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << argsFile.string() << "'\n"
                          << "[ \"$QV_DIALOG_CANCEL\" = 1 ] && exit 1\necho /chosen/map.png\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    DesktopFileSaveDialog dialog(script);
    ASSERT_TRUE(dialog.isAvailable());
    // Run through a shell, this title would create the file pwned; the exact argument list and the
    // absence of that file are checked below.
    std::string title = "Save As $(touch " + (temp.path() / "pwned").string() + "); `id` 'q\"";
    auto chosen = dialog.choose(title, "/home/me/Documents", "grid.png");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, "/chosen/map.png");
    EXPECT_EQ(readAll(argsFile), "--file-selection\n--save\n--confirm-overwrite\n--title=" + title +
                                     "\n--filename=/home/me/Documents/grid.png\n");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "pwned"));

    // The script inherits this variable and exits with 1, which choose has to report as no choice.
    // It is unset again so that later tests in the same process do not see it.
    setenv("QV_DIALOG_CANCEL", "1", 1);
    EXPECT_FALSE(dialog.choose("Save As", {}, "grid.png"));
    unsetenv("QV_DIALOG_CANCEL");

    DesktopFileSaveDialog none(std::nullopt);
    EXPECT_FALSE(none.isAvailable());
    EXPECT_FALSE(none.choose("Save As", {}, "grid.png"));
}

TEST(Services, HandsOutDesktopServicesUntilFakesAreInstalled) {
    Services::reset();
    EXPECT_FALSE(Services::analytics()->isAvailable());
    EXPECT_FALSE(Services::push()->isSupported());
    EXPECT_EQ(Services::push()->registrationToken(), "");
    EXPECT_FALSE(Services::localNotifications()->isSupported());
    EXPECT_FALSE(Services::gameService()->isSupported());
    EXPECT_FALSE(Services::gameService()->isSignedIn());
    EXPECT_FALSE(Services::ratingPrompt()->isAvailable());
    EXPECT_TRUE(Services::email()->isAvailable());
    EXPECT_FALSE(Services::webLinks()->open("file:///etc/passwd"));

    auto fakes = Services::installFakes();
    EXPECT_EQ(Services::analytics(), fakes.analytics);
    EXPECT_EQ(Services::push(), fakes.push);
    Services::analytics()->logEvent("screen_view", {{"screen_name", std::string("map")}});
    EXPECT_EQ(fakes.analytics->names(), std::vector<std::string>{"screen_view"});

    TempFolder temp;
    Services::useDesktop(temp.path() / "log.jsonl");
    EXPECT_TRUE(Services::analytics()->isAvailable());
    EXPECT_NE(std::shared_ptr<AnalyticsService>(fakes.analytics), Services::analytics());
    Services::reset();
}

TEST(ServiceNotices, ListenersMayRemoveThemselvesAndOthersWhileANoticeIsDelivered) {
    FakePushService push;
    std::vector<std::string> heard;
    PushService::ListenerId second = 0;
    // second is captured by reference and is still 0 here; the listener reads it only on delivery,
    // by which time it holds the real id.
    PushService::ListenerId first = push.addListener({.notificationReceived = [&](const std::string& p) {
        heard.push_back("first " + p);
        push.removeListener(second);
    }});
    second = push.addListener(
        {.notificationReceived = [&](const std::string& p) { heard.push_back("second " + p); }});
    push.addListener({.notificationReceived = [&](const std::string& p) {
        heard.push_back("third " + p);
        push.addListener(
            {.notificationReceived = [&](const std::string& q) { heard.push_back("late " + q); }});
    }});
    // first removes second before its turn, so second stays silent, and the listener that third
    // adds waits for the next notice.
    push.receive("a");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "third a"}));
    push.removeListener(first);
    heard.clear();
    // The late listener added during a is heard now; third adds another one, which again misses
    // the notice in progress.
    push.receive("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"third b", "late b"}));
}
