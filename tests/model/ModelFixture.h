#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "model/TourBuilder.h"

// A new tour being built, with helpers to add slides that show stored images.
class ModelFixture : public ::testing::Test {
  protected:
    // Appends a slide showing background `image` (stored on first use) and, when
    // cursorKey is not empty, that cursor image; references are taken as a capture does.
    Slide* addCapture(const QString& key, const QString& image, const QString& cursorKey = {}) {
        Slide* s = build.addSlide(key);
        if (const BkgdImage* existing = tour.Bkgds()->find(image))
            build.addReference(*existing);
        else
            build.addBackground(image, {}, {}, 1);
        std::unique_ptr<Cursor> cursor;
        if (!cursorKey.isEmpty()) {
            cursor = std::make_unique<Cursor>(Cursor::State{cursorKey, 10, 20, 3, 4, false});
            if (const cursorImage* existing = tour.CursorImages()->Item(cursorKey))
                build.addReference(*existing);
            else
                build.addCursorImage(cursorKey, {"zip", 3, 10}, 1);
        }
        build.slide(s).CreateFromCapture(image, std::move(cursor));
        return s;
    }

    QStringList order() const {
        QStringList keys;
        for (const auto& e : *tour.slides()) keys << e.value->key();
        return keys;
    }

    // Every link agrees with the list order.
    void expectLinksConsistent() const { expectLinksConsistent(tour); }
    static void expectLinksConsistent(const Tour& tour) {
        Slides* list = tour.slides();
        for (int i = 1; i <= list->Count(); ++i) {
            Slide* s = list->Item(i);
            EXPECT_EQ(s->PrevSlide(), i > 1 ? list->Item(i - 1) : nullptr) << "slide " << i;
            EXPECT_EQ(s->nextSlide(), i < list->Count() ? list->Item(i + 1) : nullptr)
                << "slide " << i;
        }
    }

    TourBuilder build;
    Tour& tour = build.tour();
};
