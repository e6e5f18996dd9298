#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "common/TourContents.h"
#include "editor/ImageDropTarget.h"
#include "editor/ImageImporter.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using Answer = MessageBoxes::Answer;

// A tour of three plain 80 × 60 slides and picture files written on demand.
class ImageImporterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        build.setSizeX(80);
        build.setSizeY(60);
        build.setSizeThumbX(16);
        build.setSizeThumbY(12);
        build.setBkColor(OleColor::fromQColor(QColor(0, 0, 255)));
        for (const char* key : {"A", "B", "C"})
            build.slide(build.addSlide(QString::fromLatin1(key))).Init();
        build.markBuilt();
    }

    QString picture(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QStringList order() const { return TourContents::slideKeys(tour); }
    QImage background(int position) const { return TourContents::background(tour, position); }

    Slide* slide(const char* key) const { return tour.slides()->Item(QString::fromLatin1(key)); }

    QTemporaryDir dir;
    TourBuilder build;
    Tour& tour = build.tour();
};

TEST_F(ImageImporterTest, PicturesOfTheSlidesSizeGoInAfterTheCurrentSlideWithoutAQuestion) {
    ScriptedMessageBoxes boxes;  // any message would fail the test
    const QStringList files{picture("1.png", {80, 60}, Qt::red),
                            picture("2.png", {80, 60}, Qt::green)};

    EXPECT_TRUE(ImageImporter::run(nullptr, tour, files, slide("A")));
    ASSERT_EQ(order().size(), 5);
    EXPECT_EQ(order()[0], "A");
    EXPECT_EQ(order().mid(3), (QStringList{"B", "C"}));
    EXPECT_EQ(background(2).pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(background(3).pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // After the last slide, and with no current slide: at the end.
    EXPECT_TRUE(ImageImporter::run(nullptr, tour, {files[0]}, slide("C")));
    EXPECT_EQ(order()[4], "C");
    EXPECT_TRUE(ImageImporter::run(nullptr, tour, {files[1]}, nullptr));
    EXPECT_EQ(tour.slides()->Count(), 7);
    EXPECT_EQ(background(7).pixel(0, 0), QColor(Qt::green).rgb());
}

TEST_F(ImageImporterTest, AnotherSizeAsksOnceAndTheAnswerChoosesTheFit) {
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb slideColour = QColor(0, 0, 255).rgb();
    // Two pictures of another size, 40 × 10: one question for both.
    const QStringList files{picture("1.png", {40, 10}, Qt::red),
                            picture("2.png", {40, 10}, Qt::red)};
    struct Case {
        Answer answer;
        bool imported;
        // (40, 30) is inside both fits; (20, 24) only inside the scaled one (80 × 20).
        QRgb middle, left;
    };
    for (const Case& c : {Case{Answer::Yes, true, red, slideColour},
                          Case{Answer::No, true, red, red}, Case{Answer::Cancel, false, 0, 0}}) {
        SCOPED_TRACE(int(c.answer));
        const int slides = tour.slides()->Count();
        const int steps = tour.undoStack()->count();
        ScriptedMessageBoxes boxes{c.answer};
        EXPECT_EQ(ImageImporter::run(nullptr, tour, files, slide("C")), c.imported);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, ImageImporter::fitQuestion(80, 60));
        EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::YesNoCancel);
        if (!c.imported) {
            EXPECT_EQ(tour.slides()->Count(), slides);
            EXPECT_EQ(tour.undoStack()->count(), steps);
            continue;
        }
        EXPECT_EQ(tour.slides()->Count(), slides + 2);
        const QImage fitted = background(4);
        EXPECT_EQ(fitted.pixel(40, 30), c.middle);
        EXPECT_EQ(fitted.pixel(20, 24), c.left);
        EXPECT_EQ(fitted.pixel(40, 5), slideColour);
        // The two identical pictures share one background.
        EXPECT_EQ(tour.slides()->Item(5)->bkImageRef(), tour.slides()->Item(4)->bkImageRef());
        tour.undoStack()->undo();
        EXPECT_EQ(tour.slides()->Count(), slides);
    }
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    EXPECT_FALSE(tour.dirty());
}

TEST_F(ImageImporterTest, UnreadableFilesAreNamedOneALineAndTheOthersGoIn) {
    const QString good = picture("good.png", {80, 60}, Qt::red);
    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("du texte");
    file.close();
    const QString missing = dir.filePath("absent.jpg");

    ScriptedMessageBoxes boxes{Answer::Ok};
    EXPECT_TRUE(ImageImporter::run(nullptr, tour, {missing, good, text}, nullptr));
    EXPECT_EQ(tour.slides()->Count(), 4);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Image illisible, non importée : " + missing +
                                         "\r\nImage illisible, non importée : " + text);

    // Nothing readable: the message, and no change.
    ScriptedMessageBoxes again{Answer::Ok};
    EXPECT_FALSE(ImageImporter::run(nullptr, tour, {text}, nullptr));
    EXPECT_EQ(tour.slides()->Count(), 4);
    EXPECT_EQ(again.shown().size(), 1);
}

TEST_F(ImageImporterTest, TheFileQuestionAllowsSeveralPictures) {
    TestDialogs dialogs;
    dialogs.chooseFiles({"/a.png", "/b.jpg"});
    EXPECT_EQ(ImageImporter::askFiles(), (QStringList{"/a.png", "/b.jpg"}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, ScriptedDialogs::Kind::OpenFiles);
    EXPECT_EQ(dialogs.asked()[0].file.filter, ImageImporter::filter());
    EXPECT_TRUE(dialogs.asked()[0].file.initialDir.isEmpty());
    dialogs.cancel();
    EXPECT_FALSE(ImageImporter::askFiles(QStringLiteral("/images")));
    EXPECT_EQ(dialogs.asked()[1].file.initialDir, "/images");
}

// Drags as a file manager makes them: a list of file URLs.
std::unique_ptr<QMimeData> urls(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString& path : paths)
        list << (path.startsWith('/') ? QUrl::fromLocalFile(path) : QUrl(path));
    data->setUrls(list);
    return data;
}

// Whether the widget took the drag, then the drop.
bool dragAndDrop(QWidget* target, const QMimeData* data) {
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST(ImageDropTargetTest, ADropOfPictureFilesReportsThemInOrderAndOthersPassOn) {
    QWidget widget;
    QWidget child(&widget);  // drags over a child that takes none reach the widget
    child.resize(20, 20);
    widget.resize(50, 50);
    ImageDropTarget target(&widget);
    QSignalSpy dropped(&target, &ImageDropTarget::imagesDropped);

    struct Case {
        QStringList paths;
        QStringList reported;  // empty: the drag is refused
    };
    const Case cases[] = {
        {{"/p/b.PNG", "/p/a.jpg", "/p/notes.txt"}, {"/p/b.PNG", "/p/a.jpg"}},
        {{"/p/tour.plr"}, {}},
        {{"https://example.org/x.png"}, {}},
    };
    for (const Case& c : cases) {
        dropped.clear();
        const auto data = urls(c.paths);
        EXPECT_EQ(dragAndDrop(&child, data.get()), !c.reported.isEmpty())
            << c.paths.join(' ').toStdString();
        if (c.reported.isEmpty()) {
            EXPECT_TRUE(dropped.isEmpty());
        } else {
            ASSERT_EQ(dropped.size(), 1);
            EXPECT_EQ(dropped[0][0].toStringList(), c.reported);
        }
    }
    QMimeData text;
    text.setText(QStringLiteral("/p/a.png"));
    EXPECT_FALSE(dragAndDrop(&widget, &text));
}

// The dialog shows every picture a drop takes, as desktop file dialogs match patterns
// case by case ("PHOTO.JPG" from a camera): the formats are those Qt reads here.
TEST(ImageImporterFilterTest, TheDialogListsEveryPictureADropTakes) {
    const QStringList filters = Dialogs::nameFilters(ImageImporter::filter());
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].startsWith("Images (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"))
        << filters[0].toStdString();
    const QString inside = filters[0].section(u'(', 1).chopped(1);
    const auto listed = [&](const QString& name) {
        for (const QString& pattern : inside.split(u' '))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(name)
                    .hasMatch())
                return true;
        return false;
    };
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const char* name : {"a.png", "A.PNG", "b.jpg", "B.JPG", "c.jpeg", "C.JPEG", "d.bmp",
                             "D.BMP", "e.gif", "E.GIF", "f.webp", "F.WEBP", "g.txt", "h.plr"}) {
        SCOPED_TRACE(name);
        const QString file = QStringLiteral("/images/") + QString::fromLatin1(name);
        const bool dropped = !ImageDropTarget::imageFiles(urls({file}).get()).isEmpty();
        EXPECT_EQ(listed(QString::fromLatin1(name)), dropped);
    }
    EXPECT_EQ(listed("f.webp"), readable.contains("webp"));
    EXPECT_TRUE(listed("d.bmp"));
}

}  // namespace
