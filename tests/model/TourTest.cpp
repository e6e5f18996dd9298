#include <gtest/gtest.h>

#include <QRegularExpression>

#include "model/Tour.h"

namespace {

TEST(TourTest, ANewTourHasTheDocumentedDefaults) {
    const Tour tour;
    EXPECT_EQ(tour.myName(), "Nouveau Tour");
    EXPECT_EQ(tour.description(), "Description du tour");
    EXPECT_TRUE(tour.FileName().isEmpty());
    EXPECT_EQ(tour.SizeX(), 640);
    EXPECT_EQ(tour.SizeY(), 480);
    EXPECT_EQ(tour.SizeThumbX(), 80);
    EXPECT_EQ(tour.SizeThumbY(), 60);
    EXPECT_EQ(tour.bkColor(), 0xFFFF80);
    EXPECT_EQ(tour.BalloonColor(), 8454016);
    EXPECT_EQ(tour.NoteColor(), 0x7FFFFF);
    EXPECT_EQ(tour.Major(), 0);
    EXPECT_EQ(tour.Minor(), 3);
    EXPECT_FALSE(tour.dirty());
    EXPECT_EQ(tour.slides()->Count(), 0);
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
    EXPECT_TRUE(tour.rtfDefEmptyText().isEmpty());
}

struct KeyCase {
    QDateTime when;
    double random;
    const char* expected;
};

TEST(TourTest, KeysJoinTheDayCountAndTheRoundedDraw) {
    const KeyCase cases[] = {
        // 1 January 2000 at noon: 36526.5 days.
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)), 0.0, "3652650000000000"},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)), 0.5, "365265000000000500000000"},
        // Halves go to the even neighbour.
        // 2^-10 and 3 x 2^-10 scale to 976562.5 and 2929687.5.
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)), 0.0009765625, "365265000000000976562"},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)), 0.0029296875, "3652650000000002929688"},
        // One second is 1/86400 day: 115740.74... after scaling, kept to 15 digits.
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0, 1)), 0.999999999, "365265000115741999999999"},
        {QDateTime(QDate(2026, 12, 13), QTime(7, 45, 13)), 0.25, "463693230671296250000000"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(Tour::MakeKey(c.when, c.random), c.expected);
}

TEST(TourTest, KeysOfOneSecondShareTheDatePartAndDifferInTheDraw) {
    const Tour tour;
    Tour::seedRandom(42);
    const QString a = tour.MakeKey();
    const QString b = tour.MakeKey();
    static const QRegularExpression digits("^[0-9]{16,25}$");
    EXPECT_TRUE(digits.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    const QDateTime t(QDate(2026, 3, 1), QTime(8, 0, 0));
    EXPECT_NE(Tour::MakeKey(t, 0.1).left(15), Tour::MakeKey(t.addSecs(1), 0.1).left(15));
}

}  // namespace
