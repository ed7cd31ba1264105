#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "mail/MailAddress.h"
#include "mail/MailHost.h"
#include "mail/MailMessage.h"

namespace mail {
namespace {

TEST(MailAddress, RefusesAnythingThatCouldBreakAnEnvelopeOrHeader) {
    const struct {
        std::string address;
        bool valid;
    } cases[] = {
        {"billing@example.com", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"", false},
        {"billing.example.com", false},
        {"@example.com", false},
        {"billing@", false},
        {"a@b@example.com", false},
        {"bill ing@example.com", false},
        {"billing@example.com\r\nRCPT TO:<x@y.z>", false},
        {"bill\ting@example.com", false},
        {"Bill <billing@example.com>", false},
        {"billing@example.com>", false},
        {"a@example.com,b@example.com", false},
        {"a@example.com;b@example.com", false},
        {"caf\xE9@example.com", false},
        {"bill\x7Fing@example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidMailAddress(c.address), c.valid) << c.address;
}

TEST(MailHost, ReadsHostPortAndScheme) {
    const struct {
        std::string setting;
        std::optional<MailHost> host;
    } cases[] = {
        {"  mail.example.com  ", MailHost{"mail.example.com", 25, false}},
        {"mail.example.com:587", MailHost{"mail.example.com", 587, false}},
        {"smtp://mail.example.com:2525", MailHost{"mail.example.com", 2525, false}},
        {"SMTP://mail.example.com/", MailHost{"mail.example.com", 25, false}},
        {"smtps://mail.example.com", MailHost{"mail.example.com", 465, true}},
        {"smtps://127.0.0.1:10465", MailHost{"127.0.0.1", 10465, true}},
        {"[::1]:2525", MailHost{"[::1]", 2525, false}},
        {"smtp://[::1]", MailHost{"[::1]", 25, false}},
        {"", std::nullopt},
        {"smtp://", std::nullopt},
        {"mail.example.com:", std::nullopt},
        {"mail.example.com:0", std::nullopt},
        {"mail.example.com:65536", std::nullopt},
        {"mail.example.com:25x", std::nullopt},
        {"mail.example.com:25:26", std::nullopt},
        {"ftp://mail.example.com", std::nullopt},
        {"smtp://user:secret@mail.example.com", std::nullopt},
        {"mail example.com", std::nullopt},
        {"mail.example.com/path", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMailHost(c.setting), c.host) << c.setting;
    EXPECT_EQ(MailHost({"[::1]", 2525, false}).Url(), "smtp://[::1]:2525");
    EXPECT_EQ(MailHost({"mail.example.com", 465, true}).Url(), "smtps://mail.example.com:465");
}

MailMessage Sample() {
    return {"Smith & \"Sons\"",
            "billing@example.com",
            "customer@example.net",
            "Invoice 1001\r\nBcc: spy@example.org",
            {"Dear customer,", ".", "..two dots", "", "Total \x80 12.50"}};
}

const MessageStamp kStamp{{{2026, 12, 7}, 10, 30, 5}, -300, "0123abcd"};

TEST(MailMessage, RendersHeadersAndBodyAsCrlfLines) {
    EXPECT_EQ(RenderMessage(Sample(), kStamp),
              "Date: Mon, 07 Dec 2026 10:30:05 -0500\r\n"
              "From: \"Smith & \\\"Sons\\\"\" <billing@example.com>\r\n"
              "To: customer@example.net\r\n"
              "Subject: Invoice 1001 Bcc: spy@example.org\r\n"
              "Message-ID: <20261207103005.0123abcd@example.com>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: 8bit\r\n"
              "\r\n"
              "Dear customer,\r\n.\r\n..two dots\r\n\r\nTotal \xE2\x82\xAC 12.50\r\n");
}

TEST(MailMessage, KeepsRecordTextReadableAndLinesWithinLimits) {
    const std::string e22 = "w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=";
    const struct {
        std::string what;
        std::function<void(MailMessage&)> change;
        std::string expected;  // a piece of the rendered text
    } cases[] = {
        {"accented subject", [](MailMessage& m) { m.subject = "Prix \xE9t\xE9"; },
         "\r\nSubject: =?UTF-8?B?UHJpeCDDqXTDqQ==?=\r\n"},
        {"long accented subject is folded between whole characters",
         [](MailMessage& m) { m.subject = std::string(50, '\xE9'); },
         "\r\nSubject: =?UTF-8?B?" + e22 + "?=\r\n =?UTF-8?B?" + e22 +
             "?=\r\n =?UTF-8?B?w6nDqcOpw6nDqcOp?=\r\n"},
        {"accented sender name", [](MailMessage& m) { m.senderName = "Caf\xE9"; },
         "\r\nFrom: =?UTF-8?B?Q2Fmw6k=?= <billing@example.com>\r\n"},
        {"no sender name", [](MailMessage& m) { m.senderName.clear(); },
         "\r\nFrom: billing@example.com\r\n"},
        {"control characters in a header", [](MailMessage& m) { m.subject = "A\tB\x01\r\r\n\nC"; },
         "\r\nSubject: A B C\r\n"},
        {"line breaks inside a body line", [](MailMessage& m) { m.body = {"one\r\ntwo\nthree"}; },
         "\r\n\r\none\r\ntwo\r\nthree\r\n"},
        {"overlong body line", [](MailMessage& m) { m.body = {std::string(1000, 'x')}; },
         "\r\n\r\n" + std::string(998, 'x') + "\r\nxx\r\n"},
    };
    for (const auto& c : cases) {
        MailMessage message = Sample();
        c.change(message);
        const std::string text = RenderMessage(message, kStamp);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
    }
}

TEST(MailMessage, StampsLocalTimeWithItsOffsetAndAFreshToken) {
    const std::string savedTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    const struct {
        const char* tz;
        base::Date date;
        int offset;
    } cases[] = {
        {"EST5", {2026, 1, 15}, -300},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2026, 7, 15}, 120},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {2026, 1, 15}, 60},
        {"UTC0", {2026, 1, 15}, 0},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        const base::FixedClock clock({c.date, 12, 0, 0});
        const MessageStamp first = StampNow(clock), second = StampNow(clock);
        EXPECT_EQ(first.utcOffsetMinutes, c.offset) << c.tz;
        EXPECT_EQ(first.now, clock.Now());
        EXPECT_EQ(first.uniqueToken.size(), 16u);
        EXPECT_NE(first.uniqueToken, second.uniqueToken);
    }
    savedTz.empty() ? unsetenv("TZ") : setenv("TZ", savedTz.c_str(), 1);
    tzset();
}

}  // namespace
}  // namespace mail
