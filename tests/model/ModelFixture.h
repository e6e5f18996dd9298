#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "model/TourBuilder.h"
#include "model/Tour.h"

// A tour after Init, with helpers to add slides that show stored images.
class ModelFixture : public ::testing::Test {
  protected:
    void SetUp() override {}

    // Appends a slide showing background `image` (stored on first use) and, when
    // cursorKey is not empty, that cursor image; references are taken as a capture does.
    Slide* addCapture(const QString& key, const QString& image, const QString& cursorKey = {}) {
        Slide* s = build.addSlide(key);
        if (BkgdImage* existing = tour.Bkgds()->find(image)) {
            existing->setRefCount(qint16(existing->refCount() + 1));
        } else {
            tour.Bkgds()->Add(image, image)->setRefCount(1);
        }
        std::unique_ptr<Cursor> cursor;
        if (!cursorKey.isEmpty()) {
            cursor = std::make_unique<Cursor>();
            cursor->setCursorKey(cursorKey);
            cursor->setX(10);
            cursor->setY(20);
            cursor->setXHot(3);
            cursor->setYHot(4);
            if (tour.CursorImages()->Item(cursorKey))
                tour.CursorImages()->IncrRefCount(cursorKey);
            else
                tour.CursorImages()->Add("zip", 1, 10, 3, cursorKey, cursorKey);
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
    void expectLinksConsistent() const {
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
