#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "app/WidgetMessageBoxes.h"

namespace {

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
using Icon = MessageBoxes::Icon;

// Shows one box and, once it is up, hands it to `answer`, which must close it.
Answer showAndAnswer(const std::function<Answer(WidgetMessageBoxes&)>& show,
                     const std::function<void(QMessageBox&)>& answer) {
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                answer(*box);
                return;
            }
        ADD_FAILURE() << "no message box came up";
    });
    WidgetMessageBoxes boxes;
    return show(boxes);
}

QStringList captionsOf(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    texts.sort();
    return texts;
}

TEST(WidgetMessageBoxesTest, ButtonsSpeakFrenchWithTheirKeys) {
    QStringList seen;
    const Answer answer = showAndAnswer(
        [](WidgetMessageBoxes& b) {
            return b.show("Continuer ?", "Pelorama", Buttons::YesNoCancel, Icon::Question);
        },
        [&](QMessageBox& box) {
            seen = captionsOf(box);
            box.button(QMessageBox::No)->click();
        });
    EXPECT_EQ(seen, (QStringList{"&Non", "&Oui", "Annuler"}));
    EXPECT_EQ(answer, Answer::No);
}

// A question whose answers are not yes and no names them on its buttons, and each
// button still gives the answer it stands for.
TEST(WidgetMessageBoxesTest, CaptionsNameWhatEachButtonDoes) {
    const MessageBoxes::Captions captions{{Answer::Yes, "&Centrer"}, {Answer::No, "&Ajuster"}};
    for (const auto& [button, expected] :
         {std::pair{QMessageBox::Yes, Answer::Yes}, std::pair{QMessageBox::No, Answer::No},
          std::pair{QMessageBox::Cancel, Answer::Cancel}}) {
        QStringList seen;
        const Answer answer = showAndAnswer(
            [&](WidgetMessageBoxes& b) {
                return b.showCaptioned("Quelle taille ?", "Pelorama", Buttons::YesNoCancel,
                                       Icon::Question, captions, std::nullopt);
            },
            [&, button = button](QMessageBox& box) {
                seen = captionsOf(box);
                box.button(button)->click();
            });
        EXPECT_EQ(seen, (QStringList{"&Ajuster", "&Centrer", "Annuler"}));
        EXPECT_EQ(answer, expected);
    }
}

}  // namespace
