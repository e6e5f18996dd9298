#include <gtest/gtest.h>

#include <QDBusConnection>

#include "FakePortal.h"
#include "capture/PortalRequest.h"

namespace {

using Answer = FakePortal::Answer;
using Outcome = PortalRequest::Outcome;
using namespace std::chrono_literals;

struct RequestCase {
    const char* name;
    Answer answer;
    Outcome outcome;
    QString error;  // expected in the reply's error
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class PortalRequestOutcome : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PortalRequestOutcome, EachAnswerOfThePortalGivesItsOutcome) {
    const RequestCase& c = GetParam();
    FakePortal portal;
    ASSERT_TRUE(portal.isRunning());
    portal.offer(QStringLiteral("Screenshot"), {{QStringLiteral("version"), 2u}});
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), c.answer);

    PortalRequest request(QDBusConnection::sessionBus(), 300ms);
    const PortalRequest::Reply reply = request.call(
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
        {QString()}, {{QStringLiteral("interactive"), false}});

    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_TRUE(reply.error.contains(c.error)) << reply.error.toStdString();
    if (c.outcome == Outcome::Success) {
        EXPECT_EQ(reply.results, c.answer.results);
    }
    // Our options reach the portal, beside the handle token we add.
    const auto calls = portal.calls(QStringLiteral("Screenshot.Screenshot"));
    ASSERT_EQ(calls.size(), 1);
    const auto options = qdbus_cast<QVariantMap>(calls[0].arguments().value(1));
    EXPECT_EQ(options.value(QStringLiteral("interactive")), QVariant(false));
    EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());
}

const QVariantMap someResults{{QStringLiteral("uri"), QStringLiteral("file:///tmp/a.png")}};

Answer responding(uint response, QVariantMap results = {}) {
    Answer answer;
    answer.response = response;
    answer.results = std::move(results);
    return answer;
}

Answer of(Answer::Kind kind, QString error = {}) {
    Answer answer;
    answer.kind = kind;
    answer.error = std::move(error);
    return answer;
}

Answer onItsOwnPath() {
    Answer answer = responding(0, someResults);
    answer.ownPath = true;
    return answer;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalRequestOutcome,
    ::testing::Values(
        RequestCase{"success", responding(0, someResults), Outcome::Success, {}},
        RequestCase{"answerOnAnotherPath", onItsOwnPath(), Outcome::Success, {}},
        RequestCase{"cancelled", responding(1), Outcome::Cancelled, {}},
        RequestCase{"failed", responding(2), Outcome::Failed, {}},
        RequestCase{"unknownResponse", responding(7), Outcome::Failed, {}},
        RequestCase{"busError", of(Answer::Kind::Error, QStringLiteral("Pas d'écran")),
                    Outcome::Failed, QStringLiteral("Pas d'écran")},
        RequestCase{"noResponse", of(Answer::Kind::NoResponse), Outcome::TimedOut, {}},
        RequestCase{"noReply", of(Answer::Kind::NoReply), Outcome::TimedOut, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortalRequest, WithoutAPortalTheCallFailsAtOnce) {
    PortalRequest request(QDBusConnection::sessionBus(), 5s);
    const PortalRequest::Reply reply =
        request.call(QStringLiteral("org.freedesktop.portal.Screenshot"),
                     QStringLiteral("Screenshot"), {QString()});
    EXPECT_EQ(reply.outcome, Outcome::Failed);
    EXPECT_FALSE(reply.error.isEmpty());
}

TEST(PortalRequest, ARequestLeftUnansweredIsTakenBack) {
    FakePortal portal;
    portal.offer(QStringLiteral("Screenshot"), {{QStringLiteral("version"), 2u}});
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), of(Answer::Kind::NoResponse));
    PortalRequest request(QDBusConnection::sessionBus(), 200ms);
    request.call(QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
                 {QString()});
    ASSERT_TRUE(processEventsUntil(
        [&] { return !portal.calls(QStringLiteral("Request.Close")).isEmpty(); }));
    // The request closed is the one the portal made for this call.
    const QDBusMessage call = portal.calls(QStringLiteral("Screenshot.Screenshot")).constFirst();
    const QString token = qdbus_cast<QVariantMap>(call.arguments().value(1))
                              .value(QStringLiteral("handle_token"))
                              .toString();
    const QDBusMessage close = portal.calls(QStringLiteral("Request.Close")).constFirst();
    EXPECT_TRUE(
        close.path().startsWith(QStringLiteral("/org/freedesktop/portal/desktop/request/")));
    EXPECT_TRUE(close.path().endsWith(QLatin1Char('/') + token)) << close.path().toStdString();
}

TEST(PortalRequest, OneRequestObjectAsksSeveralTimes) {
    FakePortal portal;
    portal.offer(QStringLiteral("Screenshot"), {{QStringLiteral("version"), 2u}});
    PortalRequest request(QDBusConnection::sessionBus(), 5s);
    for (uint response : {1u, 0u, 2u}) {
        portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), responding(response));
        const auto reply = request.call(QStringLiteral("org.freedesktop.portal.Screenshot"),
                                        QStringLiteral("Screenshot"), {QString()});
        EXPECT_EQ(reply.outcome, response == 0   ? Outcome::Success
                                 : response == 1 ? Outcome::Cancelled
                                                 : Outcome::Failed);
    }
}

}  // namespace
