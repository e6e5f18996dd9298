#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/general.h"
#include "common/FileBytes.h"
#include "common/ProgramRun.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

// Tests of what the editor and the program make of a tour saved as "démo.plr" in a folder
// of its own, with the program's settings kept in that folder too.
class SavedTourTest : public ::testing::Test {
  protected:
    // Saves the tour built and makes it the editor's current tour.
    void saveAsCurrent(TourBuilder& build) {
        build.setFileName(tourFile);
        std::unique_ptr<Tour> tour = build.finish();
        ASSERT_TRUE(TourFile::write(*tour, tourFile));
        CurrentTour = std::move(tour);
    }
    void TearDown() override { CurrentTour.reset(); }

    // Every name in the folder, to see that nothing else was written.
    QStringList everything() const { return folderNames(dir.path()); }
    ProgramRun pelorama(const QStringList& args) { return runProgram(args, environment); }

    QTemporaryDir dir;
    QString tourFile = dir.filePath("démo.plr");
    QProcessEnvironment environment = programEnvironment(dir.filePath("config"));
};
